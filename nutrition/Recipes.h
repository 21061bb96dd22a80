#pragma once

#include "nutrition/FoodData.h"

#include <QString>
#include <memory>

class TUpgradeInfo;
class XMLNode;

// Recipes: foods made of ingredients, shared by every user of the installation and kept in
// "RBOX.DAT" in the data folder, one "Food" record (with the recipe marker and its "R"
// element) per recipe, keyed by the recipe's RID. The category "Recipes" of the food tree
// holds them. The whole recipe counts as 100 g; its first measure is "serving(s)".

inline constexpr QStringView kServingsMeasureName = u"serving(s)";

// "RBOX.DAT" is open while the start-up load reads it and while the recipe book is open.
void OpenRecipeFile(const QString& dataFolder);
// Commits and closes; when the commit fails the error propagates and the file is closed all the
// same, its pending changes dropped.
void CloseRecipeFile();
bool IsRecipeFileOpen();

// A recipe as stored: the "Food" element. Reading refuses (EInvalidXMLFile) an element that is
// not a recipe, which is what another file of the same kind (the help file) holds, and a
// number of servings that is not above 0: every serving is the totals divided by it.
std::unique_ptr<XMLNode> RecipeFoodToXML(const TFoodItem& recipe);
std::unique_ptr<TFoodItem> RecipeFoodFromXML(const XMLNode& node);

// Reads every recipe of the open file (records with IDs of 10 or more) into `category`, each
// with RID = its record ID. Throws EInvalidXMLFile naming the record when one is damaged.
void LoadRecipes(TFoodList& category);
// The start-up load: opens "RBOX.DAT", reads it into `category`, runs the one-time upgrade when
// `upgrades` does not record it as done, and closes the file.
void LoadRecipeDictionary(const QString& dataFolder, TFoodList& category, TUpgradeInfo* upgrades);
// Writes the recipe into the open file, drawing its RID first when it has none.
void SaveRecipe(TFoodItem& Recipe);
// Removes the recipe's record and sets its RID to -1; nothing when it is not stored.
void DeleteRecipe(TFoodItem& Recipe);
// Every recipe of the category lacking extended nutrients has its ingredients looked up in
// the food database; a recipe in which any matched is recomputed and saved.
void UpgradeRecipes(TFoodList& category);

// A new recipe: "A new recipe", 1 serving, the single measure "serving(s)".
std::unique_ptr<TFoodItem> NewRecipe(const QString& name = QStringLiteral("A new recipe"));
// Sets the servings (text as typed, normalised, and its value) and the "serving(s)" measure.
void SetRecipeServings(TFoodItem& recipe, const QString& text, double servings);
// The servings as the user typed them: a quantity above 0 and below 100000.
bool ValidRecipeServings(double servings);
