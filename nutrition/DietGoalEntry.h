#pragma once

#include "nutrition/DietGoalStat.h"

#include <QString>
#include <array>

// What the goal setting screen holds, in the units of the settings (kilojoules, grams per
// lbs), and its checks before the goals are adopted.

struct TDietGoalRow {
    bool On = false;
    int Qualifier = TDietConstraint::AtLeast;
    int Measurement = TDietConstraint::Grams;
    QString Quantity;
};

struct TDietGoalEntry {
    std::array<TDietGoalRow, 3> Rows; // protein, fats, carbs
    QString Allowance;                // percent
};

// Every row off, "at least", grams per kg for protein and percent of the energy for the others,
// allowance 5.
TDietGoalEntry DefaultDietGoalEntry();
// The defaults with the goals switched on and shown in the units of the settings; the
// allowance is the last goal's.
TDietGoalEntry DietGoalEntryFrom(const TDietConstraintList& goals);

// The outcome of the checks: either the goals in storage units, or the refusal to show and the
// field to focus.
struct TDietGoalCheck {
    enum { NoField = -1, AllowanceField = 3 }; // 0..2: the quantity of that row
    QString Refusal;
    int Field = NoField;
    TDietConstraintList Goals;

    bool Passed() const { return Refusal.isEmpty(); }
};

// Checks the rows that are on in the order protein, fats, carbs, then the allowance. A single
// percentage of exactly 100, and percentages adding up to exactly 100, are accepted.
TDietGoalCheck CheckDietGoals(const TDietGoalEntry& entry);

// Replaces today's goals record (made when missing) by the goals and commits its file.
void AdoptDietGoals(const TDietConstraintList& goals);
