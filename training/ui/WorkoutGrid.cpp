/*
 * A spreadsheet-like table over one TWorkout's rows and column map. The grid keeps a pointer to
 * the workout, and Redraw rebuilds the headers, items and widths from it. Every edit goes through
 * the delegate, which picks an exercise-name editor, a time editor or a plain line editor by
 * column, writes the value back through the cell helpers, and calls Changed to redraw the line and
 * emit Modified. Row actions run a function on the workout and emit Modified only when that
 * function reports a change. m_filling is set during Redraw so that header signals the rebuild
 * causes are not taken as the user's changes.
 */
#include "WorkoutGrid.h"

#include "FDrills.h"
#include "FSelectDrill.h"

#include "training/GridCells.h"
#include "training/PlateLoading.h"
#include "training/TrainCalc.h"
#include "training/WarmUpSets.h"

#include "shell/ui/Prompt.h"
#include "storage/Exceptions.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QStyledItemDelegate>
#include <QTimeEdit>
#include <QTimer>
#include <QToolButton>

namespace {

// Section rows: light blue with black text, which reads almost as well as black on white.
const QColor kSectionBackground(166, 202, 240);
const QColor kSectionText(Qt::black);

QString NotInDictionaryQuestion(const QString& name)
{
    // The question shown when a typed name matched nothing in the dictionary.
    return QStringLiteral("\"%1\" is not in the exercise dictionary. Do you want to add it?").arg(name);
}

} // namespace

// ---- exercise editor --------------------------------------------------------------------------

TDrillNameEdit::TDrillNameEdit(QWidget* parent) : QLineEdit(parent), m_pick(new QToolButton(this))
{
    setObjectName(QStringLiteral("drillNameEdit"));
    // textEdited fires only for the user's typing, not for setText, so Complete's own setText does
    // not call it again.
    connect(this, &QLineEdit::textEdited, this, &TDrillNameEdit::Complete);
    m_pick->setObjectName(QStringLiteral("drillPickButton"));
    m_pick->setText(QStringLiteral("..."));
    m_pick->setCursor(Qt::ArrowCursor);
    // NoFocus keeps the keyboard focus in the text when the button is clicked.
    m_pick->setFocusPolicy(Qt::NoFocus);
    connect(m_pick, &QToolButton::clicked, this, &TDrillNameEdit::PickRequested);
}

void TDrillNameEdit::resizeEvent(QResizeEvent* event)
{
    QLineEdit::resizeEvent(event);
    // The button fills the right end; the text stops short of it.
    const int side = height();
    m_pick->setGeometry(width() - side, 0, side, side);
    setTextMargins(0, 0, side, 0);
}

void TDrillNameEdit::Complete()
{
    // Only the text before the caret is matched, so the selected completion after it is ignored.
    const QString typed = text().left(cursorPosition());
    // Erasing everything clears the cell's exercise: Result becomes Remove, DrillID -1, and the
    // red mark is taken off.
    if (typed.isEmpty()) {
        clear();
        MarkNotFound(false);
        Result = Choice::Remove;
        DrillID = -1;
        return;
    }
    const auto match = CompleteDrillName(typed);
    if (m_erasing) {
        // Erasing does not complete again, or Backspace could never shorten the text; the row
        // gets an exercise only while the text still begins its name.
        const bool begins = match && match->Matched > 0;
        Choose(begins ? match : std::nullopt);
        return;
    }
    Choose(match);
    if (!match)
        return;
    // The completed part stays selected, so that typing on replaces it. A name matched by its
    // later words is shown after what was typed.
    const QString shown = match->Matched > 0 ? match->Text : typed + QStringLiteral(" \u2192 ") + match->Text;
    setText(shown);
    // The selection runs backwards from the end to just after the typed text. With "ben" typed and
    // "bench press" shown, the call is setSelection(11, -8), selecting the 8 completed characters.
    setSelection(int(shown.size()), int(typed.size()) - int(shown.size()));
}

void TDrillNameEdit::Choose(const std::optional<TDrillCompletion>& match)
{
    MarkNotFound(!match);
    if (!match) {
        Result = Choice::NotFound;
        return;
    }
    Result = Choice::Assign;
    // Assign carries the match's drill and limb for setModelData to store.
    DrillID = match->DrillID;
    Limb = match->Limb;
}

