// The workout editor window driven with the keyboard and mouse as a person would: a small
// workout typed into its grid, rows copied, pasted and deleted with their shortcuts, a whole
// workout copied by dragging its tab, and the column and option screens opened from it.
#include "RecordingPrompts.h"
#include "ScreenDriving.h"
#include "TrainWindowFixture.h"

#include "training/ColMap.h"
#include "training/GridCells.h"
#include "training/TrainUtils.h"
#include "training/ui/DrillListPanel.h"
#include "training/ui/AEDrillForm.h"
#include "training/ui/FOpenW.h"
#include "training/ui/FSelectDrill.h"
#include "training/ui/FTrain.h"
#include "training/ui/TrainColumnForms.h"
#include "training/ui/WorkoutCalendar.h"
#include "training/ui/WorkoutGrid.h"
#include "training/ui/WorkoutPanels.h"
#include "training/WorkoutTemplates.h"

#include "energy/EnergyStatKinds.h"
#include "shell/UsersData.h"
#include "shell/ui/CopyDragTabBar.h"
#include "shell/ui/MyDate.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

namespace {

constexpr qint32 kBench = 1, kCurl = 2, kRun = 3, kPushUp = 4;

class TrainWindowTest : public TrainWindowFixture {
protected:
    void SetUp() override
    {
        // Saved logs have their entries in the day's energy record.
        RegisterEnergyStatKinds();
        TrainFixture::SetUp();
        QDir().mkpath(GetDataFolder());
        AddDrill(kBench, QStringLiteral("Bench Press"), tdmWeight).ShorterName = QStringLiteral("BP");
        AddDrill(kCurl, QStringLiteral("Dumbbell Curl"), tdmWeight, tlUnilateral);
        AddDrill(kRun, QStringLiteral("Running"), tdmDistanceTime);
        AddDrill(kPushUp, QStringLiteral("Push-up"), tdmReps);
        TrainOptions().UseShortNames = false;
        // The curl's record with the right arm: 20 kg once.
        TDBC* c = GetStat(TPRWrapper::Kind, kToday);
        c->Load();
        auto pr = std::make_unique<TDrillPR>(Record(kCurl, "20", 1));
        pr->PRLimb = lRight;
        dynamic_cast<TPRWrapper&>(*c->DBData).PRList.push_back(std::move(pr));
        c->Save();
        OpenScreen();
    }

    TDrillSet& Set(int row) { return dynamic_cast<TDrillSet&>(*Current().WSets[std::size_t(row)]); }

    QString Text(int line, TPredefinedCols col)
    {
        const auto* cell = Grid().item(line, Grid().ColumnOf(col));
        return cell ? cell->text() : QString();
    }

    QStringList Names(const TWorkout& W)
    {
        QStringList names;
        for (int r = 0; r < int(W.WSets.size()); ++r)
            names << CellText(W, r, TColRec{false, col_section_drill, {}, 0});
        return names;
    }

