// brelvane-data model: the energy model's table as CSV, the same rows the core builds, with the
// user's files only read.
#include "DataToolRun.h"
#include "FolderSnapshot.h"
#include "SavedUser.h"
#include "TestDataFolder.h"

#include "energy/CalorieStat.h"
#include "energy/EnergyModelTable.h"
#include "energy/EnergyRecalc.h"
#include "energy/EnergyRecords.h"
#include "energy/EnergyStatKinds.h"
#include "energy/WeightStat.h"
#include "shell/ConfData.h"
#include "shell/UsersData.h"
#include "storage/DayNumber.h"
#include "storage/PData.h"

#include <QDate>

namespace {

// Each test builds a user with 61 days of records and computes both model tables in-process as the
// reference. It then closes the store and logs out, so each tool run must open the saved files
// itself.
class ModelCommand : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetDataFolder();
        RegisterEnergyStatKinds();
        user = SavedUser(
            {.password = QStringLiteral("pw"), .born = QDate(1985, 5, 5), .height = 168, .sex = sexFemale});
        user.Login();
        OpenStatStore(user.UDir);
        const double today = DayNumber::Today();
        // Covers today - 60 through today inclusive, 61 days.
        for (double day = today - 60; day <= today; ++day) {
            const int n = int(today - day);
            // Weigh-ins at 60, 35, 21 and 7 days back give the four data rows.
            if (n == 60 || n == 35 || n == 21 || n == 7) {
                auto& w = dynamic_cast<TWeightStat&>(*GetStat(TWeightStat::Kind, day)->DBData);
                // Weight falls 0.03 kg a day: 70 kg at 60 days back, 69.25 at 35, 68.83 at 21 and
                // 68.41 at 7.
                w.Weight = 70 - (60 - n) * 0.03;
                w.Parent->Save();
            }
            TCalStat& record = GetCalStat(day);
            // Eaten energy cycles through 1700, 1850 and 2000 with n modulo 3, so every day is
            // reported.
            record.E = 1700 + (n % 3) * 150;
            record.Parent->Save();
        }
        // The stored estimates are recalculated first; the tables for standard and steady learning
        // then serve as the reference rows.
        RecalculateEnergyEstimates();
        rows = BuildEnergyModelTable(elStandard);
        steadyRows = BuildEnergyModelTable(elSteady);
        // Nothing stays open in this process, so the tool's output rests on the saved files alone.
        CloseStatStore();
        ClearCurrentUser();
    }

    // Clears the user even when a test stopped midway.
    void TearDown() override { ClearCurrentUser(); }

    // Every run names the saved user; the test's options follow.
    static ToolRun Model(QStringList options)
    {
        return RunDataTool(QStringLiteral("model"),
                           QStringList{QStringLiteral("--user"), QStringLiteral("Ann")} + options);
    }

    TUser user;
    std::vector<TEnergyModelRow> rows;
    std::vector<TEnergyModelRow> steadyRows;
};

// The events and learning of each data row.
QStringList EventsOf(const ToolRun& run)
{
    QStringList events;
    // Drops the header and keeps everything from the tenth field on, that is "Event,Learning".
    for (const QString& line : run.out.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts).mid(1))
        events << line.section(u',', 9);
    return events;
}

// Gives the ISO date form that the rows start with and that --from and --to accept.
QString Date(double day) { return DayNumber::ToDate(day).toString(Qt::ISODate); }