void TDrillNameEdit::MarkNotFound(bool notFound)
{
    QPalette colours = palette();
    // The normal colour comes from the application palette, because this widget's own palette has
    // been changed.
    colours.setColor(QPalette::Text, notFound ? QColor(190, 0, 0) : QApplication::palette(this).color(QPalette::Text));
    setPalette(colours);
    setToolTip(notFound ? QStringLiteral("Not in the exercise dictionary") : QString());
}

void TDrillNameEdit::keyPressEvent(QKeyEvent* event)
{
    // Left at the start and Right at the end go on to the neighbouring cell: the grid takes the
    // key, which closes this editor.
    const bool plain = event->modifiers() == Qt::NoModifier && !hasSelectedText();
    if (plain && ((event->key() == Qt::Key_Left && cursorPosition() == 0) ||
                  (event->key() == Qt::Key_Right && cursorPosition() == int(text().size())))) {
        event->ignore();
        return;
    }
    // m_erasing is true only while the base class handles the key, so a Complete triggered by
    // textEdited during that call knows the text was erased.
    m_erasing = event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete;
    QLineEdit::keyPressEvent(event);
    m_erasing = false;
}

// ---- cell editors -------------------------------------------------------------------------------

class TWorkoutGridDelegate : public QStyledItemDelegate {
public:
    // Painting is handed to the grid's original delegate, passed in as painter, so cells keep the
    // grid's own look.
    TWorkoutGridDelegate(TWorkoutGrid* grid, QAbstractItemDelegate* painter)
        : QStyledItemDelegate(grid), m_grid(grid), m_painter(painter)
    {
    }

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        m_painter->paint(p, option, index);
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override
    {
        const TColRec col = m_grid->ColumnAt(index.column());
        const TWorkout& W = *m_grid->Workout();
        const int row = index.row();
        // A line past the workout's rows, such as a trailing empty line, counts as a set row.
        const bool section = row < int(W.WSets.size()) && dynamic_cast<const TWSection*>(W.WSets[row].get());
        // The exercise column of a set row gets the name editor. A section row falls through to
        // the plain line editor.
        if (col.ColID == col_section_drill && !section) {
            auto* edit = new TDrillNameEdit(parent);
            edit->setFrame(false);
            // The picker runs once the button's click is over: it closes this editor first.
            QObject::connect(edit, &TDrillNameEdit::PickRequested, m_grid, [grid = m_grid, row] {
                QTimer::singleShot(0, grid, [grid, row] { grid->PickDrill(row); });
            });
            if (row < int(W.WSets.size())) {
                const auto* set = dynamic_cast<const TDrillSet*>(W.WSets[row].get());
                // A set whose exercise is not among the active drills is read-only. A set with no
                // exercise (-1) stays editable.
                edit->setReadOnly(set && set->WDrillID != -1 && !IsActiveDrill(set->WDrillID));
            }
            return edit;
        }
        if (col.ColID == col_duration || col.ColID == col_rest) {
            auto* edit = new QTimeEdit(parent);
            edit->setObjectName(QStringLiteral("timeEdit"));
            // Duration shows hours, while rest shows only minutes and seconds.
            edit->setDisplayFormat(col.ColID == col_duration ? QStringLiteral("H:mm:ss") : QStringLiteral("mm:ss"));
            edit->setFrame(false);
            // A cell has no room for spin arrows: Up and Down step the part under the caret.
            edit->setButtonSymbols(QAbstractSpinBox::NoButtons);
            return edit;
        }
        auto* edit = new QLineEdit(parent);
        edit->setObjectName(QStringLiteral("cellEdit"));
        edit->setFrame(false);
        return edit;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        const TColRec col = m_grid->ColumnAt(index.column());
        const TWorkout& W = *m_grid->Workout();
        if (auto* drill = qobject_cast<TDrillNameEdit*>(editor)) {
            drill->Show(CellText(W, index.row(), col));
            // Result is reset after Show, so an editor closed without typing writes nothing back.
            drill->Result = TDrillNameEdit::Choice::Unchanged;
        } else if (auto* time = qobject_cast<QTimeEdit*>(editor)) {
            time->setTime(QTime(0, 0).addSecs(CellSeconds(W, index.row(), col)));
        } else if (auto* line = qobject_cast<QLineEdit*>(editor)) {
            line->setText(CellEditText(W, index.row(), col));
        }
    }

