/*
 * Models a day's energy balance minute by minute for the screen that shows it. ReadBalanceSources
 * gathers the day's RMR, activity factor, starting balance and logged exercises from the energy
 * records, and MealRows lists a food log's meals; these supply what a TBalanceDay holds.
 * MinuteBalances turns a TBalanceDay into 1440 running balances, which BalanceExtremes,
 * BalanceReportLine and BalanceChart then read. The computation stays in kcal, and only the report
 * line and the chart convert to kJ when the settings ask for it.
 */
#include "energy/EnergyFluctuations.h"

#include "energy/EnergyModel.h"
#include "energy/EnergyQueries.h"
#include "energy/EnergyRecords.h"
#include "nutrition/FoodData.h"
#include "shell/Configurator.h"
#include "shell/DateText.h"
#include "shell/NumberText.h"
#include "shell/TimeText.h"
#include "shell/Units.h"
#include "storage/DayNumber.h"

#include <algorithm>
#include <cmath>

namespace {

// Exercise burns what lies above 1.2 MET. METs are singles: an activity stored at 1.2 MET must
// burn nothing, so the comparison is made in single precision.
constexpr double kRestingMET = 1.2;
constexpr float kFirstExerciseMET = 1.2f;
constexpr double kDigestedShare = 0.9;

double EnergyFactor() { return AppConfigurator().EnergySystem() == eKJ ? Units::KJPerKcal : 1; }

// Adds `total` spread evenly over `duration` minutes from `start`: the ramp inside, the whole
// total after it, nothing beyond the end of the day.
void Spread(std::vector<double>& b, int start, int duration, double total)
{
    // Callers keep the duration positive: meals give at least 1 and activities of 0 minutes are
    // skipped. Example: a total of 300 over 3 minutes from minute 10 adds 100, 200 and 300 at
    // minutes 10 to 12, then 300 from minute 13 on. A span that crosses midnight is cut at minute
    // 1439.
    const double perMinute = total / duration;
    for (int j = start; j < kMinutesPerDay; ++j)
        b[std::size_t(j)] += j < start + duration ? (j - start + 1) * perMinute : total;
}

} // namespace

int MinuteOfDay(double time)
{
    const double fraction = time - std::floor(time);
    // A hair of tolerance: 7:00 is 0.29166.. and must not fall into 6:59.
    return std::clamp(int(std::floor(fraction * kMinutesPerDay + 1e-6)), 0, kMinutesPerDay - 1);
}

std::vector<double> MinuteBalances(const TBalanceDay& day)
{
    // The clamp keeps the awake span at 480 minutes or more, so the divisors below stay positive.
    const int w = std::clamp(day.WakeUp, 0, kLatestWakeUpMinute);
    // Sleeping minutes run at 0.9 of the awake resting rate, and this divisor makes w x 0.9r +
    // (1440 - w) x r equal the whole RMR. Example: RMR 1440 and w 390 give r ≈ 1.028 and s ≈ 0.925
    // kcal a minute.
    const double r = day.RMR / (kMinutesPerDay - 0.1 * w);
    const double s = 0.9 * r;
    // Awake minutes also carry the daily activity above resting, RMR x (AC - 1), spread over the
    // waking span only. With AC 1.5 in the example above, that adds 720 / 1050 ≈ 0.686 kcal a
    // minute.
    const double a = r + day.RMR * (day.AC - 1) / (kMinutesPerDay - w);
    std::vector<double> b(kMinutesPerDay);
    double balance = day.StartBalance;
    for (int i = 0; i < kMinutesPerDay; ++i) {
        balance -= i < w ? s : a;
        b[std::size_t(i)] = balance;
    }
    // Only nine tenths of a meal's energy raises the balance, ramped in over its digestion time
    // from the meal's minute.
    for (const TBalanceMeal& meal : day.Meals)
        Spread(b, MinuteOfDay(meal.Time), std::max(meal.Digestion, 1), kDigestedShare * meal.Energy);
    for (const TBalanceActivity& activity : day.Activities) {
        if (float(activity.MET) <= kFirstExerciseMET || activity.Duration <= 0)
            continue;
        // This is the burn per minute above 1.2 MET at the day's RMR. Example: RMR 1440 and MET 6
        // for 30 minutes give 4.8 kcal a minute, a total of -144, ramped down over the half hour.
        const double rate = day.RMR / kMinutesPerDay * (activity.MET - kRestingMET);
        Spread(b, MinuteOfDay(activity.Time), activity.Duration, -rate * activity.Duration);
    }
    return b;
}

