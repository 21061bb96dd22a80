// brelvane-data export --kind activities: one row per logged activity of a user, read from the
// statistics files without changing them.
#include "DataToolRun.h"
#include "FolderSnapshot.h"
#include "SavedUser.h"
#include "TestDataFolder.h"

#include "activity/ActivityEnergy.h"
#include "energy/CalorieStat.h"
#include "energy/EnergyRecords.h"
#include "energy/EnergyStatKinds.h"
#include "energy/WeightStat.h"
#include "shell/UsersData.h"
#include "storage/DayNumber.h"
#include "storage/PData.h"

#include <QDate>
#include <QFile>
#include <QMap>

namespace {

// Builds one logged activity. The time is a fraction of the day, so 0.75 is exported as 18:00.
// Type 1 marks an entry from a workout and is exported as yes, while 0 gives no.
TSECERec Entry(const QString& name, float met, int minutes, int type, double time)
{
    TSECERec entry;
    entry.secName = name;
    entry.secMET = met;
    entry.secDUR = minutes;
    entry.secType = type;
    entry.secTime = time;
    return entry;
}

} // namespace

TEST(ActivityExportKind, OneRowPerLoggedActivityAndNothingChanged)
{
    ResetDataFolder();
    RegisterEnergyStatKinds();
    TUser user = SavedUser({.born = QDate(1980, 1, 1), .height = 170, .sex = sexFemale});
    user.Login();

    const double day1 = DayNumber::FromDate(QDate(2016, 3, 10));
    const double day2 = DayNumber::FromDate(QDate(2016, 6, 2)); // another period file
    double rmr1 = 0;
    OpenStatStore(user.UDir);
    {
        // A weigh-in forty days earlier gives the user a known weight before the first activity
        // day.
        TDBC* weighIn = GetStat(TWeightStat::Kind, day1 - 40);
        static_cast<TWeightStat&>(*weighIn->DBData).Weight = 65;
        weighIn->Save();
        TCalStat& first = GetCalStat(day1);
        // With a projected weight, the day has a resting rate of its own, which rmr1 captures
        // below. The second day has none.
        first.PW = 64.5;
        first.AC = 1.4f;
        first.SECE = {Entry(QStringLiteral("Leg day"), 6, 60, 1, 0.75),
                      Entry(QStringLiteral("Cycling, \"easy\", 10 mph"), 4, 30, 0, 0.5 + 1.0 / 1440 * 0.9)};
        first.Parent->Save();
        // Read while the store is open, from the record the tool reads too, so the expected
        // figures use the same rate as the export.
        rmr1 = first.GetRMR();
        TCalStat& second = GetCalStat(day2); // no projection: 1 kcal a minute at rest
        second.SECE = {Entry(QStringLiteral("=Rowing"), 7, 20, 0, 0.25)};
        second.Parent->Save();
        // This record is stored with an empty activity list, so it must give no row. The line
        // count below leaves room only for the three entries of the two other days.
        GetCalStat(day2 + 1).Parent->Save(); // a day without activities
    }
    // The store is closed and the user cleared before the snapshot. The snapshot then holds what
    // is on disk, and comparing it after the run shows that the export wrote nothing.
    CloseStatStore();
    ClearCurrentUser();
    const auto before = Snapshot(TestDataFolder());

    const ToolRun run = RunDataTool(QStringLiteral("export"),
                                    {QStringLiteral("--user"), QStringLiteral("Ann"), QStringLiteral("--kind"), QStringLiteral("activities")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(Snapshot(TestDataFolder()), before);
    // Rows end with CR LF, so the split leaves an empty last item.
    const QStringList lines = run.out.split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 5) << run.out.toStdString(); // header, three rows, the empty text after the last line end
    EXPECT_EQ(lines[0], QStringLiteral("Date,Time,Activity,MET,Minutes,Burned (kcal),Added (kcal),From workout"));
    // Two decimals at most, without trailing zeros.
    const auto number = [](double value) {
        // For example, 140.50 becomes 140.5 and 116.00 becomes 116.
        QString text = QString::number(value, 'f', 2);
        while (text.endsWith(u'0'))
            text.chop(1);
        if (text.endsWith(u'.'))
            text.chop(1);
        return text;
    };
    EXPECT_EQ(lines[1], QStringLiteral("2016-03-10,18:00,Leg day,6,60,%1,%2,yes")
                            .arg(number(BurnedEnergy(6, 60, rmr1)), number(AddedEnergy(6, 60, rmr1))));
    // Quoted, and the time never rounded up.
    EXPECT_EQ(lines[2], QStringLiteral("2016-03-10,12:00,\"Cycling, \"\"easy\"\", 10 mph\",4,30,%1,%2,no")
                            .arg(number(BurnedEnergy(4, 30, rmr1)), number(AddedEnergy(4, 30, rmr1))));
    // Without a projection the rate is 1440 a day: burned is 7 × 20 = 140 and added is (7 − 1.2) ×
    // 20 = 116. The name starting with = is expected with a leading apostrophe.
    EXPECT_EQ(lines[3], QStringLiteral("2016-06-02,06:00,'=Rowing,7,20,140,116,no"));
}
