#pragma once

#include "shell/ChartData.h"
#include "training/TrainDB.h"

#include <QString>
#include <vector>

// The "Training Graphs": one training measure per day over a period, for the exercises done in
// it or a chosen few, read from the logged-in user's workout logs. Weights are shown in kg or
// lbs as the settings say, distances in the unit chosen on the screen. Reading changes nothing.
//
//   const std::vector<qint32> done = PeriodExercises(from, to);
//   TChartData chart = TrainGraph(TTrainGraph::Volume, from, to, done, tdtKM);

enum class TTrainGraph { AvgP1RM, AvgPNRM, Volume, TotalLifts, Density, Distance, Time, AvgPace, AvgSpeed, EstimatedOneRM };

// The graph list's entries in order ("Avg. %1RM" ... "Avg. Speed", "Estimated 1RM").
QStringList TrainGraphNames();

// The exercises of the workouts logged from..to (whole days, inclusive), each once, in the
// order they first appear; rows whose exercise the dictionary no longer knows are left out.
std::vector<qint32> PeriodExercises(double from, double to);

// The distance units of the "Distance In:" choice, in list order, and their captions.
const std::vector<TDistType>& GraphDistanceUnits();
QString GraphDistanceUnitText(TDistType unit); // "miles", "feet", "yards", "meters", "kilometers"

// The graph of the considered exercises: one point per day that has a value (a day with two
// workouts gives one point covering both). Times and paces are minutes with the seconds as
// hundredths (12:30 is 12.30).
TChartData TrainGraph(TTrainGraph graph, double from, double to, const std::vector<qint32>& exercises,
                      TDistType distanceUnit);

// "Estimated 1RM": a line per considered weight exercise through the best estimated 1RM of each
// day's working sets (sets of 1 to 10 reps; TrainGraph gives this chart too), and beside it, as
// marks without a line, the 1RM of the typed personal records set in the period. Without any
// weight exercise lifted the chart holds one empty line.
TChartData EstimatedOneRMGraph(double from, double to, const std::vector<qint32>& exercises);

// Minutes and seconds as the graphs plot them: 750 s is 12.30.
double MinutesAndSeconds(double seconds);
