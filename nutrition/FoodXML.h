#pragma once

#include "nutrition/FoodData.h"

#include <QString>
#include <memory>

class XMLNode;

// The stored XML forms of foods, food logs and menus. Floats are written in the stored float
// form and read with "." whatever the user's decimal character. Readers throw
// EMissingAttribute (an EInvalidXMLFile) when a required attribute is missing or is not a
// number, and EInvalidXMLFile when the structure is damaged.

// Recipes nest (an ingredient may itself be a recipe); a record nested deeper than this is
// taken for a damaged one rather than read by unbounded recursion.
inline constexpr int kMaxRecipeDepth = 64;

// "w": one serving measure.
std::unique_ptr<XMLNode> WeightToXML(const TWeightItem& weight);
TWeightItem WeightFromXML(const XMLNode& node);

// "WFood": a logged food (or a recipe's ingredient) with its quantity, measures and recipe.
std::unique_ptr<XMLNode> LoggedFoodToXML(const TWFoodItem& food);
std::unique_ptr<TWFoodItem> LoggedFoodFromXML(const XMLNode& node);

// "R": a recipe with its ingredients. RID is not part of it.
std::unique_ptr<XMLNode> RecipeToXML(const TRecepta& recipe);
std::unique_ptr<TRecepta> RecipeFromXML(const XMLNode& node);

// "FoodLog": a day's log or a menu with its meals ("MealInfo"). MID is not part of it.
std::unique_ptr<XMLNode> FoodLogToXML(const TDaysMeals& log);
std::unique_ptr<TDaysMeals> FoodLogFromXML(const XMLNode& node);

// The stored food element shared by user foods ("UFood"), frequent foods ("FFood") and
// recipes ("Food"): name, values, measures and, unless measuresOnly, the recipe as the last
// child. Readers of "UFood" pass measuresOnly: user foods never carry a recipe.
std::unique_ptr<XMLNode> FoodToXML(const TFoodItem& food, const QString& elementName, bool measuresOnly = false);
void FoodFromXML(const XMLNode& node, TFoodItem& food, bool measuresOnly = false);

// The "O" attribute: the six extended nutrients with up to 15 significant digits and "."
// as the decimal point, joined with ":" ("12.5:0:0:410:0:0").
QString StoredNutrientsText(const TExtendedNutrients& en);
// Energy per 100 g from the macronutrients, for stored foods without "E".
double EnergyFromMacros(double proteins, double fats, double carbs, double alcohol);
