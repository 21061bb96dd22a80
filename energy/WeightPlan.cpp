/*
 * Produces the figures and texts of the weight goal screen and stores the chosen goal.
 * PlanEnergyPerKg and BalancingIntake supply the energy per kg and the intake that holds weight
 * steady. MaintainPlan and ChangePlan turn these into the plan text and chart title, and for a
 * change goal also the daily balance and weekly rate. TargetWeightRefusal checks a target against
 * the goal, and AdoptWeightGoal writes the goal into today's weight goal record. Weights arrive in
 * kg and energies in kcal, and are converted to the units of the settings only for display.
 */
#include "energy/WeightPlan.h"

#include "energy/EnergyFormulas.h"
#include "energy/EnergyModel.h"
#include "energy/EnergyQueries.h"
#include "energy/EnergyRecalc.h"
#include "energy/EnergyRecords.h"
#include "shell/Configurator.h"
#include "shell/DateText.h"
#include "shell/NumberText.h"
#include "shell/Units.h"
#include "shell/UsersData.h"
#include "storage/DayNumber.h"

#include <cmath>

namespace {

// The food's thermic effect takes 10 % of what is eaten.
constexpr double kShareLeftByTEF = 0.9;
constexpr int kDaysPerWeek = 7;

struct TEnergyWords {
    QString One;  // " calorie "
    QString Many; // " calories "
};

// The words carry spaces on both sides so they can be placed straight between phrases.
TEnergyWords EnergyWords()
{
    if (AppConfigurator().EnergySystem() == eKJ)
        return {QStringLiteral(" kilojoule "), QStringLiteral(" kilojoules ")};
    return {QStringLiteral(" calorie "), QStringLiteral(" calories ")};
}

QString EnergyText(double kcal)
{
    // Rounded to a whole number after any kJ conversion.
    return FormatNumber(0, AppConfigurator().EnergySystem() == eKJ ? kcal * Units::KJPerKcal : kcal);
}

// A weight in the unit of the settings with a fixed number of decimals.
QString WeightText(int decimals, double kg)
{
    // Example: 80.5 kg with two decimals and a metric setting gives "80.50"; the point is then
    // replaced by the settings' decimal character.
    const double shown = AppConfigurator().MetricSystem() == msMetric ? kg : kg * Units::LbPerKg;
    QString text = QString::number(shown, 'f', decimals);
    return text.replace(u'.', AppConfigurator().FloatingChar());
}

struct TGoalWords {
    QString Verb, Noun, Comparative, Direction, Sign;
};

// Every goal other than GainWeight gets the losing words.
TGoalWords GoalWords(int goal)
{
    if (goal == TWeightGoalStat::GainWeight)
        return {QStringLiteral("gain"), QStringLiteral("gain"), QStringLiteral("more"), QStringLiteral("up"),
                QStringLiteral("positive")};
    return {QStringLiteral("lose"), QStringLiteral("loss"), QStringLiteral("fewer"), QStringLiteral("down"),
            QStringLiteral("negative")};
}

} // namespace

int PlanEnergyPerKg(double currentWeight)
{
    const double today = DayNumber::Today();
    // Today's stored record wins. When it is missing, the estimates are recalculated once and
    // looked up again; only when there is still no record is the figure estimated from the user's
    // profile and current weight.
    const TCalStat* record = FindCalStat(today);
    if (!record) {
        RecalculateEnergyEstimates();
        record = FindCalStat(today);
    }
    if (record)
        return record->CalsPerKg;
    const TUser& user = EnergyUser();
    return EstimateEnergyPerKg(UserAgeAt(today), user.USex, currentWeight, user.UHeight,
                               float(ProjectedBodyFat(today)));
}

double BalancingIntake(double currentWeight)
{
    const double today = DayNumber::Today();
    const TUser& user = EnergyUser();
    // Example: an RMR of 1600 and an activity factor of 1.4 give 2240 kcal burned. Dividing by 0.9
    // gives about 2489 kcal eaten, because 10 % of what is eaten goes to the thermic effect.
    const double rmr =
        ComputeRMR(UserAgeAt(today), user.USex, currentWeight, user.UHeight, float(ProjectedBodyFat(today)));
    return LatestActivityFactor() * rmr / kShareLeftByTEF;
}

TWeightPlan MaintainPlan(const QString& userName, double currentWeight, double balancingIntake)
{
    const TEnergyWords e = EnergyWords();
    TWeightPlan plan;
    plan.ChartTitle = QStringLiteral("Bodyweight");
    plan.Text = userName + QStringLiteral(",\r\n") + QStringLiteral("to maintain your current weight of ")
                + WeightText(3, currentWeight) + u' ' + WeightUnitText()
                + QStringLiteral(", your goal is an average daily") + e.One + QStringLiteral("balance of 0")
                + e.Many
                + QStringLiteral("(eat as much as you burn). At your current physical profile you need to eat ")
                + EnergyText(balancingIntake) + e.Many
                + QStringLiteral("a day. If you under or overeat, or engage in more physical activities Brelvane "
                                 "will correct your target")
                + e.One + QStringLiteral("balance and") + e.One + QStringLiteral("budget daily.\r\n")
                + QStringLiteral("Please, examine the \"Nutrition Plan\" panel of the Main screen and Nutrition "
                                 "screen every day to see how your")
                + e.One + QStringLiteral("budget changes over time.");
    return plan;
}

