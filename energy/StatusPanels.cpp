/*
 * Builds the text of the status panels for one day: nutrition plan, energy balance, composition,
 * weight profile and activity profile. ComputeStatusPanels truncates the day and reads the unit
 * settings into a TUnits. It finds the day's energy record and the current weight goal, keeping
 * the goal only while active, and passes them to one builder per panel. The balance, composition
 * and activity panels get the record only for today or earlier days; the plan and weight panels
 * see it for future days too. Each builder returns plain captions and value strings, with fixed
 * placeholders where data is missing.
 */
#include "energy/StatusPanels.h"

#include "energy/EnergyModel.h"
#include "energy/EnergyQueries.h"
#include "energy/EnergyRecords.h"
#include "nutrition/FoodData.h"
#include "shell/Configurator.h"
#include "shell/DateText.h"
#include "shell/NumberText.h"
#include "shell/Units.h"
#include "shell/UsersData.h"
#include "storage/DayNumber.h"

#include <algorithm>
#include <cmath>

const QString WeighInQuestion = QStringLiteral(
    "Based on your food reports, Brelvane has detected that your weight has changed significantly since your "
    "last \"Weigh In\".Please, weigh in your bodyweight today. It will help Brelvane learn about your current "
    "metabolic rate and make the calorie calculations more accurate. Do you want to \"Weigh In\" now?");

namespace {

// The zone boundary of the activity ratio.
constexpr double kActiveRatio = 1.75;
// A day's balance this close to its target (kcal) earns the positive mark.
constexpr double kOnTargetBand = 80;

const QString kNotReported = QStringLiteral("Not reported");
const QString kNotRecorded = QStringLiteral("N/R");
const QString kNotAvailable = QStringLiteral("N/A");
const QString kNotSet = QStringLiteral("Not Set");
const QString kGoalReached = QStringLiteral("(goal weight reached)");

// The units of the settings.
struct TUnits {
    // Each TUnits reads the configurator when it is built, so it holds the settings current at
    // that moment.
    bool Kilojoules = AppConfigurator().EnergySystem() == eKJ;
    bool Imperial = AppConfigurator().MetricSystem() == msUS_Imperial;
    double EnergyFactor = Kilojoules ? Units::KJPerKcal : 1;
    double WeightFactor = Imperial ? Units::LbPerKg : 1;

