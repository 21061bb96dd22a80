// The workout editor's menus, tool bar and right-click menus, and the column and tool actions
// they run.
#include "FTrain.h"
#include "FDrills.h"
#include "FPRs.h"
#include "PlateCalculatorForm.h"
#include "StrengthCalcForms.h"
#include "TrainColumnForms.h"
#include "WorkoutGrid.h"

#include "training/ColMap.h"
#include "training/PlateLoading.h"
#include "training/TrainUtils.h"

#include "shell/Configurator.h"
#include "shell/UsersData.h"
#include "shell/ui/HelpForm.h"
#include "shell/ui/Prompt.h"
#include "storage/Exceptions.h"

#include <QAction>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

namespace {

// Topic numbers follow this order: tip n opens topic kFirstTipTopic + n, so the first opens 91 and
// the ninth 99. Inserting a tip shifts every later topic.
constexpr const char* kTips[] = {
    "How to quickly log an exercise",
    "Use sections to log density and circuit workouts",
    "Customize the Workout Grid",
    "Enter your Personal Records",
    "Make your Workout Templates",
    "Track the Calories Burned During the Workout",
    "What is Tempo?",
    "How to enter % of max lifts and weights?",
    "How to enter a distance?",
};
constexpr int kFirstTipTopic = 91;

} // namespace

QAction* TFTrain::MakeAction(const QString& caption, const char* name, QMenu* menu, const QKeySequence& key)
{
    // Parented to the window, so Action can find it by object name among the direct children.
    auto* action = new QAction(caption, this);
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcut(key);
    menu->addAction(action);
    // Shortcuts work wherever the focus is in the window.
    addAction(action);
    return action;
}

QAction* TFTrain::Action(const QString& name) const
{
    // Only direct children are searched: first the window's own actions, then the grid's. An
    // action parented anywhere else is not found by name.
    if (auto* own = findChild<QAction*>(name, Qt::FindDirectChildrenOnly))
        return own;
    return m_grid->findChild<QAction*>(name, Qt::FindDirectChildrenOnly);
}

