#pragma once

#include "nutrition/DietGoalStat.h"

#include <QString>
#include <array>
#include <vector>

// The texts of the main window's five daily status panels for one day, in the units of the
// settings. Everything a panel shows is here; a screen only lays it out.

struct TStatusLine {
    QString Caption;
    QString Value;
};

struct TPlanGoalLine {
    QString Text;
    TGoalMark Mark = TGoalMark::NotApplicable;
};

struct TNutritionPlanPanel {
    QString Title;
    QString Subtitle;                // the weight goal: "(lose weight)", "(no weight goal set)"...
    std::vector<TPlanGoalLine> Goals; // the diet composition goals in force, at most three
    // The target balance towards the weight goal; the three lines are hidden when not shown.
    bool TargetShown = false;
    QString TargetCaption; // "Target calorie balance for 15 Jan 2008 is"
    QString TargetFigure;  // "+250", "-700"
    bool TargetBelowZero = false; // drawn red, else blue
    QString TargetAdvice;  // "calories. Eat 120 more calories."
    TGoalMark TargetMark = TGoalMark::NotApplicable;
};

struct TBalancePanel {
    QString Title;
    QString DateText;
    TStatusLine Eaten, ThermicEffect, RestingRate, DailyActivity, Exercise, TotalExpenditure, Balance;
    QString BalanceUnit; // empty when hidden
};

struct TCompositionRow {
    QString Caption;
    QString Grams, Percent, PerWeight; // empty when the day has no composition
};

struct TCompositionPanel {
    QString Title;
    QString DateText;
    std::array<TCompositionRow, 4> Rows; // protein, fats, carbs, fiber
};

struct TWeightProfilePanel {
    QString Title;
    QString DateText;
    TStatusLine LastWeighIn, Projected, Target, TargetDate, Remaining;
};

struct TActivityProfilePanel {
    static constexpr int kGaugeUnits = 208; // the gauge's scale runs from ratio 1.0 to 2.5
    static constexpr double kGaugeLow = 1.0;
    static constexpr double kGaugeHigh = 2.5;

    QString Title;
    QString DateText;
    QString Zone; // "You are in the Active Zone!", "No Information Available"...
    QString InactiveCaption, ActiveCaption; // the gauge's two ends
    // "To enter the Active Zone..." and "burn 120 additional calories"; hidden when empty.
    QString ZoneLine, BurnLine;
    int GaugePosition = -1; // 0..kGaugeUnits; -1 hides the pointer
};

struct TStatusPanels {
    QString UserName;
    TNutritionPlanPanel Plan;
    TBalancePanel Balance;
    TCompositionPanel Composition;
    TWeightProfilePanel Weight;
    TActivityProfilePanel Activity;
};

// The activity ratio (TDEE - TEF) x 1.1 / RMR placed into its zone: Active from 1.75 on, else
// the burn that would reach it.
TActivityProfilePanel ActivityProfileFor(double rmr, double tdee, double tef);

// The panels of the logged-in user's day. Reads the day's energy record without creating it
// (filling its activity factor when the day is in the recalculation window).
TStatusPanels ComputeStatusPanels(double day);

// What the main window does whenever it shows a day: checks the energy model first (which may
// recalculate and may raise the weigh-in prompt), then computes the panels.
TStatusPanels CalendarChange(double day);

// True once per login, when the weigh-in prompt is pending and has not been shown; marks it
// shown.
bool TakeWeighInPrompt();
extern const QString WeighInQuestion;
