/*
 * Provides a table model with two modes chosen by m_document: a list of food pointers whose cell
 * texts are computed on every data() request, or prebuilt document rows that carry their own cells
 * and kind. ShowFoods and ShowDocument reset the whole model, set the mode, unit and column
 * titles, and empty the other vector, so only one vector holds rows at a time. FoodAt and
 * DocumentRowAt return null in the other mode or for an out-of-range row, so callers may pass -1
 * for "no selection".
 */
#include "FoodListModel.h"

#include <QBrush>
#include <QColor>
#include <QFont>

namespace {

// Meal, total and nutrient rows of a document get fixed backgrounds; all other rows alternate
// between the last two colours.
const QColor kMealRow(0xDD, 0xE8, 0xF5);
const QColor kTotalRow(0xF6, 0xE3, 0xB4);
const QColor kNutrientRow(0xFB, 0xF4, 0xE2);
const QColor kOddRow(Qt::white);
const QColor kEvenRow(0xF3, 0xF7, 0xF0);

} // namespace

void TFoodListModel::ShowFoods(std::vector<const TFoodItem*> foods, bool kilojoules)
{
    // The reset must enclose the mode and title changes, because columnCount depends on m_titles
    // and rowCount depends on m_document.
    beginResetModel();
    m_document = false;
    m_kilojoules = kilojoules;
    m_titles = FoodListTitles(kilojoules);
    m_foods = std::move(foods);
    m_rows.clear();
    endResetModel();
}

void TFoodListModel::ShowDocument(std::vector<TDocumentRow> rows, bool kilojoules)
{
    beginResetModel();
    m_document = true;
    m_kilojoules = kilojoules;
    m_titles = DocumentTitles(kilojoules);
    m_rows = std::move(rows);
    m_foods.clear();
    endResetModel();
}

// Keeps the mode, unit and titles, so the headers stay while the list shows zero rows.
void TFoodListModel::Clear()
{
    beginResetModel();
    m_foods.clear();
    m_rows.clear();
    endResetModel();
}

const TFoodItem* TFoodListModel::FoodAt(int row) const
{
    return !m_document && row >= 0 && row < int(m_foods.size()) ? m_foods[std::size_t(row)] : nullptr;
}

const TDocumentRow* TFoodListModel::DocumentRowAt(int row) const
{
    return m_document && row >= 0 && row < int(m_rows.size()) ? &m_rows[std::size_t(row)] : nullptr;
}

int TFoodListModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    return int(m_document ? m_rows.size() : m_foods.size());
}

int TFoodListModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_titles.size()); }

// No bounds check is done here; row and column come from valid indexes of this model. A document
// row missing a cell yields an empty text through value(), while food cells are indexed directly.
QString TFoodListModel::Text(int row, int column) const
{
    if (m_document)
        return m_rows[std::size_t(row)].Cells.value(column);
    // Builds the whole row of texts for each cell and role request; this is what lets a huge hit
    // list fill without preparing texts in advance.
    return FoodCells(*m_foods[std::size_t(row)], m_kilojoules)[std::size_t(column)];
}

QVariant TFoodListModel::Background(int row) const
{
    if (m_document) {
        switch (m_rows[std::size_t(row)].Kind) {
        case TDocumentRowKind::Meal: return QBrush(kMealRow);
        case TDocumentRowKind::Total: return QBrush(kTotalRow);
        case TDocumentRowKind::Nutrient: return QBrush(kNutrientRow);
        case TDocumentRowKind::LoggedFood: break;
        }
    }
    // Alternates by row index: rows 0, 2, 4 get kOddRow, and rows 1, 3, 5 get kEvenRow.
    return QBrush(row % 2 == 0 ? kOddRow : kEvenRow);
}

QVariant TFoodListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    switch (role) {
    case Qt::DisplayRole: return Text(index.row(), index.column());
    // A long name cut short by a narrow column reads whole in its tip.
    case Qt::ToolTipRole: return Text(index.row(), index.column()).trimmed();
    case Qt::BackgroundRole: return Background(index.row());
    case Qt::FontRole:
        if (m_document) {
            const TDocumentRowKind kind = m_rows[std::size_t(index.row())].Kind;
            // Only Meal and Total rows are bold; every other row uses the view's default font.
            if (kind == TDocumentRowKind::Meal || kind == TDocumentRowKind::Total) {
                QFont bold;
                bold.setBold(true);
                return bold;
            }
        }
        return {};
    case Qt::TextAlignmentRole: {
        // Names and quantities read from the left, figures from the right.
        const int firstFigure = m_document ? 2 : 1;
        return QVariant::fromValue(index.column() >= firstFigure ? Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter)
                                                                 : Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
    }
    default: return {};
    }
}

QVariant TFoodListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Column titles come from m_titles, empty past their end; vertical headers and other roles are
    // left to the base class.
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return m_titles.value(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}
