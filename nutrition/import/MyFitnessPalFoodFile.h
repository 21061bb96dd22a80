#pragma once

#include "nutrition/import/FoodDiaryFile.h"

struct TCsvRecords;

// MyFitnessPal's nutrition export: one row per meal with Date, Meal, Time, Calories, the
// nutrient columns and Note. Each row's totals become one food of one meal, named after the
// meal (MealTotalName).
bool IsMyFitnessPalHeader(const QStringList& captions);
void ReadMyFitnessPalFile(const TCsvRecords& csv, TFoodDiaryFile& file);

// "Breakfast (MyFitnessPal)": the food a meal's totals are logged as.
QString MealTotalName(const QString& meal);
