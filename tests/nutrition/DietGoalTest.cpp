// Diet composition goals: their stored form, which record governs a day, their sentences,
// their judgement of a day and the goal screen's checks.
#include "nutrition/DietGoalEntry.h"
#include "nutrition/DietGoalStat.h"
#include "nutrition/FoodData.h"
#include "shell/Configurator.h"
#include "storage/DayNumber.h"
#include "storage/Exceptions.h"
#include "storage/XMLData.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

// Failures print texts as text.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace {

using Goal = TDietConstraint;

// Fills TDietConstraint in aggregate order: nutrient, qualifier, quantity, measurement, then the
// error allowance. The allowance is 5 unless a case passes another, which is the figure
// DefaultsAndPrefill expects the goal screen to start with.
Goal MakeGoal(int nutrient, int qualifier, double quantity, int measurement, double allowance = 5)
{
    return Goal{nutrient, qualifier, quantity, measurement, allowance};
}

// The unit settings live in the shared AppConfigurator, so they outlast the test that sets them.
// Tests that switch units set metric and calories again at their end. The decimal character is
// pinned to a dot so expected texts can be written as 1.6 or 418.4.
void SetUnits(TMetricSystem metric, TEnergySystem energy)
{
    AppConfigurator().SetMetricSystem(metric);
    AppConfigurator().SetEnergySystem(energy);
    AppConfigurator().SetFloatingChar(u'.');
}

// Gives each test an empty stat store in its own temporary folder, with the clock fixed at noon on
// kToday, so records saved by one test never reach another.
class DietGoalStore : public ::testing::Test {
protected:
    static constexpr double kToday = 42439; // 2016-03-10

    void SetUp() override
    {
        // The diet goal kind is registered before OpenStatStore, and so before any TDietCompStat
        // record is read back from the folder.
        RegisterDietGoalStatKind();
        // Pins now to 12:00 of kToday, so AdoptDietGoals files its record under kToday whatever
        // the real date is.
        DayNumber::SetNow(QDateTime(DayNumber::ToDate(kToday), QTime(12, 0)));
        SetUnits(msMetric, eCalories);
        OpenStatStore(folder.path());
    }
    void TearDown() override
    {
        // A test may leave the store closed, so it is closed only while still open. The empty
        // QDateTime given to SetNow removes the pinned noon before the next test.
        if (IsStatStoreOpen())
            CloseStatStore();
        DayNumber::SetNow(QDateTime());
    }
    void Reopen()
    {
        // Closing and opening again drops the open store, so every check after Reopen sees only
        // what reached the files in folder.
        CloseStatStore();
        OpenStatStore(folder.path());
    }
    static void StoreGoals(double day, TDietConstraintList goals)
    {
        // The tests call GetStat on days with nothing stored and dereference the result, so it
        // gives a record there too. Its whole list is replaced before Save.
        TDBC* record = GetStat(TDietCompStat::Kind, day);
        static_cast<TDietCompStat&>(*record->DBData).DietCompList = std::move(goals);
        record->Save();
    }

    // Removed with its contents when the fixture is destroyed, so each test starts from an empty
    // folder.
    QTemporaryDir folder;
};

