#pragma once

#include "shell/ChartData.h"

#include <QString>
#include <vector>

// The "Energy model" graph: how the model learned the user's expenditure. The learned TDEE of
// every day as a line, each weigh-in the model used marked on it (with its table row as the
// text to show when pointed at), the TDEE the other learning choice would have learned as a
// second line to compare with, and the energy per kilogram (or pound) of weight change in
// force on a second value axis. Energies in kcal or kJ and weights in kg or lbs as the settings
// say. Replays the model from the statistics store and changes nothing.
struct TEnergyModelGraph {
    QString Title;
    QString EnergyCaption;    // left axis: "Calories" / "Kilojoules"
    QString PerWeightCaption; // right axis: "Calories per kg" ... "Kilojoules per lbs"
    QString ExpenditureName;                  // "Learned (Standard)" or "Learned (Steady)"
    std::vector<TChartPoint> Expenditure;     // (day, TDEE)
    QString ComparisonName;                   // the other choice: "Steady" or "Standard"
    std::vector<TChartPoint> Comparison;      // (day, TDEE) as the other choice learns it
    std::vector<TChartPoint> WeighIns;        // (day, that day's TDEE)
    QStringList WeighInTexts;                 // one per weigh-in mark, its row in lines
    std::vector<TChartPoint> EnergyPerWeight; // (day, energy per kg or lb)
};

namespace EnergyModelSeries {
inline const QString Expenditure = QStringLiteral("Learned");
inline const QString WeighIns = QStringLiteral("Weigh-ins");
constexpr TChartColor ExpenditureColor{255, 0, 255};
constexpr TChartColor ComparisonColor{150, 150, 150};
constexpr TChartColor WeighInColor{67, 214, 41};
constexpr TChartColor PerWeightColor{0, 90, 160};
} // namespace EnergyModelSeries

// The graph over the days from..to (whole days, inclusive).
TEnergyModelGraph EnergyModelGraph(double from, double to);
// The title of the energy per weight series: "Energy per kg" or "Energy per lb".
QString EnergyPerWeightTitle();
