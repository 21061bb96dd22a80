// The food log screen's plain values: quantity texts, list rows, document editing, the
// composition row and the printout.
#include "nutrition/DocumentEditing.h"
#include "nutrition/FoodLogReport.h"
#include "nutrition/FoodLogRows.h"
#include "nutrition/QuantityInput.h"
#include "shell/Configurator.h"

#include <gtest/gtest.h>

namespace {

std::unique_ptr<TWFoodItem> Logged(const QString& name, double kcal, double p, double f, double c, int measure,
                                   double quantity, const QString& typed)
{
    TFoodItem food(name);
    food.Energy = kcal;
    food.Proteins = p;
    food.Fats = f;
    food.Carbs = c;
    food.Fiber = 2;
    // Every food shares these nutrients per 100 g. The totals below trace them as 4 g sugars, 100
    // mg calcium, 200 mg potassium, 50 mg sodium, 1 g saturated fats and 20 mg cholesterol.
    food.EN = {4, 100, 200, 50, 1, 20};
    // Measure 0 is this 200 g cup, and WIndex 1 shows as grams.
    food.Weights = {{QStringLiteral("cup"), 1, 200}};
    auto logged = std::make_unique<TWFoodItem>(food);
    logged->WIndex = measure;
    // WModifier is the number of measures and WModifierString the text as typed.
    logged->WModifier = quantity;
    logged->WModifierString = typed;
    return logged;
}

// Breakfast 07:30 (empty), Lunch 12:30 with milk and rice, Supper 19:00 with rice.
std::unique_ptr<TDaysMeals> SampleLog()
{
    auto log = std::make_unique<TDaysMeals>();
    // Day 42522 appears as 1 June 2016 in the printout.
    log->ForDate = 42522;
    log->Meals.push_back(std::make_unique<TMeal>(QStringLiteral("Breakfast"), 7.5 / 24));
    log->Meals.push_back(std::make_unique<TMeal>(QStringLiteral("Lunch"), 12.5 / 24));
    log->Meals.push_back(std::make_unique<TMeal>(QStringLiteral("Supper"), 19.0 / 24));
    log->Meals[1]->WFL.push_back(Logged(QStringLiteral("Milk"), 60, 3, 3, 5, 0, 1.5, QStringLiteral("1 1/2")));
    log->Meals[1]->WFL.push_back(Logged(QStringLiteral("Rice"), 130, 3, 0, 28, 1, 150, QStringLiteral("150")));
    log->Meals[2]->WFL.push_back(Logged(QStringLiteral("Rice"), 130, 3, 0, 28, 0, 1, QStringLiteral("1")));
    return log;
}

QStringList MealNames(const TDaysMeals& document)
{
    QStringList names;
    for (const auto& meal : document.Meals)
        names << meal->MealName + u'/' + QString::number(meal->WFL.size());
    return names;
}

class FoodLogViews : public ::testing::Test {
protected:
    // The separator and the 24-hour clock are fixed so that quantities parse with '.' and meal
    // rows read "12:30 Lunch".
    void SetUp() override
    {
        AppConfigurator().SetFloatingChar(u'.');
        AppConfigurator().SetTimeFormat(hr24);
    }
};

} // namespace

TEST_F(FoodLogViews, QuantityTextsAboveZeroAreAcceptedInEveryShape)
{
    // The normalised text collapses spaces around the whole part and the slash. Zero denominators,
    // a second slash, two whole numbers, a missing denominator and values of zero or below are
    // refused.
    const struct {
        const char* Typed;
        const char* Text; // normalised; null when refused
        double Value;
    } cases[] = {
        {"1.5", "1.5", 1.5},   {"3/2", "3/2", 1.5},      {"1 1/2", "1 1/2", 1.5}, {" 1  1 / 2 ", "1 1/2", 1.5},
        {"3/4", "3/4", 0.75},  {"2", "2", 2},            {"1/0", nullptr, 0},     {"1/2/3", nullptr, 0},
        {"1 2", nullptr, 0},   {"", nullptr, 0},         {"abc", nullptr, 0},     {"0", nullptr, 0},
        {"-1", nullptr, 0},    {"1/", nullptr, 0},       {"2 1/0", nullptr, 0},   {"0/5", nullptr, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Typed);
        const auto read = ReadPositiveQuantity(QString::fromLatin1(c.Typed));
        ASSERT_EQ(read.has_value(), c.Text != nullptr);
        if (read) {
            EXPECT_EQ(read->Text, QString::fromLatin1(c.Text));
            EXPECT_DOUBLE_EQ(read->Value, c.Value);
        }
    }
    // With ',' as the separator, '.' is still accepted, and "1 1,5/3" reads as 1 + 0.5 = 1.5.
    AppConfigurator().SetFloatingChar(u',');
    EXPECT_DOUBLE_EQ(ReadPositiveQuantity(QStringLiteral("1,5"))->Value, 1.5);
    EXPECT_DOUBLE_EQ(ReadPositiveQuantity(QStringLiteral("1.5"))->Value, 1.5);
    EXPECT_DOUBLE_EQ(ReadPositiveQuantity(QStringLiteral("1 1,5/3"))->Value, 1.5);
}

