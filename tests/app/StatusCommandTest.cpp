// brelvane-data status, run as a process on a user made in this test's data folder: the day's
// panels as the main window shows them, opened as a login opens the user, and the refusals.
#include "DataToolRun.h"
#include "TestDataFolder.h"
#include "energy/CalorieStat.h"
#include "energy/EnergyStatKinds.h"
#include "energy/StatusPanels.h"
#include "energy/WeightStat.h"
#include "nutrition/DietGoalStat.h"
#include "shell/Configurator.h"
#include "shell/UserSession.h"
#include "shell/UsersData.h"
#include "storage/DayNumber.h"
#include "storage/PData.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

// Makes gtest print QString values in failure messages as quoted text. It is declared at global
// scope, where QString is, so gtest's lookup finds it.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace {

// Runs the data tool's status command as a separate process with these arguments and returns its
// exit code, stdout and stderr.
ToolRun Status(const QStringList& args) { return RunDataTool(QStringLiteral("status"), args); }

// Turns a day number into the YYYY-MM-DD form that --date takes.
QString IsoDate(double day) { return DayNumber::ToDate(day).toString(Qt::ISODate); }

// The statistics files with their sizes and times: what a run that writes nothing leaves alone.
QStringList StoreFiles(const QString& folder)
{
    // Lists the files whose names start with PS, in name order, each as name, size and
    // modification time in milliseconds. Comparing two such lists shows whether a run wrote to the
    // store.
    QStringList files;
    for (const QFileInfo& file : QDir(folder).entryInfoList({QStringLiteral("PS*")}, QDir::Files, QDir::Name))
        files << QStringLiteral("%1 %2 %3").arg(file.fileName()).arg(file.size()).arg(file.lastModified().toMSecsSinceEpoch());
    return files;
}

// Ann keeps her settings in kilojoules and pounds, weighed in four weeks ago, ate yesterday,
// and has a protein goal and a weight goal.
class StatusCommandTest : public ::testing::Test {
protected:
    // Ann is saved while pounds and kilojoules are set. After log-off the settings go back to
    // metric and calories, so the tests can show that the tool prints in her own units and not in
    // those in force.
    void SetUp() override
    {
        ResetDataFolder();
        RegisterEnergyStatKinds();
        RegisterDietGoalStatKind();
        UserList().Clear();
        today = DayNumber::Today();
        TUser* ann = UserList().Add(TUser::Create());
        ann->UName = QStringLiteral("Ann");
        ann->UPass = QStringLiteral("secret");
        ann->UHeight = 168;
        ann->UBirthDate = DayNumber::FromDate(QDate(1988, 6, 2));
        ann->USex = sexFemale;
        ann->UActivityLevel = 1;
        // The account is created 28 days back, on the same day as the weigh-in. The first test
        // therefore expects calorie records for today - 28 through today, which is 29 days.
        ann->UCreationDate = today - 28;
        ann->SaveLogFile();
        AppConfigurator().SetMetricSystem(msUS_Imperial);
        AppConfigurator().SetEnergySystem(eKJ);
        LogInNewUser(*ann);
        folder = ann->UDir;

        // The records are written straight into the store. It is then closed and Ann is logged
        // off, so the tool process starts from files alone.
        OpenStatStore(folder);
        TDBC* weighIn = GetStat(TWeightStat::Kind, today - 28);
        static_cast<TWeightStat&>(*weighIn->DBData).Weight = 70;
        weighIn->Save();
        TCalStat& eaten = static_cast<TCalStat&>(*GetStat(TCalStat::Kind, today - 1)->DBData);
        eaten.E = 1900;
        eaten.P = 120;
        eaten.F = 60;
        eaten.C = 210;
        eaten.Fi = 25;
        eaten.Parent->Save();
        TDBC* goals = GetStat(TDietCompStat::Kind, today - 10);
        // At least 1.5 grams of protein per kg. In imperial units this prints as 0.7 grams per
        // lbs, since 1.5 / 2.2 is 0.68 and rounds up.
        static_cast<TDietCompStat&>(*goals->DBData).DietCompList = {
            {TDietConstraint::Protein, TDietConstraint::AtLeast, 1.5, TDietConstraint::GramsPerKg, 5}};
        goals->Save();
        TDBC* goal = GetStat(TWeightGoalStat::Kind, today - 10);
        auto& weightGoal = static_cast<TWeightGoalStat&>(*goal->DBData);
        weightGoal.WeightGoal = TWeightGoalStat::LoseWeight;
        // 66 kg prints as 145.2 lbs, and the 70 kg weigh-in as 154 lbs; both use a factor of 2.2.
        weightGoal.TargetWeight = 66;
        weightGoal.TargetDate = today + 60;
        goal->Save();
        CloseStatStore();
        LogOffUser();
        AppConfigurator().SetMetricSystem(msMetric);
        AppConfigurator().SetEnergySystem(eCalories);
    }
    void TearDown() override
    {
        // The store is closed only if a test left it open. Logging off and clearing the list let
        // the next SetUp start with no users.
        if (IsStatStoreOpen())
            CloseStatStore();
        LogOffUser();
        UserList().Clear();
    }

