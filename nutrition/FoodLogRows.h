#pragma once

#include "nutrition/FoodData.h"

#include <QString>
#include <QStringList>
#include <array>
#include <vector>

// The rows of the food log screen's list as plain texts (no widgets): foods of the favourites
// and search results, and the meals, foods and totals of a document.

// "Foods", "Protein", "Fats", "Carbs", "Calories" ("Kj").
QStringList FoodListTitles(bool kilojoules);
// "Meals", "Quantity", "Protein", "Fats", "Carbs", "Calories" ("Kj").
QStringList DocumentTitles(bool kilojoules);

// A food per 100 g: name, protein, fat, carbohydrate and energy as whole numbers.
std::array<QString, 5> FoodCells(const TFoodItem& food, bool kilojoules);

enum class TDocumentRowKind {
    Meal,       // a meal holding foods
    LoggedFood, // one food of the meal above
    Total,      // the document's totals
    Nutrient,   // one of the seven nutrient totals below "Total"
};

struct TDocumentRow {
    TDocumentRowKind Kind = TDocumentRowKind::Meal;
    int Meal = -1; // index into the document's meals (meal and food rows)
    int Food = -1; // index into the meal's foods (food rows)
    QStringList Cells;
};

// A document's rows in the order of its meals (the caller sorts them by time first): each
// meal holding foods with its foods below it, then, when any meal was shown, "Total" and the
// nutrient rows. Meals without foods are not shown.
std::vector<TDocumentRow> DocumentRows(const TDaysMeals& document, bool kilojoules);

// A logged food's quantity: "1 1/2 cup", "150 grams".
QString QuantityText(const TWFoodItem& food);

// The composition row of a menu or log: protein, fat and carbohydrate grams, energy (kJ when
// `kilojoules`) and the shares P x 4, F x 9 and C x 4 of the energy, as whole numbers.
QStringList CompositionCells(const TDietComp& comp, bool kilojoules);
// The grid's titles for the unit.
QStringList CompositionTitles(bool kilojoules);

// The caption of the log dialog's OK button: "Log 1 1/2 cup", the measure name cut to 36
// characters.
QString LogButtonCaption(const TWFoodItem& food);
