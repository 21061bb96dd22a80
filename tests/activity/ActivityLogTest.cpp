// The activity log's working copies and saves against a real statistics store.
#include "EnergyFixture.h"

#include "activity/ActivityEnergy.h"
#include "activity/ActivityExport.h"
#include "activity/ActivityLog.h"
#include "energy/EnergyRecalc.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Works on one user's statistics store from EnergyFixture. kDay lies three days before kToday.
class ActivityLog : public EnergyFixture {
protected:
    static constexpr double kDay = kToday - 3;

    // Every statistics file with its size and time stamp: a cancelled screen must leave them.
    QStringList Files() const
    {
        QStringList files;
        // The time stamp is listed too, so a file written again with the same bytes still counts
        // as changed.
        for (const QFileInfo& info : QDir(folder.path()).entryInfoList(QDir::Files, QDir::Name))
            files << QStringLiteral("%1 %2 %3").arg(info.fileName()).arg(info.size()).arg(info.lastModified().toMSecsSinceEpoch());
        return files;
    }

    static TSECERec Entry(const char* name, float met, int minutes, int type)
    {
        TSECERec entry;
        entry.secName = QLatin1String(name);
        entry.secMET = met;
        entry.secDUR = minutes;
        entry.secType = type;
        entry.secTime = 0.25;
        return entry;
    }

    // Saves the day's record and commits, so Reopen reads the entries back from disk.
    static void StoreEntries(double day, std::vector<TSECERec> entries)
    {
        TCalStat& record = GetCalStat(day);
        record.SECE = std::move(entries);
        record.Parent->Save();
        StatManager().CommitAll();
    }

    static const std::vector<TSECERec>& Stored(double day)
    {
        TCalStat* record = FindCalStat(day);
        // A missing record fails the test but returns an empty list, so the caller can go on
        // without a null reference.
        EXPECT_NE(record, nullptr);
        static const std::vector<TSECERec> none;
        return record ? record->SECE : none;
    }

    // The log whose recalculations are counted.
    TActivityLog Log()
    {
        TActivityLog log;
        // Each recalculating save bumps the counter and runs the real recalculation. The lambda
        // keeps this, so a log must not outlive its test.
        log.Recalculate = [this] {
            ++recalculations;
            RecalculateEnergyEstimates();
        };
        return log;
    }

    int recalculations = 0;
};

} // namespace

TEST_F(ActivityLog, WorkoutOnlyDayListsNothingAndSavingKeepsTheWorkouts)
{
    StoreEntries(kDay, {Entry("Leg day", 6, 60, 1), Entry("Intervals", 9, 30, 2)});
    TActivityLog log = Log();
    ASSERT_NE(log.Entries(kDay), nullptr);
    // Types 1 and 2 come from workouts and are not listed, though the record exists.
    EXPECT_TRUE(log.Rows(kDay, 1440).empty());

    // The name is stored trimmed.
    log.Log(kDay, QStringLiteral("  Rowing machine  "), 7, 20, kDay + 0.75);
    EXPECT_EQ(log.Rows(kDay, 1440).size(), 1u);
    EXPECT_TRUE(log.SaveEnabled());
    log.Save();
    // Reopening reads the store back from disk.
    Reopen();

    const std::vector<TSECERec>& stored = Stored(kDay);
    // The new entry comes after the stored ones, which keep their order and types.
    ASSERT_EQ(stored.size(), 3u);
    EXPECT_EQ(stored[0].secName, QStringLiteral("Leg day"));
    EXPECT_EQ(stored[0].secType, 1);
    EXPECT_EQ(stored[1].secType, 2);
    EXPECT_EQ(stored[2].secName, QStringLiteral("Rowing machine"));
    EXPECT_EQ(stored[2].secType, 0);
    EXPECT_FLOAT_EQ(stored[2].secMET, 7);
    EXPECT_EQ(stored[2].secDUR, 20);
    EXPECT_NEAR(stored[2].secTime, 0.75, 1e-9); // the time of day only
}

