#pragma once

#include "shell/ChartData.h"

#include <vector>

// The trend weight: an exponentially smoothed bodyweight that sees through daily water swings.
// It starts at the first weigh-in; each later day moves it a tenth of the way to that day's
// weigh-in, and a day without a weigh-in carries it unchanged.

constexpr double kTrendShare = 0.1;

// The trend of every day from..to (whole days, inclusive) from weigh-ins given as (day, weight)
// in day order, which may begin before the period. Days before the first weigh-in and after
// `last` have no point.
std::vector<TChartPoint> TrendLine(const std::vector<TChartPoint>& weighIns, double from, double to, double last);

// The same for the logged-in user's stored weigh-ins (kg), up to today or the last weigh-in
// when that is later.
std::vector<TChartPoint> StoredWeightTrend(double from, double to);