// Writing gives one Constraint child per goal, in list order, with the five attributes in a fixed
// order. Reading back must yield exactly the written list, and an empty list must come back empty.
TEST(DietCompStat, PayloadKeepsEveryGoalInOrder)
{
    TDietCompStat stat;
    stat.DietCompList = {MakeGoal(Goal::Protein, Goal::AtLeast, 1.6, Goal::GramsPerKg, 5),
                         MakeGoal(Goal::Carbs, Goal::Exactly, 50, Goal::PercentEnergy, 7.5)};
    const auto tree = stat.CopyToXML();
    EXPECT_EQ(tree->Name, QStringLiteral("SDietComp"));
    ASSERT_EQ(tree->Children.size(), 2u);
    const XMLNode& first = *tree->Children[0];
    EXPECT_EQ(first.Name, QStringLiteral("Constraint"));
    QStringList keys;
    for (const XMLAttr& a : first.Attrs)
        keys << a.Key;
    EXPECT_EQ(keys, QStringList({"Nutrient", "Qualifier", "Quantity", "Measurement", "ErrorAllowance"}));

    TDietCompStat read;
    read.DietCompList.push_back(MakeGoal(Goal::Fats, 0, 1, 0)); // replaced, not appended to
    read.CopyFromXML(*tree);
    EXPECT_EQ(read.DietCompList, stat.DietCompList);

    TDietCompStat none;
    none.CopyFromXML(*TDietCompStat().CopyToXML());
    EXPECT_TRUE(none.DietCompList.empty());
}

// Every attribute is required: removing any one of the five throws EMissingAttribute. Setting
// Nutrient, Qualifier or Measurement to 4 throws EInvalidXMLFile, so 4 lies outside what each of
// those three accepts.
TEST(DietCompStat, DamagedGoalsAreRefused)
{
    // A fresh tree for each iteration, since each iteration edits the one it gets.
    const auto tree = [] {
        TDietCompStat stat;
        stat.DietCompList = {MakeGoal(Goal::Fats, Goal::AtMost, 60, Goal::Grams)};
        return stat.CopyToXML();
    };
    for (const char* key : {"Nutrient", "Qualifier", "Quantity", "Measurement", "ErrorAllowance"}) {
        auto t = tree();
        auto& attrs = t->Children[0]->Attrs;
        // A fresh tree holds all five keys, so find_if never returns end here.
        attrs.erase(std::find_if(attrs.begin(), attrs.end(), [&](const XMLAttr& a) { return a.Key == QLatin1String(key); }));
        EXPECT_THROW(TDietCompStat().CopyFromXML(*t), EMissingAttribute) << key;
    }
    for (const char* key : {"Nutrient", "Qualifier", "Measurement"}) {
        auto t = tree();
        t->Children[0]->GetAttr(QString::fromLatin1(key))->Value = QStringLiteral("4");
        EXPECT_THROW(TDietCompStat().CopyFromXML(*t), EInvalidXMLFile) << key;
    }
}

// GoalsInEffect(day) picks the record with the latest day not after the given one. With march1 =
// 42430, day 42429 gets nullptr and 42438.99 gets the protein goal. 42439 gets the fat goal, and
// 42445 gets the record of 42444, whose empty list comes back rather than nullptr.
TEST_F(DietGoalStore, GoalsGovernTheirDayAndLaterDays)
{
    EXPECT_EQ(GoalsInEffect(kToday), nullptr);
    EXPECT_EQ(LatestGoals(), nullptr);
    const double march1 = kToday - 9;
    StoreGoals(march1, {MakeGoal(Goal::Protein, Goal::AtLeast, 100, Goal::Grams)});
    StoreGoals(kToday, {MakeGoal(Goal::Fats, Goal::AtMost, 30, Goal::PercentEnergy)});
    StoreGoals(kToday + 5, {}); // no goals from then on
    Reopen();

    EXPECT_EQ(GoalsInEffect(march1 - 1), nullptr);
    ASSERT_NE(GoalsInEffect(kToday - 1 + 0.99), nullptr); // the time of day does not count
    EXPECT_EQ(GoalsInEffect(kToday - 1 + 0.99)->DietCompList[0].Nutrient, Goal::Protein);
    EXPECT_EQ(GoalsInEffect(kToday)->DietCompList[0].Nutrient, Goal::Fats);
    EXPECT_TRUE(GoalsInEffect(kToday + 6)->DietCompList.empty());
    EXPECT_TRUE(LatestGoals()->DietCompList.empty());
}

