/*
 * Checks the energy and body-composition calculators against figures worked out by hand: resting
 * and daily expenditure by sex, activity level and energy unit; the limits on body fat and height;
 * feet-and-inch conversion; mass index; lean and fat mass with their comparison sentence; and the
 * waist and skinfold fat estimates. Each test calls the free functions directly and writes the
 * expected value as the arithmetic itself, so the formula can be read in the test.
 */
#include "energy/BodyCalculators.h"
#include "shell/Configurator.h"

#include <gtest/gtest.h>
#include <cmath>

namespace {

TEST(BodyCalculators, EnergyExpenditureByLevelAndUnit)
{
    struct Case {
        TSex sex;
        TCalcActivity level;
        double ef;
        float bodyFat;
        double rmr, tdee;
    };
    // The arithmetic is 599.4 + 1031.25 - 147.6 - 161. A man's value is 166 higher, the gap
    // between +5 and -161.
    const double woman = 9.99 * 60 + 6.25 * 165 - 4.92 * 30 - 161; // 1322.05
    // The activity factors differ by sex: Moderate is 1.64 for a woman (1322.05 * 1.64 = 2168.162)
    // and 1.78 for a man, Heavy is 1.82 and 2.1. An ef of 4.184 scales both RMR and TDEE. With 75
    // % fat the lean mass is 15 kg, so the RMR is the mean of the sex-based value and 370 + 21.6 *
    // 15 = 694; 166 + 370 = 536 in the TDEE term.
    const Case cases[] = {
        {sexFemale, TCalcActivity::Moderate, 1, -1, 1322.05, 2168.162},
        {sexFemale, TCalcActivity::Light, 1, -1, woman, woman * 1.56},
        {sexFemale, TCalcActivity::Heavy, 4.184, -1, woman * 4.184, woman * 4.184 * 1.82},
        {sexMale, TCalcActivity::Heavy, 1, -1, woman + 166, (woman + 166) * 2.1},
        {sexMale, TCalcActivity::Moderate, 1, 75, (woman + 166 + 370 + 21.6 * 15) / 2, (woman + 536 + 324) / 2 * 1.78},
    };
    for (const Case& c : cases) {
        const TEnergyExpenditure e = EnergyExpenditure(30, c.sex, 60, 165, c.bodyFat, c.level, c.ef);
        EXPECT_NEAR(e.RMR, c.rmr, 1e-6) << int(c.level);
        EXPECT_NEAR(e.TDEE, c.tdee, 1e-3) << int(c.level);
        // TEF is a tenth of TDEE and PAL is what is left after RMR, so RMR + TEF + PAL always adds
        // up to TDEE.
        EXPECT_NEAR(e.TEF, 0.1 * e.TDEE, 1e-9);
        EXPECT_NEAR(e.PAL, 0.9 * e.TDEE - e.RMR, 1e-9);
    }
    // The woman of 30 as shown: 1322, 2168, 217, 629.
    const TEnergyExpenditure w = EnergyExpenditure(30, sexFemale, 60, 165, -1, TCalcActivity::Moderate, 1);
    EXPECT_EQ(std::lround(w.RMR), 1322);
    EXPECT_EQ(std::lround(w.TDEE), 2168);
    // 216.82 rounds to 217. PAL is 0.9 * 2168.162 - 1322.05 = 629.30, which rounds to 629.
    EXPECT_EQ(std::lround(w.TEF), 217);
    EXPECT_EQ(std::lround(w.PAL), 629);
}

TEST(BodyCalculators, BodyFatsThatLeaveNoLeanMassAreUnusable)
{
    // -1 passes as the value for "no body fat given", which the cases above also use. Any other
    // negative, and anything from 100 up, is refused.
    for (double bf : {-1.0, 0.0, 1.0, 50.0, 75.0, 99.9})
        EXPECT_TRUE(UsableBodyFat(bf)) << bf;
    for (double bf : {100.0, 150.0, -0.5, -20.0})
        EXPECT_FALSE(UsableBodyFat(bf)) << bf;
    // Up to 99.9 % the RMR stays positive.
    EXPECT_GT(EnergyExpenditure(30, sexMale, 60, 165, 99.9f, TCalcActivity::Light, 1).RMR, 0);
    // CalculatorBodyFat is narrower, accepting only 1 to 50 with both ends included.
    for (double bf : {0.99, 50.01, 75.0})
        EXPECT_FALSE(CalculatorBodyFat(bf)) << bf;
    for (double bf : {1.0, 25.0, 50.0})
        EXPECT_TRUE(CalculatorBodyFat(bf)) << bf;
}

TEST(BodyCalculators, HeightInFeetAndInches)
{
    // 5 ft 11 in is 71 in, and 71 * 2.54 = 180.34 cm. 180 cm is 70.87 in: 5 whole feet plus 10.87
    // in, which the round trip turns back into 172.5 exactly.
    EXPECT_NEAR(HeightFromFeetInches(5, 11), 180.34, 1e-9);
    EXPECT_EQ(WholeFeetOf(180), 5);
    EXPECT_NEAR(InchesBeyondFeet(180), (180 - 5 * 12 * 2.54) / 2.54, 1e-12);
    EXPECT_NEAR(HeightFromFeetInches(WholeFeetOf(172.5), InchesBeyondFeet(172.5)), 172.5, 1e-9);
    // Both ends of the 50 to 250 cm range are valid.
    EXPECT_TRUE(ValidHeight(50));
    EXPECT_TRUE(ValidHeight(250));
    EXPECT_FALSE(ValidHeight(49.99));
    EXPECT_FALSE(ValidHeight(250.01));
}

TEST(BodyCalculators, MassIndexLeanAndFatMass)
{
    // 80 / 1.8² = 24.69.
    EXPECT_NEAR(BodyMassIndex(80, 180), 24.69, 0.005);
    EXPECT_DOUBLE_EQ(LeanMass(80, 20), 64);
    EXPECT_DOUBLE_EQ(FatMass(80, 20), 16);
    // The decimal separator is set to a dot so that the text reads 6.25 and not a locale's comma.
    AppConfigurator().SetFloatingChar(u'.');
    EXPECT_EQ(CompositionComparisonText(64, 16, 70, 10, QStringLiteral("kg")),
              QStringLiteral("Bodyweight #1 has 6 kg Lean Body Mass less and 6 kg Fat Mass more than Bodyweight #2"));
    EXPECT_EQ(CompositionComparisonText(70.5, 10, 64.25, 16, QStringLiteral("lbs")),
              QStringLiteral(
                  "Bodyweight #1 has 6.25 lbs Lean Body Mass more and 6 lbs Fat Mass less than Bodyweight #2"));
}

TEST(BodyCalculators, WaistBodyFat)
{
    // Worked: waist term 90 * 4.15 / 2.54 = 147.05 and weight in pounds 176. For a woman, (147.05
    // - 76.76 - 14.43) / 176 gives 31.74 %.
    EXPECT_NEAR(WaistBodyFat(80, 90, sexMale), 19.4, 0.05);
    // A woman's constant is lower, so the same body gives more fat.
    EXPECT_NEAR(WaistBodyFat(80, 90, sexFemale), (90 * 4.15 / 2.54 - 76.76 - 80 * 0.082 * 2.2) / 176 * 100, 1e-9);
    // A slim waist on a heavy body gives a negative figure, which the screen must not show.
    EXPECT_LT(WaistBodyFat(120, 60, sexMale), 0);
}

TEST(BodyCalculators, SkinfoldDensityAndBrozek)
{
    struct Case {
        TSkinfoldSites sites;
        TSex sex;
        int age;
        double sum, density;
    };
    // The female three-site case writes the quadratic in full, with 2025 = 45². The seven-site
    // densities are given as their already evaluated terms.
    const Case cases[] = {
        {TSkinfoldSites::Three, sexMale, 30, 45, 1.0677085},
        {TSkinfoldSites::Three, sexFemale, 30, 45, 1.0994921 - 0.0009929 * 45 + 0.0000023 * 2025 - 0.0001392 * 30},
        {TSkinfoldSites::Seven, sexMale, 40, 100, 1.112 - 0.043499 + 0.0055 - 0.0115304},
        {TSkinfoldSites::Seven, sexFemale, 40, 100, 1.097 - 0.046971 + 0.0056 - 0.0051312},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(SkinfoldDensity(c.sites, c.sex, c.age, c.sum), c.density, 1e-9) << c.sum;
    EXPECT_NEAR(BrozekBodyFat(1.0677085), 13.8, 0.05);
    // A density of 0 yields the -1 marker instead of a figure.
    EXPECT_EQ(BrozekBodyFat(0), -1);
    // A very lean body: the conversion goes below 0, which the screen refuses.
    EXPECT_LT(BrozekBodyFat(SkinfoldDensity(TSkinfoldSites::Three, sexMale, 10, 0)), 0);
}

} // namespace
