#pragma once

#include "nutrition/DietGoalStat.h"
#include "nutrition/FoodData.h"

#include <QString>
#include <array>
#include <vector>

// What the food log screen's three panels show for its logging target: the target's day (a
// log's own day, today for a menu) as if the document were that day's intake. Plain texts
// computed from the energy model; the stored records are left as they are.

enum class TFigureColor { Plain, Red, Blue };

struct TPlanLine {
    QString Text;
    TGoalMark Mark = TGoalMark::NotApplicable;
};

struct TFoodLogPanelTexts {
    // "Calorie Balance"
    QString BalanceTitle;
    QString DateLine;
    QString EatenCaption;
    QString BurnedCaption;
    QString Eaten;
    QString Burned;
    QString Balance;
    TFigureColor BalanceColor = TFigureColor::Plain;

    // "Calorie Composition": protein, fats, carbs and fibre rows
    QString CompositionTitle;
    QString CompositionHeading;
    std::array<QString, 4> Grams;
    std::array<QString, 3> Shares;
    std::array<QString, 3> PerBodyweight;

    // "Nutrition Plan"
    std::vector<TPlanLine> Goals; // the diet composition goals in effect, at most three
    QString WeightGoalLine;
    bool TargetShown = false;
    QString TargetLine1;
    QString TargetLine2;
    TFigureColor TargetColor = TFigureColor::Plain;
    QString TargetLine3;
    TGoalMark TargetMark = TGoalMark::NotApplicable;
};

// Needs the logged-in user's open statistics store. Today's estimates are checked first
// (CheckDailyStatus), which may leave the weigh-in question pending.
TFoodLogPanelTexts FoodLogPanelTexts(const TDaysMeals& target);
