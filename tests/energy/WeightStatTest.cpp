/*
 * Tests the weight records and the features built on them: XML round trips of TWeightStat and
 * TWeightGoalStat, choosing the current goal from stored goal records, the TWeighInLog editing
 * buffer, and the figures and text of weight-change and maintain plans. The fixture tests run
 * against EnergyFixture's store and its fixed kToday. They call Reopen after saving, so the checks
 * that follow see what was kept. Units, energy system and decimal separator come from
 * AppConfigurator, which some tests change before they format anything.
 */
#include "EnergyFixture.h"

#include "energy/EnergyFormulas.h"
#include "energy/WeighInLog.h"
#include "energy/WeightPlan.h"
#include "storage/Exceptions.h"
#include "storage/XMLData.h"

#include <QStringList>

namespace {

// Keeps the keys in the node's own order, so comparing with a QStringList checks both which
// attributes were written and their order.
QStringList AttrNames(const XMLNode& node)
{
    QStringList names;
    for (const XMLAttr& a : node.Attrs)
        names << a.Key;
    return names;
}

TEST(WeightPayload, OptionalValuesAreWrittenOnlyWhenSet)
{
    // With only Weight set, only "W" is written; the unset body fat and restart flag are left out
    // entirely.
    TWeightStat stat;
    stat.Weight = 81.5;
    std::unique_ptr<XMLNode> tree = stat.CopyToXML();
    EXPECT_EQ(tree->Name, "SWeight");
    EXPECT_EQ(AttrNames(*tree), QStringList({"W"}));

    stat.BodyFatPerc = 22.5f;
    stat.RestartCalorieEstimations = true;
    tree = stat.CopyToXML();
    EXPECT_EQ(AttrNames(*tree), QStringList({"W", "BFP", "RCE"}));
    // A set restart flag is written as "-1", not as "1" or "True".
    EXPECT_EQ(tree->GetAttrS(u"RCE"), "-1");
    TWeightStat back;
    back.CopyFromXML(*tree);
    EXPECT_EQ(back.Weight, 81.5);
    EXPECT_EQ(back.BodyFatPerc, 22.5f);
    EXPECT_TRUE(back.RestartCalorieEstimations);

    struct Case {
        const char* text;
        float bodyFat;
        bool restart;
    };
    // Empty BFP reads as -1 (unset) and empty RCE as false; "True" and the nonzero "2" both count
    // as true, "0" as false; BFP "0" stays 0 instead of becoming unset.
    const Case cases[] = {{"<SWeight W=\"80\" BFP=\"\" RCE=\"\"></SWeight>", -1, false},
                          {"<SWeight W=\"80\" RCE=\"True\"></SWeight>", -1, true},
                          {"<SWeight W=\"80\" BFP=\"0\" RCE=\"2\"></SWeight>", 0, true},
                          {"<SWeight W=\"80\" RCE=\"0\"></SWeight>", -1, false}};
    for (const Case& c : cases) {
        // The same object is reused on purpose: the fourth case has no BFP after the third set it
        // to 0, and expecting -1 shows that an absent attribute resets the value.
        back.CopyFromXML(*XMLNode::Create(QByteArray(c.text)));
        EXPECT_EQ(back.BodyFatPerc, c.bodyFat) << c.text;
        EXPECT_EQ(back.RestartCalorieEstimations, c.restart) << c.text;
    }
    // W is required, so reading without it throws even when other values are present.
    EXPECT_THROW(back.CopyFromXML(*XMLNode::Create(QByteArray("<SWeight BFP=\"20\"></SWeight>"))), EMissingAttribute);
}

TEST(WeightPayload, GoalWritesAllThreeValues)
{
    TWeightGoalStat goal;
    goal.WeightGoal = TWeightGoalStat::LoseWeight;
    goal.TargetWeight = 75;
    goal.TargetDate = 42571;
    const std::unique_ptr<XMLNode> tree = goal.CopyToXML();
    EXPECT_EQ(tree->Name, "SWeightGoal");
    EXPECT_EQ(AttrNames(*tree), QStringList({"WeightGoalType", "TargetWeight", "TargetDate"}));
    TWeightGoalStat back;
    back.CopyFromXML(*tree);
    // The literal 0 is what LoseWeight, written above, must read back as.
    EXPECT_EQ(back.WeightGoal, 0);
    EXPECT_EQ(back.TargetWeight, 75);
    EXPECT_EQ(back.TargetDate, 42571);
    // The goal type is required; a node with only target weight and date throws.
    EXPECT_THROW(back.CopyFromXML(*XMLNode::Create(QByteArray("<SWeightGoal TargetWeight=\"1\" TargetDate=\"0\"></SWeightGoal>"))),
                 EMissingAttribute);
}

using WeightGoalTest = EnergyFixture;

TEST_F(WeightGoalTest, CurrentGoalIsTheNewestAdoptedUpToToday)
{
    // With no goal records in the store there is no current goal.
    EXPECT_EQ(CurrentWeightGoal(), nullptr);
    // Writes a goal record dated day through GetStat and saves it; TargetWeight keeps its default.
    auto adopt = [](double day, int type, double target) {
        TDBC* c = GetStat(TWeightGoalStat::Kind, day);
        auto& goal = dynamic_cast<TWeightGoalStat&>(*c->DBData);
        goal.WeightGoal = type;
        goal.TargetDate = target;
        c->Save();
    };
    // The second goal is dated two days after today, so the current goal must be the older one
    // adopted 30 days ago.
    adopt(kToday - 30, TWeightGoalStat::LoseWeight, kToday);
    adopt(kToday + 2, TWeightGoalStat::GainWeight, kToday + 50);
    Reopen();
    TWeightGoalStat* goal = CurrentWeightGoal();
    ASSERT_NE(goal, nullptr);
    EXPECT_EQ(goal->WeightGoal, TWeightGoalStat::LoseWeight);
    // The active range runs from the adoption day through the whole target day (kToday + 0.9 still
    // counts); the day before adoption and the day after the target do not.
    EXPECT_TRUE(goal->GoalActive()); // ends today
    EXPECT_TRUE(goal->GoalActiveDate(kToday - 30));
    EXPECT_TRUE(goal->GoalActiveDate(kToday + 0.9));
    EXPECT_FALSE(goal->GoalActiveDate(kToday - 31));
    EXPECT_FALSE(goal->GoalActiveDate(kToday + 1));
    // Moving the clock to the next morning ends the goal, since its target day has passed.
    DayNumber::SetNow(QDateTime(DayNumber::ToDate(kToday + 1), QTime(9, 0)));
    EXPECT_FALSE(goal->GoalActive());

    // A maintain goal stores the projection and no target day, and stays active.
    WeighIn(kToday + 1, 79.5);
    // The 0 passed as target weight is not kept: the goal stores 79.5, the weight logged that day,
    // and TargetDate 0.
    AdoptWeightGoal(TWeightGoalStat::MaintainWeight, 0, 0);
    Reopen();
    goal = CurrentWeightGoal();
    ASSERT_NE(goal, nullptr);
    EXPECT_EQ(goal->WeightGoal, TWeightGoalStat::MaintainWeight);
    EXPECT_EQ(goal->TargetWeight, 79.5);
    EXPECT_EQ(goal->TargetDate, 0);
    EXPECT_TRUE(goal->GoalActive());
    // With no target day the goal stays active on any later day, but not on kToday, which is
    // before its adoption on kToday + 1.
    EXPECT_TRUE(goal->GoalActiveDate(kToday + 400));
    EXPECT_FALSE(goal->GoalActiveDate(kToday));
}

// ---- weight log --------------------------------------------------------------------------

using WeighInLogTest = EnergyFixture;

TEST_F(WeighInLogTest, BodyFatMustBeBetween1And60)
{
    struct Case {
        const char* text;
        bool accepted;
    };
    const Case cases[] = {{"0.5", false}, {"61", false}, {"1", true}, {"60", true}, {"", false},
                          {"abc", false}, {" 22.5 ", true}, {"-3", false}};
    for (const Case& c : cases) {
        float bodyFat = -1;
        // Accepted values run from 1 through 60 inclusive; surrounding spaces are trimmed; empty
        // and non-numeric text are refused.
        EXPECT_EQ(TWeighInLog::ReadBodyFat(QString::fromLatin1(c.text), bodyFat), c.accepted) << c.text;
    }
    // With a comma as the decimal character, "18,5" reads as 18.5.
    AppConfigurator().SetFloatingChar(u',');
    float bodyFat = -1;
    ASSERT_TRUE(TWeighInLog::ReadBodyFat(QStringLiteral("18,5"), bodyFat));
    EXPECT_EQ(bodyFat, 18.5f);
}

TEST_F(WeighInLogTest, LoggingReplacesTheDaysEntryAndDeletingKeepsTheLastOne)
{
    WeighIn(kToday - 20, 82);
    // Committed so that the log built next loads this weigh-in from the store.
    StatManager().CommitAll();
    TWeighInLog log;
    ASSERT_EQ(log.Entries().size(), 1u);
    // The only entry cannot be deleted: Delete returns false and the log stays unchanged.
    EXPECT_EQ(log.DeleteRefusal(), TWeighInLog::DeleteLastWarning);
    EXPECT_FALSE(log.Delete(kToday - 20));
    EXPECT_FALSE(log.Changed());

    // A future day is refused with a warning, but kToday + 0.8 is still today and is accepted,
    // stored as kToday.
    EXPECT_EQ(log.Log(kToday + 1, 80, -1, false), TWeighInLog::FutureDateWarning);
    EXPECT_FALSE(log.Changed());
    EXPECT_EQ(log.Log(kToday + 0.8, 80, -1, false), "");
    EXPECT_EQ(log.Log(kToday - 10, 81, 25, false), "");
    // A second entry on the same day replaces the first, so the count stays 3 and index 1 holds
    // the later values; entries run oldest first.
    EXPECT_EQ(log.Log(kToday - 10 + 0.3, 80.5, 24, true), ""); // the same day: replaced
    ASSERT_EQ(log.Entries().size(), 3u);
    EXPECT_EQ(log.Entries()[1]->Weight, 80.5);
    EXPECT_TRUE(log.Entries()[1]->RestartCalorieEstimations);
    EXPECT_EQ(log.Entries()[2]->WeighInDate, kToday);
    EXPECT_TRUE(log.Changed());

    // Nothing reaches the store before Save.
    EXPECT_EQ(StatLists(TWeightStat::Kind).size(), 1u);

    EXPECT_EQ(TWeighInLog::DeleteQuestion(kToday - 20),
              "Do you really want to delete the bodyweight log record for 12 May 2016?");
    // Deleting works while other entries remain; once one is left the refusal returns.
    EXPECT_TRUE(log.Delete(kToday - 20));
    EXPECT_TRUE(log.Delete(kToday));
    EXPECT_EQ(log.DeleteRefusal(), TWeighInLog::DeleteLastWarning);
    EXPECT_FALSE(log.Delete(kToday - 10));
    ASSERT_EQ(log.Entries().size(), 1u);

    // Save writes the buffer and recalculates the model, which the checks on FindCalStat below
    // rely on.
    log.Save();
    Reopen();
    const TWeightDataList stored = CopyWeighIns();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0]->WeighInDate, kToday - 10);
    EXPECT_EQ(stored[0]->BodyFatPerc, 24.0f);
    EXPECT_TRUE(stored[0]->RestartCalorieEstimations);
    // Saving recalculated the model from the new weigh-in.
    ASSERT_NE(FindCalStat(kToday), nullptr);
    EXPECT_EQ(FindCalStat(kToday - 10)->PW, 80.5);
}

