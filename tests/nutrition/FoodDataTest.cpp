/*
 * Checks the in-memory food model. A logged food turns its measure index and quantity into grams,
 * then scales each per-100 g value by grams / 100. A recipe replaces its own values with the sums
 * of its ingredients. Meals and days add up what they hold. Copies and constructors carry over
 * some fields and reset others. Sort helpers order search hits, logged foods and meals. Foods and
 * entries are built by hand, so every expected number can be traced from the values set here.
 */
#include "nutrition/FoodData.h"
#include "nutrition/FoodSort.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

// Builds a food from its values per 100 g and returns it owned. Protein, fat and carbs default to
// 0 so that energy-only foods stay short to write.
std::unique_ptr<TFoodItem> Food(const QString& name, double kcal, double p = 0, double f = 0, double c = 0)
{
    auto food = std::make_unique<TFoodItem>(name);
    food->Energy = kcal;
    food->Proteins = p;
    food->Fats = f;
    food->Carbs = c;
    return food;
}

// Logs a food with a measure index and a quantity. The quantity is stored both as a number and as
// the text that GetWeightString shows.
std::unique_ptr<TWFoodItem> Logged(const TFoodItem& food, int wIndex, double quantity)
{
    auto w = std::make_unique<TWFoodItem>(food);
    w->WIndex = wIndex;
    w->WModifier = quantity;
    w->WModifierString = QString::number(quantity);
    return w;
}

} // namespace

TEST(FoodData, DietCompScalesPer100GramsByTheChosenQuantity)
{
    auto food = Food(QStringLiteral("Oats"), 380, 13, 6.5, 67);
    food->Alcohol = 1;
    food->Fiber = 10;
    // The six extended nutrients. The test reads the third one back as potassium and the last one
    // as cholesterol.
    food->EN = {1, 50, 360, 6, 1.1, 2};
    // Index 0 is 1 oz of 28.35 g and index 1 is 2 handfuls of 30 g. Index 2, one past the end,
    // therefore means grams.
    food->Weights = {{QStringLiteral("oz"), 1, 28.35}, {QStringLiteral("handful"), 2, 30}};

    // Each case names a measure index and quantity, and the grams that choice must come to.
    struct Case {
        int wIndex;
        double quantity;
        double grams;
    } cases[] = {
        {2, 150, 150},  // one past the last measure: grams
        {0, 2, 56.7},   // 2 oz
        {1, 1, 15},     // Quant 2, Grams 30: one unit is 15 g
        {-1, 40, 40},   // a damaged index names no measure: read as grams, never out of range
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wIndex);
        const TDietComp d = Logged(*food, c.wIndex, c.quantity)->GetDietComp();
        // Example: 2 oz is 56.7 g, so x = 0.567 and energy is 380 * 0.567 = 215.46 kcal.
        const double x = c.grams / 100;
        EXPECT_DOUBLE_EQ(d.G, c.grams);
        EXPECT_DOUBLE_EQ(d.Calories, 380 * x);
        EXPECT_DOUBLE_EQ(d.P, 13 * x);
        EXPECT_DOUBLE_EQ(d.F, 6.5 * x);
        EXPECT_DOUBLE_EQ(d.C, 67 * x);
        EXPECT_DOUBLE_EQ(d.A, 1 * x);
        EXPECT_DOUBLE_EQ(d.Fi, 10 * x);
        EXPECT_DOUBLE_EQ(d.EN[ENPotassium], 360 * x);
        EXPECT_DOUBLE_EQ(d.EN[ENCholesterol], 2 * x);
    }
    // Past the last measure the text says "grams". Inside the list it is the quantity text
    // followed by the measure's name.
    EXPECT_EQ(Logged(*food, 2, 150)->GetWeightString(), QStringLiteral("150 grams"));
    EXPECT_EQ(Logged(*food, 1, 3)->GetWeightString(), QStringLiteral("3 handful"));
}

