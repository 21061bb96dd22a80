/*
 * Checks a day's energy balance minute by minute. MinuteBalances turns a TBalanceDay into 1440
 * running totals, BalanceExtremes picks the highest and lowest minutes, BalanceReportLine and
 * BalanceChart format them in the configured units and clock, and ReadBalanceSources fills the
 * inputs of a day from stored records. The plain tests need no storage, while the fixture tests
 * build their records through EnergyFixture. The formatting test changes the shared
 * AppConfigurator and sets the energy system back to calories at its end.
 */
#include "EnergyFixture.h"

#include "energy/EnergyFluctuations.h"
#include "energy/EnergyQueries.h"
#include "energy/EnergyRecalc.h"

#include <cmath>

namespace {

// RMR 1440 kcal, factor 1.5, awake from 7:00: the day burns RMR x AC = 2160 kcal.
TBalanceDay PlainDay()
{
    TBalanceDay day;
    day.RMR = 1440;
    day.AC = 1.5;
    day.WakeUp = 420;
    return day;
}

TEST(EnergyFluctuations, RestingAndDailyBurnAddUpToRMRTimesFactor)
{
    const std::vector<double> b = MinuteBalances(PlainDay());
    ASSERT_EQ(b.size(), 1440u);
    // r scales resting burn so that the day's weights sum to the RMR: 420 sleeping minutes at 0.9
    // plus 1020 awake minutes at 1 give 1398, and 1398 x r = 1440.
    const double r = 1440.0 / 1398;
    EXPECT_NEAR(b[0], -0.9 * r, 1e-12);
    EXPECT_NEAR(b[419], -420 * 0.9 * r, 1e-9);
    // Each awake minute also carries the daily activity, RMR x (AC - 1) = 720 kcal spread over the
    // 1020 minutes from wake-up to midnight.
    EXPECT_NEAR(b[420] - b[419], -(r + 720.0 / 1020), 1e-9);
    // Entry i is the running balance after minute i, so the last entry is the whole day's burn,
    // 1440 resting plus 720 activity.
    EXPECT_NEAR(b[1439], -2160, 1e-9);
    // Other wake-up times burn the same over the day; a starting balance shifts everything.
    for (int w : {0, 1, 390, 959, 960}) {
        TBalanceDay day = PlainDay();
        day.WakeUp = w;
        day.StartBalance = 300;
        EXPECT_NEAR(MinuteBalances(day)[1439], 300 - 2160, 1e-9) << w;
    }
}

TEST(EnergyFluctuations, MealsAndExercisesSpreadOverTheirMinutes)
{
    const std::vector<double> base = MinuteBalances(PlainDay());
    // Isolates what one meal or activity contributes by subtracting the plain day's running
    // balance at the same minute.
    const auto added = [&](const TBalanceDay& day, int minute) { return MinuteBalances(day)[std::size_t(minute)] - base[std::size_t(minute)]; };

    TBalanceDay lunch = PlainDay();
    lunch.Meals.push_back({0.5, 60, 500}); // 12:00, an hour to digest
    EXPECT_NEAR(added(lunch, 719), 0, 1e-9);
    // A meal counts 0.9 of its energy, spread evenly over its digestion: 500 x 0.9 / 60 = 7.5 kcal
    // in its first minute and 450 by minute 779.
    EXPECT_NEAR(added(lunch, 720), 7.5, 1e-9);
    EXPECT_NEAR(added(lunch, 779), 450, 1e-9);
    EXPECT_NEAR(added(lunch, 1439), 450, 1e-9);

    struct Case {
        const char* what;
        TBalanceMeal meal;
        int minute;
        double added;
    };
    // Meal times are day fractions. A 23:30 meal starts at minute 1410, so only 30 of its 120
    // minutes fall in the day, and a 5000-minute digestion from midnight credits only its first
    // 1440 minutes.
    const Case cases[] = {
        {"digestion 0 counts as 1 minute", {0.5, 0, 100}, 720, 90},
        {"a dated time keeps only its time of day", {42522.5, 60, 500}, 779, 450},
        {"a late meal is cut at midnight", {23.5 / 24, 120, 400}, 1439, 30 * 0.9 * 400 / 120},
        {"7:00 is minute 420, not 419", {7.0 / 24, 1, 100}, 419, 0},
        {"a digestion past the day's end", {0, 5000, 100}, 1439, 1440 * 0.9 * 100 / 5000},
    };
    for (const Case& c : cases) {
        TBalanceDay day = PlainDay();
        day.Meals.push_back(c.meal);
        EXPECT_NEAR(added(day, c.minute), c.added, 1e-9) << c.what;
    }

    TBalanceDay run = PlainDay();
    run.Activities.push_back({18.0 / 24, 30, 8.2}); // 18:00, 30 minutes at 8.2 MET: 7 kcal/min
    EXPECT_NEAR(added(run, 1079), 0, 1e-9);
    // With an RMR of 1440, one MET is 1 kcal a minute, and only the part above 1.2 MET counts: 8.2
    // - 1.2 = 7.
    EXPECT_NEAR(added(run, 1080), -7, 1e-9);
    EXPECT_NEAR(added(run, 1109), -210, 1e-9);
    EXPECT_NEAR(added(run, 1439), -210, 1e-9);
    TBalanceDay idle = PlainDay();
    // double(1.2f) lies slightly above 1.2. The expected sum of zero within 1e-12 means that
    // rounding must not count as exercise.
    idle.Activities.push_back({0.5, 60, double(1.2f)}); // resting MET stored as a single
    idle.Activities.push_back({0.5, 0, 9});              // no duration
    EXPECT_NEAR(added(idle, 1439), 0, 1e-12);
}

TEST(EnergyFluctuations, ExtremesAndReportLines)
{
    TBalanceDay day = PlainDay();
    day.Meals.push_back({0.5, 60, 2000});
    const std::vector<double> b = MinuteBalances(day);
    const TBalanceExtremes x = BalanceExtremes(b);
    // The balance peaks when the 2000 kcal lunch finishes digesting at minute 779 and is lowest
    // just before the lunch starts.
    EXPECT_EQ(x.Highest, 779);
    EXPECT_EQ(x.Lowest, 719);
    // The first of equal values wins.
    EXPECT_EQ(BalanceExtremes({1, 3, 3, 0, 0}).Highest, 1);
    EXPECT_EQ(BalanceExtremes({1, 3, 3, 0, 0}).Lowest, 3);

    AppConfigurator().SetTimeFormat(hr24);
    AppConfigurator().SetEnergySystem(eCalories);
    // The value is rounded (449.6 to 450) and signed. The time shown is the end of the given
    // minute, so index 1 prints 00:02 and index 719 below prints 12:00 PM.
    EXPECT_EQ(BalanceReportLine(QStringLiteral("Highest Energy Balance = "), {5, 449.6, -2}, 1),
              QStringLiteral("Highest Energy Balance = +450 cal  at 00:02"));
    AppConfigurator().SetTimeFormat(hr12);
    AppConfigurator().SetEnergySystem(eKJ);
    // In kilojoules the balance is multiplied by 4.184 before rounding.
    EXPECT_EQ(BalanceReportLine(QStringLiteral("Lowest Energy Balance = "), b, 719),
              QStringLiteral("Lowest Energy Balance = ") + QString::number(std::lround(b[719] * 4.184)) +
                  QStringLiteral(" kj  at 12:00 PM"));

    const TChartData chart = BalanceChart(42522, b);
    EXPECT_EQ(chart.Title, QStringLiteral("Daily Energy Balance Fluctuations 1 Jun 2016"));
    ASSERT_EQ(chart.Series.size(), 1u);
    ASSERT_EQ(chart.Series[0].Points.size(), 1440u);
    // Chart values follow the energy system set above, so this series is in kilojoules.
    EXPECT_NEAR(chart.Series[0].Points[1439].Y, b[1439] * 4.184, 1e-9);
    EXPECT_EQ(chart.Categories.size(), 1440);
    // There is one category per minute, with a label on every 60th.
    EXPECT_EQ(chart.CategoryLabelStep, 60);
    EXPECT_FALSE(chart.Series[0].ShowPoints);
    EXPECT_EQ(chart.Categories[780], QStringLiteral("1PM"));
    EXPECT_EQ(chart.Categories[0], QStringLiteral("12AM"));
    EXPECT_EQ(chart.Categories[720], QStringLiteral("12PM"));
    AppConfigurator().SetTimeFormat(hr24);
    // The 24-hour clock labels each hour as two digits.
    EXPECT_EQ(BalanceChart(42522, b).Categories[420], QStringLiteral("07"));
    // Restores calories because the configurator is shared with later tests.
    AppConfigurator().SetEnergySystem(eCalories);
}

class BalanceSourcesTest : public EnergyFixture {};

TEST_F(BalanceSourcesTest, DayWithoutAnyEstimateHasNoRMR)
{
    // Without any weigh-in there is no estimate for the day, reported as an RMR of -1.
    const TBalanceSources none = ReadBalanceSources(kToday, TStartBalance::PreviousDay);
    EXPECT_EQ(none.RMR, -1);
}

TEST_F(BalanceSourcesTest, RMRFactorStartingBalanceAndExercises)
{
    WeighIn(kToday - 40, 80);
    Eat(kToday - 2, 3000);
    RecalculateEnergyEstimates();
    TCalStat& day = GetCalStat(kToday - 1);
    day.SECE.push_back({0.75, QStringLiteral("Running"), 8, 30, 0});
    day.SECE.push_back({0.5, QStringLiteral("Walking slowly"), 1.2f, 60, 0});
    day.SECE.push_back({0.4, QStringLiteral("Workout"), 5, 45, 1});
    day.Parent->Save();

    // A time of day (0.3) reads that day's record. PreviousDay takes the calorie balance of the
    // day before as the starting point.
    TBalanceSources s = ReadBalanceSources(kToday - 1 + 0.3, TStartBalance::PreviousDay);
    EXPECT_NEAR(s.RMR, RMRAt(kToday - 1), 1e-9);
    EXPECT_GT(s.RMR, 1000);
    EXPECT_NEAR(s.AC, ActivityFactorAt(kToday - 1), 1e-6);
    const double previous = GetCalStat(kToday - 2).GetCalBalance();
    EXPECT_GT(previous, 0);
    EXPECT_NEAR(s.StartBalance, previous, 1e-9);
    // The 1.2 MET walk is dropped because it burns nothing above resting; the type-1 workout is
    // kept.
    ASSERT_EQ(s.Activities.size(), 2u); // the 1.2 MET walk burns nothing extra
    EXPECT_EQ(s.Activities[0].Duration, 30);
    EXPECT_EQ(s.Activities[1].MET, 5);
    EXPECT_NEAR(ReadBalanceSources(kToday - 1, TStartBalance::HalfPreviousDay).StartBalance, previous / 2, 1e-9);
    EXPECT_EQ(ReadBalanceSources(kToday - 1, TStartBalance::Zero).StartBalance, 0);

    // A day far ahead has no record of its own: today's RMR and the latest factor stand in.
    s = ReadBalanceSources(kToday + 30, TStartBalance::PreviousDay);
    EXPECT_NEAR(s.RMR, RMRAt(kToday), 1e-9);
    EXPECT_NEAR(s.AC, LatestActivityFactor(), 1e-6);
    // Nothing was eaten on the day before, so it has no balance to start from.
    EXPECT_EQ(s.StartBalance, 0);
}

} // namespace
