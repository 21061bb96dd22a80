#include "SampleBody.h"

#include "SampleRandom.h"

#include <algorithm>

namespace {

constexpr double kUsualActivity = 1.38; // a desk job; walks and workouts come on top
constexpr double kFatEnergy = 9400;     // kcal a kg
constexpr double kLeanEnergy = 1800;
// How much lean tissue years of lifting can add, kg; each kilogram gained makes the next harder.
constexpr double kLeanPotential = 9;

double AdaptationIn(TSamplePhaseKind phase)
{
    switch (phase) {
    case TSamplePhaseKind::Cut:
        return 0.94;
    case TSamplePhaseKind::Bulk:
        return 1.03;
    case TSamplePhaseKind::Maintenance:
        break;
    }
    return 1;
}

double GlycogenWaterIn(TSamplePhaseKind phase)
{
    switch (phase) {
    case TSamplePhaseKind::Cut:
        return -0.7;
    case TSamplePhaseKind::Bulk:
        return 0.5;
    case TSamplePhaseKind::Maintenance:
        break;
    }
    return 0;
}

} // namespace

TSampleBody::TSampleBody(double weight, double bodyFat)
    : m_fat(weight * bodyFat / 100), m_lean(weight - m_fat), m_startLean(m_lean)
{
}

double TSampleBody::DailyActivityFactor() const { return kUsualActivity * m_adaptation; }

double TSampleBody::Expenditure(double restingRate, double exercise, double intake) const
{
    return restingRate * DailyActivityFactor() + exercise + 0.1 * intake;
}

void TSampleBody::LiveDay(double intake, double expenditure, TSamplePhaseKind phase, TSampleRandom& random)
{
    const double balance = intake - expenditure;
    // The lean share of a change of weight: Forbes' rule, tilted by the lifting.
    double leanShare = 10.4 / (10.4 + m_fat);
    if (balance < 0) {
        leanShare *= 0.5;
    } else {
        const double room = std::clamp(1 - (m_lean - m_startLean) / kLeanPotential, 0.0, 1.0);
        leanShare = std::min(0.6, leanShare * 0.5 + 0.45 * room);
    }
    const double change = balance / (leanShare * kLeanEnergy + (1 - leanShare) * kFatEnergy);
    m_lean += leanShare * change;
    m_fat += (1 - leanShare) * change;

    m_adaptation += (AdaptationIn(phase) - m_adaptation) / 28;
    m_glycogenWater += (GlycogenWaterIn(phase) - m_glycogenWater) / 5;
    m_water = std::clamp(0.6 * m_water + random.Normal(0, 0.2), -0.6, 0.6);
}
