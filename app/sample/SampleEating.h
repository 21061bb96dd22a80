#pragma once

#include "SamplePhases.h"

#include <vector>

class TSampleRandom;

// How much the person eats: a daily plan made at the start of each phase from what they
// believe keeps their weight, looked at every other week against the scale and corrected by
// most of what it missed (the weeks in between are the plateaus), and the days around it:
// more at weekends, a dinner out now and then, the holidays.
class TSampleEating {
public:
    // The first plan, from the intake the person believes keeps their weight, kcal.
    explicit TSampleEating(double maintenance) : m_maintenance(maintenance) {}

    void StartPhase(const TSamplePhase& phase);
    // A weigh-in of the phase; every other week the plan is reviewed against the readings.
    void WeighedIn(double day, double scaleWeight);
    // The day's intake, kcal. `holiday`: a week away.
    double DayIntake(double day, bool holiday, TSampleRandom& random) const;

    double PlannedIntake() const { return m_maintenance + m_offset; }

private:
    struct TReading {
        double Day;
        double Weight;
    };
    // kg a week over the last readings, by least squares; 0 with fewer than four.
    double Trend() const;

    TSamplePhase m_phase;
    double m_maintenance; // what the person believes keeps the weight
    double m_offset = 0;  // the phase's planned surplus (or deficit when negative)
    std::vector<TReading> m_readings; // of the phase
};