TEST(FoodData, RecipeTotalsAndServings)
{
    auto soup = std::make_unique<TFoodItem>(QStringLiteral("Soup"));
    soup->Recepta = std::make_unique<TRecepta>();
    soup->Recepta->NumServings = 4;
    soup->Recepta->ServingsStr = QStringLiteral("4");
    // The single measure makes 4 servings of 100 recipe "grams", so one serving is 25 g.
    soup->Weights = {{QStringLiteral("serving(s)"), 4, 100}};
    auto stock = Food(QStringLiteral("Stock"), 100, 2);
    stock->EN[ENSodium] = 400;
    auto beans = Food(QStringLiteral("Beans"), 300, 20, 1, 50);
    beans->Fiber = 8;
    // Each ingredient is 100 g, so it adds exactly its per-100 g values to the sum.
    soup->Recepta->Ingredients.push_back(Logged(*stock, 0, 100)); // no measures: grams
    soup->Recepta->Ingredients.push_back(Logged(*beans, 0, 100));
    soup->Energy = 999; // stale until recalculated

    // Recalculation overwrites the stale 999 with the ingredient sums: 100 + 300 kcal and 2 + 20 g
    // protein. Fiber comes only from the beans and sodium only from the stock.
    soup->DietCompRecalc();
    EXPECT_DOUBLE_EQ(soup->Energy, 400);
    EXPECT_DOUBLE_EQ(soup->Proteins, 22);
    EXPECT_DOUBLE_EQ(soup->Fiber, 8);
    EXPECT_DOUBLE_EQ(soup->EN[ENSodium], 400);

    // One serving is 100 / 4 of the recipe's "grams".
    const TDietComp serving = Logged(*soup, 0, 1)->GetDietComp();
    EXPECT_DOUBLE_EQ(serving.G, 25);
    // 25 g is a quarter of the recipe's 100 "grams", and 400 kcal * 0.25 = 100 kcal.
    EXPECT_DOUBLE_EQ(serving.Calories, 100);

    // A copy owns its own recipe and ingredients.
    TFoodItem copy(*soup);
    ASSERT_TRUE(copy.Recepta);
    EXPECT_NE(copy.Recepta.get(), soup->Recepta.get());
    copy.Recepta->Ingredients.pop_back();
    copy.DietCompRecalc();
    EXPECT_DOUBLE_EQ(copy.Energy, 100);
    EXPECT_DOUBLE_EQ(soup->Energy, 400);
    EXPECT_EQ(soup->Recepta->Ingredients.size(), 2u);

    // Without a recipe nothing changes.
    auto plain = Food(QStringLiteral("Plain"), 55, 1, 2, 3);
    plain->DietCompRecalc();
    EXPECT_DOUBLE_EQ(plain->Energy, 55);
    EXPECT_DOUBLE_EQ(plain->Carbs, 3);
}

TEST(FoodData, SumsOverMealsAndDays)
{
    auto apple = Food(QStringLiteral("Apple"), 52, 0.3, 0.2, 14);
    apple->EN[ENSugars] = 10;
    TDaysMeals day;
    // A day with no meals sums to zero, as does a meal with no foods.
    EXPECT_DOUBLE_EQ(day.GetDietComp().Calories, 0);
    day.Meals.push_back(std::make_unique<TMeal>(QStringLiteral("Empty"), 0.3));
    day.Meals.push_back(std::make_unique<TMeal>(QStringLiteral("Lunch"), 0.5));
    EXPECT_DOUBLE_EQ(day.Meals[0]->GetDietComp().G, 0);
    day.Meals[1]->WFL.push_back(Logged(*apple, 0, 150));
    day.Meals[1]->WFL.push_back(Logged(*apple, 0, 50));
    day.Meals.push_back(std::make_unique<TMeal>(QStringLiteral("Supper"), 0.75));
    day.Meals[2]->WFL.push_back(Logged(*apple, 0, 100));

    // Three apple entries of 150, 50 and 100 g make 300 g. That gives 52 * 3 = 156 kcal, 14 * 3 =
    // 42 g carbs and 10 * 3 = 30 g sugars.
    const TDietComp sum = day.GetDietComp();
    EXPECT_DOUBLE_EQ(sum.G, 300);
    EXPECT_DOUBLE_EQ(sum.Calories, 156);
    EXPECT_DOUBLE_EQ(sum.C, 42);
    EXPECT_DOUBLE_EQ(sum.EN[ENSugars], 30);
    EXPECT_DOUBLE_EQ(day.Meals[1]->GetDietComp().G, 200);
}