    void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override
    {
        TWorkout& W = *m_grid->Workout();
        const TColRec col = m_grid->ColumnAt(index.column());
        const int row = index.row();
        if (auto* drill = qobject_cast<TDrillNameEdit*>(editor)) {
            if (drill->Result == TDrillNameEdit::Choice::NotFound) {
                // Asked once the editor is closed, as the picker is, and only while the grid
                // still shows the workout it was typed into.
                QTimer::singleShot(0, m_grid, [grid = m_grid, workout = &W, row, name = drill->text().trimmed()] {
                    // Comparing the workout pointer drops the question if the grid has switched to
                    // another workout in the meantime.
                    if (grid->Workout() == workout)
                        grid->OfferNewDrill(row, name);
                });
                return;
            }
            if (drill->Result == TDrillNameEdit::Choice::Unchanged)
                return;
            // Remove stores no exercise (-1, bilateral). When SetRowDrill reports no change, there
            // is no redraw and no undo step.
            const bool changed = drill->Result == TDrillNameEdit::Choice::Assign
                                     ? SetRowDrill(W, row, drill->DrillID, drill->Limb)
                                     : SetRowDrill(W, row, -1, lBiLateral);
            if (changed)
                m_grid->Changed(row);
        } else if (auto* time = qobject_cast<QTimeEdit*>(editor)) {
            const QTime t = time->time();
            // For example, 1:02:05 is stored as 3725 seconds.
            ApplyCellSeconds(W, row, col, t.hour() * 3600 + t.minute() * 60 + t.second());
            m_grid->Changed(row);
        } else if (auto* line = qobject_cast<QLineEdit*>(editor)) {
            ApplyCellText(W, row, col, line->text());
            m_grid->Changed(row);
        }
    }

    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QRect r = option.rect;
        // The duration editor is at least 67 pixels wide.
        if (m_grid->ColumnAt(index.column()).ColID == col_duration)
            r.setWidth(std::max(r.width(), 67));
        // The whole time stays readable even over a narrow column.
        if (qobject_cast<QTimeEdit*>(editor))
            r.setWidth(std::max(r.width(), editor->sizeHint().width()));
        editor->setGeometry(r);
    }

private:
    // A linear search over ActiveDrills for the ID.
    static bool IsActiveDrill(qint32 id)
    {
        for (const auto& d : ActiveDrills()) {
            if (d->DID == id)
                return true;
        }
        return false;
    }

    TWorkoutGrid* m_grid;
    QAbstractItemDelegate* m_painter;
};

// ---- the grid -----------------------------------------------------------------------------------

