// The texts of the main window's daily status panels, computed without a window.
#include "EnergyFixture.h"

#include "energy/EnergyModel.h"
#include "energy/EnergyRecalc.h"
#include "energy/StatusPanels.h"
#include "nutrition/DietGoalStat.h"
#include "shell/DateText.h"

// Failures print texts as text.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace {

using enum TGoalMark;

// The fixture's user at 80 kg: RMR 1752.08 kcal, base activity factor 1.395, so a day without
// exercise spends 2444.15 kcal plus a tenth of what was eaten.
class StatusPanelsTest : public EnergyFixture {
protected:
    // The weigh-in on this day opens the recalculation window, so days before it have no activity
    // factor.
    static constexpr double kWeighInDay = kToday - 30;

    // Registers the diet goal record kind before any test stores goals. It then weighs the user in
    // at 80 kg and recalculates, giving each day from kWeighInDay to today an RMR and activity
    // factor.
    void SetUp() override
    {
        EnergyFixture::SetUp();
        RegisterDietGoalStatKind();
        WeighIn(kWeighInDay, 80);
        RecalculateEnergyEstimates(); // every day since the weigh-in projects 80 kg
    }

    // Tests that change the units set metric and calories back before they end.
    static void SetUnits(TMetricSystem metric, TEnergySystem energy)
    {
        AppConfigurator().SetMetricSystem(metric);
        AppConfigurator().SetEnergySystem(energy);
    }

    // Writes a day's intake straight into its calorie record, with defaults of 100 g protein, 60 g
    // fats, 250 g carbs and 30 g fiber, and saves it through the record's parent. It returns the
    // record so a test can change more fields, such as PW. Declaring Eat here hides the fixture's
    // Eat inside this class.
    static TCalStat& Eat(double day, double kcal, double protein = 100, double fats = 60, double carbs = 250,
                         double fiber = 30)
    {
        TCalStat& record = GetCalStat(day);
        record.E = kcal;
        record.P = protein;
        record.F = fats;
        record.C = carbs;
        record.Fi = fiber;
        record.Parent->Save();
        return record;
    }

    // Replaces the goal list in that day's diet goal record and saves it. As
    // GoalLinesAndTheirMarks shows, a list applies to the days after it until a later list takes
    // over.
    static void Goals(double day, TDietConstraintList goals)
    {
        TDBC* record = GetStat(TDietCompStat::Kind, day);
        static_cast<TDietCompStat&>(*record->DBData).DietCompList = std::move(goals);
        record->Save();
    }

    // Stores a weight goal adopted on the given day. The tests pass targetDate 0 for maintenance
    // goals.
    static void WeightGoal(double adopted, int goal, double targetWeight, double targetDate)
    {
        TDBC* record = GetStat(TWeightGoalStat::Kind, adopted);
        auto& stat = static_cast<TWeightGoalStat&>(*record->DBData);
        stat.WeightGoal = goal;
        stat.TargetWeight = targetWeight;
        stat.TargetDate = targetDate;
        record->Save();
    }

    // The seven figures in display order plus the unit, so one comparison covers the whole balance
    // panel.
    static QStringList Values(const TBalancePanel& p)
    {
        return {p.Eaten.Value, p.ThermicEffect.Value, p.RestingRate.Value, p.DailyActivity.Value,
                p.Exercise.Value, p.TotalExpenditure.Value, p.Balance.Value, p.BalanceUnit};
    }
    // Collects one field from every composition row, in row order, through a pointer to member.
    static QStringList Column(const TCompositionPanel& p, QString TCompositionRow::*field)
    {
        QStringList column;
        for (const TCompositionRow& row : p.Rows)
            column << row.*field;
        return column;
    }
};

