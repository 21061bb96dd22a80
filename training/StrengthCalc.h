#pragma once

#include <QString>
#include <array>

// The strength calculators' arithmetic, weights in kg.

// The one-repetition maximum from W lifted for R repetitions to failure; -1 for R outside
// 1..20 or a weight not above 0.
double OneRMFromReps(double W, int R);

// The strength-goal constants: how much each lift's 1RM grows per kg of muscle gained.
enum class TGoalLift { Squat, Bench, Deadlift };
double GoalFactor(TGoalLift lift);
// The weight to lift for R repetitions once G kg of muscle are gained, from W x R today:
// (1RM + K*G) * fraction(R), rounded to whole kilograms (halves to even). -1 for bad input.
double StrengthGoalWeight(TGoalLift lift, double W, int R, double G);

// Prilepin's table: a header row and four rows of four cells.
using TPrilepinRow = std::array<const char*, 4>;
const std::array<TPrilepinRow, 5>& PrilepinTable();
