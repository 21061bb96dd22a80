/*
 * Gives TDEE, calorie balance and a smoothed bodyweight for display by reading records and
 * settings without writing to them. ViewCalBalance builds on ViewTDEE, and TrendWeights walks the
 * weigh-in list in stored order.
 */
#include "ReportEnergy.h"

#include "energy/CalorieStat.h"
#include "energy/EnergyQueries.h"
#include "energy/EnergyRecords.h"
#include "energy/WeightStat.h"
#include "storage/DayNumber.h"
#include "storage/PData.h"

#include <cmath>

double ViewTDEE(const TCalStat& record)
{
    if (record.PW == -1)
        return -1;
    // A zero factor on the record is replaced by the latest learned factor, or by the user's base
    // factor when that is below 1. This happens only for a record with a parent inside the
    // recalculation window; otherwise the TDEE is unknown.
    float factor = record.AC;
    if (factor == 0) {
        // The same factor GetTDEE would fill in (and save); here it only enters the sum.
        if (!record.Parent || !InRecalcWindow(record.Day()))
            return -1;
        factor = LatestActivityFactor();
        if (factor < 1)
            factor = UserBaseActivityFactor();
    }
    const double rmr = record.GetRMR();
    if (rmr == -1)
        return -1;
    // TDEE is the thermic effect plus RMR times the activity factor plus GetSECE.
    return record.GetTEF() + rmr * factor + record.GetSECE();
}

double ViewCalBalance(const TCalStat& record, bool& known)
{
    known = false;
    if (record.E == 0)
        return 0;
    const double tdee = ViewTDEE(record);
    if (tdee == -1)
        return 0;
    known = true;
    return record.E - tdee;
}

std::vector<double> TrendWeights(double fromDay, double toDay)
{
    const int first = DayNumber::WholeDay(fromDay);
    const int last = DayNumber::WholeDay(toDay);
    std::vector<double> trend(std::size_t(std::max(0, last - first + 1)), -1.0);
    if (trend.empty())
        return trend;
    double value = -1;
    int day = first;
    auto fillUpTo = [&](int end) { // days [day, end) take the current value
        for (; day < end && day <= last; ++day) {
            if (day >= first)
                trend[std::size_t(day - first)] = value;
        }
    };
    for (const auto& container : StatLists(TWeightStat::Kind)) {
        const int weighInDay = DayNumber::WholeDay(container->IDDate);
        if (weighInDay > last)
            break;
        const double weight = WeighInOf(*container).Weight;
        if (weighInDay >= first)
            fillUpTo(weighInDay);
        // The first weigh-in starts the trend and each later one moves it a tenth of the way, so a
        // trend of 80 and a weigh-in of 82 give 80.2.
        value = value < 0 ? weight : value + kTrendSmoothing * (weight - value);
    }
    fillUpTo(last + 1);
    return trend;
}
