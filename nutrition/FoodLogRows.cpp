/*
 * Turns foods, meals and whole documents into rows of plain strings for the food log screen and
 * leaves widgets to the caller. DocumentRows walks the meals in their stored order. It emits a
 * meal row, then indented food rows that carry meal and food indices so the caller can map a row
 * back to the data, then a total row and seven nutrient rows. Energy is held in kilocalories and
 * converted to kilojoules only when shown. The title functions return column lists whose order and
 * count match the cells built here: five for foods, six for document rows and seven for
 * compositions.
 */
#include "nutrition/FoodLogRows.h"

#include "shell/NumberText.h"
#include "shell/TimeText.h"

namespace {

// For example, 100 kcal becomes 418.4 kJ, which is then formatted with no decimals.
constexpr double kKilojoulesPerKcal = 4.184;
// Food rows are indented under their meal, nutrient rows under "Total".
const QString kIndent = QStringLiteral("     ");

QString Energy(double kcal, bool kilojoules) { return FormatNumber(0, kilojoules ? kcal * kKilojoulesPerKcal : kcal); }

// Builds six cells in DocumentTitles order. This anonymous helper is a separate overload from the
// public two-argument CompositionCells further down.
QStringList CompositionCells(const QString& first, const QString& quantity, const TDietComp& comp, bool kilojoules)
{
    return {first, quantity, FormatNumber(0, comp.P), FormatNumber(0, comp.F), FormatNumber(0, comp.C),
            Energy(comp.Calories, kilojoules)};
}

} // namespace

QStringList FoodListTitles(bool kilojoules)
{
    return {QStringLiteral("Foods"), QStringLiteral("Protein"), QStringLiteral("Fats"), QStringLiteral("Carbs"),
            kilojoules ? QStringLiteral("Kj") : QStringLiteral("Calories")};
}

QStringList DocumentTitles(bool kilojoules)
{
    return {QStringLiteral("Meals"), QStringLiteral("Quantity"), QStringLiteral("Protein"), QStringLiteral("Fats"),
            QStringLiteral("Carbs"), kilojoules ? QStringLiteral("Kj") : QStringLiteral("Calories")};
}

std::array<QString, 5> FoodCells(const TFoodItem& food, bool kilojoules)
{
    return {food.Name, FormatNumber(0, food.Proteins), FormatNumber(0, food.Fats), FormatNumber(0, food.Carbs),
            Energy(food.GetCalories(), kilojoules)};
}

QString QuantityText(const TWFoodItem& food) { return food.GetWeightString(); }

std::vector<TDocumentRow> DocumentRows(const TDaysMeals& document, bool kilojoules)
{
    std::vector<TDocumentRow> rows;
    for (std::size_t m = 0; m < document.Meals.size(); ++m) {
        const TMeal& meal = *document.Meals[m];
        // A meal without foods yields no row, so the meal indices stored in the rows can skip
        // numbers.
        if (meal.WFL.empty())
            continue;
        // Meal rows carry -1 as their food index and an empty quantity cell.
        rows.push_back({TDocumentRowKind::Meal, int(m), -1,
                        CompositionCells(TimeOfDayText(meal.TOD) + u' ' + meal.MealName, QString(),
                                         meal.GetDietComp(), kilojoules)});
        for (std::size_t f = 0; f < meal.WFL.size(); ++f) {
            const TWFoodItem& food = *meal.WFL[f];
            rows.push_back({TDocumentRowKind::LoggedFood, int(m), int(f),
                            CompositionCells(kIndent + food.Name, QuantityText(food), food.GetDietComp(), kilojoules)});
        }
    }
    // When no meal was shown, the Total and nutrient section is left out and an empty vector comes
    // back.
    if (rows.empty())
        return rows;

    const TDietComp total = document.GetDietComp();
    rows.push_back({TDocumentRowKind::Total, -1, -1, CompositionCells(QStringLiteral("Total"), QString(), total, kilojoules)});
    // Here fibre is one of the nutrient rows, while the printed report gives it a column; all of
    // these values show one decimal.
    const struct {
        const char* Label;
        double Value;
        const char* Unit;
    } nutrients[] = {{"Fiber", total.Fi, " g"},
                     {"Saturated Fats", total.EN[ENSaturatedFats], " g"},
                     {"Cholesterol", total.EN[ENCholesterol], " mg"},
                     {"Total Sugars", total.EN[ENSugars], " g"},
                     {"Sodium", total.EN[ENSodium], " mg"},
                     {"Potassium", total.EN[ENPotassium], " mg"},
                     {"Calcium", total.EN[ENCalcium], " mg"}};
    // Nutrient rows fill only the first two of their six cells and carry -1 for both indices.
    for (const auto& nutrient : nutrients)
        rows.push_back({TDocumentRowKind::Nutrient, -1, -1,
                        {kIndent + QString::fromLatin1(nutrient.Label),
                         FormatNumber(1, nutrient.Value) + QString::fromLatin1(nutrient.Unit), QString(), QString(),
                         QString(), QString()}});
    return rows;
}

namespace {

// Gives a nutrient's share of energy as a whole percentage. A zero nutrient energy or a
// non-positive total gives "0%" instead of dividing. Example: 25 g of protein in 500 kcal is 100 /
// 500, shown as 20%.
QString Share(double nutrientEnergy, double energy)
{
    if (nutrientEnergy == 0 || energy <= 0)
        return QStringLiteral("0%");
    return FormatNumber(0, nutrientEnergy / energy * 100) + u'%';
}

} // namespace

// Protein and carbohydrate count 4 kcal per gram and fat 9, always measured against kilocalories,
// so the percentages are the same whether or not `kilojoules` is set.
QStringList CompositionCells(const TDietComp& comp, bool kilojoules)
{
    return {FormatNumber(0, comp.P),
            FormatNumber(0, comp.F),
            FormatNumber(0, comp.C),
            FormatNumber(0, kilojoules ? comp.Calories * kKilojoulesPerKcal : comp.Calories),
            Share(comp.P * 4, comp.Calories),
            Share(comp.F * 9, comp.Calories),
            Share(comp.C * 4, comp.Calories)};
}

QStringList CompositionTitles(bool kilojoules)
{
    if (kilojoules)
        return {QStringLiteral("Protein (g)"), QStringLiteral("Fats (g)"), QStringLiteral("Carbs (g)"),
                QStringLiteral("Energy (kj)"), QStringLiteral("Protein (%kj)"), QStringLiteral("Fats (%kj)"),
                QStringLiteral("Carbs (%kj)")};
    return {QStringLiteral("Protein (g)"), QStringLiteral("Fats (g)"), QStringLiteral("Carbs (g)"),
            QStringLiteral("Calories (kcal)"), QStringLiteral("Protein (%cal)"), QStringLiteral("Fats (%cal)"),
            QStringLiteral("Carbs (%cal)")};
}

QString LogButtonCaption(const TWFoodItem& food)
{
    constexpr int kMeasureCaptionLength = 36;
    // A WIndex outside the Weights range, including a negative one, means the quantity is in
    // grams.
    const bool measure = food.WIndex >= 0 && food.WIndex < int(food.Weights.size());
    const QString name = measure ? food.Weights[std::size_t(food.WIndex)].Name : QStringLiteral("grams");
    // Only the measure name is shortened; WModifierString goes before it at full length.
    return QStringLiteral("Log ") + food.WModifierString + u' ' + EllipsisText(name, kMeasureCaptionLength);
}
