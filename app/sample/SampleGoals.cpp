/*
 * Sets the person's goals at the start of a phase. A weight goal is derived from the phase length
 * and planned weekly rate and adopted through AdoptWeightGoal. The diet composition constraints
 * that suit the phase kind are written to the diet record stored under the phase's start day.
 */
#include "SampleGoals.h"

#include "energy/WeightPlan.h"
#include "energy/WeightStat.h"
#include "nutrition/DietGoalStat.h"
#include "storage/PData.h"

#include <algorithm>
#include <cmath>

namespace {

// Protein is bound per kg of body weight, and fats and carbs as shares of energy. Cuts ask for the
// most protein and bulks for the most carbs.
TDietConstraintList DietGoals(TSamplePhaseKind kind)
{
    using D = TDietConstraint;
    switch (kind) {
    case TSamplePhaseKind::Cut:
        return {{D::Protein, D::AtLeast, 2.0, D::GramsPerKg, 5},
                {D::Fats, D::AtMost, 30, D::PercentEnergy, 5},
                {D::Carbs, D::AtLeast, 35, D::PercentEnergy, 5}};
    case TSamplePhaseKind::Bulk:
        return {{D::Protein, D::AtLeast, 1.6, D::GramsPerKg, 5},
                {D::Fats, D::AtMost, 30, D::PercentEnergy, 5},
                {D::Carbs, D::AtLeast, 50, D::PercentEnergy, 5}};
    case TSamplePhaseKind::Maintenance:
        break;
    }
    return {{D::Protein, D::AtLeast, 1.4, D::GramsPerKg, 5},
            {D::Fats, D::AtMost, 35, D::PercentEnergy, 5},
            {D::Carbs, D::AtLeast, 45, D::PercentEnergy, 5}};
}

// Rounds to the nearest half kilo: 87.3 becomes 87.5 and 87.2 becomes 87.
double HalfKilos(double kg) { return std::round(kg * 2) / 2; }

} // namespace

void AdoptSampleGoals(const TSamplePhase& phase, double weight)
{
    // End is the last planned day, so the +1 counts it: a 16-week phase spans 112 days, which
    // gives 16.
    const double weeks = (phase.End - phase.Start + 1) / 7;
    // Example: 0.44 kg a week for 16 weeks is 7.04, which rounds to 7.0. A short or flat phase
    // still aims for at least 1 kg.
    const double change = std::max(1.0, HalfKilos(std::fabs(phase.WeeklyChange) * weeks));
    switch (phase.Kind) {
    case TSamplePhaseKind::Cut:
        // Example: weighing 88.2 kg gives 88 - 7 = 81 kg, due by the phase's planned end.
        AdoptWeightGoal(TWeightGoalStat::LoseWeight, HalfKilos(weight) - change, phase.End);
        break;
    case TSamplePhaseKind::Bulk:
        AdoptWeightGoal(TWeightGoalStat::GainWeight, HalfKilos(weight) + change, phase.End);
        break;
    case TSamplePhaseKind::Maintenance:
        AdoptWeightGoal(TWeightGoalStat::MaintainWeight, 0, 0);
        break;
    }
    // The record is keyed by the phase start, so a phase that ends early keeps its composition
    // goals.
    TDBC* record = GetStat(TDietCompStat::Kind, phase.Start);
    record->Load();
    static_cast<TDietCompStat&>(*record->DBData).DietCompList = DietGoals(phase.Kind);
    record->Save();
}
