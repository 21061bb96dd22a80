#pragma once

#include "SamplePhases.h"

class TSampleRandom;

// The person's real body, which the diary only sees through the scale, the tape and the food
// log: fat and lean mass that change as the day's energy balance says, a daily activity that
// falls a little during a long cut and rises in a bulk, and the water of the day.
class TSampleBody {
public:
    // weight in kg, body fat in %.
    TSampleBody(double weight, double bodyFat);

    double Weight() const { return m_fat + m_lean; }
    double FatMass() const { return m_fat; }
    double LeanMass() const { return m_lean; }
    double BodyFat() const { return 100 * m_fat / Weight(); }
    // What the scale shows in the morning: the weight and the water of the day.
    double ScaleWeight() const { return Weight() + m_glycogenWater + m_water; }

    // Energy spent besides exercise and digestion: the resting rate times the daily activity.
    double DailyActivityFactor() const;
    // The day's expenditure, kcal: rest and daily activity, exercise, and the thermic effect
    // of the food.
    double Expenditure(double restingRate, double exercise, double intake) const;

    // One day lived: the balance of intake and expenditure becomes fat and lean tissue (more
    // lean while gaining, less lost while cutting, since the person lifts), the activity adapts
    // to the phase and the water moves.
    void LiveDay(double intake, double expenditure, TSamplePhaseKind phase, TSampleRandom& random);

private:
    double m_fat;
    double m_lean;
    const double m_startLean;
    double m_adaptation = 1;    // daily activity relative to the person's usual
    double m_glycogenWater = 0; // kg: lower in a cut, higher in a bulk
    double m_water = 0;         // kg: the day-to-day swing
};
