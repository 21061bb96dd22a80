/*
 * Builds the three-column measure grids and edits their cells as plain text. A cell with no item
 * is read as empty, and writing to it creates one. A row counts as empty by its three texts, which
 * lets EmptyRowFrom reuse blank rows before it grows the grid. SwapGridRows exchanges texts, not
 * items.
 */
#include "MeasureGrid.h"

#include "nutrition/FoodEditing.h"
#include "shell/NumberText.h"
#include "shell/ui/MyGrid.h"

#include <QHeaderView>

TMyGrid* MakeMeasureGrid(const QString& objectName, QWidget* parent)
{
    auto* grid = new TMyGrid(0, 3, parent);
    grid->setObjectName(objectName);
    grid->setHorizontalHeaderLabels(
        {QStringLiteral("Amount"), QStringLiteral("Unit of measurement"), QStringLiteral("= grams")});
    // The unit takes what the figures leave; none of the three titles is ever cut.
    QHeaderView* header = grid->horizontalHeader();
    header->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    header->setSectionResizeMode(1, QHeaderView::Stretch);
    header->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The minimum width fits the three titles side by side plus a fixed 90 pixels. With the
    // horizontal scroll bar off, this keeps the titles readable at the smallest size.
    grid->setMinimumWidth(grid->fontMetrics().horizontalAdvance(QStringLiteral("AmountUnit of measurement= grams")) + 90);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    return grid;
}

QString MeasureCell(const QTableWidget& grid, int row, int column)
{
    const QTableWidgetItem* item = grid.item(row, column);
    // A cell that was never set has no item, so it reads as an empty string instead of failing.
    return item ? item->text() : QString();
}

void SetMeasureCell(QTableWidget& grid, int row, int column, const QString& text)
{
    if (QTableWidgetItem* item = grid.item(row, column))
        item->setText(text);
    else
        grid.setItem(row, column, new QTableWidgetItem(text));
}

void SetMeasureRow(QTableWidget& grid, int row, const TWeightItem& measure)
{
    SetMeasureCell(grid, row, 0, FormatNumber(2, measure.Quant));
    SetMeasureCell(grid, row, 1, measure.Name);
    SetMeasureCell(grid, row, 2, MeasureGramsText(measure.Grams));
}

bool IsEmptyGridRow(const QTableWidget& grid, int row)
{
    return IsEmptyMeasureRow(MeasureCell(grid, row, 0), MeasureCell(grid, row, 1), MeasureCell(grid, row, 2));
}

int EmptyRowFrom(QTableWidget& grid, int from)
{
    // A negative start is clamped to row 0. For example, with rows 0–2 all filled and from = -1,
    // no empty row is found, so a fourth row is appended and 3 is returned.
    for (int row = std::max(from, 0); row < grid.rowCount(); ++row)
        if (IsEmptyGridRow(grid, row))
            return row;
    grid.insertRow(grid.rowCount());
    return grid.rowCount() - 1;
}

void SwapGridRows(QTableWidget& grid, int a, int b)
{
    // Out-of-range rows leave the grid untouched. Otherwise each column's text is exchanged, so
    // items stay in place and only their texts move.
    if (a < 0 || b < 0 || a >= grid.rowCount() || b >= grid.rowCount())
        return;
    for (int column = 0; column < grid.columnCount(); ++column) {
        const QString first = MeasureCell(grid, a, column);
        SetMeasureCell(grid, a, column, MeasureCell(grid, b, column));
        SetMeasureCell(grid, b, column, first);
    }
}

void SelectCell(QTableWidget& grid, int row, int column)
{
    grid.setCurrentCell(row, column);
    grid.setFocus();
}