TEST_F(StatusPanelsTest, ReportedDayInCaloriesAndMetric)
{
    Eat(kToday - 2, 2000);
    // A time late in the day still reports that day's figures.
    const TStatusPanels panels = ComputeStatusPanels(kToday - 2 + 0.75);

    EXPECT_EQ(panels.UserName, QStringLiteral("Alex"));
    const TBalancePanel& balance = panels.Balance;
    EXPECT_EQ(balance.Title, QStringLiteral("Calorie Balance"));
    EXPECT_EQ(balance.DateText, QStringLiteral("30 May, 2016"));
    EXPECT_EQ(balance.Eaten.Caption, QStringLiteral("Calories Eaten"));
    EXPECT_EQ(balance.Balance.Caption, QStringLiteral("Net Calorie Balance"));
    // 2000 eaten; the thermic effect is a tenth, 200; daily activity is 2444.15 - 1752.08 = 692;
    // total 1752 + 692 + 0 + 200 = 2644; balance 2000 - 2644 = -644.
    EXPECT_EQ(Values(balance), QStringList({"2000", "200", "1752", "692", "0", "2644", "-644", "cal"}));

    const TCompositionPanel& comp = panels.Composition;
    EXPECT_EQ(comp.Title, QStringLiteral("Calorie Composition"));
    EXPECT_EQ(Column(comp, &TCompositionRow::Caption), QStringList({"Protein", "Fats", "Carbs", "Fiber"}));
    EXPECT_EQ(Column(comp, &TCompositionRow::Grams), QStringList({"100 gr", "60 gr", "250 gr", "30 gr"}));
    // shares of 4 x (100 + 250) + 9 x 60 = 1940 kcal
    EXPECT_EQ(Column(comp, &TCompositionRow::Percent), QStringList({"21%", "28%", "52%", "N/A"}));
    // Grams per projected 80 kg, to one decimal: 100/80 = 1.25 shows 1.3, 60/80 = 0.75 shows 0.8,
    // 250/80 = 3.125 shows 3.1, 30/80 = 0.375 shows 0.4.
    EXPECT_EQ(Column(comp, &TCompositionRow::PerWeight),
              QStringList({"1.3 gr per kg", "0.8 gr per kg", "3.1 gr per kg", "0.4 gr per kg"}));

    const TWeightProfilePanel& weight = panels.Weight;
    EXPECT_EQ(weight.DateText, QStringLiteral("30 May 2016"));
    EXPECT_EQ(weight.LastWeighIn.Caption, QStringLiteral("Last Weigh In "));
    EXPECT_EQ(weight.LastWeighIn.Value, QStringLiteral("80 kg"));
    EXPECT_EQ(weight.Projected.Value, QStringLiteral("80 kg"));
    EXPECT_EQ(weight.Target.Value, QStringLiteral("Not Set"));
    EXPECT_EQ(weight.TargetDate.Value, QStringLiteral("Not Set"));
    EXPECT_EQ(weight.Remaining.Value, QStringLiteral("Not Set"));

    // ratio 1.1 x 1.395 = 1.5345: 1.75 x 1752.08 - 1.1 x 2444.15 = 377.6 kcal short of active
    const TActivityProfilePanel& activity = panels.Activity;
    EXPECT_EQ(activity.DateText, QStringLiteral("30 May 2016"));
    EXPECT_EQ(activity.Zone, QStringLiteral("You are in the Inactive Zone!"));
    EXPECT_EQ(activity.ZoneLine, QStringLiteral("To enter the Active Zone..."));
    EXPECT_EQ(activity.BurnLine, QStringLiteral("burn 378 additional calories"));
    EXPECT_EQ(activity.GaugePosition, 74);

    EXPECT_EQ(panels.Plan.Title, QStringLiteral("Nutrition Plan"));
    EXPECT_EQ(panels.Plan.Subtitle, QStringLiteral("(no weight goal set)"));
    EXPECT_TRUE(panels.Plan.Goals.empty());
    EXPECT_FALSE(panels.Plan.TargetShown);
}

