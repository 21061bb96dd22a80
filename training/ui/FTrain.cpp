#include "FTrain.h"

#include "WorkoutBestsNote.h"
#include "WorkoutGrid.h"
#include "WorkoutPanels.h"
#include "shell/ui/CopyDragTabBar.h"

#include "training/ColMap.h"
#include "training/GridCells.h"
#include "training/TrainUtils.h"

#include "shell/DateText.h"
#include "shell/ui/HelpForm.h"
#include "shell/ui/Prompt.h"
#include "shell/ui/ScreenParts.h"
#include "storage/DayNumber.h"
#include "storage/Exceptions.h"

#include <QAction>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

TFTrain::TFTrain(const QDate& day, QWidget* parent) : QDialog(parent), m_day(DayNumber::FromDate(day))
{
    setWindowTitle(QStringLiteral("Training Logs, Workouts and Workout Templates"));
    m_grid = new TWorkoutGrid(this);
    // One tab per open workout; a tab dragged onto another copies its rows into it.
    m_tabs = new TCopyDragTabBar(this);
    m_tabs->setObjectName(QStringLiteral("workoutTabs"));
    m_tabs->setUsesScrollButtons(true);
    m_tabs->setDocumentMode(true);
    m_header = new TWorkoutHeader(this);
    m_header->setObjectName(QStringLiteral("workoutHeader"));
    m_panels = new TWorkoutPanels(this);
    m_panels->setObjectName(QStringLiteral("workoutPanels"));
    m_bestsNote = new TWorkoutBestsNote(this);
    BuildLayout();
    BuildActions();

    connect(m_grid, &TWorkoutGrid::Modified, this, [this](const QString& what) { MarkModified(what); });
    connect(m_grid, &QTableWidget::currentCellChanged, this, [this](int row, int, int previousRow) {
        // A new line may lie in another section.
        if (row != previousRow && CurrentWorkout())
            m_panels->ShowSection(*CurrentWorkout(), std::max(row, 0), TSummaryUnits::FromSettings());
    });
    connect(m_header, &TWorkoutHeader::Modified, this, &TFTrain::MarkModified);
    // A best made a record can change the weights worked out from records.
    connect(m_bestsNote, &TWorkoutBestsNote::RecordMade, this, [this] {
        m_grid->Redraw();
        RefreshPanels();
    });
    connect(m_header, &TWorkoutHeader::FiguresChanged, this, &TFTrain::RefreshPanels);
    connect(m_header, &TWorkoutHeader::LogDateChanged, m_grid, &TWorkoutGrid::Redraw);
    connect(m_header, &TWorkoutHeader::CaptionChanged, this,
            [this](const QString& caption) { SetTabCaption(m_current, caption); });
    m_header->CurrentCaption = [this] { return m_current >= 0 ? m_tabs->tabText(m_current) : QString(); };
    m_grid->installEventFilter(this);
    SetRowActionsEnabled(false);
    connect(m_tabs, &QTabBar::currentChanged, this, &TFTrain::TabClicked);
    connect(m_tabs, &TCopyDragTabBar::TabDropped, this, &TFTrain::CopyWorkoutTab);
    connect(m_tabs, &TCopyDragTabBar::TabMenuRequested, this, [this](int tab, const QPoint& at) {
        if (tab != m_current && !ShowTab(tab))
            return;
        TabMenu()->exec(at);
    });
    m_grid->horizontalHeader()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_grid->horizontalHeader(), &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { ColumnMenu()->exec(m_grid->horizontalHeader()->mapToGlobal(at)); });

    OpenDay();
}

TFTrain::~TFTrain()
{
    // Neither the grid nor the header may point to a workout that goes first.
    m_header->ShowWorkout(nullptr);
    m_grid->SetWorkout(nullptr);
    if (!m_finished) {
        m_finished = true;
        try {
            FinishWorkoutEditing(m_docs);
        } catch (const EBrelvaneError&) {
            // A window destroyed without being closed (a test, the program ending) has nobody
            // to tell; a closed window has told already.
        }
    }
}