TWorkoutGrid::TWorkoutGrid(QWidget* parent) : TMyGrid(parent)
{
    setObjectName(QStringLiteral("workoutGrid"));
    // The grid's original delegate becomes the painter of the new one.
    setItemDelegate(new TWorkoutGridDelegate(this, itemDelegate()));
    // A spreadsheet: arrows move, typing, F2 or a double click edit, Esc drops the edit.
    setEditTriggers(DoubleClicked | EditKeyPressed | AnyKeyPressed);
    // A block of cells is selected with Shift and the arrows or by dragging, as in a spreadsheet.
    setSelectionMode(ContiguousSelection);
    setWordWrap(false);
    horizontalHeader()->setHighlightSections(false);
    // Widths the user drags are written into the workout's map, except during Redraw, which sets
    // widths itself.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int column, int, int width) {
        if (m_filling || !m_workout)
            return;
        const int index = m_workout->WCols.MapIndexOfVisible(column);
        if (index >= 0)
            m_workout->WCols.ColMap[index].CurWidth = width;
    });
    // The whole viewport is repainted on each cursor move, because the current row is coloured
    // differently from the others.
    connect(this, &QTableWidget::currentCellChanged, this, [this] { viewport()->update(); });
    // A column dragged to another place moves in the workout's column map.
    horizontalHeader()->setSectionsMovable(true);
    connect(horizontalHeader(), &QHeaderView::sectionMoved, this,
            [this](int, int fromVisual, int toVisual) { ColumnMoved(fromVisual, toVisual); });
    // The colour rules are applied in order, and a later rule overrides an earlier one: section,
    // unresolved weight, warm-up, current line, then a multi-cell selection.
    OnGetCellColor = [this](const TMyGrid&, int row, int column, QStyle::State state, TCellLook& look) {
        look.Brush = QBrush(Qt::white);
        look.TextColor = Qt::black;
        if (!m_workout)
            return;
        const bool currentLine = row == currentRow();
        const TWRow* wrow = row < int(m_workout->WSets.size()) ? m_workout->WSets[row].get() : nullptr;
        if (dynamic_cast<const TWSection*>(wrow)) {
            if (!currentLine) {
                look.Brush = QBrush(kSectionBackground);
                look.TextColor = kSectionText;
            }
            if (ColumnAt(column).ColID == col_section_drill)
                look.Alignment = caMiddleLeft;
        } else if (const auto* set = dynamic_cast<const TDrillSet*>(wrow); set && !m_workout->IsTemplate()) {
            const TDrill* drill = set->WDrillID == -1 ? nullptr : FindDrill(set->WDrillID);
            // An empty weight is a weight left open, not one that cannot be resolved.
            if (drill && drill->DrillTDM == tdmWeight && set->CalculateWeight(RowPR(*m_workout, *set)) == -1 &&
                !set->WWeight.Quant.trimmed().isEmpty())
                look.Brush = QBrush(QColor(255, 245, 250)); // a weight that cannot be resolved
        }
        if (const auto* set = dynamic_cast<const TDrillSet*>(wrow); set && set->WWarmUp) {
            look.Font.setItalic(true); // a warm-up row: counted in time only
            look.TextColor = QColor(110, 110, 110);
        }
        // The current row is light grey, and the current cell is black with white text, overriding
        // section and warm-up colours.
        if (currentLine) {
            const bool currentCell = column == currentColumn();
            look.Brush = QBrush(currentCell ? QColor(Qt::black) : QColor(240, 240, 240));
            look.TextColor = currentCell ? Qt::white : Qt::black;
        }
        const bool currentCell = currentLine && column == currentColumn();
        // A selection of many cells is shown in blue everywhere except the current cell.
        if (!currentCell && state.testFlag(QStyle::State_Selected) && ManyCellsSelected()) {
            look.Brush = QBrush(QColor(204, 228, 247));
            look.TextColor = Qt::black;
        }
    };
    MakeActions();
    MakeCellActions();
}

