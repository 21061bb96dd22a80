#pragma once

#include "shell/ChartData.h"

#include <vector>

// The trend weight line of the bodyweight graphs: the smoothed bodyweight the bodyweight report
// shows too (TrendWeights, reports/period/ReportEnergy.h), which sees through daily water swings.
// It starts at the first weigh-in; each later weigh-in day moves it a tenth of the way to that
// weigh-in, and a day without one carries it unchanged.

// (day, kg) for every day from..to (whole days, inclusive) from the first weigh-in on and up to
// today, or up to the last weigh-in when that is later: the line does not run on into days
// nobody has lived yet.
std::vector<TChartPoint> StoredWeightTrend(double from, double to);