TEST_F(StatusPanelsTest, ReportedDayInKilojoulesAndImperial)
{
    // The comma is set only around ComputeStatusPanels, yet the texts keep it, so the decimal mark
    // is fixed when the panels are computed.
    SetUnits(msUS_Imperial, eKJ);
    AppConfigurator().SetFloatingChar(u',');
    Eat(kToday - 2, 2000);
    WeightGoal(kToday - 5, TWeightGoalStat::LoseWeight, 75, kToday + 20);
    const TStatusPanels panels = ComputeStatusPanels(kToday - 2);
    AppConfigurator().SetFloatingChar(u'.');

    const TBalancePanel& balance = panels.Balance;
    EXPECT_EQ(balance.Title, QStringLiteral("Energy Balance"));
    EXPECT_EQ(balance.Eaten.Caption, QStringLiteral("Kilojoules Eaten"));
    EXPECT_EQ(balance.Balance.Caption, QStringLiteral("Net Balance"));
    // The calorie figures times 4.184: 2000 kcal is 8368 kj, 1752.08 is 7331, and the -644.15
    // balance is -2695.
    EXPECT_EQ(Values(balance), QStringList({"8368", "837", "7331", "2896", "0", "11063", "-2695", "kj"}));
    EXPECT_EQ(panels.Composition.Title, QStringLiteral("Energy Composition"));
    EXPECT_EQ(Column(panels.Composition, &TCompositionRow::PerWeight),
              QStringList({"0,6 gr per lb", "0,3 gr per lb", "1,4 gr per lb", "0,2 gr per lb"}));
    EXPECT_EQ(panels.Weight.LastWeighIn.Value, QStringLiteral("176 lbs"));
    EXPECT_EQ(panels.Weight.Target.Value, QStringLiteral("165 lbs"));
    EXPECT_EQ(panels.Weight.TargetDate.Value, ShortDateText(kToday + 20));
    // Days from the shown day to the target: (kToday + 20) - (kToday - 2) = 22.
    EXPECT_EQ(panels.Weight.Remaining.Value, QStringLiteral("22 days"));
    // The 377.6 kcal shortfall in kj: 377.6 x 4.184 = 1580.
    EXPECT_EQ(panels.Activity.BurnLine, QStringLiteral("burn 1580 additional kj"));
    SetUnits(msMetric, eCalories);
}

TEST_F(StatusPanelsTest, DaysWithoutFiguresShowWhyNot)
{
    // Older than every record, and after today (even with a record): not available.
    GetCalStat(kToday + 1).Parent->Save();
    // Both days fall back the same way: "Not reported" for intake, N/R for the other figures, no
    // unit, blank composition, and a gauge position of -1.
    for (double day : {kWeighInDay - 10, kToday + 1}) {
        const TStatusPanels panels = ComputeStatusPanels(day);
        EXPECT_EQ(Values(panels.Balance), QStringList({"Not reported", "N/R", "N/R", "N/R", "N/R", "N/R", "N/R", ""}));
        EXPECT_EQ(Column(panels.Composition, &TCompositionRow::Grams), QStringList({"", "", "", ""}));
        EXPECT_EQ(Column(panels.Composition, &TCompositionRow::Percent), QStringList({"", "", "", ""}));
        EXPECT_EQ(panels.Activity.Zone, QStringLiteral("No Information Available"));
        EXPECT_EQ(panels.Activity.GaugePosition, -1);
        EXPECT_TRUE(panels.Activity.ZoneLine.isEmpty() && panels.Activity.BurnLine.isEmpty());
    }
    // Before the first weigh-in there is no projected weight either.
    EXPECT_EQ(ComputeStatusPanels(kWeighInDay - 10).Weight.Projected.Value, QStringLiteral("N/A"));

    // A known day without food: its expenditure, an assumed balance, no composition.
    const TStatusPanels empty = ComputeStatusPanels(kToday - 3);
    // With nothing eaten, intake and thermic effect are zero and the expenditure stays 1752 + 692
    // = 2444. The balance shows an assumed 0 instead of -2444.
    EXPECT_EQ(Values(empty.Balance), QStringList({"Not reported", "0", "1752", "692", "0", "2444", "(assumed) 0", "cal"}));
    EXPECT_EQ(Column(empty.Composition, &TCompositionRow::PerWeight), QStringList({"", "", "", ""}));

    // Intake outside the recalculation window with no activity factor: what needs it is unknown.
    TCalStat& old = Eat(kWeighInDay - 10, 1800);
    // A projected weight of 80 lets RMR (1752) and the thermic effect (180) show. Activity, total
    // and balance stay N/A with no unit, since only the activity factor is missing.
    old.PW = 80;
    old.Parent->Save();
    const TStatusPanels outside = ComputeStatusPanels(kWeighInDay - 10);
    EXPECT_EQ(Values(outside.Balance), QStringList({"1800", "180", "1752", "N/A", "0", "N/A", "N/A", ""}));
    EXPECT_EQ(outside.Activity.Zone, QStringLiteral("No Information Available"));
    EXPECT_EQ(outside.Activity.GaugePosition, -1);

    // Eaten without a projected weight: no figures per bodyweight.
    old.PW = -1;
    // PW -1 means no projected weight. It is changed on the record in memory without Save, and the
    // panels still pick it up.
    EXPECT_EQ(Column(ComputeStatusPanels(kWeighInDay - 10).Composition, &TCompositionRow::PerWeight),
              QStringList({"N/R", "N/R", "N/R", "N/R"}));
}