void TWorkoutGrid::MakeActions()
{
    auto make = [this](const QString& caption, const QKeySequence& key, const char* name) {
        auto* a = new QAction(caption, this);
        a->setObjectName(QString::fromLatin1(name));
        a->setShortcut(key);
        // WidgetShortcut makes these keys act only while the grid has focus.
        a->setShortcutContext(Qt::WidgetShortcut);
        addAction(a);
        return a;
    };
    InsertSectionAction = make(QStringLiteral("Insert Section"), QKeySequence(Qt::CTRL | Qt::Key_Insert), "insertSectionAction");
    InsertRowAction = make(QStringLiteral("Insert Empty Row"), QKeySequence(Qt::CTRL | Qt::Key_E), "insertRowAction");
    RepeatRowAction = make(QStringLiteral("Repeat Row"), QKeySequence(Qt::CTRL | Qt::Key_R), "repeatRowAction");
    DeleteRowAction = make(QStringLiteral("Delete Row"), QKeySequence(Qt::CTRL | Qt::Key_Delete), "deleteRowAction");
    MoveUpAction = make(QStringLiteral("Move Row Up"), QKeySequence(Qt::CTRL | Qt::Key_Up), "moveUpAction");
    MoveDownAction = make(QStringLiteral("Move Row Down"), QKeySequence(Qt::CTRL | Qt::Key_Down), "moveDownAction");
    CopyRowAction = make(QStringLiteral("Copy Row/Section"), QKeySequence(Qt::CTRL | Qt::Key_C), "copyRowAction");
    CopyWorkoutAction = make(QStringLiteral("Copy Workout"), QKeySequence(Qt::CTRL | Qt::Key_W), "copyWorkoutAction");
    PasteAction = make(QStringLiteral("Paste Row/Section/Workout"), QKeySequence(Qt::CTRL | Qt::Key_V), "pasteAction");
    WarmUpAction = make(QStringLiteral("Warm-up Set On/Off"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_W),
                        "warmUpAction");

    connect(InsertSectionAction, &QAction::triggered, this, [this] {
        // Inserting a section always counts as a change.
        RowAction([](TWorkout& W, int R) { InsertSection(W, R); return true; });
    });
    connect(InsertRowAction, &QAction::triggered, this, [this] { RowAction(InsertEmptyRow); });
    connect(RepeatRowAction, &QAction::triggered, this, [this] { RowAction(RepeatRow); });
    connect(DeleteRowAction, &QAction::triggered, this, [this] { RowAction(DeleteRow); });
    connect(MoveUpAction, &QAction::triggered, this, [this] { RowAction(MoveRowUp, -1); });
    connect(MoveDownAction, &QAction::triggered, this, [this] {
        // With 500 or more rows, Move Down on the last row does nothing.
        if (rowCount() >= 500 && currentRow() == rowCount() - 1)
            return;
        RowAction(MoveRowDown, 1);
    });
    connect(CopyRowAction, &QAction::triggered, this, [this] {
        // Copying returns false, so there is no redraw, no cursor move and no Modified.
        RowAction([](TWorkout& W, int R) { CopyRowSection(W, R); return false; });
    });
    // Copying changes nothing: the trailing empty rows it drops are not saved either.
    connect(CopyWorkoutAction, &QAction::triggered, this, [this] {
        RowAction([](TWorkout& W, int) { CopyWorkoutRows(W); return false; });
    });
    connect(WarmUpAction, &QAction::triggered, this, [this] { RowAction(ToggleWarmUp); });
    connect(PasteAction, &QAction::triggered, this, [this] { PasteFromClipboard(); });
}

// op returns whether the workout changed, and only then does this redraw, move the cursor by
// moveBy, and emit Modified.
void TWorkoutGrid::RowAction(const std::function<bool(TWorkout&, int)>& op, int moveBy)
{
    // Row actions are refused while a cell editor is open.
    if (!m_workout || state() == EditingState)
        return;
    const int line = std::max(currentRow(), 0);
    const int column = std::max(currentColumn(), 0);
    if (!op(*m_workout, line))
        return;
    Redraw();
    const int target = std::clamp(line + moveBy, 0, rowCount() - 1);
    setCurrentCell(target, column);
    // The undo step is named after the action that made the change.
    const auto* action = qobject_cast<const QAction*>(sender());
    // Without a sending action, the undo step gets an empty name.
    emit Modified(action ? action->text() : QString());
}

void TWorkoutGrid::SetWorkout(TWorkout* workout)
{
    m_workout = workout;
    // A workout with no columns is given the default map, written into the workout itself.
    if (m_workout && m_workout->WCols.ColCnt == 0)
        m_workout->WCols = DefaultColMap();
    Redraw();
    if (m_workout)
        setCurrentCell(0, 0);
}

TColRec TWorkoutGrid::ColumnAt(int column) const
{
    if (!m_workout)
        return {};
    // The visible column is mapped to its index in the column map; when there is none, a default
    // TColRec is returned.
    const int index = m_workout->WCols.MapIndexOfVisible(column);
    return index < 0 ? TColRec{} : m_workout->WCols.ColMap[index];
}

int TWorkoutGrid::ColumnOf(TPredefinedCols id) const
{
    for (int c = 0; c < columnCount(); ++c) {
        if (ColumnAt(c).ColID == id)
            return c;
    }
    return -1;
}

void TWorkoutGrid::EnsureLines()
{
    // There are always at least StartLines lines, plus one empty line after the last row. With 40
    // rows and a smaller StartLines, that is 41 lines.
    const int needed = m_workout ? std::max(StartLines, int(m_workout->WSets.size()) + 1) : 0;
    if (rowCount() < needed)
        setRowCount(needed);
}

