#include "FTrain.h"

#include "WorkoutGrid.h"
#include "WorkoutTabBar.h"

#include "training/ColMap.h"
#include "training/GridCells.h"
#include "training/TrainUtils.h"

#include "shell/DateText.h"
#include "shell/ui/HelpForm.h"
#include "shell/ui/ScreenParts.h"
#include "storage/DayNumber.h"

#include <QAction>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

TFTrain::TFTrain(const QDate& day, QWidget* parent) : QDialog(parent), m_day(DayNumber::FromDate(day))
{
    setWindowTitle(QStringLiteral("Training Logs, Workouts and Workout Templates"));
    m_grid = new TWorkoutGrid(this);
    m_tabs = new TWorkoutTabBar(this);
    BuildLayout();
    BuildActions();

    m_grid->OnModified = [this] { MarkModified(); };
    m_grid->installEventFilter(this);
    SetRowActionsEnabled(false);
    connect(m_tabs, &QTabBar::currentChanged, this, &TFTrain::TabClicked);
    connect(m_tabs, &TWorkoutTabBar::WorkoutDropped, this, &TFTrain::CopyWorkoutTab);
    connect(m_tabs, &TWorkoutTabBar::TabMenuRequested, this, [this](int tab, const QPoint& at) {
        if (tab != m_current && !ShowTab(tab))
            return;
        TabMenu()->exec(at);
    });
    m_grid->horizontalHeader()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_grid->horizontalHeader(), &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { ColumnMenu()->exec(m_grid->horizontalHeader()->mapToGlobal(at)); });

    LoadTrainOptions();
    NewWorkout();
}

TFTrain::~TFTrain()
{
    // The grid must not point to a workout that goes first.
    m_grid->SetWorkout(nullptr);
}

void TFTrain::BuildLayout()
{
    auto* headerBox = new QWidget(this);
    headerBox->setObjectName(QStringLiteral("HeaderArea"));
    m_headerArea = new QVBoxLayout(headerBox);
    m_headerArea->setContentsMargins(0, 0, 0, 0);
    auto* panelBox = new QWidget(this);
    panelBox->setObjectName(QStringLiteral("PanelArea"));
    m_panelArea = new QVBoxLayout(panelBox);
    m_panelArea->setContentsMargins(0, 0, 0, 0);

    auto* gridColumn = new QVBoxLayout;
    gridColumn->setSpacing(0);
    gridColumn->addWidget(m_tabs);
    gridColumn->addWidget(m_grid, 1);

    auto* body = new QHBoxLayout;
    body->addLayout(gridColumn, 1);
    body->addWidget(panelBox);

    QPushButton* ok = MakeButton(QStringLiteral("OK"), QStringLiteral("okButton"), this);
    QPushButton* cancel = MakeButton(QStringLiteral("Cancel"), QStringLiteral("cancelButton"), this);
    QPushButton* help = MakeButton(QStringLiteral("Help"), QStringLiteral("helpButton"), this);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(help, &QPushButton::clicked, this, [this] { ShowScreenHelp(this); });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addWidget(help);

    auto* layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("TrainLayout"));
    layout->addWidget(headerBox);
    layout->addLayout(body, 1);
    layout->addLayout(buttons);
    resize(1040, 640);
}

TWorkout* TFTrain::CurrentWorkout() { return m_current >= 0 ? m_open[std::size_t(m_current)].Workout.get() : nullptr; }

// ---- tabs ---------------------------------------------------------------------------------------

int TFTrain::AddTab(TWorkoutTab tab)
{
    if (TabCount() >= kMaxTabs || !tab.Workout)
        return -1;
    if (m_current >= 0) {
        if (CanLeaveTab && !CanLeaveTab())
            return -1;
        LeaveCurrent();
    }
    const QString caption = tab.Workout->Name;
    m_open.push_back(std::move(tab));
    const int index = TabCount() - 1;
    m_switching = true;
    m_tabs->addTab(caption);
    m_tabs->setCurrentIndex(index);
    m_switching = false;
    EnterTab(index);
    UpdateWorkoutActions();
    return index;
}

void TFTrain::RemoveTab(int index)
{
    if (index < 0 || index >= TabCount())
        return;
    if (index == m_current) {
        m_grid->FinishEdit();
        m_grid->SetWorkout(nullptr);
        m_current = -1;
    }
    m_open.erase(m_open.begin() + index);
    m_switching = true;
    m_tabs->removeTab(index);
    m_switching = false;
    if (m_current > index)
        --m_current;
    UpdateWorkoutActions();
    if (m_current < 0 && TabCount() > 0)
        EnterTab(std::min(index, TabCount() - 1));
}

bool TFTrain::ShowTab(int index)
{
    if (index < 0 || index >= TabCount())
        return false;
    if (index == m_current) {
        m_grid->Redraw();
        return true;
    }
    if (m_current >= 0) {
        if (CanLeaveTab && !CanLeaveTab())
            return false;
        LeaveCurrent();
    }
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
    m_open[std::size_t(m_current)].GridRow = std::max(m_grid->currentRow(), 0);
}

void TFTrain::LeaveCurrent()
{
    KeepGridState();
    m_grid->SetWorkout(nullptr);
    m_current = -1;
}

void TFTrain::EnterTab(int index)
{
    TWorkoutTab& tab = m_open[std::size_t(index)];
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
    const int line = std::clamp(tab.GridRow, 0, m_grid->rowCount() - 1);
    m_grid->setCurrentCell(line, std::max(m_grid->currentColumn(), 0));
    m_grid->scrollTo(m_grid->currentIndex());
    if (OnTabShown)
        OnTabShown();
}

void TFTrain::SetTabCaption(int index, const QString& caption)
{
    if (index >= 0 && index < TabCount())
        m_tabs->setTabText(index, caption);
}

void TFTrain::MarkModified()
{
    if (m_current < 0)
        return;
    m_open[std::size_t(m_current)].Modified = true;
    if (OnWorkoutChanged)
        OnWorkoutChanged();
}

// ---- workouts -------------------------------------------------------------------------------------

void TFTrain::NewWorkout()
{
    TWorkoutTab tab;
    tab.Workout = std::make_unique<TWorkout>();
    TWorkout& W = *tab.Workout;
    W.Name = QStringLiteral("Workout Log ") + ShortDateText(m_day);
    W.WDate = m_day;
    W.TOD = DayNumber::Now() - std::floor(DayNumber::Now());
    W.WCols = DefaultColMap();
    AddTab(std::move(tab));
}

void TFTrain::NewTemplate()
{
    TWorkoutTab tab;
    tab.Workout = std::make_unique<TWorkout>();
    tab.Workout->Name = QStringLiteral("A New Workout Template");
    tab.Workout->WCols = DefaultColMap();
    AddTab(std::move(tab));
}

void TFTrain::CopyWorkoutTab(int from, int onto)
{
    if (from < 0 || onto < 0 || from >= TabCount() || onto >= TabCount() || from == onto)
        return;
    // What is being typed into the shown workout belongs to it before it is copied or replaced.
    m_grid->FinishEdit();
    ReplaceWorkoutRows(*m_open[std::size_t(onto)].Workout, *m_open[std::size_t(from)].Workout);
    m_open[std::size_t(onto)].Modified = true;
    if (!ShowTab(onto))
        return;
    m_grid->Redraw();
    if (OnWorkoutChanged)
        OnWorkoutChanged();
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
    // Esc drops a cell edit in the grid; it does not throw away the open workouts with the
    // window, and Enter belongs to the grid, not to a default button.
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
