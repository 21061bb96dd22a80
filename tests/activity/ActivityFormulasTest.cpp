// The activity screens' numbers: the checks of MET and duration, burned and added energy, the
// MET calculator, the word search and the calories burned calculator's formulas.
#include "activity/ActivityEnergy.h"
#include "activity/ActivitySearch.h"
#include "activity/CalorieBurn.h"
#include "shell/Configurator.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Each test starts in calories, with a point as the decimal sign and metric units. TearDown puts
// back only the energy system, so a test that changes the decimal sign restores it itself.
class ActivityFormulas : public ::testing::Test {
protected:
    void SetUp() override
    {
        AppConfigurator().SetEnergySystem(eCalories);
        AppConfigurator().SetFloatingChar(u'.');
        AppConfigurator().SetMetricSystem(msMetric);
    }
    void TearDown() override { AppConfigurator().SetEnergySystem(eCalories); }
};

} // namespace

TEST_F(ActivityFormulas, METAndDurationBounds)
{
    // MET is accepted from 0.9 to 23 inclusive. Surrounding spaces are ignored, while nan, inf and
    // negatives are refused.
    const std::pair<const char*, bool> mets[] = {
        {"0.9", true}, {"23", true}, {"0.89", false}, {"23.01", false}, {"8", true}, {"", false},
        {"abc", false}, {"nan", false}, {"inf", false}, {"-5", false}, {" 10.5 ", true},
    };
    for (const auto& [text, valid] : mets)
        EXPECT_EQ(ReadMET(QLatin1String(text)).has_value(), valid) << text;
    // Durations are whole minutes from 1 to 1440, one day. Fractions, negatives and a number too
    // big to read are refused.
    const std::pair<const char*, bool> durations[] = {
        {"1440", true}, {"1", true}, {"0", false}, {"1441", false}, {"", false}, {"12.5", false},
        {"-3", false}, {"99999999999", false}, {"30", true},
    };
    for (const auto& [text, valid] : durations)
        EXPECT_EQ(ReadDuration(QLatin1String(text)).has_value(), valid) << text;
    // A decimal comma is read under a comma setting.
    AppConfigurator().SetFloatingChar(u',');
    EXPECT_EQ(ReadMET(QStringLiteral("2,5")), 2.5);
    // Restored here because TearDown does not reset the decimal sign.
    AppConfigurator().SetFloatingChar(u'.');
}

TEST_F(ActivityFormulas, BurnedAndAddedEnergy)
{
    // MET 1.0 burns at the resting rate but adds nothing above everyday activity.
    EXPECT_DOUBLE_EQ(BurnedEnergy(1.0, 60, 1440), 60);
    EXPECT_DOUBLE_EQ(AddedEnergy(1.0, 60, 1440), 0);
    // Added energy counts only the MET above 1.2 and never goes below zero, so 1.0 and 1.2 both
    // add nothing.
    EXPECT_DOUBLE_EQ(AddedEnergy(1.2, 60, 1440), 0);
    // (8 − 1.2) × 30 minutes × 1440 / 1440 = 204.
    EXPECT_NEAR(AddedEnergy(8, 30, 1440), 204, 1e-9);
    // Burned energy is MET × minutes × resting rate a day / 1440 minutes.
    EXPECT_NEAR(BurnedEnergy(8, 30, 1781.6), 8 * 30 * 1781.6 / 1440, 1e-9);

    TActivityFigures figures = ActivityFigures(QStringLiteral("1"), QStringLiteral("60"), 1440);
    EXPECT_EQ(figures.Burned, QStringLiteral("60"));
    EXPECT_EQ(figures.Added, QStringLiteral("0"));
    AppConfigurator().SetEnergySystem(eKJ);
    figures = ActivityFigures(QStringLiteral("8"), QStringLiteral("30"), 1440);
    // In kilojoules, 240 kcal becomes 240 × 4.184 = 1004.2 and 204 kcal becomes 853.5; both are
    // shown rounded.
    EXPECT_EQ(figures.Burned, QStringLiteral("1004"));
    EXPECT_EQ(figures.Added, QStringLiteral("854"));
    // Either value out of range leaves both empty.
    for (const auto& [met, minutes] : {std::pair{"0.89", "30"}, {"8", "0"}, {"8", "1441"}, {"23.01", "30"}}) {
        figures = ActivityFigures(QLatin1String(met), QLatin1String(minutes), 1440);
        EXPECT_TRUE(figures.Burned.isEmpty() && figures.Added.isEmpty()) << met << ' ' << minutes;
    }
}

