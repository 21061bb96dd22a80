#pragma once

#include <QString>

// The diet plan towards a weight goal, as the weight goal screen shows it. Weights are in kg
// and energies in kcal here; the texts use the units of the settings.
struct TWeightPlan {
    int Days = 0;            // lose or gain: whole days from today to the target day, plus 1
    double DailyBalance = 0; // kcal a day; negative to lose
    double WeeklyChange = 0; // kg a week, never negative
    QString Text;            // the "Diet Description"
    QString ChartTitle;
};

// Energy per kilogram for a plan: today's record's; when today has none the estimates are
// recalculated first, and failing that it is estimated for the current weight.
int PlanEnergyPerKg(double currentWeight);
// The daily intake that balances today's expenditure at the current weight, kcal.
double BalancingIntake(double currentWeight);

TWeightPlan MaintainPlan(const QString& userName, double currentWeight, double balancingIntake);
// Why a target weight does not suit a lose goal (not below the current weight) or a gain goal
// (not above it); empty when it does.
QString TargetWeightRefusal(int goal, double currentWeight, double targetWeight);
// goal: TWeightGoalStat::LoseWeight or GainWeight; targetDate after today.
TWeightPlan ChangePlan(int goal, const QString& userName, double currentWeight, double targetWeight,
                       double targetDate, double energyPerKg, double balancingIntake);

// Adopts a goal from today on (replacing a goal adopted earlier today) and commits its file.
// Maintain goals are stored with the current projected weight and no target day.
void AdoptWeightGoal(int goal, double targetWeight, double targetDate);
