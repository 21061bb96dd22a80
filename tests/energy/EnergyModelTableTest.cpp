// The energy model's history (table of weigh-ins and graph series) against what the
// recalculation stores, for a diary written day by day as a person would keep it.
#include "EnergyFixture.h"
#include "FolderSnapshot.h"

#include "energy/EnergyModelTable.h"
#include "energy/EnergyRecalc.h"

#include <array>
#include <cmath>
#include <map>

namespace {

constexpr double kStart = 42522 - 16 * 7; // 16 weeks of diary up to the fixture's today, both included

// The person eats the same week pattern, really spends 2650 kcal a day and stores or loses
// 7000 kcal per kg. Nothing is reported from the weigh-in of week 9 to the next one (a restart
// there) and the weigh-in of week 13 asks for a restart itself.
double Intake(double day)
{
    static const double week[7] = {2100, 2350, 1900, 2600, 2200, 2000, 2450};
    const int n = int(day - kStart);
    if (n >= 63 && n <= 70)
        return 0;
    return week[n % 7];
}

class EnergyModelTableTest : public EnergyFixture {
protected:
    // Writes the diary one day at a time with the day as today, recalculating as the program
    // does after each entry; then comes back to the fixture's today.
    void KeepDiary()
    {
        double weight = 92;
        for (double day = kStart; day <= kToday; ++day) {
            DayNumber::SetNow(QDateTime(DayNumber::ToDate(day), QTime(21, 0)));
            const int n = int(day - kStart);
            if (n % 7 == 0) {
                const float bodyFat = n == 0 ? 27.5f : (n == 56 ? 25.0f : -1.0f);
                WeighIn(day, std::round(weight * 10) / 10, bodyFat, n == 13 * 7);
                weighInDays.push_back(day);
            }
            const double eaten = Intake(day);
            if (eaten != 0)
                Eat(day, eaten);
            RecalculateEnergyEstimates();
            weight += ((eaten == 0 ? 2650 : eaten) - 2650) / 7000.0;
        }
        DayNumber::SetNow(QDateTime(DayNumber::ToDate(kToday), QTime(20, 0)));
        ASSERT_FALSE(StorePending());
    }