TEST_F(ActivityFormulas, METCalculator)
{
    // At 1 kcal a minute per MET, 300 kcal over 30 minutes is 300 / 30 = 10 MET.
    TMETCalculation result = CalculateMET(QStringLiteral("300"), QStringLiteral("30"));
    EXPECT_TRUE(result.Warning.isEmpty());
    EXPECT_DOUBLE_EQ(result.MET, 10);

    struct Case {
        const char* burned;
        const char* minutes;
        QString warning;
        TMETCalculation::Field focus;
    };
    // Each unreadable input names the field to focus. The impossible case, 2400 / 100 = 24 MET, is
    // over 23 although both inputs are fine, so no field is focused.
    const Case cases[] = {
        {"", "30", kInvalidCaloriesBurned, TMETCalculation::Field::Burned},
        {"0", "30", kInvalidCaloriesBurned, TMETCalculation::Field::Burned},
        {"-10", "30", kInvalidCaloriesBurned, TMETCalculation::Field::Burned},
        {"300", "0", kInvalidMETDuration, TMETCalculation::Field::Minutes},
        {"300", "x", kInvalidMETDuration, TMETCalculation::Field::Minutes},
        {"2400", "100", kImpossibleMET, TMETCalculation::Field::None}, // 24 MET
    };
    for (const Case& c : cases) {
        result = CalculateMET(QLatin1String(c.burned), QLatin1String(c.minutes));
        EXPECT_EQ(result.Warning, c.warning) << c.burned << ' ' << c.minutes;
        EXPECT_EQ(result.Focus, c.focus) << c.burned << ' ' << c.minutes;
    }
    EXPECT_TRUE(CalculateMET(QStringLiteral("2300"), QStringLiteral("100")).Warning.isEmpty()); // exactly 23

    AppConfigurator().SetEnergySystem(eKJ);
    result = CalculateMET(QStringLiteral("300"), QStringLiteral("30"));
    // 300 kJ is 300 / 4.184 = 71.7 kcal, and 71.7 / 30 = 2.39 MET.
    EXPECT_NEAR(result.MET, 2.39, 0.005);
    // The warning names the unit in use.
    EXPECT_EQ(CalculateMET(QStringLiteral("0"), QStringLiteral("30")).Warning, kInvalidKilojoulesBurned);
}

TEST(ActivitySearch, WordsMustStartAWordOfTheName)
{
    const QStringList names = {QStringLiteral("Rerun"), QStringLiteral("Running, 6 mph (10 min/mile)"),
                               QStringLiteral("Cross-country running"), QStringLiteral("Walking, 3 mph")};
    const auto nameOf = [&names](int i) { return names[i]; };
    // Indexes lists matching names in index order, and Best is a position in Indexes, not an index
    // into names. Rerun holds run only inside a word, so it is left out.
    TActivityMatches matches = FilterActivities(QStringLiteral("run"), int(names.size()), nameOf);
    EXPECT_EQ(matches.Indexes, (std::vector<int>{1, 2}));
    // "Running" starts at position 1, "running" in the other at 15: the first is best.
    EXPECT_EQ(matches.Best, 0);

    // Words match in any order and any case, and extra spaces are ignored.
    matches = FilterActivities(QStringLiteral("  COUNTRY   run "), int(names.size()), nameOf);
    EXPECT_EQ(matches.Indexes, (std::vector<int>{2}));
    EXPECT_EQ(matches.Best, 0);

    // Every word must match: Running has mph but no word starting with walk.
    matches = FilterActivities(QStringLiteral("mph walk"), int(names.size()), nameOf);
    EXPECT_EQ(matches.Indexes, (std::vector<int>{3}));

    matches = FilterActivities(QStringLiteral("swim"), int(names.size()), nameOf);
    EXPECT_TRUE(matches.Indexes.empty());
    // No match gives -1 for Best.
    EXPECT_EQ(matches.Best, -1);

    // An empty text lists everything and selects nothing.
    matches = FilterActivities(QStringLiteral("   "), int(names.size()), nameOf);
    EXPECT_EQ(matches.Indexes.size(), names.size());
    EXPECT_EQ(matches.Best, -1);

    // The best match among rows already shown, by row.
    EXPECT_EQ(BestActivityMatch(QStringLiteral("running"), {3, 2, 1}, nameOf), 2);
    // Rerun is not among the rows given, so there is no best.
    EXPECT_EQ(BestActivityMatch(QStringLiteral("rerun"), {3, 2}, nameOf), -1);
}

