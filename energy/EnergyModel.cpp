/*
 * Entry points that keep the logged-in user's energy records current: login preloads and
 * recalculates, panels check today's status, saved food logs store their totals, and callers read
 * today's projected weight. They share WeightAtLogin and the weigh-in prompt flags, and every
 * recalculation goes through RecalculateEnergyEstimates.
 */
#include "energy/EnergyModel.h"

#include "energy/EnergyQueries.h"
#include "energy/EnergyRecalc.h"
#include "energy/EnergyRecords.h"
#include "nutrition/FoodData.h"
#include "storage/DayNumber.h"

#include <cmath>

double WeightAtLogin = -1;
bool WeighInPromptPending = false;
bool WeighInPromptShown = false;

namespace {

// The share of the login weight by which the projection may drift before a weigh-in is asked.
constexpr double kPromptDrift = 0.05;
// Login preloads the energy records of this many calendar months back.
constexpr int kPreloadMonths = 2;

} // namespace

void PrepareEnergyModel()
{
    const double firstDay = DayNumber::FromDate(DayNumber::TodayDate().addMonths(-kPreloadMonths));
    const auto& records = StatLists(TCalStat::Kind);
    // The walk goes from the newest record back and stops at the first one older than two months,
    // so the list must be in date order.
    for (auto it = records.rbegin(); it != records.rend() && std::trunc((*it)->IDDate) >= firstDay; ++it)
        (*it)->Load();
    RecalculateEnergyEstimates();
    WeightAtLogin = LatestWeighInWeight();
}

void CheckDailyStatus()
{
    const TCalStat* today = FindCalStat(DayNumber::Today());
    if (!today || today->PW == -1) {
        RecalculateEnergyEstimates();
        return;
    }
    // Example: 80 kg at login gives a 4 kg threshold, so a projection of 76 kg or 84 kg raises the
    // prompt.
    if (std::fabs(WeightAtLogin - today->PW) >= kPromptDrift * WeightAtLogin)
        WeighInPromptPending = true;
}

void StoreDayIntake(TDaysMeals& FoodLog)
{
    WriteDayIntake(FoodLog);
    if (InRecalcWindow(FoodLog.ForDate))
        RecalculateEnergyEstimates();
}

void WriteDayIntake(TDaysMeals& FoodLog)
{
    FoodLog.ForDate = std::trunc(FoodLog.ForDate);
    const TDietComp comp = FoodLog.GetDietComp();
    TCalStat& record = GetCalStat(FoodLog.ForDate);
    record.P = comp.P;
    record.F = comp.F;
    record.C = comp.C;
    record.A = comp.A;
    record.Fi = comp.Fi;
    record.E = comp.Calories;
    // The record's container is saved right away, and no recalculation happens here.
    record.Parent->Save();
}

double CurrentProjectedWeight()
{
    const double today = DayNumber::Today();
    const TCalStat* record = &GetCalStat(today);
    if (record->PW == -1) {
        RecalculateEnergyEstimates();
        record = &GetCalStat(today);
    }
    return record->PW == -1 ? LatestWeighInWeight() : record->PW;
}
