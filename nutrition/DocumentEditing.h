#pragma once

#include "nutrition/FoodData.h"

// Changes the food log screen makes to its documents (logs and menus), on plain values.

// The meal of the document named exactly like `like`, or a new empty one with its name and
// time, the meals then sorted by time. Returns its index.
int FindOrAddMeal(TDaysMeals& document, const TMeal& like);

// Copies of all the meal's foods at the end of the document's meal of that name (made when
// missing). Returns that meal's index.
int PasteMeal(TDaysMeals& document, const TMeal& meal);

// Every meal of `source` holding foods pasted into `target` as above. Returns the index of the
// last meal pasted into, or -1 when the source holds no foods.
int MergeDocument(TDaysMeals& target, const TDaysMeals& source);

// After the log dialog appended the edited copy of `oldFood` to a meal of the same document:
// the last food of `formerMeal` (the meal holding oldFood) takes the old food's place and the
// old food is freed. An edit within the meal thus replaces the food in place; one that moved
// it to another meal leaves it at that meal's end.
void ReplaceEditedFood(TMeal& formerMeal, const TWFoodItem& oldFood);

// Unlogs one food, or (food -1) every food of the meal; the meal itself stays.
void RemoveFromDocument(TDaysMeals& document, int meal, int food);
