#pragma once

#include "nutrition/FoodData.h"

#include <QStringView>

// The orderings of food lists. Keys are the column numbers the food screens sort by.
enum class TFoodSortKey : int {
    Name = 0,
    Proteins = 1,
    Fats = 2,
    Carbs = 3,
    Alcohol = 4,
    Calories = 5,
    SearchIndex = 6, // search hits only
    Fiber = 7
};

// Names compare by character codes with the letters a-z taken as A-Z; <0, 0 or >0.
int CompareFoodNames(QStringView a, QStringView b);

// Foods and hits by a key, ascending with no tolerance; descending negates the result.
int CompareFoods(const TSFoodItem& a, const TSFoodItem& b, TFoodSortKey key, bool descending);
// Logged foods by the values of their GetDietComp (SearchIndex has no meaning for them).
int CompareLoggedFoods(const TWFoodItem& a, const TWFoodItem& b, TFoodSortKey key, bool descending);
// Meals by time of day, earliest first.
int CompareMeals(const TMeal& a, const TMeal& b);

void SortFoods(TSFoodList& foods, TFoodSortKey key, bool descending);
void SortLoggedFoods(TWFoodList& foods, TFoodSortKey key, bool descending);
void SortMeals(TMealList& meals);