QString TargetWeightRefusal(int goal, double currentWeight, double targetWeight)
{
    // The current weight is shown with two decimals in kg or lb, matching the unit the target was
    // typed in.
    const QString current = FormatNumber(2, AppConfigurator().MetricSystem() == msMetric
                                                ? currentWeight
                                                : currentWeight * Units::LbPerKg)
                            + u' ' + WeightUnitText();
    // A target equal to the current weight is refused for both lose and gain goals; the maintain
    // goal is never refused.
    if (goal == TWeightGoalStat::LoseWeight && targetWeight >= currentWeight)
        return QStringLiteral("To lose weight, enter a target weight below your current weight of %1.").arg(current);
    if (goal == TWeightGoalStat::GainWeight && targetWeight <= currentWeight)
        return QStringLiteral("To gain weight, enter a target weight above your current weight of %1.").arg(current);
    return {};
}

TWeightPlan ChangePlan(int goal, const QString& userName, double currentWeight, double targetWeight,
                       double targetDate, double energyPerKg, double balancingIntake)
{
    TWeightPlan plan;
    // Today and the target day both count: a target of tomorrow gives 2 days.
    plan.Days = int(std::trunc(targetDate) - DayNumber::Today()) + 1;
    // Example: going from 80 to 70 kg over 100 days at 7700 kcal per kg gives -770 kcal a day, and
    // a weekly change of 770 × 7 / 7700 = 0.7 kg.
    plan.DailyBalance = (targetWeight - currentWeight) / plan.Days * energyPerKg;
    plan.WeeklyChange = std::fabs(plan.DailyBalance * kDaysPerWeek / energyPerKg);

    const TEnergyWords e = EnergyWords();
    const TGoalWords g = GoalWords(goal);
    const QString unit = WeightUnitText();
    // The text uses the size of the balance only; the sign is carried by the goal words such as
    // "negative" and "fewer".
    const QString balance = EnergyText(std::fabs(plan.DailyBalance));
    plan.Text =
        userName + QStringLiteral(",\r\n") + QStringLiteral("to reach your goal weight of ")
        + WeightText(2, targetWeight) + u' ' + unit + QStringLiteral(" on ") + ShortDateText(targetDate)
        + QStringLiteral(" you need to ") + g.Verb + u' ' + WeightText(2, std::fabs(targetWeight - currentWeight))
        + u' ' + unit + u'(' + WeightText(2, plan.WeeklyChange) + u' ' + unit + QStringLiteral(" per week).")
        + QStringLiteral(" You need to aim for an average ") + g.Sign + QStringLiteral(" daily") + e.One
        + QStringLiteral("balance of ") + balance + e.Many + u'(' + QStringLiteral("eat ") + balance + e.Many
        + g.Comparative + QStringLiteral(" than you burn each day). ")
        + QStringLiteral("At your current physical profile you need to start eating ")
        + EnergyText(balancingIntake + plan.DailyBalance) + e.Many + QStringLiteral("a day. ")
        + QStringLiteral("As you ") + g.Verb + QStringLiteral(" weight your ") + e.One
        + QStringLiteral(" expenditure goes ") + g.Direction
        + QStringLiteral(" and Brelvane will make daily adjustments to your ") + e.One
        + QStringLiteral(" budget (this means ") + QStringLiteral("you will need to eat ") + g.Comparative
        + QStringLiteral(" and ") + g.Comparative + e.Many + QStringLiteral(" as you ") + g.Verb
        + QStringLiteral(" weight to keep the same rate of weight ") + g.Noun + QStringLiteral("). ")
        + QStringLiteral("If you under or overeat, or engage in more physical activities Brelvane will adjust "
                         "your target")
        + e.One + QStringLiteral("balance and") + e.One + QStringLiteral("budget daily.\r\n")
        + QStringLiteral("Please, examine the \"Nutrition Plan\" panel on the Main screen and Nutrition screen "
                         "every day to see how your")
        + e.One + QStringLiteral("budget changes over time. Brelvane ")
        + QStringLiteral("will predict your bodyweight changes every day(thus making the necessary changes to "
                         "your budget daily) and ask you periodically to report your bodyweight to further make "
                         "corrections and safeguard the achievement of your goals.");
    plan.ChartTitle = QStringLiteral("Average ") + g.Noun + u' ' + WeightText(2, plan.WeeklyChange) + u' ' + unit
                      + QStringLiteral(" per week.");
    return plan;
}

void AdoptWeightGoal(int goal, double targetWeight, double targetDate)
{
    // The record is loaded before its fields are changed, then saved and committed. The
    // dynamic_cast throws std::bad_cast if the record is not a TWeightGoalStat.
    TDBC* container = GetStat(TWeightGoalStat::Kind, DayNumber::Today());
    container->Load();
    auto& stat = dynamic_cast<TWeightGoalStat&>(*container->DBData);
    stat.WeightGoal = goal;
    // A maintain goal ignores both arguments: it stores the current projected weight and a target
    // date of 0.
    if (goal == TWeightGoalStat::MaintainWeight) {
        stat.TargetWeight = CurrentProjectedWeight();
        stat.TargetDate = 0;
    } else {
        stat.TargetWeight = targetWeight;
        stat.TargetDate = std::trunc(targetDate);
    }
    container->Save();
    container->Commit();
}