TEST_F(WeighInLogTest, RowsShowNewestFirstInTheUnitsOfTheSettings)
{
    WeighIn(kToday - 3, 80);
    WeighIn(kToday - 1, 79.4, 22);
    TWeighInLog log;
    // Rows run newest first. Lean and fat mass come from the body fat: 79.4 × 0.78 = 61.93 →
    // "61.9kg" and 79.4 × 0.22 = 17.47 → "17.5kg". Bodyweight has a space before its unit, the
    // masses do not.
    std::vector<TWeighInLog::TRow> rows = log.Rows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].DateText, "31 May 2016");
    EXPECT_EQ(rows[0].Bodyweight, "79.4 kg");
    EXPECT_EQ(rows[0].BodyFat, "22");
    EXPECT_EQ(rows[0].LeanMass, "61.9kg");
    EXPECT_EQ(rows[0].FatMass, "17.5kg");
    EXPECT_EQ(rows[1].Bodyweight, "80 kg");
    EXPECT_EQ(rows[1].BodyFat, "not reported");
    EXPECT_EQ(rows[1].LeanMass, "not reported");
    EXPECT_EQ(rows[1].FatMass, "not reported");

    // Both expected figures match multiplying by 2.2 and rounding to one decimal: 79.4 × 2.2 =
    // 174.68 → 174.7, and 61.93 × 2.2 = 136.25 → 136.3.
    AppConfigurator().SetMetricSystem(msUS_Imperial);
    rows = log.Rows();
    EXPECT_EQ(rows[0].Bodyweight, "174.7 lbs");
    EXPECT_EQ(rows[0].LeanMass, "136.3lbs");
}