// Goals are stored per kg and in kilocalories and shown in the configured units. 1.54 g/kg reads
// 0.7 per lbs, and 100 kcal reads 418.4 kj (× 4.184). Percentages are not converted: 30.25 is
// rounded to one decimal as 30.3, and 30 shows no decimals.
TEST(DietGoalText, ReadsInTheUnitsOfTheSettings)
{
    const struct {
        TMetricSystem metric;
        TEnergySystem energy;
        Goal goal;
        const char* text;
    } cases[] = {
        {msMetric, eCalories, MakeGoal(Goal::Protein, Goal::AtLeast, 1.6, Goal::GramsPerKg), "Eat more than 1.6 grams per kg of protein"},
        {msUS_Imperial, eCalories, MakeGoal(Goal::Protein, Goal::AtLeast, 1.54, Goal::GramsPerKg), "Eat more than 0.7 grams per lbs of protein"},
        {msMetric, eCalories, MakeGoal(Goal::Fats, Goal::AtMost, 60, Goal::Grams), "Eat less than 60 grams of fats"},
        {msMetric, eCalories, MakeGoal(Goal::Carbs, Goal::Exactly, 400, Goal::Energy), "Eat 400 calories of carbs"},
        {msMetric, eKJ, MakeGoal(Goal::Carbs, Goal::Exactly, 100, Goal::Energy), "Eat 418.4 kj of carbs"},
        {msMetric, eCalories, MakeGoal(Goal::Fats, Goal::AtMost, 30.25, Goal::PercentEnergy), "Eat less than 30.3% calories as fats"},
        {msUS_Imperial, eKJ, MakeGoal(Goal::Fats, Goal::AtMost, 30, Goal::PercentEnergy), "Eat less than 30% kj as fats"},
    };
    for (const auto& c : cases) {
        SetUnits(c.metric, c.energy);
        EXPECT_EQ(GoalText(c.goal), QString::fromLatin1(c.text));
    }
    // Back to the defaults, since the units are shared settings.
    SetUnits(msMetric, eCalories);
}

// The allowance is a percentage of the target: at least 100 g with 5 % is met from 95 g, and at
// most 100 g up to 105 g. Exactly 50 % of energy with 10 % spans 45 % to 55 %, so 224 g of carbs
// (896 of 2000 kcal, 44.8 %) is missed. Grams per kg divide by the weight passed in: 120 g at 80
// kg is 1.5.
TEST(DietGoalMet, JudgesTheMeasuredValueWithTheAllowance)
{
    // Calories is set directly rather than summed from the macros, so the percent cases divide by
    // the 2000 given, and the all-zero day has no energy at all.
    const auto day = [](double p, double f, double c, double kcal) {
        TDietComp comp;
        comp.P = p;
        comp.F = f;
        comp.C = c;
        comp.Calories = kcal;
        return comp;
    };
    using enum TGoalMark;
    const struct {
        Goal goal;
        TDietComp comp;
        double weight;
        TGoalMark mark;
    } cases[] = {
        {MakeGoal(Goal::Protein, Goal::AtLeast, 100, Goal::Grams), day(95, 0, 0, 2000), 80, Met},
        {MakeGoal(Goal::Protein, Goal::AtLeast, 100, Goal::Grams), day(94.9, 0, 0, 2000), 80, Missed},
        {MakeGoal(Goal::Protein, Goal::AtMost, 100, Goal::Grams), day(105, 0, 0, 2000), 80, Met},
        {MakeGoal(Goal::Protein, Goal::AtMost, 100, Goal::Grams), day(105.1, 0, 0, 2000), 80, Missed},
        {MakeGoal(Goal::Fats, Goal::AtMost, 60, Goal::Grams), day(0, 63, 0, 2000), 80, Met},
        // 50 % of the energy with 10 %: met from 45 % to 55 % (carbs at 4 kcal/g of 2000 kcal)
        {MakeGoal(Goal::Carbs, Goal::Exactly, 50, Goal::PercentEnergy, 10), day(0, 0, 225, 2000), 80, Met},
        {MakeGoal(Goal::Carbs, Goal::Exactly, 50, Goal::PercentEnergy, 10), day(0, 0, 275, 2000), 80, Met},
        {MakeGoal(Goal::Carbs, Goal::Exactly, 50, Goal::PercentEnergy, 10), day(0, 0, 224, 2000), 80, Missed},
        {MakeGoal(Goal::Carbs, Goal::Exactly, 50, Goal::PercentEnergy, 10), day(0, 0, 276, 2000), 80, Missed},
        // fat energy is 9 kcal/g
        {MakeGoal(Goal::Fats, Goal::AtLeast, 900, Goal::Energy, 0), day(0, 100, 0, 2000), 80, Met},
        {MakeGoal(Goal::Fats, Goal::AtLeast, 900, Goal::Energy, 0), day(0, 99.9, 0, 2000), 80, Missed},
        {MakeGoal(Goal::Protein, Goal::AtLeast, 1.5, Goal::GramsPerKg, 0), day(120, 0, 0, 2000), 80, Met},
        // no bodyweight: grams per kg measure 0
        {MakeGoal(Goal::Protein, Goal::AtLeast, 1.5, Goal::GramsPerKg, 0), day(120, 0, 0, 2000), -1, Missed},
        {MakeGoal(Goal::Protein, Goal::AtMost, 1.5, Goal::GramsPerKg, 0), day(500, 0, 0, 2000), 0, Met},
        // nothing eaten: not judged
        {MakeGoal(Goal::Protein, Goal::AtMost, 100, Goal::Grams), day(0, 0, 0, 0), 80, NotApplicable},
    };
    // The index goes into each failure message, since the cases carry no names.
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(GoalMet(cases[i].goal, cases[i].comp, cases[i].weight), cases[i].mark) << "case " << i;
}