    // The panels as the program computes them from what the tool left in the store, with
    // the user's own settings.
    TStatusPanels PanelsAfterwards(double day)
    {
        // Opens the user and store as a login would, then closes and logs off again. The state is
        // left as before, so the tool can be run once more.
        LogInUser(*UserList().At(0));
        OpenStatStore(folder);
        const TStatusPanels panels = ComputeStatusPanels(day);
        CloseStatStore();
        LogOffUser();
        return panels;
    }

    double today = 0;
    QString folder;
};

// The printed line that starts with the caption, without the caption.
QString ValueAfter(const QString& out, const QString& caption)
{
    // Looks for the first line that starts with two spaces and the caption, and returns the rest,
    // trimmed. When no line matches, it returns a text naming the caption, so an EXPECT_EQ failure
    // shows which line was missing.
    for (const QString& line : out.split(u'\n')) {
        if (line.startsWith(QStringLiteral("  ") + caption))
            return line.mid(2 + caption.size()).trimmed();
    }
    return QStringLiteral("(no line for %1)").arg(caption);
}

TEST_F(StatusCommandTest, PrintsThePanelsAsTheMainWindowShowsThem)
{
    const ToolRun run = Status({QStringLiteral("--user"), QStringLiteral("Ann"), QStringLiteral("--password"),
                                QStringLiteral("secret"), QStringLiteral("--date"), IsoDate(today - 1)});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
    const QString& out = run.out;

    // The run recalculated and committed as a login does: every day up to today has a record.
    const TStatusPanels panels = PanelsAfterwards(today - 1);
    LogInUser(*UserList().At(0));
    OpenStatStore(folder);
    EXPECT_EQ(StatLists(TCalStat::Kind).size(), 29u);
    ASSERT_NE(FindStat(TCalStat::Kind, today), nullptr);
    CloseStatStore();
    LogOffUser();

    EXPECT_TRUE(out.startsWith(QStringLiteral("Ann\n\nNutrition Plan (lose weight)\n"))) << out.toStdString();
    ASSERT_EQ(panels.Plan.Goals.size(), 1u);
    EXPECT_TRUE(out.contains(QStringLiteral("  [met]    Eat more than 0.7 grams per lbs of protein\n")));
    EXPECT_TRUE(out.contains(QStringLiteral("\n  ") + panels.Plan.TargetCaption + QStringLiteral("\n  ")
                             + panels.Plan.TargetFigure + QStringLiteral(" (red)\n")))
        << out.toStdString();
    EXPECT_TRUE(out.contains(panels.Plan.TargetAdvice + QLatin1Char('\n')));

    EXPECT_TRUE(out.contains(QStringLiteral("\nEnergy Balance - ") + panels.Balance.DateText + QLatin1Char('\n')));
    // 1900 kcal × 4.184 = 7949.6 kJ, which prints as 7950.
    EXPECT_EQ(ValueAfter(out, QStringLiteral("Kilojoules Eaten")), QStringLiteral("7950")); // 1900 kcal
    for (const TStatusLine* line : {&panels.Balance.ThermicEffect, &panels.Balance.RestingRate,
                                    &panels.Balance.DailyActivity, &panels.Balance.Exercise,
                                    &panels.Balance.TotalExpenditure, &panels.Weight.LastWeighIn,
                                    &panels.Weight.Projected, &panels.Weight.Target, &panels.Weight.TargetDate,
                                    &panels.Weight.Remaining})
        EXPECT_EQ(ValueAfter(out, line->Caption), line->Value) << line->Caption.toStdString();
    // The balance value is printed with a " kj" unit after it.
    EXPECT_EQ(ValueAfter(out, QStringLiteral("Net Balance")), panels.Balance.Balance.Value + QStringLiteral(" kj"));
    EXPECT_EQ(ValueAfter(out, QStringLiteral("Last Weigh In")), QStringLiteral("154 lbs"));
    EXPECT_EQ(ValueAfter(out, QStringLiteral("Target Weight")), QStringLiteral("145.2 lbs"));

    EXPECT_TRUE(out.contains(QStringLiteral("\nEnergy Composition - ")));
    const QString protein = ValueAfter(out, QStringLiteral("Protein"));
    EXPECT_TRUE(protein.startsWith(QStringLiteral("120 gr"))) << protein.toStdString();
    EXPECT_TRUE(protein.endsWith(panels.Composition.Rows[0].PerWeight)) << protein.toStdString();
    EXPECT_TRUE(protein.endsWith(QStringLiteral(" gr per lb")));

    EXPECT_TRUE(out.contains(QStringLiteral("\nActivity Profile - ") + panels.Activity.DateText + QStringLiteral("\n  ")
                             + panels.Activity.Zone + QStringLiteral("\n  Inactive Zone [")));
    ASSERT_FALSE(panels.Activity.BurnLine.isEmpty());
    EXPECT_TRUE(out.contains(QStringLiteral("  ") + panels.Activity.ZoneLine + QStringLiteral("\n  ")
                             + panels.Activity.BurnLine + QLatin1Char('\n')));
    EXPECT_FALSE(out.contains(QStringLiteral("Weigh-in question")));

    // The account's folder opens the same account.
    const ToolRun byFolder = Status({QStringLiteral("--folder"), folder, QStringLiteral("--password"),
                                     QStringLiteral("secret"), QStringLiteral("--date"), IsoDate(today - 1)});
    EXPECT_EQ(byFolder.exitCode, 0) << byFolder.err.toStdString();
    EXPECT_EQ(byFolder.out, out);
}

