/*
 * Answers questions about the weigh-ins and energy records: which weigh-in governs a day, the
 * latest weight and activity factor, whether a day lies in the recalculation window, and a day's
 * RMR or factor. Weigh-in lists are walked from the back as newest first, so they must be in date
 * order. Only ProjectedBodyFat can create a record; the other queries use FindCalStat.
 */
#include "energy/EnergyQueries.h"

#include "energy/EnergyRecords.h"
#include "storage/DayNumber.h"

#include <cmath>

namespace {

const std::vector<std::unique_ptr<TDBC>>& WeighIns() { return StatLists(TWeightStat::Kind); }

double WholeDay(double date) { return std::trunc(date); }
double DayOf(const TDBC& container) { return WholeDay(container.IDDate); }

// The newest weigh-in on or before today, or null.
TDBC* LatestPastWeighIn()
{
    const double today = DayNumber::Today();
    const auto& list = WeighIns();
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        if (DayOf(**it) <= today)
            return it->get();
    }
    return nullptr;
}

} // namespace

double ProjectedBodyFatFor(double D, double projectedWeight)
{
    const double day = WholeDay(D);
    double bound = DayNumber::Today();
    TDBC* governing = nullptr;
    const auto& list = WeighIns();
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        const double weighInDay = DayOf(**it);
        // Example: with weigh-ins on days 100 and 110 and today 120, day 105 passes the day-110
        // weigh-in, so day 100 governs. A day after today never finds a governing weigh-in.
        if (weighInDay > day || day > bound) {
            bound = weighInDay;
            continue;
        }
        governing = it->get();
        break;
    }
    if (!governing || projectedWeight == -1)
        return -1;
    const TWeightStat& weighIn = WeighInOf(*governing);
    if (weighIn.BodyFatPerc == -1.0f)
        return -1;
    // Weight changes are taken as two thirds fat and one third lean mass.
    const double fatMass = weighIn.Weight * weighIn.BodyFatPerc / 100;
    const double leanMass = weighIn.Weight - fatMass;
    const double change = projectedWeight - weighIn.Weight;
    // Example: 80 kg at 25 % is 20 kg of fat and 60 kg lean. At a projected 77 kg, fat is about
    // 17.97 kg and lean 59 kg, which gives about 23.3 %.
    const double projectedFat = fatMass + 0.67777777 * change;
    const double projectedLean = leanMass + 0.333333 * change;
    return projectedFat / (projectedFat + projectedLean) * 100;
}

double ProjectedBodyFat(double D) { return ProjectedBodyFatFor(D, GetCalStat(WholeDay(D)).PW); }

double LatestWeighInWeight()
{
    TDBC* latest = LatestPastWeighIn();
    if (!latest) {
        const auto& list = WeighIns();
        if (list.empty())
            return -1;
        // Every weigh-in lies after today, so the newest of them is used.
        latest = list.back().get();
    }
    return WeighInOf(*latest).Weight;
}

float LatestActivityFactor()
{
    if (const TDBC* latest = LatestPastWeighIn()) {
        // The stored factor is returned as it is, including 0 when it was never filled.
        if (const TCalStat* record = FindCalStat(DayOf(*latest)))
            return record->AC;
    }
    return UserBaseActivityFactor();
}

bool InRecalcWindow(double D)
{
    const double today = DayNumber::Today();
    const auto& list = WeighIns();
    if (list.empty())
        return false;
    double anchor = DayOf(*list.front());
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        const double weighInDay = DayOf(**it);
        if (weighInDay > today || today - weighInDay < kRecalcAnchorMinAge)
            continue;
        const TCalStat* record = FindCalStat(weighInDay);
        if (!record)
            continue;
        // The newest weigh-in at least 21 days old whose day's projection matches its reading
        // within 0.001 kg becomes the anchor; without one, the oldest weigh-in is the anchor.
        // Example: with today 200 and weigh-ins on days 150 and 185, day 185 is too recent, so a
        // matching day 150 makes the window days 150 to 200.
        if (std::fabs(record->PW - WeighInOf(**it).Weight) <= 0.001) {
            anchor = weighInDay;
            break;
        }
    }
    const double day = WholeDay(D);
    return anchor <= day && day <= today;
}

double RMRAt(double D)
{
    const TCalStat* record = FindCalStat(WholeDay(D));
    return record ? record->GetRMR() : -1;
}

double ActivityFactorAt(double D)
{
    const TCalStat* record = FindCalStat(WholeDay(D));
    return record ? record->AC : -1;
}
