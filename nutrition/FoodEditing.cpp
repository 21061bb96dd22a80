/*
 * Checks and converts what the food editor and the food weights library read from their cells:
 * nutrient amounts, optionally as a share of a daily value, measure rows, and grams rescaled when
 * a measure's amount changes. Numbers go through ParseNumber or ReadPositiveQuantity, and nothing
 * here keeps state between calls.
 */
#include "nutrition/FoodEditing.h"

#include "nutrition/FoodWeights.h"
#include "nutrition/QuantityInput.h"
#include "shell/ConvertError.h"
#include "shell/NumberText.h"

#include <cmath>

namespace {

// A conversion error, an infinity, NaN or a negative number all give nothing, so callers see a
// single way of failing.
std::optional<double> ReadNonNegative(const QString& text)
{
    try {
        const double value = ParseNumber(text);
        if (std::isfinite(value) && value >= 0)
            return value;
    } catch (const EConvertError&) {
    }
    return std::nullopt;
}

} // namespace

std::optional<double> ReadNutrientAmount(const QString& text, double dailyValueUnit)
{
    const QString trimmed = text.trimmed();
    // The percent form is tried only when a unit is given; with dailyValueUnit 0 a trailing "%" is
    // left on the text and read as a plain number. With kCalciumPerPercent, "5%" reads as 5 and
    // gives 50.
    if (dailyValueUnit > 0 && trimmed.endsWith(u'%')) {
        const std::optional<double> percent = ReadNonNegative(trimmed.chopped(1));
        if (!percent)
            return std::nullopt;
        return *percent * dailyValueUnit;
    }
    return ReadNonNegative(trimmed);
}

void ScaleFoodValues(TFoodItem& food, double factor)
{
    // Pointers let one loop cover all six fields; a factor of 2 doubles each value, including
    // every extended nutrient.
    for (double* value : {&food.Energy, &food.Proteins, &food.Fats, &food.Carbs, &food.Alcohol, &food.Fiber})
        *value *= factor;
    for (double& value : food.EN)
        value *= factor;
}

bool HasEnergyWithoutSource(const TFoodItem& food)
{
    // Fiber is not counted as a source here, so a food with energy and only fiber still has none.
    return food.Energy > 0 && food.Proteins == 0 && food.Fats == 0 && food.Carbs == 0 && food.Alcohol == 0;
}

std::optional<TMeasureRowError> CheckFoodMeasureRow(const QString& amount, const QString& unit, const QString& grams)
{
    // The checks run in cell order and stop at the first failure, so the message names the
    // leftmost bad cell.
    if (!ReadPositiveQuantity(amount))
        return TMeasureRowError{TMeasureCell::Amount, QStringLiteral("Enter a valid amount for the food serving!")};
    if (unit.trimmed().isEmpty())
        return TMeasureRowError{TMeasureCell::Unit,
                                QStringLiteral("Unit of measurement name is required (food serving)!")};
    if (!ReadPositiveQuantity(grams))
        return TMeasureRowError{TMeasureCell::Grams,
                                QStringLiteral("Enter a valid number of grams for the food serving!")};
    return std::nullopt;
}

std::optional<TMeasureRowError> CheckLibraryRow(const QString& amount, const QString& unit, const QString& grams)
{
    if (!ReadPositiveQuantity(amount))
        return TMeasureRowError{TMeasureCell::Amount, QStringLiteral("Enter a valid amount!")};
    if (unit.trimmed().isEmpty())
        return TMeasureRowError{TMeasureCell::Unit, QStringLiteral("Unit of measurement name is required!")};
    // Empty grams pass as unknown, but any text there must be a positive quantity.
    if (!grams.trimmed().isEmpty() && !ReadPositiveQuantity(grams))
        return TMeasureRowError{TMeasureCell::Grams, QStringLiteral("Enter a valid number of grams!")};
    return std::nullopt;
}

bool IsEmptyMeasureRow(const QString& amount, const QString& unit, const QString& grams)
{
    return amount.trimmed().isEmpty() && unit.trimmed().isEmpty() && grams.trimmed().isEmpty();
}

QString DeleteMeasureQuestion(const QString& amount, const QString& unit, const QString& grams)
{
    // Lines are separated by "\r" and the values lined up with tabs.
    return QStringLiteral("Do you really want to delete the selected\rAmount: \t") + amount +
           QStringLiteral("\rUnit: \t\t") + unit + QStringLiteral("\rGrams: \t\t") + grams;
}

std::optional<double> RescaledGrams(double oldAmount, double oldGrams, const QString& newAmount)
{
    // Written as negations so that NaN fails as well; a measure whose grams are kUnknownGrams
    // cannot be rescaled. Example: 2 units of 240 g retyped as "3" give 3 * 240 / 2 = 360 g.
    if (!(oldAmount > 0) || !(oldGrams > 0) || oldGrams == kUnknownGrams)
        return std::nullopt;
    const std::optional<TQuantityInput> amount = ReadPositiveQuantity(newAmount);
    if (!amount)
        return std::nullopt;
    return amount->Value * oldGrams / oldAmount;
}

QString MeasureGramsText(double grams)
{
    // Unknown grams show as an empty cell, the form CheckLibraryRow accepts back as unknown.
    return grams == kUnknownGrams ? QString() : FormatNumber(2, grams);
}