    // A figure that rounds to zero reads "0", never "-0".
    QString Energy(double kcal) const
    {
        const QString text = FormatNumber(0, kcal * EnergyFactor);
        return text == QLatin1String("-0") ? QStringLiteral("0") : text;
    }
    // Weights get two decimals and the unit text after a space.
    QString Weight(double kg) const { return FormatNumber(2, kg * WeightFactor) + QLatin1Char(' ') + WeightUnitText(); }
};

// "15 January, 2008"
QString PanelDateText(double day)
{
    const QDate date = DayNumber::ToDate(day);
    return QStringLiteral("%1 %2, %3").arg(date.day()).arg(LongMonthName(date.month())).arg(date.year());
}

// The day's energy E becomes Calories, so GoalMet sees the same totals as the record.
TDietComp CompositionOf(const TCalStat& record)
{
    TDietComp comp;
    comp.P = record.P;
    comp.F = record.F;
    comp.C = record.C;
    comp.A = record.A;
    comp.Fi = record.Fi;
    comp.Calories = record.E;
    return comp;
}

TBalancePanel BalancePanel(double day, TCalStat* record, const TUnits& units)
{
    TBalancePanel panel;
    panel.Title = units.Kilojoules ? QStringLiteral("Energy Balance") : QStringLiteral("Calorie Balance");
    panel.DateText = PanelDateText(day);
    panel.Eaten.Caption = units.Kilojoules ? QStringLiteral("Kilojoules Eaten") : QStringLiteral("Calories Eaten");
    panel.ThermicEffect.Caption = QStringLiteral("Thermic Effect of Food");
    panel.RestingRate.Caption = QStringLiteral("Resting Metabolic Rate");
    panel.DailyActivity.Caption = QStringLiteral("Daily Physical Activity");
    panel.Exercise.Caption = QStringLiteral("Exercise");
    panel.TotalExpenditure.Caption = QStringLiteral("Total Daily Expenditure");
    panel.Balance.Caption = units.Kilojoules ? QStringLiteral("Net Balance") : QStringLiteral("Net Calorie Balance");
    const QString unit = units.Kilojoules ? QStringLiteral("kj") : QStringLiteral("cal");

    // Without a record, the eaten line reads "Not reported", every other line reads "N/R", and
    // BalanceUnit stays empty.
    if (!record) {
        panel.Eaten.Value = kNotReported;
        for (TStatusLine* line : {&panel.ThermicEffect, &panel.RestingRate, &panel.DailyActivity, &panel.Exercise,
                                  &panel.TotalExpenditure, &panel.Balance})
            line->Value = kNotRecorded;
        return panel;
    }
    // The expenditure first: it may fill the day's activity factor, which the daily activity uses.
    const double tdee = record->GetTDEE();
    const double rmr = record->GetRMR();
    const double dailyActivity = record->GetPAL();
    // An intake of zero is treated as no food reported, not as a fast.
    panel.Eaten.Value = record->E != 0 ? units.Energy(record->E) : kNotReported;
    panel.ThermicEffect.Value = units.Energy(record->GetTEF());
    panel.RestingRate.Value = rmr == -1 ? kNotAvailable : units.Energy(rmr);
    panel.DailyActivity.Value = dailyActivity == -1 ? kNotAvailable : units.Energy(dailyActivity);
    panel.Exercise.Value = units.Energy(record->GetSECE());
    panel.TotalExpenditure.Value = tdee == -1 ? kNotAvailable : units.Energy(tdee);
    // A zero intake shows an assumed zero balance even when the expenditure is known.
    if (record->E == 0) {
        panel.Balance.Value = QStringLiteral("(assumed) 0");
        panel.BalanceUnit = unit;
    } else if (tdee != -1) {
        const QString balance = units.Energy(record->GetCalBalance());
        // Non-negative balances get a plus sign: 250 shows as "+250", and a balance that rounds to
        // zero shows as "+0".
        panel.Balance.Value = balance.startsWith(u'-') ? balance : QLatin1Char('+') + balance;
        panel.BalanceUnit = unit;
    } else {
        // No unit is set here, so "N/A" appears without one.
        panel.Balance.Value = kNotAvailable;
    }
    return panel;
}

TCompositionPanel CompositionPanel(double day, const TCalStat* record, const TUnits& units)
{
    TCompositionPanel panel;
    panel.Title = units.Kilojoules ? QStringLiteral("Energy Composition") : QStringLiteral("Calorie Composition");
    panel.DateText = PanelDateText(day);
    const char* const captions[] = {"Protein", "Fats", "Carbs", "Fiber"};
    for (std::size_t i = 0; i < panel.Rows.size(); ++i)
        panel.Rows[i].Caption = QString::fromLatin1(captions[i]);
    // Without a record or with zero intake, the rows keep only their captions; grams and
    // percentages stay empty.
    if (!record || record->E == 0)
        return panel;

    const double grams[] = {record->P, record->F, record->C, record->Fi};
    // There are only three entries, for protein, fats and carbs. The fiber row never indexes this
    // array because of the i < 3 test.
    const double energyPerGram[] = {4, 9, 4};
    // Energy from what the composition names; a day whose energy came without any of it has
    // none to share out.
    const double macroEnergy = record->MacroEnergy();
    for (std::size_t i = 0; i < panel.Rows.size(); ++i) {
        TCompositionRow& row = panel.Rows[i];
        row.Grams = FormatNumber(0, grams[i]) + QStringLiteral(" gr");
        if (i < 3) {
            // The share is the row's energy over the macro energy. For example, if macroEnergy is
            // 1650, 100 g of protein gives 4 * 100 / 1650 * 100, about 24%.
            const double share = macroEnergy > 0 ? energyPerGram[i] * grams[i] / macroEnergy * 100 : 0;
            row.Percent = FormatNumber(0, share) + QLatin1Char('%');
        } else {
            row.Percent = kNotAvailable;
        }
        // A projected weight of zero or less means there is nothing to divide by. In imperial
        // units the weight is first converted to pounds, so the figure is grams per pound.
        if (record->PW <= 0)
            row.PerWeight = kNotRecorded;
        else
            row.PerWeight = FormatNumber(1, grams[i] / (record->PW * units.WeightFactor))
                            + (units.Imperial ? QStringLiteral(" gr per lb") : QStringLiteral(" gr per kg"));
    }
    return panel;
}

TWeightProfilePanel WeightPanel(double day, const TCalStat* record, const TWeightGoalStat* goal, const TUnits& units)
{
    TWeightProfilePanel panel;
    panel.Title = QStringLiteral("Weight Profile");
    panel.DateText = ShortDateText(day);
    panel.LastWeighIn.Caption = QStringLiteral("Last Weigh In ");
    panel.Projected.Caption = QStringLiteral("Projected Weight");
    panel.Target.Caption = QStringLiteral("Target Weight");
    panel.TargetDate.Caption = QStringLiteral("Target Date");
    panel.Remaining.Caption = QStringLiteral("Remaining ...");

    const double lastWeighIn = LatestWeighInWeight();
    // -1 from LatestWeighInWeight means no weigh-in exists.
    panel.LastWeighIn.Value = lastWeighIn == -1 ? kNotAvailable : units.Weight(lastWeighIn);
    panel.Projected.Value = (!record || record->PW == -1) ? kNotAvailable : units.Weight(record->PW);
    // Without a goal, or when the goal does not cover this day, all three goal lines read "Not
    // Set".
    if (!goal || !goal->GoalActiveDate(day)) {
        panel.Target.Value = panel.TargetDate.Value = panel.Remaining.Value = kNotSet;
        return panel;
    }
    panel.Target.Value = units.Weight(goal->TargetWeight);
    // A maintain goal has no target date, so those two lines stay empty. Otherwise, a target on
    // day 100 seen on day 90 reads "10 days", and a target already past gives a negative count.
    if (goal->WeightGoal != TWeightGoalStat::MaintainWeight) {
        const double targetDay = std::trunc(goal->TargetDate);
        panel.TargetDate.Value = ShortDateText(targetDay);
        panel.Remaining.Value = QString::number(qint64(targetDay - day)) + QStringLiteral(" days");
    }
    return panel;
}

// Lines 4 to 6 of the plan: the balance that keeps the weight goal on course today.
void TargetBalance(TNutritionPlanPanel& plan, double day, TCalStat& record, const TWeightGoalStat& goal,
                   const TUnits& units)
{
    const QString energyWord = units.Kilojoules ? QStringLiteral("kj") : QStringLiteral("calories");
    // PlanPanel calls this only with a positive projected weight, inside the recalculation window,
    // and with the goal active on the day.
    plan.TargetShown = true;
    plan.TargetCaption = (units.Kilojoules ? QStringLiteral("Target kj balance for ")
                                           : QStringLiteral("Target calorie balance for "))
                         + ShortDateText(day) + QStringLiteral(" is");
    const double target = goal.DayBalance(day, record.PW, record.CalsPerKg);
    plan.TargetFigure = SignedText(units.Energy(target));
    plan.TargetBelowZero = target < 0;

    // With no food reported there is no balance to compare, so the mark is Missed.
    if (record.E == 0) {
        plan.TargetAdvice = energyWord + QStringLiteral(". Please report food intake!");
        plan.TargetMark = TGoalMark::Missed;
        return;
    }
    // The thresholds work in kcal before conversion. A target of -500 against a balance of -300
    // gives diff 200, "Burn 200 more", and Missed. A diff of 50 still says burn, but earns Met.
    const double diff = record.GetCalBalance() - target;
    const QString amount = units.Energy(std::fabs(diff));
    if (std::fabs(diff) < 0.5)
        plan.TargetAdvice = energyWord + QStringLiteral(". You are right on target!");
    else if (diff <= 0)
        plan.TargetAdvice = energyWord + QStringLiteral(". Eat ") + amount + QStringLiteral(" more ") + energyWord
                            + QLatin1Char('.');
    else
        plan.TargetAdvice = energyWord + QStringLiteral(". Burn ") + amount + QStringLiteral(" more ") + energyWord
                            + QLatin1Char('.');
    plan.TargetMark = std::fabs(diff) < kOnTargetBand ? TGoalMark::Met : TGoalMark::Missed;
}

TNutritionPlanPanel PlanPanel(double day, TCalStat* record, const TWeightGoalStat* goal, const TUnits& units)
{
    TNutritionPlanPanel plan;
    plan.Title = QStringLiteral("Nutrition Plan");
    // The subtitle is chosen in this order: no goal, goal reached (only with a record), then the
    // goal kind.
    if (!goal) {
        plan.Subtitle = QStringLiteral("(no weight goal set)");
    } else if (record && goal->TargetReached(record->PW)) {
        plan.Subtitle = kGoalReached;
    } else {
        const char* const subtitles[] = {"(lose weight)", "(weight maintainance)", "(gain weight)"};
        // Clamping keeps an out-of-range WeightGoal on the nearest subtitle instead of indexing
        // past the array.
        plan.Subtitle = QString::fromLatin1(subtitles[std::clamp(goal->WeightGoal, 0, 2)]);
    }
    if (const TDietCompStat* goals = GoalsInEffect(day)) {
        for (const TDietConstraint& dietGoal : goals->DietCompList) {
            TPlanGoalLine line;
            line.Text = GoalText(dietGoal);
            // Without a record a goal line keeps its default mark; future days with a record do
            // get marks.
            if (record)
                line.Mark = GoalMet(dietGoal, CompositionOf(*record), record->PW);
            plan.Goals.push_back(line);
        }
    }
    if (goal && record && InRecalcWindow(day) && record->PW > 0 && goal->GoalActiveDate(day))
        TargetBalance(plan, day, *record, *goal, units);
    return plan;
}

} // namespace

