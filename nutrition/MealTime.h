#pragma once

#include "nutrition/FoodData.h"

#include <QTime>

// Meal times are fractions of a day; the time fields show them as QTime.
QTime TimeOfMeal(const TMeal& meal);
// A time a person sets has no seconds: a field started at "now" (16:30:42) gives 16:30.
double MealTimeOf(const QTime& time);
