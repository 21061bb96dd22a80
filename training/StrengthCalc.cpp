/*
 * Holds the arithmetic behind the strength calculators: a rep-max based 1RM estimate, the weight
 * to lift once muscle is gained, and the fixed cells of Prilepin's table.
 */
#include "StrengthCalc.h"

#include "TrainUtils.h"

#include <cmath>

double OneRMFromReps(double W, int R)
{
    if (R < 1 || R > kMaxTableReps || !(W > 0))
        return -1;
    return W / RepMaxFormula(R);
}

double GoalFactor(TGoalLift lift)
{
    switch (lift) {
    case TGoalLift::Squat: return 4;
    case TGoalLift::Bench: return 3;
    case TGoalLift::Deadlift: return 5;
    }
    return 0;
}

double StrengthGoalWeight(TGoalLift lift, double W, int R, double G)
{
    const double oneRM = OneRMFromReps(W, R);
    if (oneRM < 0 || G < 0)
        return -1;
    // With f = RepMaxFormula(R), (W / f + K·G)·f equals W + K·G·f, so today's weight grows by K·G
    // scaled by the rep fraction before nearbyint rounds it.
    return std::nearbyint((oneRM + GoalFactor(lift) * G) * RepMaxFormula(R));
}

const std::array<TPrilepinRow, 5>& PrilepinTable()
{
    // Built once, on the first call; callers get a reference to the same static array.
    static const std::array<TPrilepinRow, 5> table = {{
        {"% 1RM Range", "Reps per Set", "Optimal Total", "Total Range"},
        {"70% and below", "3 - 6", "24", "18 - 30"},
        {"70% - 80%", "3 - 6", "18", "12 - 24"},
        {"80% - 89%", "2 - 4", "15", "10 - 20"},
        {"90% and above", "1 - 2", "7", " 4 - 10"},
    }};
    return table;
}