TEST_F(FoodLogViews, DocumentRowsShowMealsWithFoodsThenTotalsAndNutrients)
{
    const auto log = SampleLog();
    const std::vector<TDocumentRow> rows = DocumentRows(*log, false);
    // There are five rows for Lunch, Supper and their foods (the empty Breakfast has none), one
    // Total and seven nutrients.
    ASSERT_EQ(rows.size(), 5u + 8u);
    EXPECT_EQ(rows[0].Kind, TDocumentRowKind::Meal);
    // Meal holds the meal's index in the log, so Lunch is 1.
    EXPECT_EQ(rows[0].Meal, 1);
    // Lunch: 1.5 cups of milk (300 g) and 150 g of rice.
    EXPECT_EQ(rows[0].Cells, QStringList({"12:30 Lunch", "", "14", "9", "57", "375"}));
    EXPECT_EQ(rows[1].Cells, QStringList({"     Milk", "1 1/2 cup", "9", "9", "15", "180"}));
    EXPECT_EQ(rows[2].Cells, QStringList({"     Rice", "150 grams", "5", "0", "42", "195"}));
    EXPECT_EQ(rows[2].Kind, TDocumentRowKind::LoggedFood);
    EXPECT_EQ(rows[2].Food, 1);
    EXPECT_EQ(rows[3].Cells.first(), QStringLiteral("19:00 Supper"));
    EXPECT_EQ(rows[5].Kind, TDocumentRowKind::Total);
    // Supper's rice is one 200 g cup, 260 kcal. The day comes to 635 kcal, and protein 19.5 rounds
    // to 20.
    EXPECT_EQ(rows[5].Cells, QStringList({"Total", "", "20", "9", "113", "635"}));
    QStringList nutrients;
    for (std::size_t i = 6; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].Kind, TDocumentRowKind::Nutrient);
        nutrients << rows[i].Cells[0] + u'=' + rows[i].Cells[1];
    }
    // 650 g of food with 2 g fibre, 4 g sugars, 100 mg calcium ... per 100 g.
    EXPECT_EQ(nutrients, QStringList({"     Fiber=13 g", "     Saturated Fats=6.5 g", "     Cholesterol=130 mg",
                                      "     Total Sugars=26 g", "     Sodium=325 mg", "     Potassium=1300 mg",
                                      "     Calcium=650 mg"}));
    // With kJ chosen, 635 × 4.184 = 2656.84 is shown as 2657.
    EXPECT_EQ(DocumentRows(*log, true)[5].Cells[5], QStringLiteral("2657"));

    TDaysMeals empty(42522, log->Meals);
    // The check expects no rows at all from this document, not even a Total.
    EXPECT_TRUE(DocumentRows(empty, false).empty());
}

TEST_F(FoodLogViews, FoodCellsAreWholeNumbersPer100GramsInTheEnergyUnit)
{
    TFoodItem food(QStringLiteral("Test food hundred"));
    food.Energy = 100;
    food.Proteins = 10.5;
    food.Carbs = 14.49;
    // Values are per 100 g and rounded to whole numbers: 10.5 becomes 11 and 14.49 becomes 14.
    EXPECT_EQ(FoodCells(food, false), (std::array<QString, 5>{"Test food hundred", "11", "0", "14", "100"}));
    // 100 kcal is 418.4 kJ, shown as 418.
    EXPECT_EQ(FoodCells(food, true)[4], QStringLiteral("418"));
    EXPECT_EQ(FoodListTitles(true).last(), QStringLiteral("Kj"));
    EXPECT_EQ(DocumentTitles(false).last(), QStringLiteral("Calories"));
}

