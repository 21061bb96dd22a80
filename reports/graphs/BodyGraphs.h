#pragma once

#include "shell/ChartData.h"

#include <QStringList>

// The "Nutrition, Bodyweight and Recovery Graphs": which graphs each tab lists and the series
// each plots over a period, read from the logged-in user's statistics store. Energies are shown
// in kcal or kJ and weights in kg or lbs as the settings say; reading changes no record.
//
//   TChartData chart = BodyGraph(TBodyGraph::BodyComposition, from, to);
//   chart.Series[0].Points; // the weigh-ins: (day, weight) in day order

enum class TGraphTab { Nutrition, Bodyweight, Recovery };

enum class TBodyGraph {
    NutrientEnergy,     // protein, fat, carbohydrate energy and the total eaten
    NutrientGrams,      // protein, fat, carbohydrate grams
    Expenditure,        // TDEE, burned by exercise, eaten
    RestingRate,        // TDEE and the resting metabolic rate
    GramsPerBodyweight, // protein, fat, carbohydrate grams per kg or lbs of projected weight
    BodyComposition,    // weigh-ins, lean mass, fat mass
    WeightHistory,      // weigh-ins, projected weight, goal arrows
    Recovery,           // recovery score bars
};

// The tab's graphs in list order.
std::vector<TBodyGraph> TabGraphs(TGraphTab tab);
// The name in the graph list, in the settings' energy unit ("Protein/Fats/Carbs/Total KJ").
QString BodyGraphName(TBodyGraph graph);

struct TBodyGraphOptions {
    // The bodyweight graphs also draw the smoothed weight (see WeightTrend.h).
    bool Trend = false;
};

// The graph over the days from..to (whole days, inclusive; from after to gives no points).
// Series in legend order; a day without the record a series needs gives it no point.
TChartData BodyGraph(TBodyGraph graph, double from, double to, TBodyGraphOptions options = {});

// The colour of a recovery bar of score s.
TChartColor RecoveryColor(double score);

// The series titles and colours.
namespace BodySeries {
inline const QString Trend = QStringLiteral("Trend");
constexpr TChartColor WeighInColor{67, 214, 41};
constexpr TChartColor FatMassColor{255, 128, 128};
constexpr TChartColor TrendColor{0, 90, 160};
} // namespace BodySeries