TEST_F(ActivityLog, TwoDaysSavedTogetherAreBothStoredWithOneRecalculation)
{
    WeighIn(kToday - 30, 80);
    RecalculateEnergyEstimates();
    // The day's expenditure before logging, for the comparison at the end.
    const double before = GetCalStat(kDay).GetTDEE();
    TActivityLog log = Log();
    log.Log(kDay, QStringLiteral("Running, 6 mph"), 9.8, 30, 0.3);
    log.Log(kDay - 1, QStringLiteral("Swimming"), 6, 45, 0.6);
    log.Log(kDay, QStringLiteral("Walking"), 3.5, 30, 0.8);
    log.Save();
    // Entries on two days are saved with one recalculation, and nothing is left pending.
    EXPECT_EQ(recalculations, 1);
    EXPECT_FALSE(log.HasWorkingCopies());
    EXPECT_FALSE(log.SaveEnabled());
    EXPECT_FALSE(StorePending());

    Reopen();
    ASSERT_EQ(Stored(kDay).size(), 2u);
    ASSERT_EQ(Stored(kDay - 1).size(), 1u);
    EXPECT_EQ(Stored(kDay - 1)[0].secName, QStringLiteral("Swimming"));
    // The expenditure counts the new activities.
    EXPECT_GT(GetCalStat(kDay).GetTDEE(), before + 100);
}

TEST_F(ActivityLog, CancellingLeavesTheStoreExactlyAsItWas)
{
    StoreEntries(kDay, {Entry("Cycling", 8, 60, 0)});
    const QStringList files = Files();
    TActivityLog log = Log();
    // Logging on a day without a record and deleting on one with a record.
    log.Log(kDay - 5, QStringLiteral("Yoga"), 2.5, 60, 0.3);
    // Position 0 is the only stored entry. Deleting it, and logging on a day without a record,
    // happen only in working copies.
    ASSERT_TRUE(log.Delete(kDay, 0));
    EXPECT_TRUE(log.Rows(kDay, 1440).empty());
    EXPECT_EQ(FindStat(TCalStat::Kind, kDay - 5), nullptr); // nothing created before a save
    log.Discard();

    EXPECT_EQ(FindStat(TCalStat::Kind, kDay - 5), nullptr);
    EXPECT_FALSE(StorePending());
    // Names, sizes and time stamps all match, so no file was written.
    EXPECT_EQ(Files(), files);
    EXPECT_EQ(recalculations, 0);
    ASSERT_EQ(Stored(kDay).size(), 1u);
    // After Discard, the rows come from the store again.
    EXPECT_EQ(log.Rows(kDay, 1440).size(), 1u);
}

TEST_F(ActivityLog, DeletingAloneDoesNotEnableSaveButOKStoresIt)
{
    StoreEntries(kDay, {Entry("Workout", 6, 60, 1), Entry("Cycling", 8, 60, 0), Entry("Tennis", 7, 60, 0)});
    TActivityLog log = Log();
    const std::vector<TActivityLog::TRow> rows = log.Rows(kDay, 1440);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].Position, 1); // positions in the whole day's list
    // Position 7 is past the three stored entries, so nothing is deleted.
    EXPECT_FALSE(log.Delete(kDay, 7));
    ASSERT_TRUE(log.Delete(kDay, rows[0].Position));
    // A delete alone leaves Save off but still makes a working copy, which OK saves.
    EXPECT_FALSE(log.SaveEnabled());
    EXPECT_TRUE(log.HasWorkingCopies());
    log.Save(); // what OK does when a working copy exists
    Reopen();
    ASSERT_EQ(Stored(kDay).size(), 2u);
    EXPECT_EQ(Stored(kDay)[0].secName, QStringLiteral("Workout"));
    EXPECT_EQ(Stored(kDay)[1].secName, QStringLiteral("Tennis"));
    EXPECT_EQ(TActivityLog::DeleteQuestion(QStringLiteral("Tennis")),
              QStringLiteral("Do you really want to delete(unlog)  Tennis ?"));
}

TEST_F(ActivityLog, RowsShowTimeNameAndFigures)
{
    AppConfigurator().SetTimeFormat(hr24);
    TActivityLog log = Log();
    // On a 24-hour clock, 0.75 of a day shows as 18:00. 1 MET for 60 minutes at 1440 burns 60 and
    // adds nothing, and 8 MET for 30 minutes adds 204.
    log.Log(kDay, QStringLiteral("Resting walk"), 1.0, 60, 0.75);
    log.Log(kDay, QStringLiteral("Cycling"), 8, 30, 0.5);
    std::vector<TActivityLog::TRow> rows = log.Rows(kDay, 1440);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].Activity, QStringLiteral("18:00 Resting walk"));
    EXPECT_EQ(rows[0].Duration, QStringLiteral("60 min"));
    EXPECT_EQ(rows[0].Burned, QStringLiteral("60 cal"));
    EXPECT_EQ(rows[0].Added, QStringLiteral("0 cal"));
    EXPECT_EQ(rows[1].Added, QStringLiteral("204 cal"));
    AppConfigurator().SetEnergySystem(eKJ);
    rows = log.Rows(kDay, 1440);
    // 240 × 4.184 = 1004.2 kJ, rounded.
    EXPECT_EQ(rows[1].Burned, QStringLiteral("1004 kj"));
    AppConfigurator().SetEnergySystem(eCalories);
}

