#pragma once

#include "training/CellBlocks.h"
#include "training/ColMap.h"
#include "training/GridCells.h"
#include "training/TrainDB.h"

#include "shell/ui/MyGrid.h"

#include <QLineEdit>
#include <functional>
#include <optional>

class QAction;
class QToolButton;

// The exercise cell's editor: typing completes to the exercise (or shorter name, with a side
// for one-sided exercises) that what is left of the caret stands for (CompleteDrillName). A
// text no exercise matches stays as typed, in red: the exercise may be added to the dictionary.
class TDrillNameEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TDrillNameEdit(QWidget* parent = nullptr);

    // What the row gets when the editor closes (NotFound: nothing, but the text is offered for
    // the dictionary).
    enum class Choice { Unchanged, Remove, Assign, NotFound };
    Choice Result = Choice::Unchanged;
    qint32 DrillID = -1;
    TLimb Limb = lBiLateral;

    void Complete();
    QToolButton* PickButton() const { return m_pick; }
    // The row's exercise as the editor opens.
    void Show(const QString& name)
    {
        setText(name);
        MarkNotFound(false);
        Result = Choice::Unchanged;
    }

signals:
    // The "..." button at the right end asks for the exercise picker.
    void PickRequested();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Choose(const std::optional<TDrillCompletion>& match);
    void MarkNotFound(bool notFound);

    bool m_erasing = false;
    QToolButton* m_pick;
};

// The grid of one workout's rows: line r shows row r of the workout (the title row is the
// header), with the visible columns of the workout's column map. Cells are edited in place;
// an edit redraws only its own line.
class TWorkoutGrid : public TMyGrid {
    Q_OBJECT
public:
    static constexpr int StartLines = 80;

    explicit TWorkoutGrid(QWidget* parent = nullptr);

    // Shows a workout the caller keeps (null: nothing). An empty column map gets the user's default.
    void SetWorkout(TWorkout* workout);
    TWorkout* Workout() const { return m_workout; }
    // The column of a grid column.
    TColRec ColumnAt(int column) const;
    int ColumnOf(TPredefinedCols id) const; // the grid column showing it, or -1

    // Rebuilds the header and every cell (after options, records, columns change).
    void Redraw();
    // Recomputes one line.
    void RedrawLine(int line);
    // Cells recomputed since the last Redraw (for measuring what an edit costs).
    int CellsComputed() const { return m_cellsComputed; }

    // The row actions on the current line.
    QAction *InsertSectionAction, *InsertRowAction, *RepeatRowAction, *DeleteRowAction, *MoveUpAction,
        *MoveDownAction, *CopyRowAction, *CopyWorkoutAction, *PasteAction;
    // Marks the current row a warm-up row or a working one again (ToggleWarmUp).
    QAction* WarmUpAction = nullptr;
    // Del: empties the selected cells.
    QAction* ClearCellsAction = nullptr;

    // The selected cells (the current one when nothing is selected) as workout rows and visible
    // columns.
    TCellBlock SelectedBlock() const;
    // Puts cells on the system clipboard as tab-separated text with their column titles. `rows`
    // marks them as the rows the row clipboard holds, so that pasting them here inserts rows.
    void CopyCellsToClipboard(const TCellBlock& block, bool rows);
    // Paste: rows of the row clipboard when the system clipboard holds what was copied with
    // them (or no text at all); else the clipboard's text filled into cells from the current one.
    void PasteFromClipboard();
    void ClearSelectedCells();

    // Stores the current column widths into the workout's column map.
    void KeepColumnWidths();
    // Stores and closes an open cell editor (before the workout is saved, copied or left).
    void FinishEdit();
    // The exercise picker for a row: the picked exercise (a one-sided one on the left side)
    // is given to the row and its exercise cell is edited again.
    void PickDrill(int row);
    // A name typed into an exercise cell that no exercise has: offered for the dictionary; an
    // exercise added under it is given to the row.
    void OfferNewDrill(int row, const QString& name);

signals:
    // After every change to the workout, with the name of the change for its undo step.
    void Modified(const QString& what = QString());

protected:
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;

private:
    friend class TWorkoutGridDelegate;
    void Changed(int fromLine);
    void MakeActions();
    void RowAction(const std::function<bool(TWorkout&, int)>& op, int moveBy = 0);
    void EnsureLines();
    void FillLine(int line);
    void ColumnMoved(int fromVisual, int toVisual);
    // The copy actions also put their rows on the system clipboard; the cell actions.
    void MakeCellActions();
    // A block of more than one cell is selected.
    bool ManyCellsSelected() const;

    TWorkout* m_workout = nullptr;
    int m_cellsComputed = 0;
    bool m_filling = false;
};