    RecordingPrompts prompts;
};

TEST_F(TrainWindowTest, OpensOnANewLogOfTheDayWithItsMenus)
{
    EXPECT_EQ(screen->windowTitle(), QStringLiteral("Training Logs, Workouts and Workout Templates"));
    ASSERT_EQ(screen->TabCount(), 1);
    EXPECT_EQ(screen->Tabs()->tabText(0), QStringLiteral("Workout Log 1 Jun 2016"));
    EXPECT_EQ(Current().WDate, kToday);
    EXPECT_EQ(Grid().columnCount(), 14);

    QStringList menus;
    for (QAction* menu : Part<QMenuBar>(*screen, "menuBar")->actions())
        menus << menu->text();
    EXPECT_EQ(menus, QStringList({"Workouts", "Edit", "Rows", "Columns", "Tools", "Exercises", "Records", "Tips"}));
    const struct {
        const char* name;
        const char* caption;
        const char* shortcut;
    } actions[] = {
        {"newWorkoutAction", "New Workout", "Ctrl+N"},
        {"newTemplateAction", "New Workout Template", "Ctrl+T"},
        {"openAction", "Open a Workout/Template...", "Ctrl+O"},
        {"saveAction", "Save", "Ctrl+S"},
        {"printAction", "Print", "Ctrl+P"},
        {"undoAction", "Undo", "Ctrl+Z"},
        {"redoAction", "Redo", "Ctrl+Y"},
        {"clearCellsAction", "Clear Cells", "Del"},
        {"insertSectionAction", "Insert Section", "Ctrl+Ins"},
        {"insertRowAction", "Insert Empty Row", "Ctrl+E"},
        {"repeatRowAction", "Repeat Row", "Ctrl+R"},
        {"deleteRowAction", "Delete Row", "Ctrl+Del"},
        {"moveUpAction", "Move Row Up", "Ctrl+Up"},
        {"moveDownAction", "Move Row Down", "Ctrl+Down"},
        {"copyRowAction", "Copy Row/Section", "Ctrl+C"},
        {"copyWorkoutAction", "Copy Workout", "Ctrl+W"},
        {"pasteAction", "Paste Row/Section/Workout", "Ctrl+V"},
        {"hideShowColumnsAction", "Hide/Show Columns...", ""},
        {"makeDefaultColumnsAction", "Make Current Column State DEFAULT", ""},
        {"userColumnsAction", "Add/Edit/Delete User Defined Columns...", ""},
        {"roundWeightsAction", "Round Weights...", ""},
        {"optionsAction", "Options...", ""},
        {"DrillsAction", "Exercise Dictionary...", ""},
        {"recordsAction", "My Records...", ""},
        {"tip91Action", "How to quickly log an exercise", ""},
        {"tip99Action", "How to enter a distance?", ""},
    };
    for (const auto& a : actions) {
        QAction* action = screen->Action(QString::fromLatin1(a.name));
        ASSERT_NE(action, nullptr) << a.name;
        EXPECT_EQ(action->text(), QString::fromLatin1(a.caption));
        EXPECT_EQ(action->shortcut().toString(), QString::fromLatin1(a.shortcut)) << a.name;
    }

    // The column menu of the header, the tab menu of a tab.
    QStringList columnMenu, tabMenu;
    for (QAction* a : screen->ColumnMenu()->actions())
        columnMenu << a->text();
    for (QAction* a : screen->TabMenu()->actions())
        tabMenu << a->text();
    EXPECT_EQ(columnMenu, QStringList({"Add/Edit/Delete User Defined Columns...", "Hide/Show Columns...",
                                       "Make Current Column State DEFAULT"}));
    EXPECT_EQ(tabMenu, QStringList({"Save", "Close", "Print", "Delete"}));
}

TEST_F(TrainWindowTest, ASmallWorkoutTypedAndReworkedWithTheKeyboard)
{
    QAction* deleteRow = screen->Action(QStringLiteral("deleteRowAction"));
    EXPECT_TRUE(deleteRow->isEnabled()); // the grid has the focus

    // A section by its shortcut, renamed by typing over it.
    Go(0, col_section_drill);
    Key(Qt::Key_Insert, Qt::ControlModifier);
    EXPECT_EQ(Text(0, col_section_drill), QStringLiteral("A New Section"));
    Go(0, col_section_drill);
    TypeCell(QStringLiteral("Main"));
    EXPECT_EQ(Text(0, col_section_drill), QStringLiteral("Main"));

    // Exercises picked by completion; weights in kilograms, in pounds and as a share of the record.
    TypeCell(QStringLiteral("ben"));
    EXPECT_EQ(Set(1).WDrillID, kBench);
    Go(1, col_sets);
    TypeCell(QStringLiteral("3"), Qt::Key_Tab);
    TypeCell(QStringLiteral("8"), Qt::Key_Tab);
    TypeCell(QStringLiteral("100"));
    EXPECT_EQ(Text(1, col_weight), QStringLiteral("100 kg"));
    Go(2, col_section_drill);
    TypeCell(QStringLiteral("b"));
    Go(2, col_weight);
    TypeCell(QStringLiteral("225 lbs"));
    EXPECT_EQ(Set(2).WWeight.WMetric, tdtLBS);
    EXPECT_EQ(Text(2, col_weight), QStringLiteral("225 lbs"));
    Go(3, col_section_drill);
    TypeCell(QStringLiteral("dumbbell curl (r"));
    EXPECT_EQ(Text(3, col_section_drill), QStringLiteral("Dumbbell Curl (Right)"));
    Go(3, col_weight);
    TypeCell(QStringLiteral("80%1RM"));
    EXPECT_EQ(Text(3, col_weight), QStringLiteral("16 kg"));
    EXPECT_TRUE(screen->Tab(0).Modified);

    // While a cell editor is open the row actions are off, and come back with the grid.
    Go(3, col_notes);
    Key(Qt::Key_F2);
    EXPECT_NE(QApplication::focusWidget(), &Grid());
    EXPECT_FALSE(deleteRow->isEnabled());
    Key(Qt::Key_Delete, Qt::ControlModifier); // not a row deletion while editing
    Key(Qt::Key_Escape);
    EXPECT_TRUE(screen->isVisible()); // Esc drops the edit, not the window
    EXPECT_EQ(QApplication::focusWidget(), &Grid());
    EXPECT_TRUE(deleteRow->isEnabled());
    ASSERT_EQ(Current().WSets.size(), 4u);

    // Copy the section with its exercises, paste it under them, delete and move rows.
    Go(0, col_sets);
    Key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(RowClipboard().size(), 4u);
    Go(4, col_sets);
    Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Names(Current()), QStringList({"Main", "Bench Press", "Bench Press", "Dumbbell Curl (Right)", "Main",
                                             "Bench Press", "Bench Press", "Dumbbell Curl (Right)"}));
    EXPECT_EQ(Text(6, col_weight), QStringLiteral("225 lbs"));
    Go(5, col_sets);
    Key(Qt::Key_Delete, Qt::ControlModifier);
    Key(Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(Names(Current()), QStringList({"Main", "Bench Press", "Bench Press", "Dumbbell Curl (Right)", "Main",
                                             "Dumbbell Curl (Right)", "Bench Press"}));
    EXPECT_EQ(Grid().currentRow(), 6);
    Key(Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(Current().WSets.size(), 8u);

    // The "..." of the exercise cell picks an exercise from the list, and the cell is edited on.
    Go(8, col_section_drill);
    Key(Qt::Key_F2);
    auto* name = qobject_cast<TDrillNameEdit*>(QApplication::focusWidget());
    ASSERT_NE(name, nullptr);
    WhenShown<TFSelectDrill>([](TFSelectDrill& picker) {
        QTreeWidget* list = picker.Panel()->List();
        const auto found = list->findItems(QStringLiteral("Running"), Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        list->setCurrentItem(found.front());
        picker.accept();
    });
    name->PickButton()->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return Current().WSets.size() == 9u; }));
    EXPECT_EQ(Set(8).WDrillID, kRun);
    EXPECT_EQ(Set(8).WSets, 1);
    // The editor is open again over the row's exercise cell, with the focus once the window
    // is active again.
    EXPECT_TRUE(QTest::qWaitFor([] { return qobject_cast<TDrillNameEdit*>(QApplication::focusWidget()) != nullptr; }));
    auto* again = qobject_cast<TDrillNameEdit*>(QApplication::focusWidget());
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->text(), QStringLiteral("Running"));
    Key(Qt::Key_Return);
    Go(8, col_distance);
    TypeCell(QStringLiteral("5 km"));
    EXPECT_EQ(Text(8, col_distance), QStringLiteral("5 km"));
}