TEST(FoodData, ConstructorsAndCopies)
{
    // A meal keeps only the fraction of the time it is given: 45000.75 becomes 0.75.
    EXPECT_DOUBLE_EQ(TMeal(QStringLiteral("Supper"), 45000.75).TOD, 0.75);

    TMealList defaults;
    defaults.push_back(std::make_unique<TMeal>(QStringLiteral("Breakfast"), 0.3125));
    defaults.push_back(std::make_unique<TMeal>(QStringLiteral("Lunch"), 0.5));
    // Building a day from the default meals gives it its own meal objects, and its MID starts at
    // -1.
    TDaysMeals log(45000, defaults);
    ASSERT_EQ(log.Meals.size(), 2u);
    EXPECT_EQ(log.Meals[1]->MealName, QStringLiteral("Lunch"));
    EXPECT_NE(log.Meals[0].get(), defaults[0].get());
    EXPECT_EQ(log.MID, -1);

    auto bread = Food(QStringLiteral("Bread"), 266);
    bread->Weights = {{QStringLiteral("slice"), 1, 29}};
    log.Meals[0]->WFL.push_back(Logged(*bread, 0, 2));
    log.ForDate = 45000;
    log.MID = 77;
    log.MenuNotes = QStringLiteral("notes");
    // Copying a day resets ForDate to 0 and MID to -1. It keeps the notes and makes separate
    // copies of the logged foods. Two slices of 29 g give 58 g.
    const TDaysMeals copy(log);
    EXPECT_EQ(copy.ForDate, 0);
    EXPECT_EQ(copy.MID, -1);
    EXPECT_EQ(copy.MenuNotes, QStringLiteral("notes"));
    ASSERT_EQ(copy.Meals[0]->WFL.size(), 1u);
    const TWFoodItem& toast = *copy.Meals[0]->WFL[0];
    EXPECT_NE(&toast, log.Meals[0]->WFL[0].get());
    EXPECT_EQ(toast.WIndex, 0);
    EXPECT_EQ(toast.WModifierString, QStringLiteral("2"));
    EXPECT_DOUBLE_EQ(toast.GetDietComp().G, 58);

    // A food logged directly has no measure or quantity chosen yet (both -1), but it copies the
    // food's measures.
    const TWFoodItem fresh(*bread);
    EXPECT_EQ(fresh.WIndex, -1);
    EXPECT_EQ(fresh.WModifier, -1);
    EXPECT_EQ(fresh.Weights, bread->Weights);

    TRecepta recipe;
    EXPECT_EQ(recipe.RID, -1);
    EXPECT_EQ(recipe.ServingsStr, QStringLiteral("1"));
    EXPECT_DOUBLE_EQ(recipe.NumServings, 1);

    auto oats = Food(QStringLiteral("Oats"), 380);
    oats->Fiber = 3;
    // Fiber alone still leaves the food lacking extended nutrients. A cholesterol value of 0.1 is
    // enough for them to count.
    EXPECT_TRUE(oats->LacksExtendedNutrients());
    oats->EN[ENCholesterol] = 0.1;
    EXPECT_FALSE(oats->LacksExtendedNutrients());
}

