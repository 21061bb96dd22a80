// The workout editor's Edit menu: undo and redo of the current workout's changes, and the
// grid's cell actions.
#include "FTrain.h"
#include "WorkoutGrid.h"
#include "WorkoutPanels.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

void TFTrain::BuildEditMenu(QMenuBar* bar)
{
    QMenu* edit = bar->addMenu(QStringLiteral("Edit"));
    // Undo has one shortcut. Redo gets two below.
    connect(MakeAction(QStringLiteral("Undo"), "undoAction", edit, QKeySequence(Qt::CTRL | Qt::Key_Z)),
            &QAction::triggered, this, &TFTrain::UndoChange);
    // UpdateUndoActions finds both actions by these object names, so the names must match.
    QAction* redo = MakeAction(QStringLiteral("Redo"), "redoAction", edit);
    redo->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    connect(redo, &QAction::triggered, this, &TFTrain::RedoChange);
    edit->addSeparator();
    edit->addAction(m_grid->ClearCellsAction);
}

void TFTrain::UpdateUndoActions()
{
    // When no document is current (m_current negative), both actions end up disabled and show
    // their plain captions.
    const TWorkoutHistory* history = m_current >= 0 ? &m_docs.Doc(m_current).History : nullptr;
    QAction* undo = Action(QStringLiteral("undoAction"));
    QAction* redo = Action(QStringLiteral("redoAction"));
    const bool canUndo = history && history->CanUndo();
    const bool canRedo = history && history->CanRedo();
    undo->setEnabled(canUndo);
    undo->setText(canUndo ? QStringLiteral("Undo ") + history->UndoName() : QStringLiteral("Undo"));
    redo->setEnabled(canRedo);
    redo->setText(canRedo ? QStringLiteral("Redo ") + history->RedoName() : QStringLiteral("Redo"));
}

void TFTrain::UndoChange() { StepHistory(true); }

void TFTrain::RedoChange() { StepHistory(false); }

// back true undoes one step, and false redoes one.
void TFTrain::StepHistory(bool back)
{
    if (m_current < 0)
        return;
    // A cell being typed into is a change of its own, and the first to go back.
    m_grid->FinishEdit();
    TWorkoutDoc& doc = m_docs.Doc(m_current);
    TWorkout& W = *doc.Workout;
    // The date is kept so the code can tell whether the step changed it, because a log's tab
    // caption shows its date.
    const double dateBefore = W.WDate;
    // When there is nothing to step, the grid and panels are left untouched.
    if (!(back ? doc.Undo() : doc.Redo()))
        return;
    // The cursor is saved before the redraw and clamped to the new size afterwards, because the
    // step may change the row count. For example, row 30 with 20 rows after the step becomes row
    // 19.
    const int line = std::max(m_grid->currentRow(), 0);
    const int column = std::max(m_grid->currentColumn(), 0);
    m_header->ShowWorkout(&W);
    // A template is always retitled by its name. A log is retitled only when the step changed its
    // date.
    if (W.IsTemplate())
        SetTabCaption(m_current, W.Name);
    else if (W.WDate != dateBefore)
        SetTabCaption(m_current, WorkoutLogName(W.WDate));
    m_grid->Redraw();
    m_grid->setCurrentCell(std::min(line, m_grid->rowCount() - 1), std::min(column, m_grid->columnCount() - 1));
    RefreshPanels();
    UpdateUndoActions();
}
