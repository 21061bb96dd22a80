/*
 * MakeFood, MakeLogged and MakeRecipe build owned food objects that nest: a logged food copies a
 * food and sets a gram quantity, and a recipe holds logged ingredients and derives its totals from
 * them. DatabaseFood fetches a food from the loaded food tree. ExpectSameFood and ExpectSameLog
 * compare two objects field by field with gtest expectations, descending into logged fields,
 * recipe ingredients and meals.
 */
#pragma once

// Foods, logged foods, recipes and logs for the storage tests, and a deep comparison.

#include "nutrition/DatabaseFoods.h"
#include "nutrition/FoodData.h"
#include "nutrition/FoodDatabase.h"
#include "storage/Exceptions.h"

#include <deque>

#include <gtest/gtest.h>

inline std::unique_ptr<TFoodItem> MakeFood(const QString& name, double kcal, double p, double f, double c,
                                           TExtendedNutrients en = {}, double fiber = 0)
{
    auto food = std::make_unique<TFoodItem>(name);
    food->Energy = kcal;
    food->Proteins = p;
    food->Fats = f;
    food->Carbs = c;
    food->EN = en;
    food->Fiber = fiber;
    // Every made food gets the same two measures, cup and oz, so a logged copy of it gets a gram
    // index of 2.
    food->Weights = {{QStringLiteral("cup"), 1, 240}, {QStringLiteral("oz"), 1, 28.35}};
    return food;
}

// A food object for the loaded tree's food of this name (the database's first, else a food object
// of a category), kept until the test program ends.
inline const TFoodItem& DatabaseFood(const QString& name)
{
    // A deque keeps earlier references valid as it grows, so each returned database food outlives
    // the call.
    static std::deque<std::unique_ptr<TFoodItem>> made;
    const TFoodTree& tree = FoodTree();
    if (tree.Database) {
        if (const auto found = tree.Database->Find(name))
            return *made.emplace_back(tree.Database->Food(*found));
    }
    for (const auto& category : tree.Categories) {
        for (const auto& food : category->FList) {
            if (food->Name == name)
                return *food;
        }
    }
    // A name found in neither place throws, carrying the name.
    throw EInternalError(name);
}

// The food in grams.
inline std::unique_ptr<TWFoodItem> MakeLogged(const TFoodItem& food, double grams)
{
    auto logged = std::make_unique<TWFoodItem>(food);
    // The index one past the last measure (2 for a MakeFood food) is the one used here for grams.
    logged->WIndex = int(logged->Weights.size());
    logged->WModifier = grams;
    logged->WModifierString = QString::number(grams);
    return logged;
}

// A recipe of the ingredients (grams each) with totals computed and a "serving(s)" measure.
inline std::unique_ptr<TFoodItem> MakeRecipe(const QString& name,
                                             std::vector<std::pair<const TFoodItem*, double>> ingredients,
                                             double servings = 2)
{
    auto recipe = std::make_unique<TFoodItem>(name);
    recipe->Recepta = std::make_unique<TRecepta>();
    recipe->Recepta->NumServings = servings;
    recipe->Recepta->ServingsStr = QString::number(servings);
    // The description holds &, < and >, which a stored and reloaded recipe must give back
    // unchanged for ExpectSameFood to pass.
    recipe->Recepta->Description = QStringLiteral("Stir & serve <hot>");
    for (const auto& [food, grams] : ingredients)
        recipe->Recepta->Ingredients.push_back(MakeLogged(*food, grams));
    recipe->Weights = {{QStringLiteral("serving(s)"), servings, 100}};
    // Runs after the ingredients are added, since the totals are derived from them.
    recipe->DietCompRecalc();
    return recipe;
}

inline void ExpectSameFood(const TFoodItem& a, const TFoodItem& b)
{
    SCOPED_TRACE(a.Name.toStdString());
    EXPECT_EQ(a.Name, b.Name);
    EXPECT_DOUBLE_EQ(a.Energy, b.Energy);
    EXPECT_DOUBLE_EQ(a.Proteins, b.Proteins);
    EXPECT_DOUBLE_EQ(a.Fats, b.Fats);
    EXPECT_DOUBLE_EQ(a.Carbs, b.Carbs);
    EXPECT_DOUBLE_EQ(a.Alcohol, b.Alcohol);
    EXPECT_DOUBLE_EQ(a.Fiber, b.Fiber);
    for (int i = 0; i < ENCount; ++i)
        EXPECT_NEAR(a.EN[i], b.EN[i], 1e-12 * std::max(1.0, std::abs(a.EN[i])));
    EXPECT_EQ(a.Weights, b.Weights);
    // Stops the comparison when only one of the two is a recipe, before Recipe() is dereferenced
    // below.
    ASSERT_EQ(a.IsRecipe(), b.IsRecipe());
    if (const auto* wa = dynamic_cast<const TWFoodItem*>(&a)) {
        // A dynamic_cast to a reference throws std::bad_cast when b is not a logged food.
        const auto& wb = dynamic_cast<const TWFoodItem&>(b);
        EXPECT_EQ(wa->WIndex, wb.WIndex);
        EXPECT_DOUBLE_EQ(wa->WModifier, wb.WModifier);
        EXPECT_EQ(wa->WModifierString, wb.WModifierString);
    }
    if (!a.IsRecipe())
        return;
    const TRecepta& ra = *a.Recipe();
    const TRecepta& rb = *b.Recipe();
    EXPECT_EQ(ra.ServingsStr, rb.ServingsStr);
    EXPECT_DOUBLE_EQ(ra.NumServings, rb.NumServings);
    EXPECT_EQ(ra.Description, rb.Description);
    ASSERT_EQ(ra.Ingredients.size(), rb.Ingredients.size());
    for (std::size_t i = 0; i < ra.Ingredients.size(); ++i)
        ExpectSameFood(*ra.Ingredients[i], *rb.Ingredients[i]);
}

inline void ExpectSameLog(const TDaysMeals& a, const TDaysMeals& b)
{
    EXPECT_EQ(a.MenuName, b.MenuName);
    EXPECT_EQ(a.MenuNotes, b.MenuNotes);
    EXPECT_DOUBLE_EQ(a.ForDate, b.ForDate);
    // Meals and their foods are compared by position, so the same foods in another order fail.
    ASSERT_EQ(a.Meals.size(), b.Meals.size());
    for (std::size_t m = 0; m < a.Meals.size(); ++m) {
        EXPECT_EQ(a.Meals[m]->MealName, b.Meals[m]->MealName);
        EXPECT_DOUBLE_EQ(a.Meals[m]->TOD, b.Meals[m]->TOD);
        ASSERT_EQ(a.Meals[m]->WFL.size(), b.Meals[m]->WFL.size());
        for (std::size_t f = 0; f < a.Meals[m]->WFL.size(); ++f)
            ExpectSameFood(*a.Meals[m]->WFL[f], *b.Meals[m]->WFL[f]);
    }
}