// CheckDietGoals reports one refusal: rows in order protein, fats, carbs, then the sum of
// percentages, then the allowance. Field is 0 to 2 for a row, 3 for the allowance and -1 on
// acceptance. A row that is off is not checked; an on row needs a non-negative number. A sum over
// 100 is reported on field 2 whichever rows make it, and a sum of exactly 100 passes.
TEST(DietGoalEntry, EveryRefusalInItsOrder)
{
    SetUnits(msMetric, eCalories);
    // rows: protein, fats, carbs as {on, measurement, quantity}; then the allowance
    struct Row {
        bool on;
        int measurement;
        const char* quantity;
    };
    const Row off{false, Goal::Grams, ""};
    const struct {
        Row rows[3];
        const char* allowance;
        const char* refusal;
        int field;
    } cases[] = {
        {{{true, Goal::Grams, "lots"}, off, off}, "5", "Please enter a valid protein quantity", 0},
        {{{true, Goal::Grams, "-1"}, off, off}, "5", "Please enter a valid protein quantity", 0},
        {{off, {true, Goal::Grams, ""}, off}, "5", "Please enter a valid fats quantity", 1},
        {{off, off, {true, Goal::Grams, "1,5x"}}, "5", "Please enter a valid carbs quantity", 2},
        // the first faulty row in nutrient order is the one reported
        {{{true, Goal::Grams, "x"}, {true, Goal::Grams, "x"}, off}, "x", "Please enter a valid protein quantity", 0},
        {{{true, Goal::PercentEnergy, "100.5"}, off, off}, "5", "Protein percentage must be less than 100", 0},
        {{off, {true, Goal::PercentEnergy, "101"}, off}, "5", "Fats percentage must be less than 100", 1},
        {{off, off, {true, Goal::PercentEnergy, "200"}}, "5", "Carbs percentage must be less than 100", 2},
        {{off, {true, Goal::PercentEnergy, "40"}, {true, Goal::PercentEnergy, "61"}}, "5",
         "The total sum of the percentages must be less than 100", 2},
        {{{true, Goal::PercentEnergy, "40"}, {true, Goal::PercentEnergy, "40"}, {true, Goal::PercentEnergy, "30"}}, "5",
         "The total sum of the percentages must be less than 100", 2},
        // the allowance is checked last
        {{{true, Goal::Grams, "x"}, off, off}, "11", "Please enter a valid protein quantity", 0},
        {{off, off, off}, "10.5", "Please provide a goal deviation allowance between 0% and 10%", 3},
        {{off, off, off}, "-0.1", "Please provide a goal deviation allowance between 0% and 10%", 3},
        {{{true, Goal::Grams, "150"}, off, off}, "", "Please provide a goal deviation allowance between 0% and 10%", 3},
        // accepted: percentages adding up to 100 or less, one of 100, allowances 0 and 10
        {{{true, Goal::PercentEnergy, "40"}, {true, Goal::PercentEnergy, "30"}, {true, Goal::PercentEnergy, "20"}}, "10", "", -1},
        {{off, {true, Goal::PercentEnergy, "30"}, {true, Goal::PercentEnergy, "70"}}, "0", "", -1},
        {{{true, Goal::PercentEnergy, "100"}, off, off}, "5", "", -1},
        // grams and energy do not count towards the percentages
        {{{true, Goal::Grams, "150"}, {true, Goal::Energy, "900"}, {true, Goal::PercentEnergy, "100"}}, "5", "", -1},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        // Starts from the defaults, so every row keeps the default AtLeast qualifier; only On,
        // Measurement and Quantity are set per case.
        TDietGoalEntry entry = DefaultDietGoalEntry();
        for (std::size_t r = 0; r < 3; ++r) {
            entry.Rows[r].On = cases[i].rows[r].on;
            entry.Rows[r].Measurement = cases[i].rows[r].measurement;
            entry.Rows[r].Quantity = QString::fromLatin1(cases[i].rows[r].quantity);
        }
        entry.Allowance = QString::fromLatin1(cases[i].allowance);
        const TDietGoalCheck check = CheckDietGoals(entry);
        EXPECT_EQ(check.Refusal, QString::fromLatin1(cases[i].refusal)) << "case " << i;
        EXPECT_EQ(check.Field, cases[i].field) << "case " << i;
    }
}