TActivityProfilePanel ActivityProfileFor(double rmr, double tdee, double tef)
{
    TActivityProfilePanel panel;
    panel.Title = QStringLiteral("Activity Profile");
    panel.InactiveCaption = QStringLiteral("Inactive Zone");
    panel.ActiveCaption = QStringLiteral("Active Zone");
    // With no resting rate or no expenditure, the gauge and burn lines keep their defaults.
    if (rmr <= 0 || tdee == -1) {
        panel.Zone = QStringLiteral("No Information Available");
        return panel;
    }
    // For example, tdee 2500, tef 250 and rmr 1500 give 2250 * 1.1 / 1500 = 1.65, which is
    // inactive. The burn is then 1.75 * 1500 - 1.1 * 2250 = 150.
    const double ratio = (tdee - tef) * 1.1 / rmr;
    if (ratio >= kActiveRatio) {
        panel.Zone = QStringLiteral("You are in the Active Zone!");
    } else {
        const TUnits units;
        panel.Zone = QStringLiteral("You are in the Inactive Zone!");
        panel.ZoneLine = QStringLiteral("To enter the Active Zone...");
        const double burn = kActiveRatio * rmr - 1.1 * (tdee - tef);
        panel.BurnLine = QStringLiteral("burn ") + units.Energy(burn)
                         + (units.Kilojoules ? QStringLiteral(" additional kj") : QStringLiteral(" additional calories"));
    }
    // The ratio is mapped linearly onto the gauge and clamped to 0 .. kGaugeUnits at both ends.
    constexpr double span = TActivityProfilePanel::kGaugeHigh - TActivityProfilePanel::kGaugeLow;
    if (ratio < TActivityProfilePanel::kGaugeLow)
        panel.GaugePosition = 0;
    else if (ratio > TActivityProfilePanel::kGaugeHigh)
        panel.GaugePosition = TActivityProfilePanel::kGaugeUnits;
    else
        panel.GaugePosition = int((ratio - TActivityProfilePanel::kGaugeLow) / span * TActivityProfilePanel::kGaugeUnits);
    return panel;
}