void TWorkoutGrid::FillLine(int line)
{
    for (int c = 0; c < columnCount(); ++c) {
        const QString text = CellText(*m_workout, line, ColumnAt(c));
        ++m_cellsComputed;
        QTableWidgetItem* cell = item(line, c);
        if (!cell) {
            if (text.isEmpty())
                continue; // empty lines need no items
            cell = new QTableWidgetItem;
            setItem(line, c, cell);
        }
        // The text is set only when it differs, so an unchanged cell is left alone.
        if (cell->text() != text)
            cell->setText(text);
        if (ColumnAt(c).ColID == col_weight)
            cell->setToolTip(WeightCellPlates(*m_workout, line));
    }
}

void TWorkoutGrid::Redraw()
{
    // m_filling is set so the header's resize and move signals raised by this rebuild are ignored.
    m_filling = true;
    m_cellsComputed = 0;
    // Updates are switched off during the rebuild so that filling items does not repaint cell by
    // cell.
    setUpdatesEnabled(false);
    if (!m_workout) {
        clear();
        setRowCount(0);
        setColumnCount(0);
    } else {
        const TColMap& map = m_workout->WCols;
        const int columns = map.VisibleCount();
        setColumnCount(columns);
        QStringList titles;
        for (int c = 0; c < columns; ++c)
            titles << ColumnTitle(ColumnAt(c));
        setHorizontalHeaderLabels(titles);
        EnsureLines();
        const int last = rowCount();
        for (int line = 0; line < last; ++line)
            FillLine(line);
        // The stored widths were chosen for a smaller font: a column is widened to show its
        // title and texts whole (up to a limit), never narrowed below the user's width.
        const QFontMetrics header(horizontalHeader()->font());
        const QFontMetrics cells(font());
        for (int c = 0; c < columns; ++c) {
            int needed = header.horizontalAdvance(titles[c]) + 12;
            for (int line = 0; line < last; ++line) {
                if (const QTableWidgetItem* cell = item(line, c))
                    needed = std::max(needed, cells.horizontalAdvance(cell->text()) + 10);
            }
            // A column is the largest of its stored width, the width its texts need capped at 260,
            // and 20. For example, stored 60 with texts needing 80 gives 80; texts needing 400
            // give 260.
            setColumnWidth(c, std::max({ColumnAt(c).CurWidth, std::min(needed, 260), 20}));
        }
    }
    setUpdatesEnabled(true);
    m_filling = false;
}

void TWorkoutGrid::RedrawLine(int line)
{
    m_cellsComputed = 0;
    EnsureLines();
    FillLine(line);
    // Only this line's look can have changed.
    viewport()->update(QRect(0, rowViewportPosition(line), viewport()->width(), rowHeight(line)));
}

void TWorkoutGrid::Changed(int line)
{
    RedrawLine(line);
    // Every cell edit is one undo step named "Cell Edit".
    emit Modified(QStringLiteral("Cell Edit"));
}

void TWorkoutGrid::KeepColumnWidths()
{
    if (!m_workout)
        return;
    // The current on-screen widths are copied back into the workout's column map.
    for (int c = 0; c < columnCount(); ++c) {
        const int index = m_workout->WCols.MapIndexOfVisible(c);
        if (index >= 0)
            m_workout->WCols.ColMap[index].CurWidth = columnWidth(c);
    }
}

