#pragma once

#include "nutrition/FoodData.h"

#include <QString>
#include <optional>

// The rules of the food editor and the food weights library that need no window: how a
// nutrient entry reads, how the values move between per-portion and per-100 g, and how a
// serving-measure row is checked.

// The amount a nutrient field holds: a number >= 0, or, when dailyValueUnit > 0, a number
// followed by "%" meaning that share of the daily value (10% of a unit of 24 mg is 240 mg).
// Nothing when the text is neither.
std::optional<double> ReadNutrientAmount(const QString& text, double dailyValueUnit = 0);

// Daily-value units of the "%" form: grams or milligrams per 1 %.
inline constexpr double kSaturatedFatPerPercent = 0.2;
inline constexpr double kCholesterolPerPercent = 3;
inline constexpr double kSodiumPerPercent = 24;
inline constexpr double kPotassiumPerPercent = 35;
inline constexpr double kCalciumPerPercent = 10;

// Multiplies the energy, the five macronutrient values and the six extended nutrients.
void ScaleFoodValues(TFoodItem& food, double factor);

// A food with energy must have something the energy comes from.
bool HasEnergyWithoutSource(const TFoodItem& food);

// Which cell of a measure row a check refused, with the message to show.
enum class TMeasureCell { Amount = 0, Unit = 1, Grams = 2 };
struct TMeasureRowError {
    TMeasureCell Cell;
    QString Message;
};

// A row of the food editor's own measures: amount, unit and grams are all required.
std::optional<TMeasureRowError> CheckFoodMeasureRow(const QString& amount, const QString& unit, const QString& grams);
// A row of the food weights library: grams may be left empty (unknown).
std::optional<TMeasureRowError> CheckLibraryRow(const QString& amount, const QString& unit, const QString& grams);
// A row all of whose cells are empty after trimming.
bool IsEmptyMeasureRow(const QString& amount, const QString& unit, const QString& grams);

// The question asked before a measure row is deleted.
QString DeleteMeasureQuestion(const QString& amount, const QString& unit, const QString& grams);

// Grams of a measure whose amount changes from oldAmount (oldGrams) to the amount typed;
// nothing when the old pair or the new amount is not a number above 0.
std::optional<double> RescaledGrams(double oldAmount, double oldGrams, const QString& newAmount);

// The grams cell of a measure: up to 2 decimals, empty when unknown.
QString MeasureGramsText(double grams);