TEST_F(ActivityFormulas, CaloriesBurnedCalculator)
{
    // An average person burns 1 kcal a minute per MET.
    TCalBurnResult result = CalBurnFigures(8, 30, 1);
    // The third argument is kcal a minute at rest: 8 × 30 × 1 = 240 burned and (8 − 1.2) × 30 =
    // 204 additional.
    EXPECT_EQ(result.Burned, QStringLiteral("240"));
    EXPECT_EQ(result.Additional, QStringLiteral("204"));
    result = CalBurnFigures(1.2, 30, 1);
    EXPECT_EQ(result.Additional, QStringLiteral("0"));
    // Below 1.2 MET, the additional energy is held at zero rather than made negative.
    result = CalBurnFigures(0.9, 30, 1);
    EXPECT_EQ(result.Additional, QStringLiteral("0"));

    // The arguments are age, sex, weight in kg, height in cm and body fat, where -1 means unknown.
    // 9.99 × 80 + 6.25 × 180 − 4.92 × 30 + 5 = 1781.6 a day, divided by 1440 for a minute.
    const std::optional<double> rate = PersonRate(30, sexMale, 80, 180, -1);
    ASSERT_TRUE(rate);
    EXPECT_NEAR(*rate, 1781.6 / 1440, 1e-12);
    result = CalBurnFigures(8, 30, *rate);
    // 8 × 30 × 1781.6 / 1440 = 296.9, shown as 297. (8 − 1.2) × 30 × 1781.6 / 1440 = 252.4, shown
    // as 252.
    EXPECT_EQ(result.Burned, QStringLiteral("297"));
    EXPECT_EQ(result.Additional, QStringLiteral("252"));
    // A typed body fat averages the two formulas.
    EXPECT_NEAR(*PersonRate(30, sexMale, 80, 180, 20), 1767.0 / 1440, 1e-9);

    AppConfigurator().SetEnergySystem(eKJ);
    result = CalBurnFigures(8, 30, 1);
    // 240 × 4.184 = 1004.2 and 204 × 4.184 = 853.5, rounded to whole kilojoules.
    EXPECT_EQ(result.Burned, QStringLiteral("1004"));
    EXPECT_EQ(result.Additional, QStringLiteral("854"));
    // The captions name the energy unit in use.
    EXPECT_EQ(CalBurnBurnedCaption(), QStringLiteral("Total kilojoules burned *while doing* the activity"));
    AppConfigurator().SetEnergySystem(eCalories);
    EXPECT_EQ(CalBurnAdditionalCaption(), QStringLiteral("Extra (compared to normal activities) calories burned"));

    // This calculator takes MET only up to 20, lower than the 23 that ReadMET allows.
    const std::pair<const char*, bool> mets[] = {{"0.9", true}, {"20", true}, {"0.89", false}, {"20.01", false}, {"23", false}};
    for (const auto& [text, valid] : mets)
        EXPECT_EQ(ReadCalBurnMET(QLatin1String(text)).has_value(), valid) << text;
    // Ages run from 10 to 100 inclusive.
    const std::pair<const char*, bool> ages[] = {{"10", true}, {"100", true}, {"9", false}, {"101", false}, {"x", false}, {"", false}};
    for (const auto& [text, valid] : ages)
        EXPECT_EQ(ReadCalBurnAge(QLatin1String(text)).has_value(), valid) << text;
}

