// The main window's graph actions open their screens, for a logged-in user of the program.
#include "ProgramFixture.h"

#include "reports/graphs/ui/FGraphs.h"
#include "reports/graphs/ui/FTrainGraphs.h"
#include "shell/ui/accounts/AccountSession.h"
#include "shell/ui/mainwindow/FMainForm.h"
#include "shell/UsersData.h"
#include "storage/DayNumber.h"

#include <QAction>
#include <QListWidget>

namespace {

// The fixture starts the program and creates and logs in a new user through the new-user sequence.
// TearDown logs off only if a user is still current, then destroys the program.
class GraphActionsTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        m_started = StartProgram(Options());
        ASSERT_TRUE(m_started.Program);
        TNewUserData ann;
        ann.Name = QStringLiteral("Ann");
        ann.Height = 168;
        ann.BirthDate = DayNumber::FromDate(QDate(1988, 6, 2));
        ann.Sex = sexFemale;
        ann.ActivityLevel = 1;
        ann.Weight = 68;
        // RunNewUserSequence returning non-null means the user was created.
        ASSERT_NE(RunNewUserSequence(nullptr, ann), nullptr);
    }
    void TearDown() override
    {
        if (CurrentUser())
            RunLogOffSequence();
        m_started.Program.reset();
    }

    TFMainForm& Main() { return m_started.Program->MainForm(); }

    // prompts records the texts of the message prompts shown, which the test compares at the end.
    RecordingPrompts prompts;
    TStartup m_started;
};

TEST_F(GraphActionsTest, EachGraphActionOpensItsScreen)
{
    Main().show();
    auto* bodyAction = Part<QAction>(Main(), "BuiltInGraphsAction");
    ASSERT_TRUE(bodyAction->isEnabled());
    bool bodyShown = false;
    // The handler runs once the screen appears; it checks the screen and presses okButton to close
    // it. bodyShown being true after trigger() proves it ran.
    WhenShown<TFGraphs>([&](TFGraphs& screen) {
        bodyShown = true;
        EXPECT_EQ(Part<QListWidget>(screen, "graphList")->count(), 5);
        // A new user's diary is empty, yet drawing still succeeds with empty series.
        EXPECT_TRUE(screen.DrawGraph()); // a new user's empty diary draws empty series
        Click(screen, "okButton");
    });
    bodyAction->trigger();
    EXPECT_TRUE(bodyShown);

    auto* trainAction = Part<QAction>(Main(), "TrainGraphAction");
    ASSERT_TRUE(trainAction->isEnabled());
    bool trainShown = false;
    WhenShown<TFTrainGraphs>([&](TFTrainGraphs& screen) {
        trainShown = true;
        EXPECT_EQ(Part<QListWidget>(screen, "graphList")->count(), 10);
        // With no workouts DrawGraph fails and shows a warning. That warning must be the only
        // prompt recorded during the test.
        EXPECT_FALSE(screen.DrawGraph()); // no workouts: the warning
        Click(screen, "okButton");
    });
    trainAction->trigger();
    EXPECT_TRUE(trainShown);
    EXPECT_EQ(prompts.Texts(),
              QStringList{QStringLiteral("There are no selected or logged exercises for the selected period")});
}

} // namespace
