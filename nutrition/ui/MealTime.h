#pragma once

#include "nutrition/FoodData.h"

#include <QTime>

// Meal times are fractions of a day; the time fields show them as QTime.
QTime TimeOfMeal(const TMeal& meal);
double MealTimeOf(const QTime& time);