TEST_F(ActivityFormulas, TypedBodyFatIsBoundedSoNoResultTurnsNegativeOrInfinite)
{
    // Zero, negatives, 61, overflowing values and non-numbers are all refused as body fat.
    for (const char* text : {"-50", "-1", "0", "61", "1e308", "inf", "nan", "abc"})
        EXPECT_FALSE(ReadCalBurnBodyFat(QLatin1String(text)).has_value()) << text;
    // A value in range is returned as a float.
    EXPECT_EQ(ReadCalBurnBodyFat(QStringLiteral("20")), 20.0f);
    // Unbounded, a body fat of -1000 % gave a lean mass of 11 times the weight.
    // The smallest, oldest person the fields take has no positive resting rate: no result.
    EXPECT_FALSE(PersonRate(100, sexFemale, 30, 50, -1).has_value());
    // The same person with a body fat given does get a rate, from the mean of the two formulas.
    EXPECT_TRUE(PersonRate(100, sexFemale, 30, 50, 10).has_value());
}

TEST_F(ActivityFormulas, HeightFields)
{
    struct Case {
        bool metric;
        const char* cm;
        const char* feet;
        const char* inches;
        double height; // -1 when refused
        QString warning;
        THeightField focus;
    };
    // Metric heights run from 50 to 250 cm. A blank field, an unreadable one and one out of range
    // each have their own warning and field to focus.
    const Case cases[] = {
        {true, "180", "", "", 180, {}, THeightField::None},
        {true, "50", "", "", 50, {}, THeightField::None},
        {true, "250", "", "", 250, {}, THeightField::None},
        {true, "49", "", "", -1, kValidHeight, THeightField::Centimetres},
        {true, "251", "", "", -1, kValidHeight, THeightField::Centimetres},
        {true, "  ", "", "", -1, kEnterHeight, THeightField::Centimetres},
        {true, "abc", "", "", -1, kInvalidHeight, THeightField::Centimetres},
        {false, "", "5", "11", 71 * 2.54, {}, THeightField::None},
        {false, "", "", "11", -1, kEnterFeetInches, THeightField::Feet},
        {false, "", "x", "11", -1, kInvalidFeet, THeightField::Feet},
        {false, "", "5", "", -1, kEnterFeetInches, THeightField::Inches},
        {false, "", "5", "y", -1, kInvalidInches, THeightField::Inches},
        {false, "", "1", "0", -1, kValidHeight, THeightField::Feet},
    };
    // Feet and inches combine as (12 × feet + inches) × 2.54, so 5 ft 11 in is 71 × 2.54 = 180.34
    // cm. 1 ft 0 in is 30.48 cm, below 50, so the feet field is focused.
    for (const Case& c : cases) {
        const THeightReading reading =
            ReadCalBurnHeight(c.metric, QLatin1String(c.cm), QLatin1String(c.feet), QLatin1String(c.inches));
        EXPECT_NEAR(reading.Centimetres, c.height, 1e-9) << c.cm << c.feet << '/' << c.inches;
        EXPECT_EQ(reading.Warning, c.warning) << c.cm << c.feet << '/' << c.inches;
        EXPECT_EQ(reading.Focus, c.focus) << c.cm << c.feet << '/' << c.inches;
    }
    QString feet;
    QString inches;
    // 180 cm is 180 / 2.54 = 70.87 in, that is 5 feet and 10.87 inches.
    FeetInchesTexts(180, feet, inches);
    EXPECT_EQ(feet, QStringLiteral("5"));
    EXPECT_EQ(inches, QStringLiteral("10.87"));
    // Centimetres are shown as a whole number, with 179.6 rounding to 180.
    EXPECT_EQ(CentimetresText(179.6), QStringLiteral("180"));
}
