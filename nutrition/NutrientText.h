#pragma once

#include "nutrition/FoodData.h"

#include <QString>
#include <QStringView>

// Number texts of the stored food forms; independent of the user's decimal character.

// The shortest "."-decimal text that reads back as the same double ("12.5", "410", "0").
QString DecimalText(double value);

// The six extended nutrients as stored in the "O" attribute: "4.2:12:150:3:0.5:0".
QString ExtendedNutrientsText(const TExtendedNutrients& en);
// Reads an "O" text: each piece up to the next ":" as a "."-decimal number. A missing
// piece, or one that is not a number, reads as 0.
TExtendedNutrients ParseExtendedNutrients(QStringView text);
