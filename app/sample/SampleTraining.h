#pragma once

#include "SamplePhases.h"

#include <QtGlobal>

#include <vector>

class TSampleRandom;

// The person's strength training: two workouts taken in turn on three lifting days a week.
// A lift's load goes up after a week that went well: often in a bulk, seldom in a cut, more
// often while the person is new to lifting, and less the nearer it is to what their lean mass
// and years of practice can move; near that, a cut costs a little of it. Every fifth week is a lighter one (a deload). Each workout is saved as the
// workout editor saves one, with a personal record for every lift past its best.
class TSampleTraining {
public:
    static constexpr double LiftingMET = 6;

    // Looks the lifts up in the loaded exercise dictionary; a lift it lacks is left out.
    TSampleTraining();

    // At the start of a training week.
    void StartWeek(TSamplePhaseKind phase, double leanMass, TSampleRandom& random);
    bool DeloadWeek() const { return m_week % 5 == 4; }

    // Writes the day's workout into the diary. Returns its minutes (0 when the dictionary has
    // none of the lifts and nothing was written).
    int Train(double day, TSampleRandom& random);

private:
    struct TLift {
        qint32 DrillID = -1;
        int Workout = 0; // 0 or 1: which of the two workouts has it
        int Sets = 3;
        int Reps = 5;
        double Load = 0; // kg, the working weight of a normal week
        double Step = 2.5;
        double Strength = 1; // the working weight the lean mass can reach, per kg of it
        double Best = 0;     // the heaviest working weight so far
    };

    std::vector<TLift> m_lifts;
    int m_week = -1;
    int m_sessions = 0;
};