void TFTrain::BuildActions()
{
    auto* bar = new QMenuBar(this);
    bar->setObjectName(QStringLiteral("menuBar"));
    // Set as the layout's menu bar, so it sits above every widget in the layout.
    layout()->setMenuBar(bar);

    QMenu* workouts = bar->addMenu(QStringLiteral("Workouts"));
    connect(MakeAction(QStringLiteral("New Workout"), "newWorkoutAction", workouts, QKeySequence(Qt::CTRL | Qt::Key_N)),
            &QAction::triggered, this, &TFTrain::NewWorkout);
    connect(MakeAction(QStringLiteral("New Workout Template"), "newTemplateAction", workouts,
                       QKeySequence(Qt::CTRL | Qt::Key_T)),
            &QAction::triggered, this, &TFTrain::NewTemplate);
    connect(MakeAction(QStringLiteral("Open a Workout/Template..."), "openAction", workouts,
                       QKeySequence(Qt::CTRL | Qt::Key_O)),
            &QAction::triggered, this, &TFTrain::OpenWorkout);
    connect(MakeAction(QStringLiteral("Save"), "saveAction", workouts, QKeySequence(Qt::CTRL | Qt::Key_S)),
            &QAction::triggered, this, &TFTrain::SaveWorkout);
    connect(MakeAction(QStringLiteral("Close"), "closeAction", workouts), &QAction::triggered, this,
            &TFTrain::CloseWorkout);
    connect(MakeAction(QStringLiteral("Delete"), "deleteAction", workouts), &QAction::triggered, this,
            &TFTrain::DeleteWorkout);
    workouts->addSeparator();
    connect(MakeAction(QStringLiteral("Import workouts from another program..."), "importWorkoutsAction", workouts),
            &QAction::triggered, this, &TFTrain::ImportWorkouts);
    workouts->addSeparator();
    connect(MakeAction(QStringLiteral("Print"), "printAction", workouts, QKeySequence(Qt::CTRL | Qt::Key_P)),
            &QAction::triggered, this, &TFTrain::PrintWorkout);

    BuildEditMenu(bar);

    // The row actions are the grid's own (their shortcuts work while the grid has the focus).
    QMenu* rows = bar->addMenu(QStringLiteral("Rows"));
    m_rowActions = {m_grid->InsertSectionAction, m_grid->InsertRowAction, m_grid->RepeatRowAction,
                    m_grid->DeleteRowAction,     m_grid->MoveUpAction,    m_grid->MoveDownAction,
                    m_grid->CopyRowAction,       m_grid->CopyWorkoutAction, m_grid->PasteAction};
    // A separator follows Delete Row and Move Down, splitting the menu into three groups.
    for (QAction* action : m_rowActions) {
        rows->addAction(action);
        if (action == m_grid->MoveDownAction || action == m_grid->DeleteRowAction)
            rows->addSeparator();
    }
    rows->addSeparator();
    rows->addAction(m_grid->WarmUpAction);
    m_rowActions << m_grid->WarmUpAction;
    // Clear Cells joins m_rowActions without appearing in the Rows menu.
    m_rowActions << m_grid->ClearCellsAction;

    QMenu* columns = bar->addMenu(QStringLiteral("Columns"));
    connect(MakeAction(QStringLiteral("Hide/Show Columns..."), "hideShowColumnsAction", columns), &QAction::triggered,
            this, &TFTrain::HideShowColumns);
    connect(MakeAction(QStringLiteral("Make Current Column State DEFAULT"), "makeDefaultColumnsAction", columns),
            &QAction::triggered, this, &TFTrain::MakeDefaultColumns);
    connect(MakeAction(QStringLiteral("Add/Edit/Delete User Defined Columns..."), "userColumnsAction", columns),
            &QAction::triggered, this, &TFTrain::EditUserColumns);

    QMenu* tools = bar->addMenu(QStringLiteral("Tools"));
    connect(MakeAction(QStringLiteral("Round Weights..."), "roundWeightsAction", tools), &QAction::triggered, this,
            &TFTrain::RoundWeights);
    connect(MakeAction(QStringLiteral("Assess the maximal strength for various repetition ranges..."), "RMCalcAction",
                       tools),
            &QAction::triggered, this, [this] {
                // A modal dialog on the stack; it is destroyed when exec returns.
                TFRMCalc screen(this);
                screen.exec();
            });
    connect(MakeAction(QStringLiteral("Calculate strength goals to gain X amount of muscle"), "muscleGainAction", tools),
            &QAction::triggered, this, [this] {
                TFMuscleGainCalcForm screen(this);
                screen.exec();
            });
    connect(MakeAction(QStringLiteral("Prilepin's Table..."), "prilepinAction", tools), &QAction::triggered, this,
            [this] { ShowPrilepin(this); });
    connect(MakeAction(QStringLiteral("Plate Calculator..."), "plateCalculatorAction", tools), &QAction::triggered,
            this, [this] {
                // Starts with the barbell weight of the current line, if it has one.
                KeepGridState();
                const TWorkout* W = CurrentWorkout();
                // With no workout or no barbell weight on the current row, the dialog gets -1, so
                // its field starts empty, and the unit follows the metric setting.
                const auto barbell = W ? BarbellRowWeight(*W, m_grid->currentRow()) : std::nullopt;
                const TWeightType unit = AppConfigurator().MetricSystem() == msMetric ? tdtKG : tdtLBS;
                TFPlateCalc screen(barbell ? barbell->Weight : -1, barbell ? barbell->Unit : unit, this);
                screen.exec();
            });
    tools->addSeparator();
    connect(MakeAction(QStringLiteral("Options..."), "optionsAction", tools), &QAction::triggered, this,
            &TFTrain::EditOptions);

    QMenu* exercises = bar->addMenu(QStringLiteral("Exercises"));
    connect(MakeAction(QStringLiteral("Exercise Dictionary..."), "DrillsAction", exercises), &QAction::triggered, this,
            &TFTrain::OpenDrills);
    QMenu* records = bar->addMenu(QStringLiteral("Records"));
    connect(MakeAction(QStringLiteral("My Records..."), "recordsAction", records), &QAction::triggered, this,
            &TFTrain::OpenRecords);

    QMenu* tips = bar->addMenu(QStringLiteral("Tips"));
    int topic = kFirstTipTopic;
    for (const char* tip : kTips) {
        auto* action = new QAction(QString::fromLatin1(tip), this);
        tips->addAction(action);
        action->setObjectName(QStringLiteral("tip%1Action").arg(topic));
        // The topic is captured by value, so each action keeps its own number after the counter
        // moves on.
        connect(action, &QAction::triggered, this, [topic] { ShowHelpTopic(topic); });
        ++topic;
    }

    // Two tool bars repeat the common actions under the menu bar: the workouts and dictionaries
    // on one line, the rows on the next, so that every caption is in view at 800 pixels.
    auto* toolBar = new QToolBar(this);
    toolBar->setObjectName(QStringLiteral("toolBar"));
    toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Looked up by the object names given in MakeAction; renaming one there breaks the lookup
    // here.
    for (const char* name : {"newWorkoutAction", "openAction", "saveAction", "printAction"})
        toolBar->addAction(Action(QString::fromLatin1(name)));
    toolBar->addSeparator();
    toolBar->addAction(Action(QStringLiteral("DrillsAction")));
    toolBar->addAction(Action(QStringLiteral("recordsAction")));
    auto* rowBar = new QToolBar(this);
    rowBar->setObjectName(QStringLiteral("rowToolBar"));
    rowBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    for (QAction* action : {m_grid->InsertSectionAction, m_grid->InsertRowAction, m_grid->DeleteRowAction,
                            m_grid->CopyRowAction, m_grid->PasteAction})
        rowBar->addAction(action);
    // Both are inserted at position 0, so the bar inserted last ends up on top: the workout bar
    // first, then the row bar, then the rest of the layout.
    static_cast<QBoxLayout*>(layout())->insertWidget(0, rowBar);
    static_cast<QBoxLayout*>(layout())->insertWidget(0, toolBar);
}