TEST_F(TrainWindowTest, DraggingATabCopiesItsWholeWorkoutOntoAnother)
{
    // A template with a relative weight, a new log, then the template dragged onto the log.
    Key(Qt::Key_T, Qt::ControlModifier);
    ASSERT_EQ(screen->TabCount(), 2);
    EXPECT_EQ(screen->Tabs()->tabText(1), QStringLiteral("A New Workout Template"));
    EXPECT_TRUE(Current().IsTemplate());
    Go(0, col_section_drill);
    TypeCell(QStringLiteral("dumbbell curl (r"));
    Go(0, col_weight);
    TypeCell(QStringLiteral("80%1RM"));
    Go(1, col_section_drill);
    TypeCell(QStringLiteral("push"));
    EXPECT_EQ(Set(0).WWeight.Quant, QStringLiteral("80%1RM")); // a template keeps it relative
    Go(1, col_reps);

    Key(Qt::Key_N, Qt::ControlModifier);
    ASSERT_EQ(screen->TabCount(), 3);
    EXPECT_EQ(screen->CurrentTab(), 2);
    EXPECT_TRUE(Current().WSets.empty());

    TCopyDragTabBar* tabs = screen->Tabs();
    const QPoint from = tabs->tabRect(1).center();
    const QPoint onto = tabs->tabRect(2).center();
    QTest::mousePress(tabs, Qt::LeftButton, {}, from);
    QTest::mouseMove(tabs, from + QPoint(8, 0));
    QTest::mouseMove(tabs, onto);
    QTest::mouseRelease(tabs, Qt::LeftButton, {}, onto);
    QApplication::processEvents();

    EXPECT_EQ(screen->CurrentTab(), 2);
    EXPECT_TRUE(screen->Tab(2).Modified);
    EXPECT_EQ(Names(Current()), QStringList({"Dumbbell Curl (Right)", "Push-up"}));
    // In the dated log the share of the record became that day's weight.
    EXPECT_EQ(Set(0).WWeight.Quant, QStringLiteral("16"));
    EXPECT_EQ(Text(0, col_weight), QStringLiteral("16 kg"));
    // A deep copy: the template is as it was.
    EXPECT_EQ(dynamic_cast<TDrillSet&>(*screen->Tab(1).Workout->WSets[0]).WWeight.Quant, QStringLiteral("80%1RM"));

    // Dropped on itself, a tab copies nothing; the grid line of each tab is kept.
    screen->Tab(0).Modified = false;
    QTest::mousePress(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
    QTest::mouseMove(tabs, tabs->tabRect(0).center() + QPoint(12, 0));
    QTest::mouseRelease(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center() + QPoint(12, 0));
    QApplication::processEvents();
    EXPECT_EQ(screen->CurrentTab(), 0);
    EXPECT_TRUE(Current().WSets.empty());
    EXPECT_FALSE(screen->Tab(0).Modified);
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
    EXPECT_EQ(screen->CurrentTab(), 1);
    EXPECT_EQ(Grid().currentRow(), 1);
}

TEST_F(TrainWindowTest, FifteenTabsAtMost)
{
    for (int i = 1; i < TFTrain::kMaxTabs; ++i)
        Key(i % 2 ? Qt::Key_N : Qt::Key_T, Qt::ControlModifier);
    EXPECT_EQ(screen->TabCount(), TFTrain::kMaxTabs);
    EXPECT_FALSE(screen->Action(QStringLiteral("newWorkoutAction"))->isEnabled());
    EXPECT_FALSE(screen->Action(QStringLiteral("newTemplateAction"))->isEnabled());
    Key(Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(screen->TabCount(), TFTrain::kMaxTabs);
    // Closing one (not modified: nothing asked) makes room again.
    QTest::mouseClick(screen->Tabs(), Qt::LeftButton, {}, screen->Tabs()->tabRect(3).center());
    ASSERT_EQ(screen->CurrentTab(), 3);
    screen->Action(QStringLiteral("closeAction"))->trigger();
    EXPECT_TRUE(prompts.shown.empty());
    EXPECT_EQ(screen->TabCount(), TFTrain::kMaxTabs - 1);
    EXPECT_EQ(screen->CurrentTab(), 3); // the next one takes its place
    EXPECT_TRUE(screen->Action(QStringLiteral("newWorkoutAction"))->isEnabled());
}

TEST_F(TrainWindowTest, ColumnScreensAndOptionsOpenedFromTheWindow)
{
    Go(0, col_section_drill);
    TypeCell(QStringLiteral("bench"));
    Go(0, col_weight);
    TypeCell(QStringLiteral("101"));

    // Hide/Show: the TUT column goes.
    WhenShown<TFHSC>([](TFHSC& hsc) {
        auto* visible = Part<QListWidget>(hsc, "visibleList");
        visible->findItems(QStringLiteral("TUT"), Qt::MatchExactly).front()->setSelected(true);
        Click(hsc, "hideButton");
        hsc.accept();
    });
    screen->Action(QStringLiteral("hideShowColumnsAction"))->trigger();
    EXPECT_EQ(Grid().columnCount(), 13);
    EXPECT_EQ(Grid().ColumnOf(col_tut), -1);

    // That state becomes the default of new workouts; the open one keeps its own.
    screen->Action(QStringLiteral("makeDefaultColumnsAction"))->trigger();
    EXPECT_TRUE(DefaultColMap().ColMap[col_tut].Hidden);
    Key(Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(Grid().columnCount(), 13);

    // A user-defined column shows up at the end of the open workout's columns.
    WhenShown<TFUDC>([](TFUDC& udc) {
        udc.AddColumn();
        udc.accept();
    });
    screen->Action(QStringLiteral("userColumnsAction"))->trigger();
    EXPECT_EQ(Grid().columnCount(), 14);
    EXPECT_EQ(Grid().horizontalHeaderItem(13)->text(), QStringLiteral("A new column"));

    // Dragging a column header moves it in the workout's map.
    QTest::mouseClick(screen->Tabs(), Qt::LeftButton, {}, screen->Tabs()->tabRect(0).center());
    ASSERT_EQ(screen->CurrentTab(), 0);
    EXPECT_EQ(Grid().columnCount(), 14); // the user column reached the first workout when shown
    Grid().horizontalHeader()->moveSection(Grid().ColumnOf(col_notes), 1);
    EXPECT_EQ(Grid().ColumnAt(1).ColID, col_notes);
    EXPECT_EQ(Current().WCols.ColMap[1].ColID, col_notes);
    EXPECT_EQ(Grid().horizontalHeaderItem(1)->text(), QStringLiteral("NOTES"));

    // Options: shorter exercise names.
    WhenShown<TFTOF>([](TFTOF& options) {
        Part<QRadioButton>(options, "shortNames")->setChecked(true);
        options.accept();
    });
    screen->Action(QStringLiteral("optionsAction"))->trigger();
    EXPECT_EQ(Text(0, col_section_drill), QStringLiteral("BP"));

    // Rounding the weights with the metric defaults.
    screen->Tab(0).Modified = false;
    WhenShown<TFRO>([](TFRO& round) { Click(round, "roundButton"); });
    screen->Action(QStringLiteral("roundWeightsAction"))->trigger();
    EXPECT_EQ(Text(0, col_weight), QStringLiteral("100 kg"));
    EXPECT_TRUE(screen->Tab(0).Modified);
}

TEST_F(TrainWindowTest, WorkoutsSavedClosedOpenedDeletedAndOfferedForSavingOnOK)
{
    const QString name = QStringLiteral("Workout Log 1 Jun 2016");
    Go(0, col_section_drill);
    TypeCell(QStringLiteral("bench"));
    Key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(StoredWorkoutCount(kToday), 1);
    EXPECT_FALSE(screen->Tab(0).Modified);
    EXPECT_EQ(screen->Tab(0).SourceIndex, 0);

    // A change not saved is asked about on Close; No drops it, and a new log takes the place.
    Go(1, col_section_drill);
    TypeCell(QStringLiteral("push"));
    prompts.answers.push_back(Prompt::Answer::No);
    screen->Action(QStringLiteral("closeAction"))->trigger();
    EXPECT_EQ(prompts.LastText(), name + QStringLiteral(" is not saved. Do you want to save it now?"));
    ASSERT_EQ(screen->TabCount(), 1);
    EXPECT_TRUE(Current().WSets.empty());
    EXPECT_EQ(screen->Tabs()->tabText(0), name);

    // Open shows the day's logged workouts; the stored one has its single row.
    WhenShown<TFOpenW>([](TFOpenW& chooser) {
        EXPECT_EQ(chooser.windowTitle(), QStringLiteral("Open a workout"));
        EXPECT_EQ(chooser.Tabs()->tabText(0), QStringLiteral("Logged Workouts 1 Jun 2016"));
        ASSERT_EQ(chooser.List()->topLevelItemCount(), 1);
        EXPECT_EQ(chooser.List()->topLevelItem(0)->text(1), QStringLiteral("N/A"));
        chooser.List()->topLevelItem(0)->setSelected(true);
        chooser.accept();
    });
    Key(Qt::Key_O, Qt::ControlModifier);
    Reactivate();
    ASSERT_EQ(screen->TabCount(), 2);
    EXPECT_EQ(screen->CurrentTab(), 1);
    EXPECT_EQ(Names(Current()), QStringList({"Bench Press"}));
    // The same stored workout twice: only a warning.
    WhenShown<TFOpenW>([](TFOpenW& chooser) {
        chooser.List()->topLevelItem(0)->setSelected(true);
        chooser.accept();
    });
    Key(Qt::Key_O, Qt::ControlModifier);
    Reactivate();
    EXPECT_EQ(prompts.LastText(), QStringLiteral("You have already opened this workout"));
    EXPECT_EQ(screen->TabCount(), 2);

    // Delete asks with No as the safe answer, then removes it from the store and the tabs.
    screen->Action(QStringLiteral("deleteAction"))->trigger();
    EXPECT_EQ(prompts.LastText(), QStringLiteral("Do you really want to delete ") + name + u'?');
    EXPECT_EQ(prompts.shown.back().defaultAnswer, Prompt::Answer::No);
    EXPECT_EQ(StoredWorkoutCount(kToday), 0);
    EXPECT_EQ(screen->TabCount(), 1);

    // OK offers every modified workout, last tab first; the answered Yes is saved.
    Key(Qt::Key_T, Qt::ControlModifier);
    Go(0, col_section_drill);
    TypeCell(QStringLiteral("run"));
    Go(0, col_section_drill);
    QTest::mouseClick(screen->Tabs(), Qt::LeftButton, {}, screen->Tabs()->tabRect(0).center());
    TypeCell(QStringLiteral("curl"));
    prompts.shown.clear();
    prompts.answers = {Prompt::Answer::Yes, Prompt::Answer::No};
    screen->accept();
    EXPECT_EQ(prompts.Texts(), QStringList({"A New Workout Template is not saved. Do you want to save it now?",
                                            name + QStringLiteral(" is not saved. Do you want to save it now?")}));
    EXPECT_EQ(screen->result(), int(QDialog::Accepted));
    ASSERT_EQ(Templates().size(), 1u);
    EXPECT_EQ(Names(*Templates().front()), QStringList({"Running"}));
    EXPECT_EQ(StoredWorkoutCount(kToday), 0);
}

TEST_F(TrainWindowTest, ClosingByTheTitleBarOrEscAsksAboutUnsavedWorkouts)
{
    using A = Prompt::Answer;
    struct Case {
        const char* how;
        bool byEsc;
        A answer;
        bool open; // the window stays open
        int stored; // logs stored afterwards on the window's day
    };
    const Case cases[] = {
        {"title bar, Save", false, A::Save, false, 1}, {"Esc, Save", true, A::Save, false, 1},
        {"title bar, Discard", false, A::Discard, false, 0}, {"Esc, Discard", true, A::Discard, false, 0},
        {"title bar, Cancel", false, A::Cancel, true, 0}, {"Esc, Cancel", true, A::Cancel, true, 0},
    };
    double day = kToday;
    for (const Case& c : cases) {
        screen.reset();
        day += 1;
        screen = std::make_unique<TFTrain>(DayNumber::ToDate(day));
        screen->show();
        Reactivate();
        Go(0, col_section_drill);
        TypeCell(QStringLiteral("bench"));
        prompts.shown.clear();
        prompts.answers = {c.answer};
        if (c.byEsc)
            Key(Qt::Key_Escape);
        else
            screen->close();
        ASSERT_EQ(prompts.Texts(), QStringList{"Save changes?"}) << c.how;
        EXPECT_EQ(prompts.shown.front().buttons, Prompt::Buttons::SaveDiscardCancel) << c.how;
        EXPECT_EQ(screen->isVisible(), c.open) << c.how;
        EXPECT_EQ(StoredWorkoutCount(day), c.stored) << c.how;
        if (c.open) {
            EXPECT_EQ(Names(Current()), QStringList{"Bench Press"}) << c.how; // nothing lost
            EXPECT_TRUE(screen->Tab(0).Modified) << c.how;
        }
    }

    // Nothing unsaved: closed without a question; the Cancel button never asks.
    prompts.shown.clear();
    screen->Tab(screen->CurrentTab()).Modified = false;
    screen->close();
    EXPECT_FALSE(screen->isVisible());
    screen.reset();
    screen = std::make_unique<TFTrain>(DayNumber::ToDate(kToday));
    screen->show();
    Reactivate();
    screen->CurrentWorkout()->Notes = QStringLiteral("changed");
    screen->MarkModified();
    Click(*screen, "cancelButton");
    EXPECT_FALSE(screen->isVisible());
    EXPECT_TRUE(prompts.shown.empty());
}

TEST_F(TrainWindowTest, SavingOnCloseStopsAtAHeaderThatDoesNotCheck)
{
    Key(Qt::Key_T, Qt::ControlModifier);
    Go(0, col_section_drill);
    TypeCell(QStringLiteral("run"));
    screen->Header()->NameField()->clear();
    prompts.answers = {Prompt::Answer::Save};
    screen->close();
    EXPECT_EQ(prompts.Texts(),
              QStringList({"Save changes?", "Please, enter a name for the workout template!"}));
    EXPECT_TRUE(screen->isVisible());
    EXPECT_TRUE(Templates().empty());
    EXPECT_EQ(Names(Current()), QStringList{"Running"});
}

TEST_F(TrainWindowTest, CancelInTheNotSavedQuestionsKeepsTheWorkout)
{
    const QString question = QStringLiteral("Workout Log 1 Jun 2016 is not saved. Do you want to save it now?");
    Go(0, col_section_drill);
    TypeCell(QStringLiteral("bench"));

    // Close of the tab.
    prompts.answers = {Prompt::Answer::Cancel};
    screen->Action(QStringLiteral("closeAction"))->trigger();
    EXPECT_EQ(prompts.LastText(), question);
    EXPECT_EQ(prompts.shown.back().buttons, Prompt::Buttons::YesNoCancel);
    ASSERT_EQ(screen->TabCount(), 1);
    EXPECT_EQ(Names(Current()), QStringList{"Bench Press"});

    // OK: the questions stop at Cancel, the editor stays open, the tabs not reached are kept.
    Key(Qt::Key_N, Qt::ControlModifier);
    Go(0, col_section_drill);
    TypeCell(QStringLiteral("run"));
    prompts.shown.clear();
    prompts.answers = {Prompt::Answer::Cancel};
    screen->accept();
    EXPECT_EQ(prompts.Texts(), QStringList{question});
    EXPECT_EQ(prompts.shown.back().buttons, Prompt::Buttons::YesNoCancel);
    EXPECT_TRUE(screen->isVisible());
    EXPECT_TRUE(screen->Tab(0).Modified);
    EXPECT_TRUE(screen->Tab(1).Modified);
    EXPECT_EQ(StoredWorkoutCount(kToday), 0);
}

TEST_F(TrainWindowTest, ANameNoExerciseHasIsOfferedForTheDictionary)
{
    // Words that start words of a name find it; the name is shown after them.
    Go(0, col_section_drill);
    for (const QChar ch : QStringLiteral("press"))
        QTest::keyClick(screen->windowHandle(), ch.toLatin1());
    auto* name = qobject_cast<TDrillNameEdit*>(QApplication::focusWidget());
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->text().toLower(), QStringLiteral("press \u2192 bench press"));
    EXPECT_EQ(name->selectedText(), QStringLiteral(" \u2192 Bench Press")); // typing on replaces it
    Key(Qt::Key_Return);
    EXPECT_EQ(Set(0).WDrillID, kBench);
    EXPECT_TRUE(prompts.shown.empty());

    // A name no exercise has stays as typed and is no other exercise; No leaves the row as it was.
    prompts.answers = {Prompt::Answer::No, Prompt::Answer::No};
    Go(0, col_section_drill);
    TypeCell(QStringLiteral("Overhead Press"));
    QApplication::processEvents();
    EXPECT_EQ(prompts.Texts(),
              QStringList{"\"Overhead Press\" is not in the exercise dictionary. Do you want to add it?"});
    EXPECT_EQ(Set(0).WDrillID, kBench);
    Go(1, col_section_drill);
    TypeCell(QStringLiteral("Bench squat"));
    QApplication::processEvents();
    EXPECT_EQ(prompts.LastText(), "\"Bench squat\" is not in the exercise dictionary. Do you want to add it?");
    EXPECT_EQ(Current().WSets.size(), 1u);

    // Yes: the exercise editor on the new name; the added exercise goes into the row.
    prompts.shown.clear();
    WhenShown<TAEDrillForm>([](TAEDrillForm& editor) {
        EXPECT_EQ(Part<QLineEdit>(editor, "nameEdit")->text(), QStringLiteral("Overhead Press"));
        Part<QRadioButton>(editor, "measure1")->setChecked(true);
        editor.accept();
    });
    Go(1, col_section_drill);
    TypeCell(QStringLiteral("Overhead Press"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return Current().WSets.size() == 2u; }));
    Reactivate();
    const TDrill* added = FindDrill(Set(1).WDrillID);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->Name, QStringLiteral("Overhead Press"));
    EXPECT_EQ(Text(1, col_section_drill), QStringLiteral("Overhead Press"));
    EXPECT_TRUE(screen->Tab(0).Modified);
}