TEST_F(StatusPanelsTest, ActivityZoneBoundaryAndGauge)
{
    // (TDEE - TEF) x 1.1 / RMR with RMR 1100 and TEF 0: 1750 gives exactly 1.75.
    const TActivityProfilePanel active = ActivityProfileFor(1100, 1750, 0);
    EXPECT_EQ(active.Zone, QStringLiteral("You are in the Active Zone!"));
    EXPECT_TRUE(active.ZoneLine.isEmpty() && active.BurnLine.isEmpty());
    // A ratio of exactly 1.75 counts as active, so the boundary is inclusive. Its gauge position,
    // 104, is half of the 208 top.
    EXPECT_EQ(active.GaugePosition, 104);

    // A ratio of 1.7499 falls about 0.09 kcal short of active, which the burn line rounds to 0.
    const TActivityProfilePanel inactive = ActivityProfileFor(1000, 200 + 1.7499 / 1.1 * 1000, 200);
    EXPECT_EQ(inactive.Zone, QStringLiteral("You are in the Inactive Zone!"));
    EXPECT_EQ(inactive.ZoneLine, QStringLiteral("To enter the Active Zone..."));
    EXPECT_EQ(inactive.BurnLine, QStringLiteral("burn 0 additional calories"));

    // The gauge runs from 0 at ratio 0.5 to 208, and both 2.75 and 5 give 208, so the top is
    // capped.
    EXPECT_EQ(ActivityProfileFor(1100, 500, 0).GaugePosition, 0);   // ratio 0.5
    EXPECT_EQ(ActivityProfileFor(1100, 5000, 0).GaugePosition, 208); // ratio 5
    EXPECT_EQ(ActivityProfileFor(1100, 2750, 0).GaugePosition, 208); // ratio 2.75
    EXPECT_EQ(ActivityProfileFor(1100, 2200, 0).GaugePosition, 166); // ratio 2.2: 0.8 x 208 = 166.4
    // An RMR of -1 stands for unknown and gives the no-information zone.
    EXPECT_EQ(ActivityProfileFor(-1, 2200, 0).Zone, QStringLiteral("No Information Available"));
}

