#pragma once

#include "shell/ChartData.h"

#include <QString>
#include <vector>

class TDaysMeals;

// The running energy balance of a day, minute by minute: meals raise it while they are
// digested, resting, daily and exercise expenditure lower it. Energies in kcal.

constexpr int kMinutesPerDay = 1440;
// A later wake-up leaves too short a day for the model.
constexpr int kLatestWakeUpMinute = 960;

// A meal row: the time (a fraction of a day; whole days ignored), its digestion time in
// minutes (0 counts as 1) and its energy.
struct TBalanceMeal {
    double Time = 0;
    int Digestion = 1;
    double Energy = 0;
};

// An exercise of the day: time, duration in minutes, MET.
struct TBalanceActivity {
    double Time = 0;
    int Duration = 0;
    double MET = 1;
};

struct TBalanceDay {
    double RMR = 0;   // kcal/day, > 0
    double AC = 1;    // activity factor
    int WakeUp = 390; // minutes after midnight, 0 .. kLatestWakeUpMinute
    double StartBalance = 0;
    std::vector<TBalanceMeal> Meals;
    std::vector<TBalanceActivity> Activities;
};

// The whole minute of a time of day, cut to the day: 0 .. 1439.
int MinuteOfDay(double time);

// The balance at the end of every minute of the day. Minutes past 23:59 are dropped.
std::vector<double> MinuteBalances(const TBalanceDay& day);

// The first minute with the greatest and with the smallest balance.
struct TBalanceExtremes {
    int Highest = 0;
    int Lowest = 0;
};
TBalanceExtremes BalanceExtremes(const std::vector<double>& balances);

// "Highest Energy Balance = +450 cal  at 01:00 PM" (prefix given), in the settings' energy unit.
QString BalanceReportLine(const QString& prefix, const std::vector<double>& balances, int minute);

// The chart of the balances: one point per minute on a category axis labelled by the hour, in
// the settings' energy unit and clock.
TChartData BalanceChart(double day, const std::vector<double>& balances);

// Starting balance choices of the screen.
enum class TStartBalance { HalfPreviousDay = 0, PreviousDay = 1, Zero = 2 };

// What the day's records give the computation (the logged-in user, the store open).
struct TBalanceSources {
    double RMR = -1; // -1: neither the day nor today has an energy estimate
    double AC = -1;
    double StartBalance = 0;
    std::vector<TBalanceActivity> Activities;
};
// Runs CheckDailyStatus first. The day's RMR and activity factor, or today's when the day has
// none; the starting balance from the previous day's record; the day's logged exercises
// (activities and workouts) above resting MET.
TBalanceSources ReadBalanceSources(double day, TStartBalance start);

// The meals of a log that hold at least one food, in log order.
struct TMealRow {
    QString Text; // time of day and name
    double Time = 0;
    double Energy = 0;
};
std::vector<TMealRow> MealRows(const TDaysMeals& log);
