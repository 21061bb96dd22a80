#pragma once

#include "nutrition/FoodData.h"
#include "storage/Exceptions.h"

#include <QStringList>

// Readers of the sources "foods.dat" is built from (by brelvane-data foods).

// A source row or file that cannot be used; the message names the file and line.
class EFoodSourceError : public EBrelvaneError {
    using EBrelvaneError::EBrelvaneError;
};

// The project's food list: UTF-8 tab-separated files, read in the order given. Lines starting
// with "#" are comments, blank lines are skipped; every other line has exactly these columns:
//   category, name, kcal, protein, fat, carbohydrate, alcohol, fibre, sugars, calcium,
//   potassium, sodium, saturated_fat, cholesterol, measures
// per 100 g (g, or mg for calcium, potassium, sodium and cholesterol; an empty cell is 0);
// measures are "; "-separated items "<quantity> <description> = <grams>". Categories come in
// the order they first appear. Throws EFoodSourceError on the first malformed row.
TFoodCategories ReadFoodSourceFiles(const QStringList& files);
inline constexpr int kFoodSourceColumns = 15;

// A USDA Standard Reference (SR28) table in its ASCII form: FD_GROUP.txt, FOOD_DES.txt,
// NUT_DATA.txt and WEIGHT.txt in folder. Food groups become categories (in group file order),
// foods keep their long description as name, household measures become measures.
// Throws EFoodSourceError naming the file and line of anything it cannot read.
TFoodCategories ReadUsdaSr28(const QString& folder);