// ---- weight goal plans -------------------------------------------------------------------

using WeightPlanTest = EnergyFixture;

TEST_F(WeightPlanTest, LosingFiveKilosInFiftyDays)
{
    // Arguments: current weight 80, target 75, target day, 7000 energy per kg, 2400 balancing
    // intake. Days are counted inclusively, kToday to kToday + 49 = 50. Balance = −5 × 7000 / 50 =
    // −700, weekly change 700 × 7 / 7000 = 0.7 kg, and intake 2400 − 700 = 1700.
    const TWeightPlan plan =
        ChangePlan(TWeightGoalStat::LoseWeight, QStringLiteral("Alex"), 80, 75, kToday + 49, 7000, 2400);
    EXPECT_EQ(plan.Days, 50);
    EXPECT_DOUBLE_EQ(plan.DailyBalance, -700);
    EXPECT_DOUBLE_EQ(plan.WeeklyChange, 0.7);
    EXPECT_EQ(plan.ChartTitle, "Average loss 0.70 kg per week.");
    EXPECT_EQ(plan.Text,
              "Alex,\r\nto reach your goal weight of 75.00 kg on 20 Jul 2016 you need to lose 5.00 kg(0.70 kg per "
              "week). You need to aim for an average negative daily calorie balance of 700 calories (eat 700 "
              "calories fewer than you burn each day). At your current physical profile you need to start eating "
              "1700 calories a day. As you lose weight your  calorie  expenditure goes down and Brelvane will make "
              "daily adjustments to your  calorie  budget (this means you will need to eat fewer and fewer "
              "calories  as you lose weight to keep the same rate of weight loss). If you under or overeat, or "
              "engage in more physical activities Brelvane will adjust your target calorie balance and calorie "
              "budget daily.\r\nPlease, examine the \"Nutrition Plan\" panel on the Main screen and Nutrition "
              "screen every day to see how your calorie budget changes over time. Brelvane will predict your "
              "bodyweight changes every day(thus making the necessary changes to your budget daily) and ask you "
              "periodically to report your bodyweight to further make corrections and safeguard the achievement "
              "of your goals.");
}

