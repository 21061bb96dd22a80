#pragma once

#include "nutrition/FoodData.h"

#include <QString>
#include <QStringView>

// The food weights library of the installation ("FW.DAT" in the data folder): ready-made
// measures the food editor offers.

inline constexpr QStringView kFoodWeightsFileName = u"FW.DAT";
// The grams of a measure whose weight is unknown (shown with an empty grams cell).
inline constexpr double kUnknownGrams = 2147483647;

// The library of this run; empty until LoadFoodWeights.
TWeightList& FoodWeights();
bool FoodWeightsLoaded();
// The library used while "FW.DAT" does not exist.
TWeightList BuiltInFoodWeights();

// Reads "FW.DAT" from the data folder, or takes the built-in library when there is none.
// Throws EInvalidXMLFile when the file is damaged.
void LoadFoodWeights(const QString& dataFolder);
// Writes the library to "FW.DAT"; throws EXMLIOError when it cannot be written.
void SaveFoodWeights(const QString& dataFolder);
void FreeFoodWeights();
