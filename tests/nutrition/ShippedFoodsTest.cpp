// The food list shipped with the program (data/foods/*.tsv) must build and make sense.
#include "nutrition/FoodSource.h"

#include <QDir>
#include <QSet>
#include <gtest/gtest.h>

#include <cmath>

namespace {

// Energy against protein and carbohydrate at 4 kcal/g, fat at 9 and alcohol at 7. Real tables
// use food-specific factors and count fibre in the carbohydrate, so they differ: in the USDA
// SR28 table 99.3% of the foods lie within 20 kcal per 100 g or 20% of the larger value
// (the rest are brans, cocoa and sweetener powders).
bool EnergyFitsMacros(const TFoodItem& f)
{
    const double macros = 4 * f.Proteins + 4 * f.Carbs + 9 * f.Fats + 7 * f.Alcohol;
    return std::fabs(f.Energy - macros) <= std::max(20.0, 0.2 * std::max(f.Energy, macros));
}

} // namespace

TEST(ShippedFoods, TheFoodListIsSound)
{
    const QDir folder(QStringLiteral(BRELVANE_FOOD_SOURCES));
    QStringList files;
    for (const QString& name : folder.entryList({QStringLiteral("*.tsv")}, QDir::Files, QDir::Name))
        files << folder.filePath(name);
    TFoodCategories categories;
    ASSERT_NO_THROW(categories = ReadFoodSourceFiles(files));

    int foods = 0;
    for (const auto& category : categories) {
        QSet<QString> names;
        for (const auto& food : category->FList) {
            ++foods;
            const std::string where = category->Category.toStdString() + " / " + food->Name.toStdString();
            EXPECT_FALSE(names.contains(food->Name)) << "duplicate: " << where;
            names.insert(food->Name);
            EXPECT_TRUE(EnergyFitsMacros(*food)) << "energy does not fit the macronutrients: " << where;
            for (const TWeightItem& w : food->Weights)
                EXPECT_GT(w.Grams, 0) << where << " / " << w.Name.toStdString();
        }
    }
    EXPECT_GE(foods, 800);
}