TEST_F(StatusPanelsTest, GoalLinesAndTheirMarks)
{
    // From kToday - 6 the goals are at least 100 g protein and at most 30 % of energy from fats.
    // From kToday - 2 a single goal of at most 100 g protein replaces both.
    Goals(kToday - 6, {TDietConstraint{TDietConstraint::Protein, TDietConstraint::AtLeast, 100, TDietConstraint::Grams, 5},
                       TDietConstraint{TDietConstraint::Fats, TDietConstraint::AtMost, 30, TDietConstraint::PercentEnergy, 5}});
    Goals(kToday - 2, {TDietConstraint{TDietConstraint::Protein, TDietConstraint::AtMost, 100, TDietConstraint::Grams, 5}});
    // 95 g is marked Met and 94.9 g Missed against "more than 100 grams", so this goal's threshold
    // lies between them.
    Eat(kToday - 5, 2000, 95);
    Eat(kToday - 4, 2000, 94.9);
    Eat(kToday - 1, 2000, 105);

    const auto plan = [](double day) { return ComputeStatusPanels(day).Plan; };
    // Before the first goal list is stored there are no goal lines.
    EXPECT_TRUE(plan(kToday - 7).Goals.empty());
    const TNutritionPlanPanel met = plan(kToday - 5);
    ASSERT_EQ(met.Goals.size(), 2u);
    EXPECT_EQ(met.Goals[0].Text, QStringLiteral("Eat more than 100 grams of protein"));
    EXPECT_EQ(met.Goals[1].Text, QStringLiteral("Eat less than 30% calories as fats"));
    EXPECT_EQ(met.Goals[0].Mark, Met);
    EXPECT_EQ(met.Goals[1].Mark, Met); // 540 of 2000 kcal: 27 %
    EXPECT_EQ(plan(kToday - 4).Goals[0].Mark, Missed);
    EXPECT_EQ(plan(kToday - 3).Goals[0].Mark, NotApplicable); // nothing eaten
    EXPECT_EQ(plan(kToday + 1).Goals.size(), 1u);
    EXPECT_EQ(plan(kToday + 1).Goals[0].Mark, NotApplicable); // no record

    const TNutritionPlanPanel later = plan(kToday - 1);
    ASSERT_EQ(later.Goals.size(), 1u);
    EXPECT_EQ(later.Goals[0].Text, QStringLiteral("Eat less than 100 grams of protein"));
    EXPECT_EQ(later.Goals[0].Mark, Met);

    SetUnits(msMetric, eKJ);
    EXPECT_EQ(plan(kToday - 5).Goals[1].Text, QStringLiteral("Eat less than 30% kj as fats"));
    SetUnits(msMetric, eCalories);
}

