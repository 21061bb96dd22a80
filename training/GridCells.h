#pragma once

#include "training/ColMap.h"
#include "training/TrainDB.h"

#include <QString>
#include <optional>

// What each cell of the workout grid shows, which cells take input and how typed text is
// read back into a workout row. Rows are workout rows (grid line - 1); a row past the end of
// the workout is an empty line. Bad input is ignored: the row keeps its value and unit.

// The exercise's name as the grid shows it: the shorter name when the options ask for it and
// it is set, with " (Left)" / " (Right)" for a side.
QString DrillDisplayName(const TDrill& drill, TLimb limb);

// The record in force for an exercise row of a dated workout (null for templates).
const TDrillPR* RowPR(const TWorkout& W, const TDrillSet& row);

QString CellText(const TWorkout& W, int row, const TColRec& col);
bool CanEditCell(const TWorkout& W, int row, const TColRec& col);
// The text offered when editing starts (the exercise and time columns have their own editors).
QString CellEditText(const TWorkout& W, int row, const TColRec& col);
// The seconds a time editor starts with for a duration or rest cell (unset gives 0).
int CellSeconds(const TWorkout& W, int row, const TColRec& col);

// Stores text typed into a cell; the row list is first extended up to the row. True when the
// value was taken.
bool ApplyCellText(TWorkout& W, int row, const TColRec& col, const QString& V);
// Stores a time editor's value into a duration or rest cell.
void ApplyCellSeconds(TWorkout& W, int row, const TColRec& col, int seconds);
// Empties a cell that takes input, as Del does: a value becomes unset (a weight empty, which
// is a weight of its own), an exercise cell loses its exercise as erasing its name does. A
// section keeps its name; computed cells and cells the row's exercise does not use are left.
// True when the workout changed.
bool ClearCell(TWorkout& W, int row, const TColRec& col);

// Gives the row an exercise (an unset set count becomes 1), or removes it with drillID -1
// (which clears the row's values but its notes and user-defined values). Removing below the
// last row does nothing. True when the workout changed.
bool SetRowDrill(TWorkout& W, int row, qint32 drillID, TLimb limb);

// The exercise name typed text stands for, among every name and shorter name (each with
// " (Left)" and " (Right)" for a unilateral exercise) of which every word of the text, ignoring
// case, starts a word, as in the food search. Best: a name that begins with the whole text, then
// the one whose first matching word is nearest its start, the dictionary's order among equals.
// Nothing when no name matches (or the text is blank): no other exercise stands in for it.
struct TDrillCompletion {
    qint32 DrillID = -1;
    TLimb Limb = lBiLateral;
    QString Text;  // the whole candidate
    int Matched = 0; // the length of the typed text it begins with; 0 when it matches further in
};
std::optional<TDrillCompletion> CompleteDrillName(const QString& typed);

// ---- row operations on a workout; R is the workout row of the current grid line ---------

void InsertSection(TWorkout& W, int R);
bool InsertEmptyRow(TWorkout& W, int R);
bool DeleteRow(TWorkout& W, int R);
bool RepeatRow(TWorkout& W, int R);
bool MoveRowUp(TWorkout& W, int R);
bool MoveRowDown(TWorkout& W, int R);
void RemoveTrailingEmptyRows(TWorkout& W);
// Whether the workout has a row that would be saved (a section or a row that is not empty).
bool HasRows(const TWorkout& W);

// The row clipboard, shared by every open workout. Cleared when a user logs off so that no
// user can paste another's rows.
TWRowList& RowClipboard();
void ClearRowClipboard();
// The login/log-off step that empties the clipboard when a user logs off or a session ends.
struct TSessionStep RowClipboardSessionStep();
// An exercise row alone, or a section with the exercise rows under it up to the next
// section, the first empty row or the end.
bool CopyRowSection(const TWorkout& W, int R);
void CopyWorkoutRows(TWorkout& W);
// Inserts copies of the clipboard at R; in a dated workout a weight the day's records
// resolve becomes absolute. False when the clipboard is empty.
bool PasteRows(TWorkout& W, int R);
// Every row of `target` replaced by copies of `source`'s (dragging a tab onto another).
void ReplaceWorkoutRows(TWorkout& target, const TWorkout& source);
