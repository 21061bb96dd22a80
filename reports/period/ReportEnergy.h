#pragma once

// Energy and bodyweight figures that the reports and graphs show without changing a record.
// Screens and commands that only show data must leave the statistics store as they found it,
// while TCalStat::GetTDEE fills a missing activity factor and saves the record.

#include <vector>

class TCalStat;

// The day's TDEE as TCalStat::GetTDEE gives it (the factor it would fill is used for the
// sum), but the record stays untouched. -1 when unknown.
double ViewTDEE(const TCalStat& record);
// Eaten minus ViewTDEE. Any number can be a balance, so `known` tells whether there is one:
// false (and 0 returned) when nothing was eaten or the TDEE is unknown.
double ViewCalBalance(const TCalStat& record, bool& known);

// Share of the trend that each weigh-in pulls towards itself.
constexpr double kTrendSmoothing = 0.1;

// The smoothed bodyweight (kg) of each day from fromDay to toDay (day numbers, inclusive):
// the trend starts at the first weigh-in's weight; each later weigh-in day moves it
// kTrendSmoothing of the way to that weigh-in; days without one carry it on. Days before the
// first weigh-in get -1. Reads the logged-in user's weigh-ins only.
std::vector<double> TrendWeights(double fromDay, double toDay);
