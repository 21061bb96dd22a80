/*
 * Small helpers the activity screens share to build fields, lists and headings and to move the
 * list selection.
 */
#include "ActivityWidgets.h"

#include "activity/SportsDB.h"
#include "activity/ActivityText.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QTableWidget>

namespace ActivityWidgets {

void AcceptDigitsOnly(QLineEdit* field)
{
    // The validator is owned by the field; the pattern also accepts an empty text, so whoever
    // reads the field must handle empty.
    field->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), field));
}

QLineEdit* FigureField(const QString& objectName, QWidget* parent)
{
    auto* field = new QLineEdit(parent);
    field->setObjectName(objectName);
    field->setReadOnly(true);
    field->setFocusPolicy(Qt::NoFocus);
    field->setAlignment(Qt::AlignRight);
    return field;
}

void SetUpList(QTableWidget* list, const QStringList& headers)
{
    list->setColumnCount(int(headers.size()));
    list->setHorizontalHeaderLabels(headers);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->verticalHeader()->hide();
    list->verticalHeader()->setDefaultSectionSize(list->fontMetrics().height() + 6);
    list->setWordWrap(false);
    list->setTabKeyNavigation(false);
}

// Only the shown text changes: the stored Activity name is untouched.
QString DisplayedName(const TSport& sport) { return MetricActivityText(sport.Activity); }

void SelectRow(QTableWidget* list, int row)
{
    list->clearSelection();
    // After clearing, -1 or any row past the end leaves nothing selected.
    if (row < 0 || row >= list->rowCount())
        return;
    list->setCurrentCell(row, 0, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    list->scrollToItem(list->item(row, 0), QAbstractItemView::EnsureVisible);
}

int SingleSelectedRow(const QTableWidget* list)
{
    const QModelIndexList rows = list->selectionModel()->selectedRows();
    return rows.size() == 1 ? rows.first().row() : -1;
}

QLabel* Heading(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QStringLiteral("headingLabel"));
    QFont font = label->font();
    font.setBold(true);
    // Twenty percent above the label's own size, so it follows the system font.
    font.setPointSizeF(font.pointSizeF() * 1.2);
    label->setFont(font);
    label->setWordWrap(true);
    return label;
}

} // namespace ActivityWidgets
