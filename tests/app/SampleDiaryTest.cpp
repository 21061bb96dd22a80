// brelvane-data sample: a new account with a diary of the last weeks that the program opens
// with every status panel filled and on which the other commands work.
#include "DataToolRun.h"
#include "ProgramFixture.h"

#include "nutrition/ui/FFoodLogForm.h"
#include "shell/UsersData.h"
#include "shell/ui/accounts/AccountSession.h"
#include "shell/ui/mainwindow/FMainForm.h"
#include "storage/DayNumber.h"

#include <QDir>
#include <QLabel>

// Overload that googletest finds by argument lookup, so a failed comparison of two QStrings prints
// their text as quoted UTF-8 instead of raw bytes.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace {

// Runs the data tool's sample command with the given arguments and hands back its exit code and
// captured output.
ToolRun Sample(const QStringList& args) { return RunDataTool(QStringLiteral("sample"), args); }

// Each account lives in a folder whose name starts with usr, so the count of these folders is the
// count of accounts made. The tests use it to prove that refused commands made nothing.
QStringList UserFolders(const QString& dataFolder)
{
    return QDir(dataFolder).entryList({QStringLiteral("usr*")}, QDir::Dirs | QDir::NoDotAndDotDot);
}

// The export kinds, as the tool names them when asked for one it does not have.
QStringList ExportKinds()
{
    // Asks for a kind that cannot exist, so the tool's error text names the real kinds and the
    // test does not keep its own copy of the list.
    const ToolRun run = RunDataTool(QStringLiteral("export"),
                                    {QStringLiteral("--user"), QStringLiteral("Sam"), QStringLiteral("--kind"),
                                     QStringLiteral("no-such-kind")});
    // section takes everything after the first "the kinds are: ". If the phrase is missing, the
    // result is empty and the list has no entries, which the size check below reports.
    const QString list = run.err.section(QStringLiteral("the kinds are: "), 1).trimmed();
    return list.split(QStringLiteral(", "), Qt::SkipEmptyParts);
}

class SampleDiaryTest : public ProgramTest {};

TEST_F(SampleDiaryTest, CommandsWorkOnTheSample)
{
    // Six weeks give 43 days: 6 × 7 = 42, plus one because both the first and the last day count.
    // This matches zero weeks giving a diary of one day.
    const ToolRun made = Sample({QStringLiteral("--user"), QStringLiteral("Sam"), QStringLiteral("--weeks"),
                                 QStringLiteral("6")});
    ASSERT_EQ(made.exitCode, 0) << made.err.toStdString();
    EXPECT_TRUE(made.out.contains(QLatin1String("with a diary of 43 days"))) << made.out.toStdString();
    // Exactly one account must exist after the first sample.
    ASSERT_EQ(UserFolders(DataFolder()).size(), 1);

    // Another sample of that name, or of more than ten years, is refused and makes nothing.
    EXPECT_EQ(Sample({QStringLiteral("--user"), QStringLiteral("Sam")}).exitCode, 1);
    // 521 weeks is one more than ten years of 520 weeks. Its exit code is 2, while a name already
    // taken gives 1, so the two refusals stay apart.
    EXPECT_EQ(Sample({QStringLiteral("--user"), QStringLiteral("Kim"), QStringLiteral("--weeks"), QStringLiteral("521")})
                  .exitCode,
              2);
    EXPECT_EQ(UserFolders(DataFolder()).size(), 1);

    // The status command prints the same panels the program shows.
    const ToolRun status = RunDataTool(QStringLiteral("status"), {QStringLiteral("--user"), QStringLiteral("Sam")});
    ASSERT_EQ(status.exitCode, 0) << status.err.toStdString();
    // Only fibre, which gives no energy, has no share of it.
    EXPECT_EQ(status.out.count(QStringLiteral("N/A")), 1) << status.out.toStdString();
    // These texts are what a panel shows when it has no data, so none of them may appear for a
    // filled diary.
    for (const char* missing : {"Not reported", "no weight goal", "No Information", "[n/a]"})
        EXPECT_FALSE(status.out.contains(QLatin1String(missing))) << missing << "\n" << status.out.toStdString();
    EXPECT_TRUE(status.out.contains(QLatin1String("Nutrition Plan (lose weight)"))) << status.out.toStdString();

    const QStringList kinds = ExportKinds();
    ASSERT_GE(kinds.size(), 5) << kinds.join(u' ').toStdString();
    for (const QString& kind : kinds) {
        const ToolRun run = RunDataTool(QStringLiteral("export"), {QStringLiteral("--user"), QStringLiteral("Sam"),
                                                                   QStringLiteral("--kind"), kind});
        EXPECT_EQ(run.exitCode, 0) << kind.toStdString() << ": " << run.err.toStdString();
        // Each CSV line ends in CRLF, and one line is the header. Eight line ends therefore mean
        // seven rows.
        const int rows = int(run.out.count(QStringLiteral("\r\n"))) - 1;
        // The diary's own kinds have their rows: a weigh-in a week, a food log a day.
        if (kind == QLatin1String("weights")) {
            // Six weeks hold seven weekly weigh-ins, counting both ends.
            EXPECT_EQ(rows, 7);
        }
        if (kind == QLatin1String("activities")) {
            // At least four activities a week over six weeks: 6 × 4 = 24.
            EXPECT_GE(rows, 6 * 4);
        }
    }

    const ToolRun model = RunDataTool(QStringLiteral("model"), {QStringLiteral("--user"), QStringLiteral("Sam")});
    ASSERT_EQ(model.exitCode, 0) << model.err.toStdString();
    // The model command must report exactly six recalibrations for this six-week diary.
    EXPECT_EQ(model.out.count(QStringLiteral("recalibrated")), 6) << model.out.toStdString();
}