void TWorkoutGrid::FinishEdit()
{
    if (state() != EditingState)
        return;
    // commitData runs setModelData before the editor closes, so the typed text is stored.
    if (QWidget* editor = indexWidget(currentIndex())) {
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

void TWorkoutGrid::PickDrill(int row)
{
    if (!m_workout)
        return;
    // An open editor is committed first, so its text is not lost when the picker opens.
    FinishEdit();
    // An ID of -1 leaves the row as it is.
    const qint32 id = SelectDrill(window());
    const TDrill* drill = id == -1 ? nullptr : FindDrill(id);
    if (drill && m_workout) {
        // A unilateral exercise starts on the left limb.
        if (SetRowDrill(*m_workout, row, id, drill->Lat == tlUnilateral ? lLeft : lBiLateral))
            Changed(row);
    }
    const int column = ColumnOf(col_section_drill);
    // After picking, the exercise cell is opened for editing again, provided the column is shown
    // and the row exists.
    if (column < 0 || row >= rowCount())
        return;
    setCurrentCell(row, column);
    window()->activateWindow();
    setFocus();
    QAbstractItemView::edit(currentIndex());
}

void TWorkoutGrid::OfferNewDrill(int row, const QString& name)
{
    if (!m_workout || name.isEmpty())
        return;
    // Only a Yes adds the exercise.
    if (Prompt::Question(this, NotInDictionaryQuestion(name)) != Prompt::Answer::Yes)
        return;
    qint32 id = -1;
    try {
        // An error from adding is shown, and the row is left unchanged.
        id = AddNewDrill(name, window());
    } catch (const EBrelvaneError& e) {
        Prompt::Error(this, e.Message());
        return;
    }
    const TDrill* drill = id == -1 ? nullptr : FindDrill(id);
    if (drill && m_workout && SetRowDrill(*m_workout, row, id, drill->Lat == tlUnilateral ? lLeft : lBiLateral))
        Changed(row);
    setFocus();
}

void TWorkoutGrid::ColumnMoved(int fromVisual, int toVisual)
{
    if (m_filling || !m_workout || fromVisual == toVisual)
        return;
    // The header goes back to its own order; the map's new order is drawn instead.
    {
        const QSignalBlocker block(horizontalHeader());
        // The header is moved back with its signals blocked, so this handler is not entered again.
        horizontalHeader()->moveSection(toVisual, fromVisual);
    }
    // Widths are saved before the map is reordered, because Redraw takes the widths from the map.
    KeepColumnWidths();
    m_workout->WCols.MoveVisibleColumn(fromVisual, toVisual);
    const int line = currentRow();
    Redraw();
    // The cursor follows the moved column.
    setCurrentCell(std::max(line, 0), toVisual);
}

bool TWorkoutGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    // Cells that CanEditCell refuses never open an editor.
    if (!m_workout || !index.isValid() || !CanEditCell(*m_workout, index.row(), ColumnAt(index.column())))
        return false;
    const bool opened = TMyGrid::edit(index, trigger, event);
    if (opened && trigger == EditKeyPressed) {
        // F2 edits what the cell holds: the caret after it, nothing selected to type over.
        if (auto* line = qobject_cast<QLineEdit*>(indexWidget(index))) {
            line->deselect();
            line->end(false);
        }
    }
    return opened;
}

void TWorkoutGrid::keyPressEvent(QKeyEvent* event)
{
    // Enter outside an editor moves down one line, stopping at the last line.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && state() != EditingState &&
        event->modifiers() == Qt::NoModifier) {
        setCurrentCell(std::min(currentRow() + 1, rowCount() - 1), currentColumn());
        return;
    }
    TMyGrid::keyPressEvent(event);
}

void TWorkoutGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    // The base class gets NoHint instead of SubmitModelCache, and the move down is done here
    // instead.
    TMyGrid::closeEditor(editor, hint == QAbstractItemDelegate::SubmitModelCache ? QAbstractItemDelegate::NoHint : hint);
    if (hint == QAbstractItemDelegate::SubmitModelCache) {
        // Enter stores the cell and goes on to the line below, as in a spreadsheet.
        setCurrentCell(std::min(currentRow() + 1, rowCount() - 1), currentColumn());
        setFocus();
    }
}

void TWorkoutGrid::contextMenuEvent(QContextMenuEvent* event)
{
    // The event position is mapped into the viewport for indexAt. A click outside the cells shows
    // no menu.
    const QModelIndex index = indexAt(viewport()->mapFrom(this, event->pos()));
    if (!index.isValid())
        return;
    // The right-clicked cell becomes current first, so the actions apply to its line.
    setCurrentCell(index.row(), index.column());
    QMenu menu(this);
    menu.addActions({InsertSectionAction, InsertRowAction, RepeatRowAction, DeleteRowAction, MoveUpAction,
                     MoveDownAction, CopyRowAction, CopyWorkoutAction, PasteAction});
    menu.addAction(WarmUpAction);
    menu.addAction(ClearCellsAction);
    menu.exec(event->globalPos());
}
