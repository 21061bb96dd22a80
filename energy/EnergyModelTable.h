#pragma once

#include "shell/ConfData.h"

#include <QString>
#include <vector>

// How the energy model learned, for a table and a graph: the recalculation replayed from the
// oldest weigh-in up to today (ReplayEnergyEstimates), reading the statistics store only.
// Needs the logged-in user and the open store. Days are whole day numbers; energies in kcal,
// weights in kg.

// One weigh-in that the recalculation used.
struct TEnergyModelRow {
    double Date = 0;
    double Weighed = 0;         // the weigh-in's weight
    double Projected = -1;      // what the model projected for the day before the weigh-in; -1
                                // at the weigh-in the model started from
    double Difference = 0;      // Weighed - Projected; 0 where Projected is -1
    double FactorBefore = 0;    // activity factor before the weigh-in
    double FactorAfter = 0;     // and after it
    int EnergyPerKgBefore = 0;  // energy per kilogram of weight change before the weigh-in
    int EnergyPerKgAfter = 0;   // and after it
    double TDEE = -1;           // the day's total daily energy expenditure with the new values
    QString Event;              // "start", "kept", "restarted" or "recalibrated"
};

// One point of a graph's line.
struct TModelPoint {
    double Date = 0;
    double Value = 0;
};

struct TEnergyModelHistory {
    std::vector<TEnergyModelRow> Rows;       // date order
    std::vector<TModelPoint> Expenditure;    // every day: the day's TDEE (days without one left out)
    std::vector<TModelPoint> WeighIns;       // one per row, at the day's TDEE: marks on that line
    std::vector<TModelPoint> EnergyPerKg;    // every day: the energy per kilogram in force
};

// The history of the days from `from` to `to` (both included; 0 leaves that end open) as the
// given learning learns it.
TEnergyModelHistory BuildEnergyModelHistory(TEnergyLearning learning, double from = 0, double to = 0);
// Only the rows.
std::vector<TEnergyModelRow> BuildEnergyModelTable(TEnergyLearning learning, double from = 0, double to = 0);
// "Standard" or "Steady".
QString EnergyLearningName(TEnergyLearning learning);
