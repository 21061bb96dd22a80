// brelvane-data export --kind weights / measurements / recovery / phases: one row per record,
// read from the statistics files without changing them.
#include "DataToolRun.h"
#include "FolderSnapshot.h"
#include "SavedUser.h"
#include "TestDataFolder.h"

#include "energy/EnergyStatKinds.h"
#include "energy/MeasureStat.h"
#include "energy/PhasesStat.h"
#include "energy/RecoveryStat.h"
#include "energy/WeightStat.h"
#include "shell/UsersData.h"
#include "storage/DayNumber.h"
#include "storage/PData.h"

#include <QDate>
#include <QFile>
#include <QMap>

namespace {

// Gets the record for this kind and day from the open stat store and casts its payload. The
// returned reference stays inside that record, so Parent->Save writes the fields set on it.
template <class Payload>
Payload& New(double day)
{
    TDBC* record = GetStat(Payload::Kind, day);
    return dynamic_cast<Payload&>(*record->DBData);
}

// Output lines end in CRLF, so splitting leaves one empty piece after the last line end. Checking
// that piece proves the final row is terminated too.
QStringList Export(const QString& kind)
{
    const ToolRun run = RunDataTool(QStringLiteral("export"),
                                    {QStringLiteral("--user"), QStringLiteral("Ann"), QStringLiteral("--kind"), kind});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    QStringList lines = run.out.split(QStringLiteral("\r\n"));
    EXPECT_EQ(lines.takeLast(), QString()); // the text after the last line end
    return lines;
}

TEST(BodyExportKinds, OneRowPerRecordAndNothingChanged)
{
    ResetDataFolder();
    RegisterEnergyStatKinds();
    TUser user = SavedUser();

    // Records are created out of date order, day2 first, so the rows in date order below show that
    // the export sorts them.
    const double day1 = DayNumber::FromDate(QDate(2016, 3, 10));
    const double day2 = DayNumber::FromDate(QDate(2016, 6, 2)); // another period file
    OpenStatStore(user.UDir);
    {
        TWeightStat& first = New<TWeightStat>(day2);
        first.Weight = 80;
        first.BodyFatPerc = 20;
        // This flag gives "yes" in the last weights column. Lean 64 and fat 16 come from 80 kg at
        // 20 %, and the record without body fat leaves those columns empty.
        first.RestartCalorieEstimations = true;
        first.Parent->Save();
        TWeightStat& second = New<TWeightStat>(day1);
        second.Weight = 82.35;
        second.Parent->Save();

        TMeasureStat& m = New<TMeasureStat>(day1);
        m.Site(TMeasureStat::Neck) = 40.5;
        m.Site(TMeasureStat::RCalf) = 38;
        m.Parent->Save();

        TRecoveryStat& r = New<TRecoveryStat>(day1);
        r.HoursSlept = 8;
        // All six ratings are set to 0 and then pulse to 1. With 8 hours this is the same 4.65
        // score the recovery screen shows for the same answers.
        r.RSleep = r.RApetite = r.RPulse = r.REnergy = r.RPerformance = r.RDesire = 0;
        r.RPulse = 1;
        // 390.9 minutes as a fraction of a day. The export shows 06:30, so the part-minute is
        // dropped, not rounded up.
        r.RWakeUpTime = (6 * 60 + 30.9) / 1440;
        r.Parent->Save();
        // Only colds and pulse are set, so the other rating columns, hours, wake-up time and score
        // come out empty.
        TRecoveryStat& partial = New<TRecoveryStat>(day2);
        partial.RColds = TRecoveryStat::Colds;
        partial.RPulse = 4;
        partial.Parent->Save();

        TPhaseStat& bulk = New<TPhaseStat>(day2);
        bulk.EndDate = day2 + 30;
        // The leading '=' is exported behind an apostrophe. The notes hold commas and quotes, so
        // they are quoted with the inner quotes doubled.
        bulk.PhaseName = QStringLiteral("=Bulk");
        bulk.PhaseNotes = QStringLiteral("eat, sleep, \"lift\"");
        // The low byte of the stored value is red, so the export writes the bytes in reverse as
        // #FF8000. The cutting phase has no colour set and gets an empty column.
        bulk.PhaseColor = 0x0080FF; // orange: red FF, green 80
        bulk.Parent->Save();
        TPhaseStat& cut = New<TPhaseStat>(day1);
        cut.EndDate = day1 + 20;
        cut.PhaseName = QStringLiteral("Cutting Phase");
        cut.Parent->Save();
    }
    // The store is closed before the snapshot so every save is on disk. Comparing snapshots at the
    // end shows that no export wrote anything.
    CloseStatStore();
    const auto before = Snapshot(TestDataFolder());

    EXPECT_EQ(Export(QStringLiteral("weights")),
              QStringList({"Date,Weight (kg),Body fat (%),Lean mass (kg),Fat mass (kg),Restart estimates",
                           "2016-03-10,82.35,,,,no", "2016-06-02,80,20,64,16,yes"}));
    EXPECT_EQ(Export(QStringLiteral("measurements")),
              QStringList({"Date,Neck (cm),Shoulders (cm),Chest (cm),Left biceps (cm),Right biceps (cm),"
                           "Left forearm (cm),Right forearm (cm),Waist (cm),Hips (cm),Left thigh (cm),"
                           "Right thigh (cm),Left calf (cm),Right calf (cm)",
                           "2016-03-10,40.5,,,,,,,,,,,,38"}));
    EXPECT_EQ(Export(QStringLiteral("recovery")),
              QStringList({"Date,Hours slept,Wake-up time,Colds,Sleep,Appetite,Waking pulse,Energy,Performance,"
                           "Desire to train,Recovery score",
                           "2016-03-10,8,06:30,no,very deep,very good,normal range(+/- 3 beats),higher than usual,"
                           "better than usual,desire more training,4.65",
                           "2016-06-02,,,yes,,,much higher than usual(+10 or more),,,,"}));
    EXPECT_EQ(Export(QStringLiteral("phases")),
              QStringList({"Start,End,Name,Notes,Colour", "2016-03-10,2016-03-30,Cutting Phase,,",
                           "2016-06-02,2016-07-02,'=Bulk,\"eat, sleep, \"\"lift\"\"\",#FF8000"}));
    EXPECT_EQ(Snapshot(TestDataFolder()), before);
}

} // namespace
