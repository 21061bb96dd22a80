/*
 * Draws the grid's cells through a private delegate that asks the grid for each cell's look and
 * text rectangle, so brush, font, colour, alignment and wrapping all come from TMyGrid::CellLook.
 * CellLook starts from the grid's default alignment and multi-line setting, lets OnGetCellColor
 * change them, then turns word wrap off for any alignment that is not at the top. Setup, run by
 * both constructors, installs the delegate, the edit triggers and DefaultGetCellColor as the
 * colour callback, and edit() lets OnCanEditCell refuse every edit trigger.
 */
#include "MyGrid.h"

#include "ControlScale.h"

#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>

namespace {

// The nine TCellAlignment values run row by row, so caMiddleRight (5) gives row 5 / 3 = 1 and
// column 5 % 3 = 2.
int Row(TCellAlignment alignment) { return int(alignment) / 3; }    // 0 top, 1 middle, 2 bottom
int Column(TCellAlignment alignment) { return int(alignment) % 3; } // 0 left, 1 centre, 2 right

const QColor kSelectedCell(240, 240, 240);
const QColor kEvenGridRow(252, 252, 252);

class TMyGridDelegate : public QStyledItemDelegate {
public:
    explicit TMyGridDelegate(TMyGrid* grid) : QStyledItemDelegate(grid), m_grid(grid) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const TCellLook look = m_grid->CellLook(index.row(), index.column(), option.state);
        // The painter is shared with the other cells, so the clip, font and pen set here are
        // undone before the focus frame is drawn.
        painter->save();
        painter->fillRect(option.rect, look.Brush);
        const QRect textRect = m_grid->TextRect(option.rect);
        painter->setClipRect(textRect);
        painter->setFont(look.Font);
        painter->setPen(look.TextColor);
        const QString text = index.data(Qt::DisplayRole).toString();
        const int flags = look.MultiLine ? int(ToQtAlignment(look.Alignment) | Qt::TextWordWrap)
                                         : int(ToQtAlignment(look.Alignment) | Qt::TextSingleLine);
        painter->drawText(textRect, flags, text);
        painter->restore();
        if (option.state.testFlag(QStyle::State_HasFocus)) {
            QStyleOptionFocusRect focus;
            // Copies only the QStyleOption part of the item option (state, rect, palette and so
            // on) into the focus option.
            focus.QStyleOption::operator=(option);
            focus.rect = textRect;
            focus.backgroundColor = look.Brush.color();
            m_grid->style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, m_grid);
        }
    }

private:
    TMyGrid* m_grid;
};

} // namespace

Qt::Alignment ToQtAlignment(TCellAlignment alignment)
{
    static const Qt::Alignment vertical[] = {Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom};
    static const Qt::Alignment horizontal[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    // For example, caMiddleRight gives vertical[1] | horizontal[2], which is AlignVCenter |
    // AlignRight.
    return vertical[Row(alignment)] | horizontal[Column(alignment)];
}

TMyGrid::TMyGrid(QWidget* parent) : QTableWidget(parent) { Setup(); }

TMyGrid::TMyGrid(int rows, int columns, QWidget* parent) : QTableWidget(rows, columns, parent) { Setup(); }

void TMyGrid::Setup()
{
    setItemDelegate(new TMyGridDelegate(this));
    setEditTriggers(DoubleClicked | SelectedClicked | EditKeyPressed | AnyKeyPressed | CurrentChanged);
    setTabKeyNavigation(true);
    setSelectionMode(SingleSelection);
    setSelectionBehavior(SelectItems);
    verticalHeader()->hide();
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultSectionSize(ControlScale::Px(18, ControlScale::Factor(*this)));
    // Assigning another OnGetCellColor drops these defaults; a replacement may call
    // DefaultGetCellColor itself first.
    OnGetCellColor = [](const TMyGrid& grid, int row, int column, QStyle::State state, TCellLook& look) {
        grid.DefaultGetCellColor(row, column, state, look);
    };
}

void TMyGrid::SetDefaultCellsAlignment(TCellAlignment alignment)
{
    m_alignment = alignment;
    if (Row(alignment) != 0)
        m_multiLine = false;
    viewport()->update();
}

void TMyGrid::SetDefaultMultiLineCells(bool multiLine)
{
    m_multiLine = multiLine;
    if (multiLine)
        m_alignment = TCellAlignment(Column(m_alignment));
    viewport()->update();
}

QRect TMyGrid::TextRect(const QRect& cell) const
{
    const double scale = ControlScale::Factor(*this);
    const int side = ControlScale::Px(3, scale);
    const int edge = ControlScale::Px(1, scale);
    return cell.adjusted(side, edge, -side, -edge);
}

bool TMyGrid::AlwaysShowEditor() const { return editTriggers().testFlag(CurrentChanged); }

void TMyGrid::SetAlwaysShowEditor(bool on) { setEditTriggers(editTriggers().setFlag(CurrentChanged, on)); }

void TMyGrid::DefaultGetCellColor(int ARow, int, QStyle::State AState, TCellLook& Look) const
{
    Look.TextColor = Qt::black;
    // With the always-visible editor on, selection does not change the brush, so a selected cell
    // keeps its row colour.
    if (AState.testFlag(QStyle::State_Selected) && !AlwaysShowEditor())
        Look.Brush = kSelectedCell;
    else
        Look.Brush = ARow % 2 == 0 ? QColor(Qt::white) : kEvenGridRow;
}

TCellLook TMyGrid::CellLook(int row, int column, QStyle::State state) const
{
    TCellLook look;
    look.Alignment = m_alignment;
    look.MultiLine = m_multiLine;
    look.Brush = QColor(Qt::white);
    look.Font = font();
    look.TextColor = Qt::black;
    // When the callback is cleared, the white brush, the widget's font and the black text set
    // above stand.
    if (OnGetCellColor)
        OnGetCellColor(*this, row, column, state, look);
    // This runs after the callback, so a callback that sets a middle or bottom alignment cannot
    // also get word wrap.
    if (Row(look.Alignment) != 0)
        look.MultiLine = false;
    return look;
}

bool TMyGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    // A false answer refuses the edit for every trigger, including the current-cell change that
    // opens the always-visible editor.
    if (OnCanEditCell && !OnCanEditCell())
        return false;
    return QTableWidget::edit(index, trigger, event);
}