TEST_F(StatusPanelsTest, TargetBalanceTowardsTheWeightGoal)
{
    // 7000 kcal per kg on today's record drives the targets: 5 kg to lose, all today, is 5 x 7000
    // = 35000 kcal.
    GetCalStat(kToday).CalsPerKg = 7000;
    const double balance = Eat(kToday, 2000).GetCalBalance(); // -644.15

    // A lose goal ending today asks for the whole remaining 5 kg today.
    WeightGoal(kToday - 10, TWeightGoalStat::LoseWeight, 75, kToday);
    TNutritionPlanPanel plan = ComputeStatusPanels(kToday).Plan;
    EXPECT_EQ(plan.Subtitle, QStringLiteral("(lose weight)"));
    ASSERT_TRUE(plan.TargetShown);
    EXPECT_EQ(plan.TargetCaption, QStringLiteral("Target calorie balance for 1 Jun 2016 is"));
    // The advice is the gap from the day's balance: 35000 - 644 = 34356 to burn.
    EXPECT_EQ(plan.TargetFigure, QStringLiteral("-35000"));
    EXPECT_TRUE(plan.TargetBelowZero);
    EXPECT_EQ(plan.TargetAdvice, QStringLiteral("calories. Burn 34356 more calories."));
    EXPECT_EQ(plan.TargetMark, Missed);

    SetUnits(msMetric, eKJ);
    plan = ComputeStatusPanels(kToday).Plan;
    EXPECT_EQ(plan.TargetCaption, QStringLiteral("Target kj balance for 1 Jun 2016 is"));
    // -35000 x 4.184 = -146440, and the 34356 kcal gap is about 143745 kj.
    EXPECT_EQ(plan.TargetFigure, QStringLiteral("-146440"));
    EXPECT_EQ(plan.TargetAdvice, QStringLiteral("kj. Burn 143745 more kj."));
    SetUnits(msMetric, eCalories);

    // A maintain goal spreads the drift over 7 days whatever its dates: -700 a day, 56 off.
    WeightGoal(kToday - 1, TWeightGoalStat::MaintainWeight, 79.3, 0);
    plan = ComputeStatusPanels(kToday).Plan;
    EXPECT_EQ(plan.Subtitle, QStringLiteral("(weight maintainance)"));
    // 80 - 79.3 = 0.7 kg, x 7000 = 4900 kcal over 7 days, which is -700 a day.
    EXPECT_EQ(plan.TargetFigure, QStringLiteral("-700"));
    EXPECT_EQ(plan.TargetAdvice, QStringLiteral("calories. Burn 56 more calories."));
    EXPECT_EQ(plan.TargetMark, Met);
    EXPECT_FALSE(ComputeStatusPanels(kToday - 2).Plan.TargetShown); // before the goal was adopted
    EXPECT_EQ(ComputeStatusPanels(kToday - 2).Weight.Target.Value, QStringLiteral("Not Set"));
    EXPECT_EQ(ComputeStatusPanels(kToday).Weight.Target.Value, QStringLiteral("79.3 kg"));
    EXPECT_EQ(ComputeStatusPanels(kToday).Weight.TargetDate.Value, QString());

    // Right on target when the day's balance is the target.
    WeightGoal(kToday - 1, TWeightGoalStat::MaintainWeight, 80 + balance / 7000 * 7, 0);
    plan = ComputeStatusPanels(kToday).Plan;
    EXPECT_EQ(plan.TargetFigure, QStringLiteral("-644"));
    EXPECT_EQ(plan.TargetAdvice, QStringLiteral("calories. You are right on target!"));
    EXPECT_EQ(plan.TargetMark, Met);

    // A gain goal ten days out; a day without food asks for a report.
    WeightGoal(kToday - 1, TWeightGoalStat::GainWeight, 81, kToday + 9);
    // Eating 0 kcal stands for no food reported, which turns the advice into a request for a
    // report.
    Eat(kToday, 0);
    plan = ComputeStatusPanels(kToday).Plan;
    EXPECT_EQ(plan.Subtitle, QStringLiteral("(gain weight)"));
    // +1 kg over 10 days counting today: 7000 / 10 = 700, shown with a plus sign.
    EXPECT_EQ(plan.TargetFigure, QStringLiteral("+700"));
    EXPECT_FALSE(plan.TargetBelowZero);
    EXPECT_EQ(plan.TargetAdvice, QStringLiteral("calories. Please report food intake!"));
    EXPECT_EQ(plan.TargetMark, Missed);
    EXPECT_EQ(ComputeStatusPanels(kToday).Weight.Remaining.Value, QStringLiteral("9 days"));

    // Outside the recalculation window there is no target, even with a projected weight.
    DeleteStat(TWeightGoalStat::Kind, kToday - 1);
    DeleteStat(TWeightGoalStat::Kind, kToday - 10);
    WeightGoal(kWeighInDay - 20, TWeightGoalStat::MaintainWeight, 79, 0);
    Eat(kWeighInDay - 5, 2000).PW = 80;
    EXPECT_FALSE(ComputeStatusPanels(kWeighInDay - 5).Plan.TargetShown);
    EXPECT_TRUE(ComputeStatusPanels(kWeighInDay).Plan.TargetShown);
    // A goal whose target day has passed is no goal.
    WeightGoal(kToday - 1, TWeightGoalStat::LoseWeight, 75, kToday - 1);
    plan = ComputeStatusPanels(kToday).Plan;
    EXPECT_EQ(plan.Subtitle, QStringLiteral("(no weight goal set)"));
    EXPECT_FALSE(plan.TargetShown);
}