TEST_F(WeightPlanTest, GainingInPoundsAndKilojoules)
{
    AppConfigurator().SetMetricSystem(msUS_Imperial);
    AppConfigurator().SetEnergySystem(eKJ);
    AppConfigurator().SetFloatingChar(u',');
    const TWeightPlan plan =
        ChangePlan(TWeightGoalStat::GainWeight, QStringLiteral("Sam"), 60, 62, kToday + 39, 7000, 2000);
    // 2 kg × 7000 / 40 days = 350 kcal; in kilojoules 350 × 4.184 = 1464. In pounds: 62 × 2.2 =
    // 136.40, gain 4.40, weekly 0.35 kg × 2.2 = 0.77.
    EXPECT_DOUBLE_EQ(plan.DailyBalance, 350);
    EXPECT_EQ(plan.ChartTitle, "Average gain 0,77 lbs per week.");
    EXPECT_TRUE(plan.Text.startsWith("Sam,\r\nto reach your goal weight of 136,40 lbs on 10 Jul 2016 you need to "
                                     "gain 4,40 lbs(0,77 lbs per week). You need to aim for an average positive "
                                     "daily kilojoule balance of 1464 kilojoules (eat 1464 kilojoules more than"))
        << qPrintable(plan.Text);
    // Intake 2000 + 350 = 2350 kcal, × 4.184 = 9832 kJ.
    EXPECT_TRUE(plan.Text.contains("start eating 9832 kilojoules a day."));
}

TEST_F(WeightPlanTest, MaintainingTheCurrentWeight)
{
    // The weight is printed with three decimals (80.1234 → 80.123) and the intake as a whole
    // number (2533.4 → 2533).
    const TWeightPlan plan = MaintainPlan(QStringLiteral("Alex"), 80.1234, 2533.4);
    EXPECT_EQ(plan.ChartTitle, "Bodyweight");
    EXPECT_EQ(plan.Text,
              "Alex,\r\nto maintain your current weight of 80.123 kg, your goal is an average daily calorie "
              "balance of 0 calories (eat as much as you burn). At your current physical profile you need to eat "
              "2533 calories a day. If you under or overeat, or engage in more physical activities Brelvane will "
              "correct your target calorie balance and calorie budget daily.\r\nPlease, examine the \"Nutrition "
              "Plan\" panel of the Main screen and Nutrition screen every day to see how your calorie budget "
              "changes over time.");
}

TEST_F(WeightPlanTest, PlanFiguresComeFromTodaysModel)
{
    // The weigh-in has no body fat, hence -1; 36, 180 and sexMale must match the fixture's
    // profile.
    WeighIn(kToday - 2, 80);
    // Today has no record yet: the recalculation makes it, with the estimate of the weigh-in.
    EXPECT_EQ(PlanEnergyPerKg(80), EstimateEnergyPerKg(36, sexMale, 80, 180, -1));
    GetCalStat(kToday - 2).AC = 1.6f;
    // Mifflin–St Jeor resting rate for 80 kg, 180 cm, age 36, male: 799.2 + 1125 − 177.12 + 5 =
    // 1752.08.
    const double rmr = 9.99 * 80 + 6.25 * 180 - 4.92 * 36 + 5;
    // Balancing intake = activity coefficient × resting rate / 0.9: 1.6 × 1752.08 / 0.9 ≈ 3114.8.
    EXPECT_NEAR(BalancingIntake(80), 1.6f * rmr / 0.9, 1e-6);
}

} // namespace
