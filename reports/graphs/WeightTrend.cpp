#include "reports/graphs/WeightTrend.h"

#include "energy/EnergyRecords.h"
#include "energy/WeightStat.h"
#include "storage/DayNumber.h"
#include "storage/PData.h"

#include <algorithm>
#include <cmath>

std::vector<TChartPoint> TrendLine(const std::vector<TChartPoint>& weighIns, double from, double to, double last)
{
    std::vector<TChartPoint> line;
    if (weighIns.empty())
        return line;
    from = std::trunc(from);
    const double end = std::min(std::trunc(to), std::trunc(last));
    double trend = weighIns.front().Y;
    double day = std::trunc(weighIns.front().X);
    std::size_t next = 0;
    // Walk the weigh-ins; between two of them the trend stays where the earlier one left it.
    for (; day <= end; ++day) {
        while (next < weighIns.size() && std::trunc(weighIns[next].X) == day) {
            trend += kTrendShare * (weighIns[next].Y - trend);
            ++next;
        }
        if (day >= from)
            line.push_back({day, trend});
        if (day < from) {
            // Jump over days that change nothing and show nothing.
            double target = from;
            if (next < weighIns.size())
                target = std::min(target, std::trunc(weighIns[next].X));
            day = std::max(day, target - 1);
        }
    }
    return line;
}

std::vector<TChartPoint> StoredWeightTrend(double from, double to)
{
    std::vector<TChartPoint> weighIns;
    for (const auto& container : StatLists(TWeightStat::Kind)) {
        if (container->IDDate > to)
            break;
        weighIns.push_back({std::trunc(container->IDDate), WeighInOf(*container).Weight});
    }
    const double last = weighIns.empty() ? 0 : weighIns.back().X;
    return TrendLine(weighIns, from, to, std::max(DayNumber::Today(), last));
}