TEST_F(FoodLogViews, PastingAMealFindsItByNameOrAddsItAtItsTime)
{
    auto log = SampleLog();
    TMeal brunch(QStringLiteral("Brunch"), 10.5 / 24);
    brunch.WFL.push_back(Logged(QStringLiteral("Egg"), 155, 13, 11, 1, 0, 1, QStringLiteral("1")));
    // Brunch has no match by name, so it is inserted by time (10:30) between Breakfast and Lunch,
    // and the food is copied, not moved.
    EXPECT_EQ(PasteMeal(*log, brunch), 1);
    EXPECT_EQ(MealNames(*log), QStringList({"Breakfast/0", "Brunch/1", "Lunch/2", "Supper/1"}));
    EXPECT_NE(log->Meals[1]->WFL[0].get(), brunch.WFL[0].get());

    TMeal lunch(QStringLiteral("Lunch"), 0.9); // the time of a meal found by name stays
    lunch.WFL.push_back(Logged(QStringLiteral("Egg"), 155, 13, 11, 1, 0, 1, QStringLiteral("1")));
    // The existing Lunch takes the egg, and its index 2 is returned.
    EXPECT_EQ(PasteMeal(*log, lunch), 2);
    EXPECT_EQ(MealNames(*log), QStringList({"Breakfast/0", "Brunch/1", "Lunch/3", "Supper/1"}));
    EXPECT_DOUBLE_EQ(log->Meals[2]->TOD, 12.5 / 24);
}

TEST_F(FoodLogViews, MergingADocumentCopiesEveryMealHoldingFoods)
{
    auto menu = std::make_unique<TDaysMeals>();
    menu->Meals.push_back(std::make_unique<TMeal>(QStringLiteral("Breakfast"), 7.0 / 24));
    menu->Meals.push_back(std::make_unique<TMeal>(QStringLiteral("Snack"), 16.0 / 24));
    menu->Meals[0]->WFL.push_back(Logged(QStringLiteral("Egg"), 155, 13, 11, 1, 0, 1, QStringLiteral("1")));
    const auto log = SampleLog();
    // The log's empty Breakfast adds nothing. Lunch (12:30) sorts before Snack (16:00), and the
    // return value is the index of the last meal merged.
    EXPECT_EQ(MergeDocument(*menu, *log), 3); // Supper, the last merged, sorts last
    EXPECT_EQ(MealNames(*menu), QStringList({"Breakfast/1", "Lunch/2", "Snack/0", "Supper/1"}));
    // Merging a document into itself, or from one with no foods, returns -1 and leaves the meals
    // as they were.
    EXPECT_EQ(MergeDocument(*menu, *menu), -1);
    EXPECT_EQ(MealNames(*menu), QStringList({"Breakfast/1", "Lunch/2", "Snack/0", "Supper/1"}));
    TDaysMeals nothing(0, log->Meals);
    EXPECT_EQ(MergeDocument(*menu, nothing), -1);
}

TEST_F(FoodLogViews, AnEditedFoodTakesItsPlaceOrMovesToTheEndOfItsNewMeal)
{
    auto log = SampleLog();
    TMeal& lunch = *log->Meals[1];
    // Lunch now holds milk, rice and tea.
    lunch.WFL.push_back(Logged(QStringLiteral("Tea"), 1, 0, 0, 0, 0, 1, QStringLiteral("1")));
    // Edited within the meal: the copy appended to Lunch replaces the milk.
    const TWFoodItem* milk = lunch.WFL[0].get();
    lunch.WFL.push_back(std::make_unique<TWFoodItem>(*milk));
    lunch.WFL.back()->WModifierString = QStringLiteral("2");
    // The copy at the end of the same meal takes the milk's slot, and the meal shrinks back to
    // three with tea still last.
    ReplaceEditedFood(lunch, *milk);
    ASSERT_EQ(lunch.WFL.size(), 3u);
    EXPECT_EQ(lunch.WFL[0]->WModifierString, QStringLiteral("2"));
    EXPECT_EQ(lunch.WFL[2]->Name, QStringLiteral("Tea"));
    // Moved to Supper: the last food of Lunch fills the gap.
    const TWFoodItem* newMilk = lunch.WFL[0].get();
    log->Meals[2]->WFL.push_back(std::make_unique<TWFoodItem>(*newMilk));
    // The copy went to Supper, so the old milk leaves Lunch and Lunch's last food, the tea, moves
    // into its slot.
    ReplaceEditedFood(lunch, *newMilk);
    EXPECT_EQ(MealNames(*log), QStringList({"Breakfast/0", "Lunch/2", "Supper/2"}));
    EXPECT_EQ(lunch.WFL[0]->Name, QStringLiteral("Tea"));
    EXPECT_EQ(log->Meals[2]->WFL[1]->Name, QStringLiteral("Milk"));

    RemoveFromDocument(*log, 2, 0);
    EXPECT_EQ(log->Meals[2]->WFL[0]->Name, QStringLiteral("Milk"));
    // Food index -1 empties Lunch but keeps the meal.
    RemoveFromDocument(*log, 1, -1);
    EXPECT_EQ(MealNames(*log), QStringList({"Breakfast/0", "Lunch/0", "Supper/1"}));
}