TEST_F(ModelCommand, WritesOneRowPerWeighInAndChangesNothing)
{
    // Comparing the whole data folder before and after the run shows the command writes nothing.
    const auto before = Snapshot(TestDataFolder());
    const ToolRun run = Model({QStringLiteral("--password"), QStringLiteral("pw")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(Snapshot(TestDataFolder()), before);

    QStringList lines = run.out.split(QStringLiteral("\r\n"));
    // Every line ends in CRLF, so the split leaves an empty last element.
    EXPECT_EQ(lines.takeLast(), QString());
    // The header plus one row per weigh-in.
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines[0], QStringLiteral("Date,Weighed (kg),Projected (kg),Difference (kg),Activity factor before,"
                                       "Activity factor after,Energy per kg before (kcal),Energy per kg after (kcal),"
                                       "TDEE (kcal),Event,Learning"));
    ASSERT_EQ(rows.size(), 4u);
    for (int i = 1; i < lines.size(); ++i) {
        const QStringList cells = lines[i].split(u',');
        const TEnergyModelRow& row = rows[std::size_t(i - 1)];
        SCOPED_TRACE(lines[i].toStdString());
        ASSERT_EQ(cells.size(), 11);
        EXPECT_EQ(cells[0], Date(row.Date));
        EXPECT_NEAR(cells[1].toDouble(), row.Weighed, 0.0005);
        // The first weigh-in starts the model with no projection yet, so the projected and
        // difference cells stay empty.
        if (i == 1) {
            EXPECT_EQ(cells[2], QString());
            EXPECT_EQ(cells[3], QString());
            EXPECT_EQ(cells[9], QStringLiteral("start"));
        } else {
            EXPECT_NEAR(cells[2].toDouble(), row.Projected, 0.0005);
            EXPECT_NEAR(cells[3].toDouble(), row.Difference, 0.0005);
        }
        // The tolerances admit the rounding of printed values: half a unit at the third decimal
        // for kilograms, the fourth for factors and the first for TDEE.
        EXPECT_NEAR(cells[4].toDouble(), row.FactorBefore, 0.00005);
        EXPECT_NEAR(cells[5].toDouble(), row.FactorAfter, 0.00005);
        EXPECT_EQ(cells[6].toInt(), row.EnergyPerKgBefore);
        EXPECT_EQ(cells[7].toInt(), row.EnergyPerKgAfter);
        EXPECT_NEAR(cells[8].toDouble(), row.TDEE, 0.05);
        EXPECT_EQ(cells[10], QStringLiteral("Standard"));
    }
    // The weigh-in 35 days ago closed a window of 25 reported days: the model learned there.
    EXPECT_EQ(lines[2].section(u',', 9, 9), QStringLiteral("recalibrated"));
}

// The user's own choice unless --learning names one. Steady waits for more than twenty reported
// days: the weigh-in three weeks ago closes only fourteen.
TEST_F(ModelCommand, RunsWithTheUsersLearningOrTheOneAskedFor)
{
    ASSERT_EQ(steadyRows.size(), 4u);
    EXPECT_EQ(steadyRows[2].Event, QStringLiteral("kept"));
    {
        // The block saves steady as the user's own choice in the config file before any run.
        TConfigData settings(user.UDir);
        settings.Learning = elSteady;
        settings.SaveToXML(kConfigFileName);
    }
    const QStringList pw = {QStringLiteral("--password"), QStringLiteral("pw")};
    const QStringList steady = {QStringLiteral("start,Steady"), QStringLiteral("recalibrated,Steady"),
                                QStringLiteral("kept,Steady"), QStringLiteral("recalibrated,Steady")};
    // Without --learning, the saved choice governs.
    EXPECT_EQ(EventsOf(Model(pw)), steady);
    EXPECT_EQ(EventsOf(Model(pw + QStringList{QStringLiteral("--learning"), QStringLiteral("steady")})), steady);
    // --learning standard overrides the saved steady choice and recalibrates at every weigh-in
    // after the start.
    EXPECT_EQ(EventsOf(Model(pw + QStringList{QStringLiteral("--learning"), QStringLiteral("standard")})),
              QStringList({QStringLiteral("start,Standard"), QStringLiteral("recalibrated,Standard"),
                           QStringLiteral("recalibrated,Standard"), QStringLiteral("recalibrated,Standard")}));

    const ToolRun wrong = Model(pw + QStringList{QStringLiteral("--learning"), QStringLiteral("fast")});
    // An unknown learning name is an argument error, with exit code 2 and a message naming the
    // option.
    EXPECT_EQ(wrong.exitCode, 2);
    EXPECT_TRUE(wrong.err.contains(QLatin1String("--learning takes"))) << wrong.err.toStdString();
}

TEST_F(ModelCommand, PeriodOptionsAndRefusals)
{
    const double today = DayNumber::Today();
    // Only weigh-ins between 40 and 20 days back, the ones 35 and 21 days back, appear below the
    // header.
    const ToolRun part = Model({QStringLiteral("--password"), QStringLiteral("pw"), QStringLiteral("--from"),
                                Date(today - 40), QStringLiteral("--to"), Date(today - 20)});
    ASSERT_EQ(part.exitCode, 0) << part.err.toStdString();
    const QStringList lines = part.out.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[1].startsWith(Date(today - 35)));
    EXPECT_TRUE(lines[2].startsWith(Date(today - 21)));

    struct Case {
        QStringList options;
        int exitCode;
        const char* message;
    };
    // Access failures (a missing or wrong password) exit with 1. Bad arguments (an unparsable
    // date, --from after --to, an unknown option) exit with 2.
    const Case cases[] = {
        {{}, 1, "has a password"},
        {{QStringLiteral("--password"), QStringLiteral("no")}, 1, "wrong password"},
        {{QStringLiteral("--password"), QStringLiteral("pw"), QStringLiteral("--from"), QStringLiteral("1.2.2016")},
         2,
         "is not a date"},
        {{QStringLiteral("--password"), QStringLiteral("pw"), QStringLiteral("--from"), Date(today),
          QStringLiteral("--to"), Date(today - 1)},
         2,
         "lies after"},
        {{QStringLiteral("--password"), QStringLiteral("pw"), QStringLiteral("--colour")}, 2, "usage"},
    };
    for (const Case& c : cases) {
        const ToolRun run = Model(c.options);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.options.join(u' ').toStdString();
        EXPECT_TRUE(run.err.contains(QLatin1String(c.message))) << run.err.toStdString();
        // A refused run writes nothing to standard output.
        EXPECT_EQ(run.out, QString());
    }
    // An unknown user also exits with 1, and the error lists the saved user's name.
    const ToolRun nobody = RunDataTool(QStringLiteral("model"), {QStringLiteral("--user"), QStringLiteral("Bob")});
    EXPECT_EQ(nobody.exitCode, 1);
    EXPECT_TRUE(nobody.err.contains(QLatin1String("Ann"))) << nobody.err.toStdString();
}

} // namespace