    std::vector<double> weighInDays;
};

TEST_F(EnergyModelTableTest, RowsAreTheStoredValuesOfEveryWeighIn)
{
    KeepDiary();
    const auto before = Snapshot(folder.path());
    const std::size_t records = StatLists(TCalStat::Kind).size();

    const TEnergyModelHistory history = BuildEnergyModelHistory(elStandard);

    // Read only: nothing pending, nothing created, no file touched.
    EXPECT_FALSE(StorePending());
    EXPECT_EQ(StatLists(TCalStat::Kind).size(), records);
    EXPECT_EQ(Snapshot(folder.path()), before);

    ASSERT_EQ(history.Rows.size(), weighInDays.size());
    int recalibrated = 0, restarted = 0;
    for (std::size_t i = 0; i < history.Rows.size(); ++i) {
        const TEnergyModelRow& row = history.Rows[i];
        SCOPED_TRACE(testing::Message() << "weigh-in " << i << " day " << row.Date);
        ASSERT_EQ(row.Date, weighInDays[i]);
        TCalStat* stored = FindCalStat(row.Date);
        ASSERT_NE(stored, nullptr);
        EXPECT_EQ(row.Weighed, FindWeighIn(row.Date)->Weight);
        EXPECT_EQ(row.Weighed, stored->PW);
        EXPECT_FLOAT_EQ(float(row.FactorAfter), stored->AC);
        EXPECT_EQ(row.EnergyPerKgAfter, stored->CalsPerKg);
        EXPECT_NEAR(row.TDEE, stored->GetTDEE(), 1e-6);
        if (i == 0) {
            EXPECT_EQ(row.Event, QStringLiteral("start"));
            EXPECT_EQ(row.Projected, -1);
            EXPECT_EQ(row.Difference, 0);
            continue;
        }
        TCalStat* dayBefore = FindCalStat(row.Date - 1);
        ASSERT_NE(dayBefore, nullptr);
        EXPECT_FLOAT_EQ(float(row.FactorBefore), dayBefore->AC);
        EXPECT_EQ(row.EnergyPerKgBefore, dayBefore->CalsPerKg);
        // The day before's stored projection moved on by its balance (stored values move only
        // beyond 0.001 kg, hence the margin).
        const double projected = dayBefore->PW + dayBefore->GetCalBalance() / dayBefore->CalsPerKg;
        EXPECT_NEAR(row.Projected, projected, 0.002);
        EXPECT_NEAR(row.Difference, row.Weighed - row.Projected, 1e-9);
        recalibrated += row.Event == QStringLiteral("recalibrated");
        restarted += row.Event == QStringLiteral("restarted");
        if (row.Event == QStringLiteral("restarted"))
            EXPECT_FLOAT_EQ(float(row.FactorAfter), 1.395f);
    }
    // The diary was built to take every path: learning weeks, the unreported week and the flag.
    EXPECT_EQ(restarted, 2);
    EXPECT_GE(recalibrated, 10);
    // The model learned: the person spends less than light activity gives for their weight.
    EXPECT_LT(history.Rows[8].FactorAfter, 1.395 - 0.04);

    // The series: every day from the first weigh-in to today, as stored.
    ASSERT_EQ(history.EnergyPerKg.size(), std::size_t(kToday - kStart + 1));
    ASSERT_EQ(history.Expenditure.size(), history.EnergyPerKg.size());
    for (std::size_t i = 0; i < history.Expenditure.size(); ++i) {
        const double day = kStart + double(i);
        TCalStat* stored = FindCalStat(day);
        ASSERT_NE(stored, nullptr);
        EXPECT_EQ(history.Expenditure[i].Date, day);
        EXPECT_NEAR(history.Expenditure[i].Value, stored->GetTDEE(), 1e-6) << day;
        EXPECT_EQ(history.EnergyPerKg[i].Value, stored->CalsPerKg) << day;
    }
    ASSERT_EQ(history.WeighIns.size(), history.Rows.size());
    for (std::size_t i = 0; i < history.Rows.size(); ++i) {
        EXPECT_EQ(history.WeighIns[i].Date, history.Rows[i].Date);
        EXPECT_EQ(history.WeighIns[i].Value, history.Rows[i].TDEE);
    }
    EXPECT_FALSE(StorePending());
}

// The run on the store, told day by day, and the replay from the oldest weigh-in agree on every
// day the run covers (it starts at its anchor, weeks back).
TEST_F(EnergyModelTableTest, StoreRunReportsWhatTheReplayShows)
{
    KeepDiary();
    struct Collector : TRecalcObserver {
        void DayDone(const TRecalcDay& day) override
        {
            days[day.Day] = {day.FactorBefore, day.FactorAfter, double(day.CalsPerKgAfter), day.ProjectedBefore,
                             day.Record->PW, double(day.WeighInEvent == TRecalcDay::Event::None)};
        }
        std::map<double, std::array<double, 6>> days;
    } run, replay;
    RecalculateEnergyEstimatesReporting(run);
    EXPECT_FALSE(StorePending());
    ReplayEnergyEstimates(replay, elStandard);
    ASSERT_GE(run.days.size(), 21u);
    ASSERT_EQ(replay.days.size(), std::size_t(kToday - kStart + 1));
    EXPECT_EQ(run.days.rbegin()->first, kToday);
    // The run's first day is its anchor: started afresh there, so only the days after compare.
    for (auto it = std::next(run.days.begin()); it != run.days.end(); ++it) {
        SCOPED_TRACE(testing::Message() << "day " << it->first);
        const auto& fromReplay = replay.days.at(it->first);
        for (std::size_t i = 0; i < 6; ++i)
            EXPECT_NEAR(it->second[i], fromReplay[i], 1e-3) << i;
    }
}

TEST_F(EnergyModelTableTest, PeriodKeepsItsOwnRowsAndPoints)
{
    KeepDiary();
    const double from = kStart + 30, to = kStart + 70;
    const TEnergyModelHistory all = BuildEnergyModelHistory(elStandard);
    const TEnergyModelHistory part = BuildEnergyModelHistory(elStandard, from, to);
    std::vector<TEnergyModelRow> expected;
    for (const TEnergyModelRow& row : all.Rows) {
        if (row.Date >= from && row.Date <= to)
            expected.push_back(row);
    }
    ASSERT_EQ(part.Rows.size(), expected.size());
    ASSERT_EQ(part.Rows.size(), 6u); // days 35, 42, ... 70
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(part.Rows[i].Date, expected[i].Date);
        EXPECT_EQ(part.Rows[i].FactorAfter, expected[i].FactorAfter);
        EXPECT_EQ(part.Rows[i].Projected, expected[i].Projected);
    }
    EXPECT_EQ(part.Expenditure.size(), std::size_t(to - from + 1));
    EXPECT_EQ(part.Expenditure.front().Date, from);
    EXPECT_EQ(part.Expenditure.back().Date, to);
    EXPECT_EQ(BuildEnergyModelTable(elStandard, kToday + 1, 0).size(), 0u);
}

TEST_F(EnergyModelTableTest, DiaryNeverRecalculatedStaysUntouched)
{
    // Weigh-ins and intake only, across a third of a year with no file of its own: the replay
    // needs every day's record and must create none of them, nor any period file.
    WeighIn(kToday - 200, 90);
    WeighIn(kToday - 10, 86);
    Eat(kToday - 12, 2000);
    Reopen();
    const auto before = Snapshot(folder.path());

    const std::vector<TEnergyModelRow> rows = BuildEnergyModelTable(elStandard);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].Event, QStringLiteral("restarted")); // no food reported for 190 days
    // Only the day with food moved the projection, down: 2000 kcal is below what 90 kg spend.
    EXPECT_LT(rows[1].Projected, 90);
    EXPECT_GT(rows[1].Projected, 89.8);
    EXPECT_EQ(StatLists(TCalStat::Kind).size(), 1u);
    EXPECT_FALSE(StorePending());
    EXPECT_EQ(Snapshot(folder.path()), before);

    // The same diary recalculated for real stores what the replay showed.
    RecalculateEnergyEstimates();
    TCalStat* weighInDay = FindCalStat(kToday - 10);
    ASSERT_NE(weighInDay, nullptr);
    EXPECT_FLOAT_EQ(float(rows[1].FactorAfter), weighInDay->AC);
    EXPECT_EQ(rows[1].EnergyPerKgAfter, weighInDay->CalsPerKg);
    EXPECT_NEAR(rows[1].TDEE, weighInDay->GetTDEE(), 1e-6);
}

} // namespace