void TFTrain::UpdateWorkoutActions()
{
    // New, template and open all add a tab, so they are disabled once TabCount reaches kMaxTabs.
    const bool room = TabCount() < kMaxTabs;
    Action(QStringLiteral("newWorkoutAction"))->setEnabled(room);
    Action(QStringLiteral("newTemplateAction"))->setEnabled(room);
    Action(QStringLiteral("openAction"))->setEnabled(room);
}

std::unique_ptr<QMenu> TFTrain::ColumnMenu()
{
    // The caller owns the menu. It holds the same action objects as the menu bar, so choosing an
    // entry runs the same slot.
    auto menu = std::make_unique<QMenu>(this);
    for (const char* name : {"userColumnsAction", "hideShowColumnsAction", "makeDefaultColumnsAction"})
        menu->addAction(Action(QString::fromLatin1(name)));
    return menu;
}

std::unique_ptr<QMenu> TFTrain::TabMenu()
{
    auto menu = std::make_unique<QMenu>(this);
    for (const char* name : {"saveAction", "closeAction", "printAction", "deleteAction"})
        menu->addAction(Action(QString::fromLatin1(name)));
    return menu;
}

// ---- columns and tools ------------------------------------------------------------------------

void TFTrain::HideShowColumns()
{
    TWorkout* W = CurrentWorkout();
    if (!W)
        return;
    KeepGridState();
    TFHSC screen(W->WCols, this);
    // The columns change only on Accepted; the new state replaces WCols before the redraw.
    if (screen.exec() != QDialog::Accepted)
        return;
    W->WCols = screen.State();
    m_grid->Redraw();
}

void TFTrain::MakeDefaultColumns()
{
    TWorkout* W = CurrentWorkout();
    if (!W)
        return;
    KeepGridState();
    try {
        MakeDefaultColMap(W->WCols);
    } catch (const EBrelvaneError& e) {
        Prompt::Error(this, e.Message());
    }
}

void TFTrain::EditUserColumns()
{
    KeepGridState();
    {
        TFUDC screen(this);
        screen.exec();
    }
    if (TWorkout* W = CurrentWorkout()) {
        SynchronizeUDCs(W->WCols);
        m_grid->Redraw();
    }
}

void TFTrain::RoundWeights()
{
    TWorkout* W = CurrentWorkout();
    if (!W)
        return;
    KeepGridState();
    TFRO screen(this);
    if (screen.exec() != QDialog::Accepted)
        return;
    RoundWorkoutWeights(*W, screen.Minimum(), screen.Increment(), screen.Unit(),
                        screen.OnlySelectedRow() ? std::max(m_grid->currentRow(), 0) : -1);
    m_grid->Redraw();
    // The caption given here names the change that made the workout modified.
    MarkModified(QStringLiteral("Round Weights"));
}

void TFTrain::EditOptions()
{
    KeepGridState();
    TFTOF screen(this);
    // The grid is redrawn only on Accepted, but the panels are refreshed either way.
    if (screen.exec() == QDialog::Accepted)
        m_grid->Redraw();
    RefreshPanels();
}

void TFTrain::OpenDrills()
{
    KeepGridState();
    {
        TFDrills screen(GetDataFolder(), this);
        screen.exec();
    }
    // Redraw and refresh run whatever the dialog returned, since the dictionary may have changed
    // while it was open.
    m_grid->Redraw();
    RefreshPanels();
}

void TFTrain::OpenRecords()
{
    KeepGridState();
    {
        TFPRs screen(this);
        screen.exec();
    }
    // Same as the dictionary: the grid and panels are refreshed after the records dialog closes,
    // whatever its result.
    m_grid->Redraw();
    RefreshPanels();
}
