#pragma once

#include "training/ColMap.h"
#include "training/TrainDB.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// Blocks of workout grid cells as a spreadsheet knows them: cleared together, copied out as
// tab-separated text with a line of column titles, and tab-separated text from a spreadsheet
// pasted in. Columns are the visible columns of the workout's column map, in their order
// (hidden ones are not in a block); rows are workout rows.

// Columns worked out from the others: nothing can be typed into them.
bool IsComputedColumn(TPredefinedCols id);

// Rows Top..Bottom and visible columns Left..Right, both inclusive.
struct TCellBlock {
    int Top = 0;
    int Bottom = -1;
    int Left = 0;
    int Right = -1;
};

// Del: every cell of the block that takes input is emptied (ClearCell). True when the workout
// changed.
bool ClearCells(TWorkout& W, const TCellBlock& block);

// The block as the cells show it: a line of the column titles, then a line per row, fields
// separated by tabs. A field holding a tab, a line break or a leading quote is quoted as
// spreadsheets quote it.
QString CellBlockText(const TWorkout& W, const TCellBlock& block);

// Tab-separated text split into lines of fields; quoted fields may hold tabs, line breaks and
// doubled quotes. A last empty line (the text's final line break) is dropped.
std::vector<QStringList> ParseTabText(const QString& text);

// The exercise a cell's text names: the name or shorter name as the grid shows it (with
// " (Left)" or " (Right)" for a one-sided exercise; the left side when no side is named),
// ignoring case, else the first exercise whose name normalises alike ("Bench Press (Barbell)"
// for "Barbell Bench Press"). Active exercises only; nothing for a blank text.
struct TNamedDrill {
    qint32 DrillID = -1;
    TLimb Limb = lBiLateral;
};
std::optional<TNamedDrill> DrillOfCellText(const QString& text);

// What a paste did.
struct TPastedCells {
    int Lines = 0;                // data lines, each filled into one row
    QStringList UnknownExercises; // exercise names no exercise has (their lines are left out)
};

// Fills rows from tab-separated text, from workout row `row` down, overwriting as a spreadsheet
// does. When the first line names columns (a field is a column title, ignoring case, "Exercise"
// and "Duration" too, and no field is a number) each field goes to the column of that title
// (a hidden one too) and columns it does not name are left alone; otherwise the fields go to
// the visible columns from `column` on. A row's exercise is taken first, so that its other cells
// take input, and a line naming an exercise the dictionary lacks is left out; an empty field
// empties its cell; text a cell cannot take is passed over, as when typed.
TPastedCells PasteCellText(TWorkout& W, int row, int column, const QString& text);
