#pragma once

#include "nutrition/FoodData.h"

#include <QString>

class QTableWidget;
class QWidget;
class TMyGrid;

// The measure grids of the food editor and the food weights library: columns "Amount",
// "Unit of measurement" and "= grams", one measure per row.

TMyGrid* MakeMeasureGrid(const QString& objectName, QWidget* parent);
QString MeasureCell(const QTableWidget& grid, int row, int column);
void SetMeasureCell(QTableWidget& grid, int row, int column, const QString& text);
// Amount and grams with up to 2 decimals; unknown grams empty.
void SetMeasureRow(QTableWidget& grid, int row, const TWeightItem& measure);
bool IsEmptyGridRow(const QTableWidget& grid, int row);
// The first empty row from `from` downwards, a new row at the end when there is none.
int EmptyRowFrom(QTableWidget& grid, int from);
void SwapGridRows(QTableWidget& grid, int a, int b);
// Selects the cell and makes it current.
void SelectCell(QTableWidget& grid, int row, int column);
