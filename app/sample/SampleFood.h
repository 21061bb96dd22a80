#pragma once

#include <memory>

class TDaysMeals;

// What the person eats: a few days of menus from the shipped food database, taken in turn,
// every portion scaled so that the day comes to the intake wanted.

// The day's food log from the menu of day `n` of the diary, at about `kcal` (the portions
// are rounded to 5 g, so the log's own total is what was eaten). Foods the database lacks
// are left out.
std::unique_ptr<TDaysMeals> SampleFoodLog(double day, int n, double kcal);