TStatusPanels ComputeStatusPanels(double day)
{
    day = std::trunc(day);
    const TUnits units;
    TCalStat* record = FindCalStat(day);
    // Future days get no reported record, so their balance, composition and activity panels show
    // missing data.
    TCalStat* reported = day <= DayNumber::Today() ? record : nullptr;
    TWeightGoalStat* goal = CurrentWeightGoal();
    // An inactive goal is treated as no goal by every panel.
    if (goal && !goal->GoalActive())
        goal = nullptr;

    TStatusPanels panels;
    if (const TUser* user = CurrentUser())
        panels.UserName = user->UName;
    panels.Plan = PlanPanel(day, record, goal, units);
    panels.Balance = BalancePanel(day, reported, units);
    panels.Composition = CompositionPanel(day, reported, units);
    panels.Weight = WeightPanel(day, record, goal, units);
    if (reported)
        panels.Activity = ActivityProfileFor(reported->GetRMR(), reported->GetTDEE(), reported->GetTEF());
    else
        panels.Activity = ActivityProfileFor(-1, -1, 0);
    // ActivityProfileFor leaves the date empty, so it is filled in here for both branches.
    panels.Activity.DateText = ShortDateText(day);
    return panels;
}

TStatusPanels CalendarChange(double day)
{
    // The daily status check runs before the panels are built.
    CheckDailyStatus();
    return ComputeStatusPanels(day);
}

bool TakeWeighInPrompt()
{
    // Returns true at most once per pending prompt. The first call sets WeighInPromptShown, and
    // later calls return false while that flag stays set.
    if (!WeighInPromptPending || WeighInPromptShown)
        return false;
    WeighInPromptShown = true;
    return true;
}