// Under US imperial and kJ the typed figures are turned into stored units: 0.7 per lbs becomes
// 1.54 g/kg and 418.4 kJ becomes 100 kcal, while 45 % stays 45. The single typed allowance is
// copied onto every goal, and DietGoalEntryFrom turns the goals back into the texts as typed.
TEST(DietGoalEntry, PassingChecksGiveGoalsInStorageUnits)
{
    SetUnits(msUS_Imperial, eKJ);
    TDietGoalEntry entry = DefaultDietGoalEntry();
    // Row fields are On, Qualifier, Measurement, Quantity. The rows stand for protein, fats and
    // carbs, as Goals[2] being a carbs goal shows.
    entry.Rows[0] = {true, Goal::AtLeast, Goal::GramsPerKg, QStringLiteral("0.7")};
    entry.Rows[1] = {true, Goal::Exactly, Goal::Energy, QStringLiteral("418.4")};
    entry.Rows[2] = {true, Goal::AtMost, Goal::PercentEnergy, QStringLiteral("45")};
    entry.Allowance = QStringLiteral("7.5");
    const TDietGoalCheck check = CheckDietGoals(entry);
    ASSERT_TRUE(check.Passed()) << check.Refusal.toStdString();
    ASSERT_EQ(check.Goals.size(), 3u);
    EXPECT_NEAR(check.Goals[0].Quantity, 1.54, 1e-12);
    EXPECT_NEAR(check.Goals[1].Quantity, 100, 1e-12);
    EXPECT_EQ(check.Goals[2], MakeGoal(Goal::Carbs, Goal::AtMost, 45, Goal::PercentEnergy, 7.5));
    EXPECT_EQ(check.Goals[1].Qualifier, Goal::Exactly);
    for (const Goal& goal : check.Goals)
        EXPECT_EQ(goal.ErrorAllowance, 7.5);

    // Shown again as typed.
    const TDietGoalEntry shown = DietGoalEntryFrom(check.Goals);
    EXPECT_EQ(shown.Rows[0].Quantity, QStringLiteral("0.7"));
    EXPECT_EQ(shown.Rows[1].Quantity, QStringLiteral("418.4"));
    EXPECT_EQ(shown.Rows[2].Quantity, QStringLiteral("45"));
    EXPECT_EQ(shown.Allowance, QStringLiteral("7.5"));
    // Restores the shared settings for the tests that follow.
    SetUnits(msMetric, eCalories);
}