void TFTrain::BuildLayout()
{
    // However small the window, the grid keeps a few lines to work in; the notes and panels
    // give way first.
    const int line = m_grid->verticalHeader()->defaultSectionSize();
    m_grid->setMinimumHeight(m_grid->horizontalHeader()->sizeHint().height() + 7 * line +
                             m_grid->horizontalScrollBar()->sizeHint().height() + 2 * m_grid->frameWidth());
    auto* gridColumn = new QVBoxLayout;
    gridColumn->setSpacing(0);
    gridColumn->addWidget(m_tabs);
    gridColumn->addWidget(m_grid, 1);
    gridColumn->addSpacing(6);
    gridColumn->addWidget(m_panels);
    gridColumn->addWidget(m_bestsNote);

    QPushButton* ok = MakeButton(QStringLiteral("OK"), QStringLiteral("okButton"), this);
    QPushButton* cancel = MakeButton(QStringLiteral("Cancel"), QStringLiteral("cancelButton"), this);
    QPushButton* help = MakeButton(QStringLiteral("Help"), QStringLiteral("helpButton"), this);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    // Cancel means what it says: the changes go without a question (the title bar and Esc ask).
    connect(cancel, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
    connect(help, &QPushButton::clicked, this, [this] { ShowScreenHelp(this); });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addWidget(help);

    auto* layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("trainLayout"));
    layout->addWidget(m_header);
    layout->addLayout(gridColumn, 1);
    layout->addLayout(buttons);
    resize(790, 580);
}

TWorkout* TFTrain::CurrentWorkout() { return m_current >= 0 ? m_docs.Doc(m_current).Workout.get() : nullptr; }

// ---- tabs ---------------------------------------------------------------------------------------

void TFTrain::TabAdded(int index)
{
    m_switching = true;
    m_tabs->insertTab(index, m_docs.Doc(index).Workout->Name);
    m_switching = false;
    EnterTab(index);
    UpdateWorkoutActions();
}

void TFTrain::TabClosed(int index)
{
    if (index == m_current) {
        m_header->ShowWorkout(nullptr);
        m_grid->SetWorkout(nullptr);
        m_current = -1;
    } else if (m_current > index) {
        --m_current;
    }
    m_switching = true;
    m_tabs->removeTab(index);
    m_switching = false;
    UpdateWorkoutActions();
    if (m_current < 0 && TabCount() > 0)
        EnterTab(std::min(index, TabCount() - 1));
    else if (TabCount() == 0 && !m_finished)
        NewWorkout();
}

bool TFTrain::ShowTab(int index)
{
    if (index < 0 || index >= TabCount())
        return false;
    if (index == m_current) {
        m_grid->Redraw();
        return true;
    }
    if (!LeaveChecked())
        return false;
    EnterTab(index);
    return true;
}

void TFTrain::TabClicked(int index)
{
    if (m_switching || index == m_current)
        return;
    if (!ShowTab(index)) {
        // The current tab may not be left: its tab stays selected.
        m_switching = true;
        m_tabs->setCurrentIndex(m_current);
        m_switching = false;
    }
}

void TFTrain::KeepGridState()
{
    if (m_current < 0)
        return;
    m_grid->FinishEdit();
    m_grid->KeepColumnWidths();
    m_docs.Doc(m_current).GridRow = std::max(m_grid->currentRow(), 0) + 1;
}

bool TFTrain::LeaveChecked()
{
    if (m_current < 0)
        return true;
    m_grid->FinishEdit();
    if (!CheckHeader())
        return false;
    LeaveCurrent();
    return true;
}

void TFTrain::LeaveCurrent()
{
    KeepGridState();
    m_header->ShowWorkout(nullptr);
    m_grid->SetWorkout(nullptr);
    m_current = -1;
}