TEST_F(StatusCommandTest, DaysWithoutFiguresAndTheWeighInQuestion)
{
    // A day before every record; the projection drifts from 70 kg to over 73.5 kg by today.
    LogInUser(*UserList().At(0));
    OpenStatStore(folder);
    // Days 2 to 15 each record 6000. A 70 kg × 1.05 = 73.5 kg projection is a drift of 5%, and the
    // test expects the weigh-in question at the end of the output.
    for (int d = 2; d <= 15; ++d) {
        TCalStat& record = static_cast<TCalStat&>(*GetStat(TCalStat::Kind, today - d)->DBData);
        record.E = 6000;
        record.Parent->Save();
    }
    CloseStatStore();
    LogOffUser();
    // The date is 40 days back, before the account and its weigh-in, so the eaten, balance and
    // projected values have no figures.
    const ToolRun run = Status({QStringLiteral("--user"), QStringLiteral("Ann"), QStringLiteral("--password"),
                                QStringLiteral("secret"), QStringLiteral("--date"), IsoDate(today - 40)});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(ValueAfter(run.out, QStringLiteral("Kilojoules Eaten")), QStringLiteral("Not reported"));
    EXPECT_EQ(ValueAfter(run.out, QStringLiteral("Net Balance")), QStringLiteral("N/R"));
    EXPECT_EQ(ValueAfter(run.out, QStringLiteral("Projected Weight")), QStringLiteral("N/A"));
    EXPECT_TRUE(run.out.contains(QStringLiteral("  No Information Available\n  Inactive Zone [....................:....................] Active Zone\n")))
        << run.out.toStdString();
    EXPECT_TRUE(run.out.endsWith(QStringLiteral("\nWeigh-in question (Yes/No):\n  ") + WeighInQuestion + QLatin1Char('\n')));
}