TEST_F(ActivityLog, RestingRateOfTheDayOrOfTheProfile)
{
    WeighIn(kToday - 30, 80);
    RecalculateEnergyEstimates();
    TActivityLog log = Log();
    // A day with a projection uses its own rate.
    const TCalStat& day = GetCalStat(kDay);
    ASSERT_NE(day.PW, -1);
    EXPECT_DOUBLE_EQ(log.CurRMR(kDay), const_cast<TCalStat&>(day).GetRMR());
    // A day without a record uses the profile: 36 years, 80 kg, 180 cm, no body fat.
    const double profile = 9.99 * 80 + 6.25 * 180 - 4.92 * 36 + 5;
    // 9.99 × 80 + 6.25 × 180 − 4.92 × 36 + 5 = 1752.08 a day.
    EXPECT_NEAR(ProfileRMR(), profile, 1e-6);
    // kToday + 40 has no record, so the log falls back to the profile.
    EXPECT_NEAR(log.CurRMR(kToday + 40), profile, 1e-6);
}

TEST_F(ActivityLog, ProfileWithoutAnyWeightUsesTheAveragePerson)
{
    // No weigh-in: the formula would take the unknown weight, -1, for a weight.
    EXPECT_DOUBLE_EQ(ProfileRMR(), 1440);
    TActivityLog log = Log();
    log.Log(kDay, QStringLiteral("Cycling"), 8, 30, 0.5);
    // 1440 a day is 1 kcal a minute, so 8 MET for 30 minutes burns 240.
    EXPECT_EQ(log.Rows(kDay, log.CurRMR(kDay))[0].Burned, QStringLiteral("240 cal"));
}

TEST_F(ActivityLog, CalendarMarksDaysWithAnActivityThatAddsEnergy)
{
    StoreEntries(kDay, {Entry("Workout", 6, 60, 1)});
    StoreEntries(kDay - 1, {Entry("Slow stroll", 1.2f, 60, 0)});
    StoreEntries(kDay - 2, {Entry("Hiking", 6, 120, 0)});
    // A day is marked only for a non-workout entry that adds energy. The workout entry and the 1.2
    // MET stroll do not count, the 6 MET hike does, and a day without a record stays unmarked.
    EXPECT_FALSE(HasLoggedActivity(kDay));
    EXPECT_FALSE(HasLoggedActivity(kDay - 1));
    EXPECT_TRUE(HasLoggedActivity(kDay - 2));
    EXPECT_FALSE(HasLoggedActivity(kDay - 9));
}

TEST_F(ActivityLog, ExportRowsFromTheStoredRecords)
{
    WeighIn(kToday - 30, 80);
    RecalculateEnergyEstimates();
    StoreEntries(kDay, {Entry("Leg day", 6, 60, 1), Entry("Cycling, \"easy\"", 4, 30, 0)});
    const double noProjection = kToday + 100; // no projection that far ahead
    StoreEntries(noProjection, {Entry("Rowing", 7, 20, 0)});
    ASSERT_EQ(GetCalStat(noProjection).PW, -1);

    // LoggedActivities lists the entries of every day, workout ones included, by day and then in
    // stored order.
    const std::vector<TLoggedActivity> rows = LoggedActivities(user);
    ASSERT_EQ(rows.size(), 3u);
    const double rmr = GetCalStat(kDay).GetRMR();
    EXPECT_EQ(rows[0].Day, kDay);
    EXPECT_EQ(rows[0].Name, QStringLiteral("Leg day"));
    EXPECT_TRUE(rows[0].FromWorkout);
    // 6 × 60 × rmr / 1440 burned and (6 − 1.2) × 60 × rmr / 1440 added.
    EXPECT_NEAR(rows[0].Burned, 6 * 60 * rmr / 1440, 1e-6);
    EXPECT_NEAR(rows[0].Added, 4.8 * 60 * rmr / 1440, 1e-6);
    EXPECT_FALSE(rows[1].FromWorkout);
    EXPECT_NEAR(rows[1].Time, 0.25, 1e-9);
    // Without a projection the day's rate is 1 kcal a minute, as its expenditure counts it.
    EXPECT_NEAR(rows[2].Burned, 140, 1e-9);
    // (7 − 1.2) × 20 = 116 at 1 kcal a minute.
    EXPECT_NEAR(rows[2].Added, (7 - 1.2) * 20, 1e-6);
    EXPECT_EQ(rows[2].Minutes, 20);
}
