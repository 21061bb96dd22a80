/*
 * Builds a day's food log from four fixed menus of database foods. A menu is a list of default
 * meals, each with portions named by food. SampleFoodLog first sums the energy of the portions
 * whose foods can be found, then scales every portion by wanted over planned, rounds it to 5 g,
 * and adds it as an item to the matching meal of a log made from the default meals. FindFood looks
 * in the loaded database and then in the category lists. FindMeal falls back to the log's first
 * meal when the name is absent.
 */
#include "SampleFood.h"

#include "nutrition/DatabaseFoods.h"
#include "nutrition/DefaultMeals.h"
#include "nutrition/FoodData.h"
#include "nutrition/FoodDatabase.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

struct TPortion {
    const char* food;
    double grams;
};
struct TMealPlan {
    const char* meal; // a default meal's name
    std::vector<TPortion> portions;
};
using TDayPlan = std::vector<TMealPlan>;

const std::vector<TDayPlan>& Menus()
{
    // The menus are built once, on first use. Day n of the diary gets menu n % 4, so the menus
    // repeat every four days.
    static const std::vector<TDayPlan> menus = {
        {{"Breakfast", {{"Oats, rolled, dry", 70}, {"Milk, reduced fat, 2%", 250}, {"Banana, raw", 120}}},
         {"Lunch", {{"Chicken breast, meat only, grilled", 160}, {"Rice, white, long grain, cooked", 200},
                    {"Broccoli, boiled", 120}, {"Oil, olive", 10}}},
         {"Snack 2", {{"Apple, raw, with skin", 180}, {"Peanut butter, smooth", 25}}},
         {"Supper", {{"Salmon, Atlantic, farmed, baked", 150}, {"Potato, baked, flesh and skin", 250},
                     {"Carrots, raw", 100}}}},
        {{"Breakfast", {{"Yogurt, Greek, plain, low fat", 200}, {"Blueberries, raw", 120}, {"Almonds, raw", 25}}},
         {"Lunch", {{"Tuna, light, canned in water, drained", 130}, {"Potato, baked, flesh and skin", 220},
                    {"Lettuce, romaine, raw", 80}, {"Avocado, raw", 70}}},
         {"Snack 2", {{"Orange, raw", 160}, {"Cheese, cheddar", 30}}},
         {"Supper", {{"Beef, ground, 90% lean, patty, broiled", 140}, {"Rice, white, long grain, cooked", 220},
                     {"Broccoli, boiled", 150}}}},
        {{"Breakfast", {{"Egg, whole, scrambled", 150}, {"Strawberries, raw", 150}, {"Milk, reduced fat, 2%", 200}}},
         {"Lunch", {{"Lentils, boiled", 250}, {"Tomatoes, canned, crushed", 150}, {"Cheese, mozzarella, part skim", 40},
                    {"Oil, olive", 10}}},
         {"Snack 2", {{"Banana, raw", 120}, {"Almonds, raw", 30}}},
         {"Supper", {{"Chicken breast, meat only, roasted", 170}, {"Potatoes, mashed, with whole milk", 250},
                     {"Carrots, raw", 120}}}},
        {{"Breakfast", {{"Bread, whole wheat", 80}, {"Peanut butter, smooth", 30}, {"Milk, reduced fat, 2%", 250}}},
         {"Lunch", {{"Pasta, cooked", 250}, {"Tomatoes, canned, crushed", 150},
                    {"Beef, ground, 90% lean, patty, broiled", 100}, {"Cheese, mozzarella, part skim", 30}}},
         {"Snack 2", {{"Protein powder, milk based", 35}, {"Banana, raw", 120}}},
         {"Supper", {{"Salmon, Atlantic, farmed, baked", 140}, {"Rice, white, long grain, cooked", 200},
                     {"Broccoli, boiled", 150}, {"Oil, olive", 10}}}},
    };
    return menus;
}

std::unique_ptr<TFoodItem> FindFood(const QString& name)
{
    const TFoodTree& tree = FoodTree();
    if (tree.Database) {
        // The database lookup takes precedence. If the database is loaded but lacks the name, the
        // category lists are still searched.
        if (const auto found = tree.Database->Find(name))
            return tree.Database->Food(*found);
    }
    for (const auto& category : tree.Categories) {
        for (const auto& food : category->FList) {
            if (food->Name == name)
                return std::make_unique<TFoodItem>(*food);
        }
    }
    // A null return makes SampleFoodLog leave the portion out, both from the planned total and
    // from the log.
    return nullptr;
}

TMeal* FindMeal(TDaysMeals& log, const QString& name)
{
    for (const auto& meal : log.Meals) {
        if (meal->MealName == name)
            return meal.get();
    }
    // An unknown meal name puts its food in the first meal. Only a log with no meals yields null,
    // and then its portions are skipped.
    return log.Meals.empty() ? nullptr : log.Meals.front().get();
}

} // namespace

std::unique_ptr<TDaysMeals> SampleFoodLog(double day, int n, double kcal)
{
    const TDayPlan& plan = Menus()[std::size_t(n) % Menus().size()];
    auto log = std::make_unique<TDaysMeals>(day, DefaultMeals());
    double planned = 0;
    for (const TMealPlan& meal : plan) {
        for (const TPortion& portion : meal.portions) {
            if (const auto food = FindFood(QString::fromUtf8(portion.food)))
                planned += food->Energy * portion.grams / 100;
        }
    }
    // Example: 2800 wanted against 2000 planned scales by 1.4. 5000 wanted would be held to 2.2,
    // and a plan with no foods found leaves scale 1.
    const double scale = planned > 0 ? std::clamp(kcal / planned, 0.5, 2.2) : 1;
    for (const TMealPlan& meal : plan) {
        TMeal* target = FindMeal(*log, QString::fromUtf8(meal.meal));
        for (const TPortion& portion : meal.portions) {
            // The food is looked up again rather than reused from the first pass, so each item is
            // its own fresh copy.
            const auto food = FindFood(QString::fromUtf8(portion.food));
            if (!food || !target)
                continue;
            auto item = std::make_unique<TWFoodItem>(*food);
            // Example: 70 g × 1.4 = 98, then 98 / 5 = 19.6, rounded to 20, so 100 g. No portion
            // goes below 5 g.
            const double grams = std::max(5.0, std::round(portion.grams * scale / 5) * 5);
            item->WIndex = int(item->Weights.size()); // grams
            item->WModifier = grams;
            item->WModifierString = QString::number(grams);
            target->WFL.push_back(std::move(item));
        }
    }
    return log;
}