TEST(FoodData, SearchHitSharesTheMeasuresAndRecipeOfItsOriginal)
{
    auto pie = Food(QStringLiteral("Pie"), 250, 3);
    pie->Weights = {{QStringLiteral("slice"), 1, 120}};
    pie->Recepta = std::make_unique<TRecepta>();
    // The hit copies the food's values, but Measures and Recipe return the original's own objects:
    // the addresses are equal.
    const TSFoodItem hit(*pie);
    EXPECT_EQ(hit.Original, pie.get());
    EXPECT_EQ(hit.Name, QStringLiteral("Pie"));
    EXPECT_DOUBLE_EQ(hit.Proteins, 3);
    EXPECT_EQ(&hit.Measures(), &pie->Weights);
    EXPECT_EQ(hit.Recipe(), pie->Recepta.get());

    // Logging a hit copies the food's measures and recipe.
    const TWFoodItem logged(static_cast<const TFoodItem&>(hit));
    EXPECT_EQ(logged.Weights, pie->Weights);
    ASSERT_TRUE(logged.Recepta);
    EXPECT_NE(logged.Recepta.get(), pie->Recepta.get());
}

TEST(FoodSort, ComparatorsOrderByKeyAndDirection)
{
    auto a = Food(QStringLiteral("apple"), 52, 0.3);
    auto b = Food(QStringLiteral("Banana"), 89, 1.1);
    auto c = Food(QStringLiteral("_cake"), 300, 5);
    TSFoodList hits;
    for (const auto* f : {c.get(), a.get(), b.get()})
        hits.push_back(std::make_unique<TSFoodItem>(*f));
    // In list order these are cake 3, apple -7 and banana 1.
    hits[0]->SearchIndex = 3;
    hits[1]->SearchIndex = -7;
    hits[2]->SearchIndex = 1;

    const auto names = [&] {
        QStringList n;
        for (const auto& h : hits)
            n << h->Name;
        return n.join(u',');
    };
    SortFoods(hits, TFoodSortKey::Name, false); // a-z count as A-Z, so "_" (0x5F) sorts after letters
    EXPECT_EQ(names(), QStringLiteral("apple,Banana,_cake"));
    // With the flag set, calories sort from high to low: 300, 89, 52.
    SortFoods(hits, TFoodSortKey::Calories, true);
    EXPECT_EQ(names(), QStringLiteral("_cake,Banana,apple"));
    // Search index sorts from low to high: -7, 1, 3.
    SortFoods(hits, TFoodSortKey::SearchIndex, false);
    EXPECT_EQ(names(), QStringLiteral("apple,Banana,_cake"));
    // Case is ignored, and a name that is a prefix of another sorts before it.
    EXPECT_EQ(CompareFoodNames(u"APPLE", u"apple"), 0);
    EXPECT_LT(CompareFoodNames(u"apple", u"apple pie"), 0);

    // Logged foods compare by what their quantity holds, not by their values per 100 g.
    TWFoodList logged;
    logged.push_back(Logged(*c, 0, 10));  // 30 kcal
    logged.push_back(Logged(*a, 0, 200)); // 104 kcal
    // Ascending, cake's 30 kcal comes before apple's 104.
    SortLoggedFoods(logged, TFoodSortKey::Calories, false);
    EXPECT_EQ(logged[0]->Name, QStringLiteral("_cake"));
    SortLoggedFoods(logged, TFoodSortKey::Proteins, true);
    EXPECT_EQ(logged[0]->Name, QStringLiteral("apple")); // 0.6 g against 0.5 g

    TMealList meals;
    meals.push_back(std::make_unique<TMeal>(QStringLiteral("Supper"), 0.75));
    meals.push_back(std::make_unique<TMeal>(QStringLiteral("Breakfast"), 0.3));
    // Breakfast at 0.3 comes before Supper at 0.75.
    SortMeals(meals);
    EXPECT_EQ(meals[0]->MealName, QStringLiteral("Breakfast"));
}
