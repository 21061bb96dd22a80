#pragma once

#include "nutrition/import/FoodDiaryFile.h"

// Reads a food tracker's CSV export, its format recognised by its header unless `format` names
// it. A header of no known format, or not of the format named, is an Error and nothing is read.
TFoodDiaryFile ReadFoodDiaryFile(const QString& text, TFoodDiaryFormat format = TFoodDiaryFormat::Unknown);
