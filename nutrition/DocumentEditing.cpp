/*
 * Edits a day's meals in place: it finds or adds a meal by name, pastes copies of foods into it,
 * merges whole documents, and removes foods. Adding a meal re-sorts the meals, so an index taken
 * before the add can point at another meal. For that reason each function returns an index looked
 * up after its own sort.
 */
#include "nutrition/DocumentEditing.h"

#include "nutrition/FoodSort.h"

#include <algorithm>

int FindOrAddMeal(TDaysMeals& document, const TMeal& like)
{
    for (std::size_t i = 0; i < document.Meals.size(); ++i)
        if (document.Meals[i]->MealName == like.MealName)
            return int(i);
    // The raw pointer is kept because SortMeals moves the new meal, which is then found again by
    // identity.
    auto added = std::make_unique<TMeal>(like.MealName, like.TOD);
    const TMeal* meal = added.get();
    document.Meals.push_back(std::move(added));
    SortMeals(document.Meals);
    for (std::size_t i = 0; i < document.Meals.size(); ++i)
        if (document.Meals[i].get() == meal)
            return int(i);
    return -1; // not reached: the meal was just added
}

int PasteMeal(TDaysMeals& document, const TMeal& meal)
{
    const int index = FindOrAddMeal(document, meal);
    TWFoodList& foods = document.Meals[std::size_t(index)]->WFL;
    for (const auto& food : meal.WFL)
        foods.push_back(std::make_unique<TWFoodItem>(*food));
    return index;
}

int MergeDocument(TDaysMeals& target, const TDaysMeals& source)
{
    // Pasting a document into itself would read the meals it is extending.
    if (&target == &source)
        return -1;
    const TMeal* last = nullptr;
    for (const auto& meal : source.Meals) {
        if (meal->WFL.empty())
            continue;
        PasteMeal(target, *meal);
        last = meal.get();
    }
    // The last meal is looked up again because later pastes may have added meals and re-sorted,
    // shifting its index.
    return last ? FindOrAddMeal(target, *last) : -1;
}

void ReplaceEditedFood(TMeal& formerMeal, const TWFoodItem& oldFood)
{
    TWFoodList& foods = formerMeal.WFL;
    const auto old = std::find_if(foods.begin(), foods.end(), [&](const auto& food) { return food.get() == &oldFood; });
    if (old == foods.end())
        return;
    // The last food is moved into the old food's slot, which frees the old one. When the old food
    // is itself the last, the pop alone removes it. Only the moved food changes position.
    if (old + 1 != foods.end())
        *old = std::move(foods.back());
    foods.pop_back();
}

void RemoveFromDocument(TDaysMeals& document, int meal, int food)
{
    TWFoodList& foods = document.Meals[std::size_t(meal)]->WFL;
    // Any negative food index clears the whole meal.
    if (food < 0)
        foods.clear();
    else
        foods.erase(foods.begin() + food);
}
