#pragma once

#include "shell/ChartData.h"

// The weight goal screen's chart: one arrow from today's weight to where the goal leads, in
// the weight unit of the settings, the value labels followed by " kg" or " lbs". Weights in kg.
TChartData WeightGoalChart(const QString& title, double currentWeight, double endDay, double endWeight);

// Where the arrow of a maintain goal ends: a month from today.
double MaintainArrowEnd();