TEST(DietGoalEntry, DefaultsAndPrefill)
{
    SetUnits(msMetric, eCalories);
    const TDietGoalEntry defaults = DefaultDietGoalEntry();
    // Defaults are allowance 5 and every row off with AtLeast. Protein starts in grams per kg,
    // fats and carbs as a share of energy.
    EXPECT_EQ(defaults.Allowance, QStringLiteral("5"));
    for (const TDietGoalRow& row : defaults.Rows) {
        EXPECT_FALSE(row.On);
        EXPECT_EQ(row.Qualifier, Goal::AtLeast);
    }
    EXPECT_EQ(defaults.Rows[0].Measurement, Goal::GramsPerKg);
    EXPECT_EQ(defaults.Rows[1].Measurement, Goal::PercentEnergy);
    EXPECT_EQ(defaults.Rows[2].Measurement, Goal::PercentEnergy);

    // Only the fat goal: its row alone is on, with the goal's allowance at up to 2 decimals.
    const TDietGoalEntry prefilled = DietGoalEntryFrom({MakeGoal(Goal::Fats, Goal::AtMost, 62.04, Goal::Grams, 3.125)});
    EXPECT_FALSE(prefilled.Rows[0].On);
    EXPECT_TRUE(prefilled.Rows[1].On);
    EXPECT_EQ(prefilled.Rows[1].Qualifier, Goal::AtMost);
    EXPECT_EQ(prefilled.Rows[1].Measurement, Goal::Grams);
    // 62.04 reads 62: the quantity text drops the hundredths that the allowance text keeps.
    EXPECT_EQ(prefilled.Rows[1].Quantity, QStringLiteral("62"));
    EXPECT_EQ(prefilled.Allowance, QStringLiteral("3.13"));
    EXPECT_FALSE(prefilled.Rows[2].On);
}

// Adopting twice on one day leaves one record, dated kToday, holding only the second list, and no
// file has pending changes right after the call. Adopting an empty list still stores a record, so
// GoalsInEffect returns an empty list rather than nullptr.
TEST_F(DietGoalStore, AdoptingReplacesTodaysRecordAndCommitsIt)
{
    AdoptDietGoals({MakeGoal(Goal::Protein, Goal::AtLeast, 100, Goal::Grams)});
    AdoptDietGoals({MakeGoal(Goal::Carbs, Goal::AtMost, 40, Goal::PercentEnergy)});
    // Committed: a store reopened without closing (which would commit) sees it.
    for (const auto& file : StatManager().DBFList)
        EXPECT_FALSE(file->HasPendingChanges());
    Reopen();
    ASSERT_EQ(StatLists(TDietCompStat::Kind).size(), 1u);
    ASSERT_NE(LatestGoals(), nullptr);
    EXPECT_EQ(LatestGoals()->DietCompList,
              TDietConstraintList({MakeGoal(Goal::Carbs, Goal::AtMost, 40, Goal::PercentEnergy)}));
    EXPECT_EQ(StatLists(TDietCompStat::Kind)[0]->IDDate, kToday);

    AdoptDietGoals({});
    Reopen();
    EXPECT_TRUE(GoalsInEffect(kToday)->DietCompList.empty());
}

} // namespace