TBalanceExtremes BalanceExtremes(const std::vector<double>& balances)
{
    TBalanceExtremes extremes;
    for (std::size_t i = 1; i < balances.size(); ++i) {
        if (balances[i] > balances[std::size_t(extremes.Highest)])
            extremes.Highest = int(i);
        if (balances[i] < balances[std::size_t(extremes.Lowest)])
            extremes.Lowest = int(i);
    }
    return extremes;
}

QString BalanceReportLine(const QString& prefix, const std::vector<double>& balances, int minute)
{
    const bool kj = AppConfigurator().EnergySystem() == eKJ;
    return prefix + SignedText(FormatNumber(0, balances[std::size_t(minute)] * EnergyFactor())) +
           (kj ? QStringLiteral(" kj") : QStringLiteral(" cal")) + QStringLiteral("  at ") +
           TimeOfDayText(double(minute + 1) / kMinutesPerDay);
}

TChartData BalanceChart(double day, const std::vector<double>& balances)
{
    TChartData chart;
    chart.Title = QStringLiteral("Daily Energy Balance Fluctuations ") + ShortDateText(day);
    chart.XAxis = TChartXAxis::Category;
    chart.ValueCaption = QStringLiteral("Energy Balance");
    chart.ShowLegend = false;
    // One category a minute, labelled by the hour: "07" or "7AM".
    const bool clock24 = AppConfigurator().TimeFormat() == hr24;
    for (int i = 0; i < kMinutesPerDay; ++i) {
        // Hour 0 reads "00" on the 24-hour clock or "12AM" otherwise, and hour 13 reads "13" or
        // "1PM". A step of 60 shows one label per hour.
        const int hour = i / 60;
        chart.Categories << (clock24 ? QStringLiteral("%1").arg(hour, 2, 10, QLatin1Char('0'))
                                     : QString::number(hour % 12 == 0 ? 12 : hour % 12) +
                                           (hour < 12 ? QStringLiteral("AM") : QStringLiteral("PM")));
    }
    chart.CategoryLabelStep = 60;
    TChartSeries& series = chart.AddSeries(TChartSeriesKind::Line, QStringLiteral("Energy Balance"), ChartColors::Blue);
    series.ShowPoints = false;
    const double ef = EnergyFactor();
    for (int i = 0; i < int(balances.size()); ++i)
        series.AddPoint(i, balances[std::size_t(i)] * ef);
    return chart;
}

TBalanceSources ReadBalanceSources(double day, TStartBalance start)
{
    day = std::trunc(day);
    CheckDailyStatus();
    TBalanceSources sources;
    sources.RMR = RMRAt(day);
    // When the day has no record or no positive RMR, today's RMR and the latest weigh-in day's
    // factor are used instead.
    if (sources.RMR > 0) {
        sources.AC = ActivityFactorAt(day);
        // A record whose factor was never filled (0) has none either.
        if (sources.AC <= 0)
            sources.AC = LatestActivityFactor();
    } else {
        sources.RMR = RMRAt(DayNumber::Today());
        sources.AC = LatestActivityFactor();
    }
    if (sources.RMR <= 0) {
        sources.RMR = -1;
        return sources;
    }
    if (start != TStartBalance::Zero) {
        if (TCalStat* previous = FindCalStat(day - 1)) {
            // This is the previous day's intake minus its TDEE. Without a record for that day the
            // balance stays 0, and an unknown TDEE also yields 0.
            sources.StartBalance = previous->GetCalBalance();
            if (start == TStartBalance::HalfPreviousDay)
                sources.StartBalance /= 2;
        }
    }
    if (const TCalStat* record = FindCalStat(day)) {
        for (const TSECERec& entry : record->SECE) {
            if (entry.secMET > kFirstExerciseMET && entry.secDUR > 0)
                sources.Activities.push_back({entry.secTime, entry.secDUR, entry.secMET});
        }
    }
    return sources;
}

std::vector<TMealRow> MealRows(const TDaysMeals& log)
{
    std::vector<TMealRow> rows;
    for (const auto& meal : log.Meals) {
        if (meal->WFL.empty())
            continue;
        rows.push_back({TimeOfDayText(meal->TOD) + u' ' + meal->MealName, meal->TOD, meal->GetDietComp().Calories});
    }
    return rows;
}
