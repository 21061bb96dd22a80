// The main window's "Training Logs..." action opens the workout editor on the day selected in
// the calendar, and the day's saved log is there when it is opened again.
#include "ProgramFixture.h"

#include "shell/Configurator.h"
#include "shell/ui/CopyDragTabBar.h"
#include "shell/ui/FInternationalOptions.h"
#include "shell/ui/mainwindow/FMainForm.h"
#include "storage/DayNumber.h"
#include "storage/PData.h"
#include "training/DrillDB.h"
#include "training/WorkoutDocuments.h"
#include "training/WorkoutTemplates.h"
#include "training/ui/FTrain.h"
#include "training/ui/WorkoutGrid.h"

#include <QAction>
#include <QTabBar>

namespace {

const QDate kToday(2024, 3, 15);

class TrainWindowProgramTest : public NewUserProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        StartWithNewUser(QDateTime(kToday, QTime(18, 30)));
    }
};

TEST_F(TrainWindowProgramTest, TrainingLogsActionOpensTheEditorOnTheSelectedDay)
{
    TFMainForm& main = m_started.Program->MainForm();
    QAction* train = Part<QAction>(main, "TrainAction");
    ASSERT_TRUE(train->isEnabled());
    const double day = DayNumber::FromDate(main.SelectedDay());

    // A new log of the day: a shipped exercise typed into it, then saved with OK.
    WhenShown<TFTrain>([day](TFTrain& editor) {
        editor.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&editor));
        EXPECT_EQ(editor.Day(), day);
        ASSERT_EQ(editor.TabCount(), 1);
        EXPECT_TRUE(editor.Tabs()->tabText(0).startsWith(QStringLiteral("Workout Log ")));
        TWorkoutGrid& grid = *editor.Grid();
        grid.setCurrentCell(0, 0);
        grid.setFocus();
        ASSERT_FALSE(ActiveDrills().empty()); // the shipped exercises
        const QString exercise = ActiveDrills().front()->Name;
        for (const QChar ch : exercise.left(4))
            QTest::keyClick(editor.windowHandle(), ch.toLatin1());
        QTest::keyClick(editor.windowHandle(), Qt::Key_Return);
        ASSERT_FALSE(editor.CurrentWorkout()->WSets.empty());
        editor.accept(); // asks, and the recording prompts answer Yes
    });
    RecordingPrompts prompts;
    train->trigger();
    EXPECT_EQ(StoredWorkoutCount(day), 1);
    ASSERT_FALSE(prompts.shown.empty());
    EXPECT_TRUE(prompts.shown.front().text.endsWith(QStringLiteral(" is not saved. Do you want to save it now?")));

    // Opened again, the day's one log is shown at once.
    WhenShown<TFTrain>([](TFTrain& editor) {
        ASSERT_EQ(editor.TabCount(), 1);
        EXPECT_EQ(editor.Tab(0).SourceIndex, 0);
        EXPECT_EQ(editor.CurrentWorkout()->WSets.size(), 1u);
        editor.reject();
    });
    train->trigger();
}

// The decimal character chosen in the options screen reaches the weights already in memory: a
// loaded workout log and a template show it at once.
TEST_F(TrainWindowProgramTest, TheDecimalCharacterChosenInTheOptionsReachesLoadedWeights)
{
    ASSERT_EQ(AppConfigurator().FloatingChar(), u'.');
    TDBC* record = GetStat(TWWrapper::Kind, DayNumber::FromDate(kToday));
    auto& logs = dynamic_cast<TWWrapper&>(*record->DBData);
    auto workout = std::make_unique<TWorkout>();
    workout->WDate = DayNumber::FromDate(kToday);
    auto row = std::make_unique<TDrillSet>();
    row->WWeight.Quant = QStringLiteral("112.5");
    row->WNotes = QStringLiteral("paused"); // kept when the log is written
    workout->WSets.push_back(std::move(row));
    logs.WList.push_back(std::move(workout));
    record->Save();
    Templates().push_back(std::make_unique<TWorkout>(*logs.WList.back()));
    Templates().back()->WDate = -1;

    WhenShown<TFInternationalOptions>([](TFInternationalOptions& options) {
        Click(options, "commaRadio");
        Click(options, "okButton");
    });
    Part<QAction>(Main(), "InternalizationAction")->trigger();

    EXPECT_EQ(AppConfigurator().FloatingChar(), u',');
    const auto weightOf = [](const TWorkout& w) {
        return static_cast<const TDrillSet&>(*w.WSets.front()).WWeight.Quant;
    };
    EXPECT_EQ(weightOf(*logs.WList.back()), "112,5");
    EXPECT_EQ(weightOf(*Templates().back()), "112,5");
    Templates().pop_back();
    AppConfigurator().SetFloatingChar(u'.');
}

} // namespace
