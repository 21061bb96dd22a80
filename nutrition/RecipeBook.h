#pragma once

#include "nutrition/FoodData.h"
#include "nutrition/QuantityInput.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class TFrequentFood;

// What the recipe book does to recipes, without its window: the texts of its three lists,
// the recipe being edited and how it is stored.

// The recipe list: "Recipe", "Servings", "Protein", "Fats", "Carbs", "Calories" ("Kj"), the
// totals of the whole recipe with up to 1 decimal.
QStringList RecipeListTitles(bool kilojoules);
QStringList RecipeListCells(const TFoodItem& recipe, bool kilojoules);
// The ingredients: "Ingredient", "Quantity", "Protein", "Fats", "Carbs", "Calories" ("Kj"),
// each ingredient as it is weighed in the recipe.
QStringList IngredientListTitles(bool kilojoules);
QStringList IngredientListCells(const TWFoodItem& ingredient, bool kilojoules);
// The ingredient search results: "Ingredient", "Protein", "Fats", "Carbs", "Calories" ("Kj"),
// per 100 g.
QStringList IngredientResultTitles(bool kilojoules);
QStringList IngredientResultCells(const TFoodItem& food, bool kilojoules);

// The copy of a recipe the book edits: the recipe itself, or for "Edit a copy" a new recipe
// named "A copy of " + name that is not stored yet.
std::unique_ptr<TFoodItem> EditedRecipeCopy(const TFoodItem& stored, bool asNewCopy);
// A food becoming an ingredient: its first measure at that measure's quantity (100 grams for a
// food without measures), for the ingredient dialog to change.
std::unique_ptr<TWFoodItem> NewIngredient(const TFoodItem& food);
// "Paste ingredients": one line per ingredient, its quantity, three spaces and its name.
QStringList IngredientLines(const TFoodItem& recipe);

// The recipe's name as typed: trimmed, and not empty.
std::optional<QString> ReadRecipeName(const QString& typed);
// The servings as typed: a quantity above 0 and below 100000, normalised ("2 1/2").
std::optional<TQuantityInput> ReadRecipeServings(const QString& typed);

// Saves the edited recipe into the open recipe file and puts it at the end of `category`.
// When it replaces `stored` (a recipe of the category, or null for a new one), that recipe
// leaves the category and `frequent`, the frequent food copied from it (or null), becomes equal
// to the edited recipe, name included. Nothing changes when the save throws.
TFoodItem& StoreEditedRecipe(TFoodList& category, std::unique_ptr<TFoodItem> edited, const TFoodItem* stored,
                             TFrequentFood* frequent);
// Deletes a recipe of the category from the open recipe file and from the category. Logs,
// menus and frequent foods keep their copies.
void DeleteStoredRecipe(TFoodList& category, const TFoodItem& recipe);