void TFTrain::EnterTab(int index)
{
    TWorkoutDoc& tab = m_docs.Doc(index);
    m_current = index;
    if (m_tabs->currentIndex() != index) {
        m_switching = true;
        m_tabs->setCurrentIndex(index);
        m_switching = false;
    }
    TWorkout& W = *tab.Workout;
    if (W.WCols.ColCnt == 0)
        W.WCols = DefaultColMap();
    SynchronizeUDCs(W.WCols);
    m_grid->SetWorkout(&W);
    const int line = std::clamp(tab.GridRow - 1, 0, m_grid->rowCount() - 1);
    m_grid->setCurrentCell(line, std::max(m_grid->currentColumn(), 0));
    m_grid->scrollTo(m_grid->currentIndex());
    m_header->ShowWorkout(&W);
    m_bestsNote->ForgetBests(); // they were another workout's
    RefreshPanels();
    UpdateUndoActions();
}

bool TFTrain::CheckHeader()
{
    if (!m_header->Check())
        return false;
    // The check only tidies what the fields showed, which each edit took already: no step.
    if (m_current >= 0)
        m_docs.Doc(m_current).History.Amend(*m_docs.Doc(m_current).Workout);
    return true;
}

void TFTrain::RefreshPanels()
{
    if (TWorkout* W = CurrentWorkout())
        m_panels->ShowAll(*W, std::max(m_grid->currentRow(), 0), *m_header);
    m_bestsNote->ShowWarmUps(CurrentWorkout());
}

void TFTrain::SetTabCaption(int index, const QString& caption)
{
    if (index >= 0 && index < TabCount())
        m_tabs->setTabText(index, caption);
}

void TFTrain::MarkModified(const QString& what, const QString& mergeKey)
{
    if (m_current < 0)
        return;
    m_docs.Doc(m_current).Changed(what.isEmpty() ? QStringLiteral("Change") : what, mergeKey);
    RefreshPanels();
    UpdateUndoActions();
}

void TFTrain::CopyWorkoutTab(int from, int onto)
{
    if (from < 0 || onto < 0 || from >= TabCount() || onto >= TabCount() || from == onto)
        return;
    // What is being typed into the shown workout belongs to it before it is copied or replaced.
    m_grid->FinishEdit();
    TWorkoutDoc& target = m_docs.Doc(onto);
    const TWorkout& source = *m_docs.Doc(from).Workout;
    // A drop can miss its tab: rows are not replaced without a word.
    if (HasRows(*target.Workout) && Prompt::Question(this, ReplaceRowsQuestion(target.Workout->Name, source.Name),
                                                     Prompt::Buttons::YesNo, Prompt::Answer::No) != Prompt::Answer::Yes)
        return;
    target.Change(QStringLiteral("Copy Workout from Tab"), [&source](TWorkout& W) {
        ReplaceWorkoutRows(W, source);
        return true;
    });
    if (!ShowTab(onto))
        return;
    m_grid->Redraw();
    RefreshPanels();
    UpdateUndoActions();
}

// ---- focus and keys -------------------------------------------------------------------------------

bool TFTrain::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_grid) {
        // The row actions work on the grid only: on while it has the focus and no cell
        // editor is open (an editor takes the focus). A menu opened over it keeps them.
        if (event->type() == QEvent::FocusIn) {
            SetRowActionsEnabled(true);
        } else if (event->type() == QEvent::FocusOut) {
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
                SetRowActionsEnabled(false);
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TFTrain::SetRowActionsEnabled(bool on)
{
    for (QAction* action : m_rowActions)
        action->setEnabled(on);
}

void TFTrain::keyPressEvent(QKeyEvent* event)
{
    // Enter belongs to the grid, not to a default button. Esc that no cell editor took closes
    // the window as its title bar does (reject), asking about unsaved workouts.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