TEST_F(SampleDiaryTest, OpensInTheProgramWithEveryPanelFilled)
{
    // Without --weeks the tool uses its own default length, which must succeed.
    ASSERT_EQ(Sample({QStringLiteral("--user"), QStringLiteral("Sam")}).exitCode, 0);
    // Modal prompts go here while the test runs. The test checks them at the end and uses their
    // last text in failure messages.
    RecordingPrompts prompts;
    TStartup started = StartProgram(Options());
    ASSERT_TRUE(started.Program);
    TUser* sam = nullptr;
    // Accounts are matched by name. If several match, the last one wins.
    for (int i = 0; i < UserList().Count(); ++i) {
        if (UserList().At(i)->UName == QLatin1String("Sam"))
            sam = UserList().At(i);
    }
    ASSERT_NE(sam, nullptr);
    // Logs Sam in with no parent window. On failure the last prompt explains why.
    ASSERT_TRUE(RunLoginSequence(nullptr, *sam)) << prompts.LastText().toStdString();
    TFMainForm& main = started.Program->MainForm();
    // A roomy size, so no panel is hidden for lack of space.
    main.resize(1280, 800);
    main.show();
    // Waits up to 20 s for the status panels, which appear only once the login work is done.
    ASSERT_TRUE(QTest::qWaitFor([&] { return main.StatusPanelArea()->isVisible(); }, 20000));
    // Finds a label by its object name inside the main window.
    const auto text = [&](const char* name) { return Part<QLabel>(main, name)->text(); };

    EXPECT_EQ(text("userName"), QStringLiteral("Sam"));
    EXPECT_EQ(text("planSubtitle"), QStringLiteral("(lose weight)"));
    EXPECT_FALSE(Part<QLabel>(main, "planNoGoals")->isVisible());
    EXPECT_TRUE(Part<QLabel>(main, "targetCaption")->isVisible());
    // Every figure must hold at least one digit, which proves the panel was computed and not left
    // as a placeholder.
    for (const char* figure : {"eatenValue", "balanceValue", "proteinGrams", "lastWeighInValue", "targetWeightValue",
                               "remainingValue"}) {
        const QString value = text(figure);
        EXPECT_TRUE(value.contains(QRegularExpression(QStringLiteral("[0-9]"))))
            << figure << ": " << value.toStdString();
    }
    EXPECT_NE(text("activityZone"), QStringLiteral("No Information Available"));
    // A filled diary should open without any prompt at all.
    EXPECT_TRUE(prompts.shown.empty()) << prompts.LastText().toStdString();

    // Pictures for the desktop metadata and for looking at, when BRELVANE_SHOTS_DIR names a folder.
    const QString shots = qEnvironmentVariable("BRELVANE_SHOTS_DIR");
    // Pictures are taken only when the variable names a folder. Otherwise nothing is written.
    if (!shots.isEmpty()) {
        QDir().mkpath(shots);
        // Lets pending layout and painting finish before the window is grabbed.
        QApplication::processEvents();
        EXPECT_TRUE(main.grab().save(QDir(shots).filePath(QStringLiteral("main-window.png"))));
        // The handler is set up before the food log opens. It grabs the screen and then rejects
        // it, so that opening call can return.
        WhenShown<TFFoodLogForm>([&](TFFoodLogForm& screen) {
            screen.resize(1100, 720);
            QApplication::processEvents();
            EXPECT_TRUE(screen.grab().save(QDir(shots).filePath(QStringLiteral("food-log.png"))));
            screen.reject();
        });
        OpenFoodLogScreen(&main, DayNumber::Today());
    }
    // Ends the session the login began.
    RunLogOffSequence();
}

} // namespace
