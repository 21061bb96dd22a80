#pragma once

#include "nutrition/import/FoodDiaryFile.h"

struct TCsvRecords;

// Cronometer's servings export: one row per food eaten with Day, Time, Group (the meal), Food
// Name, Amount ("1.50 cup", "150.00 g"), Energy (kcal), the nutrient columns and Category.
bool IsCronometerHeader(const QStringList& captions);
void ReadCronometerFile(const TCsvRecords& csv, TFoodDiaryFile& file);