TEST_F(FoodLogViews, CompositionSharesAreOfTheStatedEnergy)
{
    TDietComp comp;
    comp.P = 25;
    comp.F = 10;
    comp.C = 50;
    comp.Calories = 390;
    // Shares are taken of the stated 390 kcal: protein 25×4 = 100 is 25.6%, shown as 26%; fat 10×9
    // = 90 is 23%; carbs 50×4 = 200 is 51%.
    EXPECT_EQ(CompositionCells(comp, false), QStringList({"25", "10", "50", "390", "26%", "23%", "51%"}));
    // 390 kcal is 1631.76 kJ, shown as 1632.
    EXPECT_EQ(CompositionCells(comp, true)[3], QStringLiteral("1632"));
    EXPECT_EQ(CompositionTitles(true)[4], QStringLiteral("Protein (%kj)"));
    comp.F = 0;
    EXPECT_EQ(CompositionCells(comp, false)[5], QStringLiteral("0%"));
    // With zero energy, every share is 0%.
    EXPECT_EQ(CompositionCells(TDietComp{}, false), QStringList({"0", "0", "0", "0", "0%", "0%", "0%"}));
}

TEST_F(FoodLogViews, TheLogButtonNamesTheQuantityAndACutMeasure)
{
    auto food = Logged(QStringLiteral("Rice"), 130, 3, 0, 28, 0, 1.5, QStringLiteral("1 1/2"));
    EXPECT_EQ(LogButtonCaption(*food), QStringLiteral("Log 1 1/2 cup"));
    food->Weights[0].Name = QStringLiteral("a very long measure name of forty chars!");
    ASSERT_EQ(food->Weights[0].Name.size(), 40);
    // The 40-character name is cut to its first 33 characters followed by "...".
    EXPECT_EQ(LogButtonCaption(*food), QStringLiteral("Log 1 1/2 a very long measure name of forty..."));
    // Index 1 lies past the food's only measure and is shown as grams.
    food->WIndex = 1;
    EXPECT_EQ(LogButtonCaption(*food), QStringLiteral("Log 1 1/2 grams"));
}

TEST_F(FoodLogViews, ThePrintoutListsMealsFoodsTotalsAndNutrientsInKilocalories)
{
    // kJ is chosen before the page is built, yet it shows 375 and 635, so the printout stays in
    // kilocalories. The setting is put back right after.
    AppConfigurator().SetEnergySystem(eKJ);
    auto log = SampleLog();
    log->MenuNotes = QStringLiteral("Ate <late>");
    const QString page = FoodLogReport(*log).Page();
    AppConfigurator().SetEnergySystem(eCalories);
    EXPECT_TRUE(page.contains(QStringLiteral("<h2>Food Log for 1 June 2016</h2>")));
    // The notes appear HTML-escaped.
    EXPECT_TRUE(page.contains(QStringLiteral("<td class=\"trl\">Log Notes</td>\r\n  </tr>\r\n  <tr>\r\n      "
                                             "<td class=\"trl\">Ate &lt;late&gt;</td>")));
    // In the meal row, protein keeps its decimal (13.5), unlike the rounded list rows.
    EXPECT_TRUE(page.contains(QStringLiteral("<tr class=\"table_subheader\">\r\n      <td class=\"trl\">12:30 Lunch</td>"
                                             "\r\n      <td>&nbsp;</td>\r\n      <td>375</td>\r\n      <td>13.5</td>")));
    EXPECT_TRUE(page.contains(QStringLiteral("<td class=\"trl\">Rice</td>\r\n      <td>150 grams</td>\r\n      <td>195</td>")));
    EXPECT_FALSE(page.contains(QStringLiteral("Breakfast"))); // a meal without foods has no rows
    EXPECT_TRUE(page.contains(QStringLiteral("<td class=\"trr\">Totals</td>\r\n      <td>&nbsp;</td>\r\n      <td>635</td>")));
    EXPECT_TRUE(page.contains(QStringLiteral("<td>Potassium</td>\r\n      <td>1300 mg</td>")));
    EXPECT_LT(page.indexOf(QStringLiteral("Saturated Fats")), page.indexOf(QStringLiteral("Calcium")));

    // With day 0 and a menu name, the heading names the menu.
    log->ForDate = 0;
    log->MenuName = QStringLiteral("Light day");
    log->MenuNotes = QStringLiteral("  ");
    const QString menu = FoodLogReport(*log).Page();
    EXPECT_TRUE(menu.contains(QStringLiteral("<h2>Menu Light day</h2>")));
    // Notes of only spaces leave out the notes section, and only one table remains.
    EXPECT_FALSE(menu.contains(QStringLiteral("Menu Notes")));
    EXPECT_EQ(menu.count(QStringLiteral("<table")), 1);
}
