/*
 * Turns the stored trend weights of a day range into chart points, ending the range at today or
 * the last weigh-in, whichever is later.
 */
#include "reports/graphs/WeightTrend.h"

#include "energy/WeightStat.h"
#include "reports/period/ReportEnergy.h"
#include "storage/DayNumber.h"
#include "storage/PData.h"

#include <algorithm>
#include <cmath>

std::vector<TChartPoint> StoredWeightTrend(double from, double to)
{
    from = std::trunc(from);
    const auto& weighIns = StatLists(TWeightStat::Kind);
    const double last = weighIns.empty() ? 0 : std::trunc(weighIns.back()->IDDate);
    to = std::min(std::trunc(to), std::max(DayNumber::Today(), last));
    std::vector<TChartPoint> line;
    if (from > to)
        return line;
    const std::vector<double> trend = TrendWeights(from, to);
    for (std::size_t i = 0; i < trend.size(); ++i) {
        // A -1 entry has no trend value and is skipped; entry i belongs to day from + i.
        if (trend[i] != -1)
            line.push_back({from + double(i), trend[i]});
    }
    return line;
}
