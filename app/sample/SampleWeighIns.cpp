#include "SampleWeighIns.h"

#include "energy/EnergyRecalc.h"
#include "energy/WeightStat.h"
#include "storage/PData.h"

#include <cmath>

void WriteSampleWeighIn(double day, double weight, double bodyFat)
{
    // One record rather than the weight log's rewrite of every weigh-in: the result is the
    // same, and a diary of years would rewrite them all every week.
    TDBC* record = GetStat(TWeightStat::Kind, day);
    record->Load();
    auto& stat = static_cast<TWeightStat&>(*record->DBData);
    stat.Weight = std::round(weight * 10) / 10;
    stat.BodyFatPerc = bodyFat < 0 ? -1.0f : float(std::round(bodyFat * 10) / 10);
    record->Save();
    RecalculateEnergyEstimates();
}