TEST_F(StatusPanelsTest, AGoalWeightReachedAimsAtMaintenance)
{
    // 80 kg today, 7000 kcal per kg, a balance of -644 eaten; lose and gain goals end in 10 days.
    GetCalStat(kToday).CalsPerKg = 7000;
    Eat(kToday, 2000);
    // Each case is stored as the goal adopted yesterday, overwriting the previous case's goal.
    const struct {
        const char* Case;
        int Goal;
        double TargetWeight;
        const char* Subtitle;
        const char* Figure;
        const char* Advice;
    } cases[] = {
        {"lose, not reached", TWeightGoalStat::LoseWeight, 75, "(lose weight)", "-3500",
         "calories. Burn 2856 more calories."},
        {"lose, reached", TWeightGoalStat::LoseWeight, 85, "(goal weight reached)", "0",
         "calories. Eat 644 more calories."},
        {"lose, just reached", TWeightGoalStat::LoseWeight, 80, "(goal weight reached)", "0",
         "calories. Eat 644 more calories."},
        {"gain, not reached", TWeightGoalStat::GainWeight, 81, "(gain weight)", "+700",
         "calories. Eat 1344 more calories."},
        {"gain, reached", TWeightGoalStat::GainWeight, 75, "(goal weight reached)", "0",
         "calories. Eat 644 more calories."},
        {"maintain", TWeightGoalStat::MaintainWeight, 79.3, "(weight maintainance)", "-700",
         "calories. Burn 56 more calories."},
    };
    // A lose goal at or above the current 80 kg, or a gain goal below it, counts as reached: the
    // target is 0 and the advice asks to eat the 644 that lifts the balance to it. An unreached
    // gain goal asks for 700 + 644 = 1344.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        // Lose and gain goals end at kToday + 9, ten days counting today, giving 5 x 7000 / 10 =
        // 3500 for the lose case.
        WeightGoal(kToday - 1, c.Goal, c.TargetWeight, c.Goal == TWeightGoalStat::MaintainWeight ? 0 : kToday + 9);
        const TNutritionPlanPanel plan = ComputeStatusPanels(kToday).Plan;
        EXPECT_EQ(plan.Subtitle, QString::fromLatin1(c.Subtitle));
        ASSERT_TRUE(plan.TargetShown);
        EXPECT_EQ(plan.TargetFigure, QString::fromLatin1(c.Figure));
        EXPECT_EQ(plan.TargetAdvice, QString::fromLatin1(c.Advice));
    }
}

TEST_F(StatusPanelsTest, ZeroBalanceWithFoodReportedShowsPlusZero)
{
    TCalStat& today = GetCalStat(kToday);
    // Eating E balances the day when E = 0.1 E + RMR x AC.
    Eat(kToday, today.GetRMR() * today.AC / 0.9);
    EXPECT_EQ(ComputeStatusPanels(kToday).Balance.Balance.Value, QStringLiteral("+0"));
    // Eating 0.3 kcal less lowers the balance by 0.27. It still shows +0, so a balance that rounds
    // to zero with food reported keeps the plus sign.
    Eat(kToday, today.GetRMR() * today.AC / 0.9 - 0.3);
    EXPECT_EQ(ComputeStatusPanels(kToday).Balance.Balance.Value, QStringLiteral("+0"));
    // 1000 kcal more eaten adds 0.9 x 1000 = 900 to the balance, the rest going to thermic effect.
    Eat(kToday, today.GetRMR() * today.AC / 0.9 + 1000);
    EXPECT_EQ(ComputeStatusPanels(kToday).Balance.Balance.Value, QStringLiteral("+900"));
}

TEST_F(StatusPanelsTest, WeighInPromptOncePerLogin)
{
    // Clears both prompt flags and sets the login weight, as at a fresh login.
    WeighInPromptPending = WeighInPromptShown = false;
    WeightAtLogin = 80;
    CalendarChange(kToday);
    // The projected weight matches the 80 kg login weight, so there is no prompt.
    EXPECT_FALSE(TakeWeighInPrompt());

    TCalStat& today = GetCalStat(kToday);
    today.PW = 76.1;
    CalendarChange(kToday);
    // 76.1 is 4.9 % below 80, which is not enough.
    EXPECT_FALSE(TakeWeighInPrompt());
    today.PW = 76; // 5 % below the weight at login
    CalendarChange(kToday - 3);
    // At 76, 5 % below, the prompt is taken even though the calendar moves to another day.
    EXPECT_TRUE(TakeWeighInPrompt());
    CalendarChange(kToday);
    // Once taken, it is not offered again until the flags are cleared.
    EXPECT_FALSE(TakeWeighInPrompt());

    // The next login asks again.
    WeighInPromptPending = WeighInPromptShown = false;
    // With both flags cleared the prompt comes back, along with its question text.
    CalendarChange(kToday);
    EXPECT_TRUE(TakeWeighInPrompt());
    EXPECT_TRUE(WeighInQuestion.startsWith(QStringLiteral("Based on your food reports")));
}

} // namespace
