// The food editor's rules without a window: nutrient entries with their daily-value form,
// portion scaling, measure rows and the grams that follow a changed amount.
#include "nutrition/FoodEditing.h"
#include "nutrition/FoodWeights.h"
#include "shell/Configurator.h"

#include <gtest/gtest.h>

TEST(FoodEditing, NutrientEntriesReadAsAmountsOrShareOfDailyValue)
{
    // Reading numbers depends on the configured decimal character, so it is set to '.' before any
    // text is parsed; the other parsing tests do the same.
    AppConfigurator().SetFloatingChar(u'.');
    // Unit is the amount one percent of the daily value stands for, and 0 marks a nutrient with no
    // such form. For example, "25%" of saturated fat reads as 5, so that unit is 0.2, and "10%" of
    // sodium reads as 240, so 24 per percent.
    const struct {
        const char* Text;
        double Unit;
        bool Accepted;
        double Amount;
    } cases[] = {
        {"10", 0, true, 10},
        {" 2.5 ", 0, true, 2.5},
        {"0", 0, true, 0},
        {"25%", kSaturatedFatPerPercent, true, 5},
        {"10%", kSodiumPerPercent, true, 240},
        {"10%", kPotassiumPerPercent, true, 350},
        {"10%", kCalciumPerPercent, true, 100},
        {"10%", kCholesterolPerPercent, true, 30},
        {"10%", 0, false, 0}, // sugars have no daily-value form
        {"-1", 0, false, 0},
        {"-5%", kSodiumPerPercent, false, 0},
        {"%", kSodiumPerPercent, false, 0},
        {"abc", 0, false, 0},
        {"", 0, false, 0},
        {"inf", 0, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        const std::optional<double> amount = ReadNutrientAmount(QString::fromLatin1(c.Text), c.Unit);
        // Acceptance is checked before the value, and ASSERT stops the case on a mismatch, so an
        // empty optional is never dereferenced.
        ASSERT_EQ(amount.has_value(), c.Accepted);
        // The percent forms are products of a percent and a unit, so they are compared within 1e-9
        // instead of exactly.
        if (c.Accepted)
            EXPECT_NEAR(*amount, c.Amount, 1e-9);
    }
}

TEST(FoodEditing, PortionValuesBecomeValuesPer100GramsAndBack)
{
    TFoodItem food(QStringLiteral("Bar"));
    food.Proteins = 10; // entered for a 50 g portion
    food.Energy = 200;
    food.Fiber = 1;
    food.EN[ENSodium] = 120;
    // A factor of 100/50 = 2 turns values entered for a 50 g portion into values per 100 g. It
    // reaches the plain fields and the EN array alike: sodium goes from 120 to 240.
    ScaleFoodValues(food, 100.0 / 50);
    EXPECT_DOUBLE_EQ(food.Proteins, 20);
    EXPECT_DOUBLE_EQ(food.Energy, 400);
    EXPECT_DOUBLE_EQ(food.Fiber, 2);
    EXPECT_DOUBLE_EQ(food.EN[ENSodium], 240);
    // The inverse factor 0.5 brings protein back to exactly 10, so scaling twice loses nothing
    // here.
    ScaleFoodValues(food, 50 / 100.0);
    EXPECT_DOUBLE_EQ(food.Proteins, 10);
}

TEST(FoodEditing, EnergyNeedsASource)
{
    TFoodItem food;
    EXPECT_FALSE(HasEnergyWithoutSource(food)); // all zero may be saved
    // Energy with every source at zero is flagged.
    food.Energy = 50;
    EXPECT_TRUE(HasEnergyWithoutSource(food));
    // Alcohol alone is enough to count as a source.
    food.Alcohol = 1;
    EXPECT_FALSE(HasEnergyWithoutSource(food));
}

TEST(FoodEditing, MeasureRowsAreCheckedCellByCell)
{
    AppConfigurator().SetFloatingChar(u'.');
    // Cell is 0 for the amount, 1 for the unit and 2 for the grams. Library picks CheckLibraryRow,
    // which accepts empty grams and whose messages lack the "(food serving)" tail.
    const struct {
        const char *Amount, *Unit, *Grams;
        bool Library;
        int Cell; // -1: accepted
        const char* Message;
    } cases[] = {
        {"1", "cup", "240", false, -1, ""},
        {"1 1/2", "cup", "360", false, -1, ""},
        {"0", "cup", "240", false, 0, "Enter a valid amount for the food serving!"},
        {"x", "cup", "240", false, 0, "Enter a valid amount for the food serving!"},
        {"1", "  ", "240", false, 1, "Unit of measurement name is required (food serving)!"},
        {"1", "cup", "", false, 2, "Enter a valid number of grams for the food serving!"},
        {"1", "cup", "grams", false, 2, "Enter a valid number of grams for the food serving!"},
        {"1", "cup", "", true, -1, ""},
        {"-1", "cup", "", true, 0, "Enter a valid amount!"},
        {"1", "", "", true, 1, "Unit of measurement name is required!"},
        {"1", "cup", "0", true, 2, "Enter a valid number of grams!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Amount) + "|" + c.Unit + "|" + c.Grams);
        const QString a = QString::fromLatin1(c.Amount), u = QString::fromLatin1(c.Unit), g = QString::fromLatin1(c.Grams);
        const auto error = c.Library ? CheckLibraryRow(a, u, g) : CheckFoodMeasureRow(a, u, g);
        // An error comes back exactly when the case names a cell, so the dereferences below only
        // run on a refused row.
        ASSERT_EQ(error.has_value(), c.Cell >= 0);
        if (error) {
            EXPECT_EQ(int(error->Cell), c.Cell);
            EXPECT_EQ(error->Message, QString::fromLatin1(c.Message));
        }
    }
    // Cells holding only spaces or tabs count as empty.
    EXPECT_TRUE(IsEmptyMeasureRow(QStringLiteral(" "), QString(), QStringLiteral("\t")));
    // A unit alone is enough to make a row non-empty.
    EXPECT_FALSE(IsEmptyMeasureRow(QString(), QStringLiteral("cup"), QString()));
}

TEST(FoodEditing, GramsFollowAChangedAmount)
{
    AppConfigurator().SetFloatingChar(u'.');
    // 240 g for 1 cup becomes 480 g for 2 cups, and 100 g for 2 becomes 75 g for "1 1/2" (1.5), so
    // the grams keep their per-unit ratio.
    EXPECT_DOUBLE_EQ(*RescaledGrams(1, 240, QStringLiteral("2")), 480);
    EXPECT_DOUBLE_EQ(*RescaledGrams(2, 100, QStringLiteral("1 1/2")), 75);
    // No value comes back when the old amount is zero, the grams are unknown or the new amount is
    // zero.
    EXPECT_FALSE(RescaledGrams(0, 240, QStringLiteral("2")));
    EXPECT_FALSE(RescaledGrams(1, kUnknownGrams, QStringLiteral("2")));
    EXPECT_FALSE(RescaledGrams(1, 240, QStringLiteral("0")));
    EXPECT_EQ(MeasureGramsText(kUnknownGrams), QString());
    // Grams are shown rounded to two decimals, and unknown grams as empty text.
    EXPECT_EQ(MeasureGramsText(28.349), QStringLiteral("28.35"));
}

TEST(FoodEditing, DeleteQuestionListsTheRow)
{
    // The question separates its lines with \r and aligns the values with tabs after each label.
    EXPECT_EQ(DeleteMeasureQuestion(QStringLiteral("1"), QStringLiteral("cup"), QStringLiteral("240")),
              QStringLiteral("Do you really want to delete the selected\rAmount: \t1\rUnit: \t\tcup\rGrams: \t\t240"));
}
