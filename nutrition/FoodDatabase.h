#pragma once

#include "nutrition/FoodData.h"
#include "storage/Exceptions.h"

#include <QString>
#include <QStringView>

class TUpgradeInfo;

// The food database: the read-only file "foods.dat" shipped with the program, and the one
// food tree of a run built from it at start-up.

inline constexpr QStringView kFoodDatabaseFileName = u"foods.dat";
inline constexpr QStringView kUserFoodCategoryName = u"User-Added Foods";
inline constexpr QStringView kRecipeCategoryName = u"Recipes";
// The measure every database food is given when it lacks one of this exact name.
inline constexpr QStringView kOunceMeasureName = u"oz";
inline constexpr double kGramsPerOunce = 28.35;

// "foods.dat" is missing or cannot be read. Nothing can work without it: start-up shows
// Message() and ends the program without writing anything.
class EFoodDatabaseUnavailable : public EBrelvaneError {
    using EBrelvaneError::EBrelvaneError;
};

// The categories of a "foods.dat" file in file order, each food with its measures and, when
// it has no measure named exactly "oz", an "oz" measure of 28.35 g appended. Throws
// EInvalidXMLFile (or a subclass) when the file is damaged, EXMLIOError when it cannot be read
// (a missing file included: the program never writes it, so no interrupted save is looked for).
TFoodCategories ReadFoodDatabaseFile(const QString& fileName);
// The same foods, with the same errors, in the compact form a run keeps them in.
std::shared_ptr<const TDatabaseFoods> ReadDatabaseFoodsFile(const QString& fileName);
// Writes categories as a "foods.dat" file (whole-file save through a temporary file).
void WriteFoodDatabaseFile(const TFoodCategories& categories, const QString& fileName);

// ---- the food tree of this run ----------------------------------------------------------

// Start-up load of the nutrition dictionaries from the data folder: the food database, then
// the user-food and recipe categories, the food weights library and the menus, with the
// one-time upgrades that `upgrades` does not record as done (none without it). Throws
// EFoodDatabaseUnavailable, with a message naming the file and how to restore it, when
// "foods.dat" is missing or unreadable; nothing is loaded then. A damaged record of the other
// files throws EInvalidXMLFile naming it; nothing stays loaded then either.
void LoadFoodDatabase(const QString& dataFolder, TUpgradeInfo* upgrades = nullptr);
// At program exit: frees the food tree, the food weights library and the menus.
void FreeFoodDatabase();

bool FoodTreeLoaded();
// The food tree; throws EInternalError before LoadFoodDatabase.
TFoodTree& FoodTree();
// The last category (recipes) and the second to last (user-added foods) of the food tree.
TFoodList& RecipeCategory();
TFoodList& UserFoodCategory();

// Index of the category whose list holds this very object (not a food of the same name), or -1.
int FoodCategoryIndex(const TFoodTree& tree, const TFoodItem& food);
