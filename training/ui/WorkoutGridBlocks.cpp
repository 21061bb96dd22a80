// The workout grid's cells as a spreadsheet's: Del empties the selected cells, Tab passes over
// the computed columns, and blocks of cells go to and come from the system clipboard as
// tab-separated text.
#include "WorkoutGrid.h"

#include "training/CellBlocks.h"
#include "training/GridCells.h"

#include "shell/ui/Prompt.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace {

// Marks clipboard text copied together with the row clipboard's rows.
const QString kRowsFormat = QStringLiteral("application/x-brelvane-workout-rows");

// Joins the names with ", " into one sentence; the lines that named them were not pasted, so the
// message asks for them to be added to the dictionary and pasted again.
QString UnknownExercisesMessage(const QStringList& names)
{
    return QStringLiteral("Not in the exercise dictionary: %1.\nTheir lines were left out; add the exercises to "
                          "the dictionary and paste again.")
        .arg(names.join(QStringLiteral(", ")));
}

} // namespace

void TWorkoutGrid::MakeCellActions()
{
    // Built after MakeActions, because the copy connections below need CopyRowAction and
    // CopyWorkoutAction to exist already.
    ClearCellsAction = new QAction(QStringLiteral("Clear Cells"), this);
    ClearCellsAction->setObjectName(QStringLiteral("clearCellsAction"));
    ClearCellsAction->setShortcut(QKeySequence(Qt::Key_Delete));
    // WidgetShortcut fires Del only while the grid itself has focus, so Del typed into an open
    // cell editor still deletes characters there.
    ClearCellsAction->setShortcutContext(Qt::WidgetShortcut);
    addAction(ClearCellsAction);
    connect(ClearCellsAction, &QAction::triggered, this, &TWorkoutGrid::ClearSelectedCells);

    // The copied rows reach a spreadsheet too: a block of cells as it is selected, else the rows
    // the row clipboard took.
    connect(CopyRowAction, &QAction::triggered, this, [this] {
        if (!m_workout || state() == EditingState)
            return;
        if (ManyCellsSelected()) {
            CopyCellsToClipboard(SelectedBlock(), false);
            return;
        }
        const int line = std::max(currentRow(), 0);
        if (line < int(m_workout->WSets.size()))
            CopyCellsToClipboard({line, line + int(RowClipboard().size()) - 1, 0, columnCount() - 1}, true);
    });
    connect(CopyWorkoutAction, &QAction::triggered, this, [this] {
        if (m_workout && state() != EditingState)
            CopyCellsToClipboard({0, int(m_workout->WSets.size()) - 1, 0, columnCount() - 1}, true);
    });
}

bool TWorkoutGrid::ManyCellsSelected() const
{
    const QList<QTableWidgetSelectionRange> ranges = selectedRanges();
    // A single selected cell is one 1×1 range, so it is not "many", and the row copy above applies
    // to it.
    return ranges.size() > 1 || (ranges.size() == 1 && ranges.front().rowCount() * ranges.front().columnCount() > 1);
}

TCellBlock TWorkoutGrid::SelectedBlock() const
{
    // Several ranges are merged into their bounding rectangle, unselected cells between them
    // included: rows 1–2 in column 0 and row 5 in columns 3–4 give rows 1–5, columns 0–4.
    const QList<QTableWidgetSelectionRange> ranges = selectedRanges();
    if (ranges.isEmpty()) {
        const int line = std::max(currentRow(), 0);
        const int column = std::max(currentColumn(), 0);
        return {line, line, column, column};
    }
    TCellBlock block{ranges.front().topRow(), ranges.front().bottomRow(), ranges.front().leftColumn(),
                     ranges.front().rightColumn()};
    for (const QTableWidgetSelectionRange& r : ranges) {
        block.Top = std::min(block.Top, r.topRow());
        block.Bottom = std::max(block.Bottom, r.bottomRow());
        block.Left = std::min(block.Left, r.leftColumn());
        block.Right = std::max(block.Right, r.rightColumn());
    }
    return block;
}

void TWorkoutGrid::CopyCellsToClipboard(const TCellBlock& block, bool rows)
{
    if (!m_workout)
        return;
    // The clipboard takes ownership of the mime data. The marker format goes with the text only
    // for row copies, and PasteFromClipboard looks for it.
    auto* copied = new QMimeData;
    copied->setText(CellBlockText(*m_workout, block));
    if (rows)
        copied->setData(kRowsFormat, QByteArrayLiteral("1"));
    QGuiApplication::clipboard()->setMimeData(copied);
}

void TWorkoutGrid::PasteFromClipboard()
{
    if (!m_workout || state() == EditingState)
        return;
    const QMimeData* clip = QGuiApplication::clipboard()->mimeData();
    const QString text = clip && clip->hasText() ? clip->text() : QString();
    // Rows are pasted only if the marker is there and the row clipboard still holds rows. Empty or
    // whitespace-only clipboard text also pastes rows.
    const bool ownRows = clip && clip->hasFormat(kRowsFormat) && !RowClipboard().empty();
    if (ownRows || text.trimmed().isEmpty()) {
        RowAction(PasteRows);
        return;
    }
    const int line = std::max(currentRow(), 0);
    const int column = std::max(currentColumn(), 0);
    const TPastedCells pasted = PasteCellText(*m_workout, line, column, text);
    // The whole grid is rebuilt, because pasted text may fill any number of lines and columns. The
    // cursor then goes back to the cell where the paste began.
    Redraw();
    setCurrentCell(line, column);
    emit Modified(QStringLiteral("Paste Cells"));
    // The unknown names are reported after the pasted cells are stored and the undo step is
    // recorded.
    if (!pasted.UnknownExercises.isEmpty())
        Prompt::Information(this, UnknownExercisesMessage(pasted.UnknownExercises));
}

void TWorkoutGrid::ClearSelectedCells()
{
    if (!m_workout || state() == EditingState)
        return;
    // If nothing changed, there is no redraw and no undo step.
    if (!ClearCells(*m_workout, SelectedBlock()))
        return;
    Redraw();
    emit Modified(QStringLiteral("Clear Cells"));
}

QModelIndex TWorkoutGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    // Only Tab and Shift+Tab are changed. Every other move, and any move with no workout or no
    // columns, is the base grid's.
    if (!m_workout || (action != MoveNext && action != MovePrevious) || columnCount() == 0)
        return TMyGrid::moveCursor(action, modifiers);
    // Tab and Shift+Tab pass over the computed columns, going on to the next (previous) line
    // at the end of one.
    const int step = action == MoveNext ? 1 : -1;
    int line = std::max(currentRow(), 0);
    int column = std::max(currentColumn(), 0);
    // At most two lines' worth of columns are tried, so a grid whose columns are all computed
    // stops here. With 4 columns where 1 and 2 are computed, Tab from column 0 lands on column 3.
    for (int tried = 0; tried < columnCount() * 2; ++tried) {
        column += step;
        if (column >= columnCount()) {
            // Tab at the very last cell, or Shift+Tab at the first, keeps the current cell.
            if (line + 1 >= rowCount())
                return currentIndex();
            column = 0;
            ++line;
        } else if (column < 0) {
            if (line == 0)
                return currentIndex();
            column = columnCount() - 1;
            --line;
        }
        if (!IsComputedColumn(ColumnAt(column).ColID))
            return model()->index(line, column);
    }
    return currentIndex();
}