TEST_F(TrainWindowTest, ChangingALogsDateRedrawsItsRows)
{
    // A share of the record, which the curl has from today on.
    auto row = std::make_unique<TDrillSet>(Row(kCurl, "5", "80%1RM", 3));
    row->WLimb = lRight;
    Current().WSets.push_back(std::move(row));
    screen->ShowTab(0);
    EXPECT_EQ(Text(0, col_weight), QStringLiteral("16 kg"));

    TMyDate& date = *screen->Header()->DateField();
    date.setFocus();
    date.lineEdit()->selectAll();
    QTest::keyClicks(date.lineEdit(), QStringLiteral("20 May 2016"));
    QTest::keyClick(date.lineEdit(), Qt::Key_Return);
    QApplication::processEvents();
    ASSERT_EQ(Current().WDate, kToday - 12);
    for (const TPredefinedCols col : {col_weight, col_1RM, col_volume})
        EXPECT_EQ(Text(0, col), CellText(Current(), 0, Grid().ColumnAt(Grid().ColumnOf(col)))) << col;
    EXPECT_NE(Text(0, col_weight), QStringLiteral("16 kg"));
}

TEST_F(TrainWindowTest, TheOpenDialogsCalendarMarksDaysWithWorkouts)
{
    Go(0, col_section_drill);
    TypeCell(QStringLiteral("bench"));
    Key(Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(StoredWorkoutCount(kToday), 1);

    TFOpenW chooser(kToday + 2, screen.get());
    chooser.show();
    QApplication::processEvents();
    const QImage image = chooser.Calendar()->grab().toImage();
    const auto marked = [&](int day) {
        for (int row = 0; row < 6; ++row) {
            for (int column = 0; column < 7; ++column) {
                if (chooser.Calendar()->DayAt(row, column) != day)
                    continue;
                const QRect cell = chooser.Calendar()->DayCellRect(row, column);
                for (int y = cell.top(); y <= cell.bottom(); ++y) {
                    for (int x = cell.left(); x <= cell.right(); ++x) {
                        if (image.pixelColor(x, y) == TWorkoutCalendar::kMarkColor)
                            return true;
                    }
                }
            }
        }
        return false;
    };
    EXPECT_TRUE(marked(1));  // 1 June 2016 holds the saved log
    EXPECT_FALSE(marked(2)); // the day before the selected one holds none
    EXPECT_FALSE(marked(4));
}

TEST_F(TrainWindowTest, OpeningOnADayWithOneLogShowsItAndWithTwoAsksWhich)
{
    for (const char* drill : {"bench", "run"}) {
        Go(0, col_section_drill);
        TypeCell(QString::fromLatin1(drill));
        Key(Qt::Key_S, Qt::ControlModifier);
        Key(Qt::Key_N, Qt::ControlModifier);
        if (StoredWorkoutCount(kToday) == 1) {
            screen->reject();
            screen = std::make_unique<TFTrain>(DayNumber::ToDate(kToday));
            ASSERT_EQ(screen->TabCount(), 1);
            EXPECT_EQ(screen->Tab(0).SourceIndex, 0);
            EXPECT_EQ(Names(*screen->Tab(0).Workout), QStringList({"Bench Press"}));
            screen->show();
            ASSERT_TRUE(QTest::qWaitForWindowActive(screen.get()));
            Key(Qt::Key_N, Qt::ControlModifier);
        }
    }
    ASSERT_EQ(StoredWorkoutCount(kToday), 2);
    screen->reject();
    WhenShown<TFOpenW>([](TFOpenW& chooser) {
        ASSERT_EQ(chooser.List()->topLevelItemCount(), 2);
        chooser.List()->topLevelItem(1)->setSelected(true);
        chooser.accept();
    });
    screen = std::make_unique<TFTrain>(DayNumber::ToDate(kToday));
    ASSERT_EQ(screen->TabCount(), 1);
    EXPECT_EQ(screen->Tab(0).SourceIndex, 1);
    EXPECT_EQ(Names(*screen->Tab(0).Workout), QStringList({"Running"}));
}

TEST_F(TrainWindowTest, HeaderCheckedBeforeATabIsLeftAndPanelsFollowTheGrid)
{
    TWorkoutHeader& header = *screen->Header();
    EXPECT_EQ(header.NameField()->text(), QStringLiteral("Workout Log 1 Jun 2016"));
    Go(0, col_section_drill);
    TypeCell(QStringLiteral("bench"));
    Go(0, col_sets);
    TypeCell(QStringLiteral("3"), Qt::Key_Tab);
    TypeCell(QStringLiteral("10"), Qt::Key_Tab);
    TypeCell(QStringLiteral("100"));
    EXPECT_EQ(screen->Panels()->Value(QStringLiteral("Workout:Total Lifts")), QStringLiteral("30 lifts"));

    // A template whose name was emptied cannot be left, saved or closed.
    Key(Qt::Key_T, Qt::ControlModifier);
    ASSERT_EQ(screen->CurrentTab(), 1);
    EXPECT_FALSE(header.DateField()->isVisible());
    header.NameField()->clear();
    QTest::mouseClick(screen->Tabs(), Qt::LeftButton, {}, screen->Tabs()->tabRect(0).center());
    EXPECT_EQ(prompts.LastText(), QStringLiteral("Please, enter a name for the workout template!"));
    EXPECT_EQ(screen->CurrentTab(), 1);
    EXPECT_EQ(screen->Tabs()->currentIndex(), 1);
    prompts.shown.clear();
    screen->Action(QStringLiteral("saveAction"))->trigger();
    screen->Action(QStringLiteral("closeAction"))->trigger();
    EXPECT_EQ(prompts.shown.size(), 2u);
    EXPECT_EQ(screen->TabCount(), 2);
    EXPECT_TRUE(Templates().empty());

    // Named, it is saved under that name, and the first tab comes back with its figures.
    QTest::keyClicks(header.NameField(), QStringLiteral("Push day"));
    Key(Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(Templates().size(), 1u);
    EXPECT_EQ(Templates().front()->Name, QStringLiteral("Push day"));
    QTest::mouseClick(screen->Tabs(), Qt::LeftButton, {}, screen->Tabs()->tabRect(0).center());
    EXPECT_EQ(screen->CurrentTab(), 0);
    EXPECT_EQ(header.NameField()->text(), QStringLiteral("Workout Log 1 Jun 2016"));
    EXPECT_EQ(screen->Panels()->Value(QStringLiteral("Workout:Total Lifts")), QStringLiteral("30 lifts"));
}

// What the window shows must be whole: every caption and value at least as wide and tall as
// its text, inside its panel, and no two of them over each other.
void ExpectNothingCutOrOverlapping(QWidget& area, const std::string& where)
{
    std::vector<QWidget*> shown;
    for (QWidget* w : area.findChildren<QWidget*>()) {
        // The area's own parts, and those of its panels.
        const QWidget* parent = w->parentWidget();
        const bool part =
            parent == &area || (qobject_cast<const QGroupBox*>(parent) && parent->parentWidget() == &area);
        if (w->isVisible() && part)
            shown.push_back(w);
    }
    for (QWidget* w : shown) {
        const auto* shownLabel = qobject_cast<QLabel*>(w);
        const std::string name = (w->objectName() + u' ' + (shownLabel ? shownLabel->text() : QString())).toStdString();
        if (auto* label = qobject_cast<QLabel*>(w); label && !label->text().isEmpty()) {
            if (label->wordWrap()) {
                EXPECT_GE(label->width(), label->minimumSizeHint().width()) << where << ": " << name;
                EXPECT_GE(label->height(), label->heightForWidth(label->width())) << where << ": " << name;
            } else {
                EXPECT_GE(label->width(), label->sizeHint().width()) << where << ": " << name;
                EXPECT_GE(label->height(), label->fontMetrics().height()) << where << ": " << name;
            }
        }
        if (qobject_cast<QGroupBox*>(w)) {
            EXPECT_GE(w->width(), w->minimumSizeHint().width()) << where << ": " << name; // its title whole
        }
        EXPECT_TRUE(w->parentWidget()->rect().contains(w->geometry())) << where << ": " << name;
        for (QWidget* other : shown) {
            if (other != w && other->parentWidget() == w->parentWidget()) {
                EXPECT_FALSE(w->geometry().intersects(other->geometry()))
                    << where << ": " << name << " over " << other->objectName().toStdString();
            }
        }
    }
}

} // namespace

TEST_F(TrainWindowTest, GridKeepsMostOfTheHeightAndThePanelsStayWhole)
{
    struct Case {
        TMetricSystem units;
        TEnergySystem energy;
        QSize size;
        int lines; // whole grid lines that must show at least
    };
    // 800x600 is the smallest screen the program is made for.
    const Case cases[] = {{msMetric, eKJ, {800, 600}, 10},          {msUS_Imperial, eCalories, {800, 600}, 10},
                          {msMetric, eCalories, {1600, 1000}, 30},  {msUS_Imperial, eKJ, {1600, 1000}, 30},
                          {msUS_Imperial, eKJ, {1040, 720}, 14},    {msMetric, eKJ, {1, 1}, 6}};
    for (const Case& c : cases) {
        const std::string size = std::to_string(c.size.width()) + "x" + std::to_string(c.size.height());
        const std::string where = (c.size.width() > 1 ? size : std::string("smallest")) +
                                  (c.units == msMetric ? " metric" : " imperial") + (c.energy == eKJ ? " kJ" : " kcal");
        AppConfigurator().SetMetricSystem(c.units);
        AppConfigurator().SetEnergySystem(c.energy);
        screen = std::make_unique<TFTrain>(DayNumber::ToDate(kToday));
        // A section with as long a heading as there is, on the current line.
        auto section = std::make_unique<TWSection>();
        section->Name = QStringLiteral("Wide grip WWW pull-ups with a very long description");
        section->Reps = 3;
        Current().WSets.push_back(std::move(section));
        Current().WSets.push_back(std::make_unique<TDrillSet>(Row(kBench, "10", "100", 3)));
        // And figures longer than the panels keep room for: a volume of some hundred million.
        Current().WSets.push_back(std::make_unique<TDrillSet>(Row(kBench, "99", "9999", 99)));
        Current().Notes = QStringLiteral("A first line\nand a second one");
        screen->Header()->ShowWorkout(&Current());
        screen->ShowTab(0);
        screen->show();
        screen->resize(c.size);
        Go(1, col_weight);
        screen->MarkModified();
        // Longer figures widen the panels, then the window (one layout pass each).
        for (int pass = 0; pass < 3; ++pass)
            QApplication::processEvents();

        if (c.size.width() > 1) {
            EXPECT_EQ(screen->size(), c.size) << where;
        } else {
            // As small as the window goes: it keeps a minimum, the grid's few lines included
            // (a wrapping heading must not make the window's layout give up its minimum).
            EXPECT_GT(screen->minimumHeight(), 300) << where;
            EXPECT_LE(screen->width(), 800) << where;
        }
        const QString heading = screen->Panels()->Value(QStringLiteral("Section:Heading"));
        EXPECT_TRUE(heading.startsWith(QStringLiteral("Section Wide"))) << heading.toStdString();
        EXPECT_GE(screen->Panels()->Value(QStringLiteral("Workout:Total Volume")).size(), 11) << where;
        const int lines = Grid().viewport()->height() / Grid().verticalHeader()->defaultSectionSize();
        EXPECT_GE(lines, c.lines) << where;
        ExpectNothingCutOrOverlapping(*screen->Panels(), where);
        ExpectNothingCutOrOverlapping(*screen->Header(), where);
        const QPlainTextEdit& notes = *screen->Header()->NotesField();
        EXPECT_GE(notes.viewport()->height(), notes.fontMetrics().height()) << where;
        // The panels stand under the grid, the header above it.
        EXPECT_GE(screen->Panels()->geometry().top(), Grid().geometry().bottom()) << where;
        EXPECT_LE(screen->Header()->geometry().bottom(), screen->Tabs()->geometry().top()) << where;
    }
}

namespace {

// Drags tab `from` onto tab `onto` with the mouse.
void DragTab(TCopyDragTabBar* tabs, int from, int onto)
{
    const QPoint start = tabs->tabRect(from).center();
    const QPoint end = tabs->tabRect(onto).center();
    QTest::mousePress(tabs, Qt::LeftButton, {}, start);
    QTest::mouseMove(tabs, start + QPoint(8, 0));
    QTest::mouseMove(tabs, end);
    QTest::mouseRelease(tabs, Qt::LeftButton, {}, end);
    QApplication::processEvents();
}

} // namespace

TEST_F(TrainWindowTest, CtrlZAndCtrlYTakeBackAndRedoCellsRowsAndTheHeader)
{
    QAction* undo = screen->Action(QStringLiteral("undoAction"));
    QAction* redo = screen->Action(QStringLiteral("redoAction"));
    EXPECT_FALSE(undo->isEnabled());
    EXPECT_FALSE(redo->isEnabled());

    Go(0, col_section_drill);
    TypeCell(QStringLiteral("ben"));
    Go(0, col_sets);
    TypeCell(QStringLiteral("3"));
    EXPECT_TRUE(undo->isEnabled());
    EXPECT_EQ(undo->text(), QStringLiteral("Undo Cell Edit"));
    Go(1, col_section_drill);
    TypeCell(QStringLiteral("push"));
    Go(0, col_sets);
    Key(Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(undo->text(), QStringLiteral("Undo Repeat Row"));
    ASSERT_EQ(Current().WSets.size(), 3u);
    Go(0, col_sets);
    Key(Qt::Key_Delete);
    EXPECT_EQ(Set(0).WSets, -1);
    EXPECT_EQ(undo->text(), QStringLiteral("Undo Clear Cells"));
    // The name typed in the header is one step, however many keys it took.
    QLineEdit* name = screen->Header()->NameField();
    name->setFocus();
    name->selectAll();
    QTest::keyClicks(name, QStringLiteral("Leg day"));
    Grid().setFocus();
    EXPECT_EQ(Current().Name, QStringLiteral("Leg day"));
    EXPECT_EQ(undo->text(), QStringLiteral("Undo Workout Name"));

    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(name->text(), QStringLiteral("Workout Log 1 Jun 2016"));
    EXPECT_EQ(Current().Name, QStringLiteral("Workout Log 1 Jun 2016"));
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Text(0, col_sets), QStringLiteral("3"));
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Names(Current()), QStringList({"Bench Press", "Push-up"}));
    EXPECT_EQ(redo->text(), QStringLiteral("Redo Repeat Row"));
    Key(Qt::Key_Z, Qt::ControlModifier);
    Key(Qt::Key_Z, Qt::ControlModifier);
    undo->trigger(); // the menu item does the same
    EXPECT_TRUE(Names(Current()).filter(QStringLiteral("Bench")).isEmpty());
    EXPECT_EQ(Text(0, col_section_drill), QString());
    EXPECT_FALSE(undo->isEnabled());
    EXPECT_FALSE(screen->Tab(0).Modified); // back as it was opened

    for (int i = 0; i < 3; ++i)
        Key(Qt::Key_Y, Qt::ControlModifier);
    for (int i = 0; i < 3; ++i)
        Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_FALSE(redo->isEnabled());
    EXPECT_EQ(Names(Current()), QStringList({"Bench Press", "Bench Press", "Push-up"}));
    EXPECT_EQ(Set(0).WSets, -1);
    EXPECT_EQ(name->text(), QStringLiteral("Leg day"));
    EXPECT_EQ(screen->Tabs()->tabText(0), QStringLiteral("Workout Log 1 Jun 2016"));

    // A save keeps what can be undone; undoing past it makes the workout unsaved again.
    Key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(screen->Tab(0).Modified);
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(screen->Tab(0).Modified);
    EXPECT_EQ(name->text(), QStringLiteral("Workout Log 1 Jun 2016"));
    Key(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_FALSE(screen->Tab(0).Modified);

    // While a cell is being typed into, Ctrl+Z belongs to its editor.
    Go(1, col_notes);
    Key(Qt::Key_A);
    Key(Qt::Key_B);
    Key(Qt::Key_Z, Qt::ControlModifier);
    ASSERT_NE(QApplication::focusWidget(), &Grid());
    Key(Qt::Key_Return);
    EXPECT_EQ(Names(Current()), QStringList({"Bench Press", "Bench Press", "Push-up"}));
    EXPECT_NE(Set(1).WNotes, QStringLiteral("ab"));
}

TEST_F(TrainWindowTest, ATabDroppedOnAWorkoutWithRowsAsksFirstAndCanBeUndone)
{
    Go(0, col_section_drill);
    TypeCell(QStringLiteral("ben"));
    Key(Qt::Key_T, Qt::ControlModifier);
    Go(0, col_section_drill);
    TypeCell(QStringLiteral("push"));
    ASSERT_EQ(screen->CurrentTab(), 1);

    prompts.answers.push_back(Prompt::Answer::No);
    DragTab(screen->Tabs(), 1, 0);
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(prompts.LastText(),
              QStringLiteral("Do you want to replace the rows of Workout Log 1 Jun 2016 with the rows of A New Workout "
                             "Template?"));
    EXPECT_EQ(prompts.shown.back().defaultAnswer, Prompt::Answer::No);
    EXPECT_EQ(screen->CurrentTab(), 1);
    EXPECT_EQ(Names(*screen->Tab(0).Workout), QStringList({"Bench Press"}));

    DragTab(screen->Tabs(), 1, 0);
    EXPECT_EQ(screen->CurrentTab(), 0);
    EXPECT_EQ(Names(Current()), QStringList({"Push-up"}));
    EXPECT_EQ(screen->Action(QStringLiteral("undoAction"))->text(), QStringLiteral("Undo Copy Workout from Tab"));
    Grid().setFocus();
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Names(Current()), QStringList({"Bench Press"}));
    // Each workout has its own history: the template's is untouched.
    QTest::mouseClick(screen->Tabs(), Qt::LeftButton, {}, screen->Tabs()->tabRect(1).center());
    EXPECT_EQ(screen->Action(QStringLiteral("undoAction"))->text(), QStringLiteral("Undo Cell Edit"));
}