TEST_F(StatusCommandTest, RefusesWithoutChangingAnything)
{
    // Refusals about the account end with code 1; malformed arguments end with code 2. Each run
    // must print nothing on stdout, and afterwards the store files must be unchanged.
    const QStringList before = StoreFiles(folder);
    const struct {
        QStringList args;
        int exitCode;
        const char* message;
    } cases[] = {
        {{"--user", "Ann", "--password", "Secret"}, 1, "brelvane-data status: wrong password for \"Ann\"\n"},
        {{"--user", "Ann"}, 1, "brelvane-data status: \"Ann\" has a password: give it with --password\n"},
        {{"--user=Ann", "--password="}, 1, "brelvane-data status: \"Ann\" has a password: give it with --password\n"},
        {{"--user", "Bob", "--password", "secret"}, 1, "brelvane-data status: no user is named \"Bob\"; the users are: Ann"},
        {{"--folder", "usr9"}, 1, "brelvane-data status: usr9 is not a folder"},
        {{"--user", "Ann", "--password", "secret", "--date", "2024-02-30"}, 2, "is not a date of the form YYYY-MM-DD"},
        {{"--password", "secret"}, 2, "usage: brelvane-data status (--user NAME | --folder DIR)"},
        {{"--user", "Ann", "--folder", "usr1", "--password", "secret"}, 2, "usage: brelvane-data status"},
        {{"--user", "Ann", "extra"}, 2, "usage: brelvane-data status (--user NAME | --folder DIR)"},
    };
    for (const auto& c : cases) {
        const ToolRun run = Status(c.args);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.args.join(u' ').toStdString();
        EXPECT_TRUE(run.err.contains(QString::fromLatin1(c.message))) << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty());
    }
    EXPECT_EQ(StoreFiles(folder), before);
}

TEST_F(StatusCommandTest, DamagedFilesAreNamedAndReportedAsFailures)
{
    // XORs every seventh byte from offset 30 onward with a fixed mask and writes the bytes back
    // over the file, keeping its length. The file must hold more than 40 bytes, so at least one
    // byte is changed.
    const auto corrupt = [](const QString& path) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        QByteArray bytes = file.readAll();
        ASSERT_GT(bytes.size(), 40);
        for (qsizetype i = 30; i < bytes.size(); i += 7)
            bytes[i] = char(bytes[i] ^ 0x5A);
        file.seek(0);
        file.write(bytes);
    };
    // The settings file, the first statistics file by name (the part of its StoreFiles entry
    // before the first space) and the login file.
    const QStringList files = {QStringLiteral("CI.DAT"), StoreFiles(folder).first().section(u' ', 0, 0),
                               QStringLiteral("LI.DAT")};
    for (const QString& name : files) {
        const QString path = QDir(folder).filePath(name);
        // A good copy is kept and put back after each run, so only one file is damaged at a time.
        QFile::copy(path, path + QStringLiteral(".good"));
        corrupt(path);
        const ToolRun run = Status({QStringLiteral("--user"), QStringLiteral("Ann"), QStringLiteral("--password"),
                                    QStringLiteral("secret")});
        EXPECT_EQ(run.exitCode, 1) << name.toStdString();
        EXPECT_TRUE(run.err.startsWith(QStringLiteral("brelvane-data status: "))) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(QStringLiteral("cannot be read"))) << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty());
        QFile::remove(path);
        QFile::rename(path + QStringLiteral(".good"), path);
    }
}

} // namespace
