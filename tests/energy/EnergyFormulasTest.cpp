#include "energy/EnergyFormulas.h"
#include "energy/Recalibration.h"

#include <gtest/gtest.h>
#include <cmath>
#include <limits>

namespace {

TEST(EnergyFormulas, RestingMetabolicRate)
{
    struct Case {
        int age;
        TSex sex;
        double weight, height;
        float bodyFat;
        double rmr;
    };
    const Case cases[] = {
        {30, sexMale, 80, 180, -1, 1781.6},                        // Mifflin alone
        {30, sexMale, 80, 180, 20, 1767.0},                        // (1781.6 + 370 + 21.6 x 64) / 2
        {30, sexFemale, 60, 165, -1, 9.99 * 60 + 6.25 * 165 - 4.92 * 30 - 161},
        {30, sexMale, 80, 180, 0, (1781.6 + 370 + 21.6 * 80) / 2}, // 0 % is a known body fat
    };
    for (const Case& c : cases)
        EXPECT_NEAR(ComputeRMR(c.age, c.sex, c.weight, c.height, c.bodyFat), c.rmr, 1e-9) << c.bodyFat;
}

TEST(EnergyFormulas, BaseActivityFactorsBySexAndLevel)
{
    const float male[] = {1.395f, 1.602f, 1.89f};
    const float female[] = {1.404f, 1.476f, 1.638f};
    for (int level = 0; level < 3; ++level) {
        EXPECT_EQ(BaseActivityFactor(sexMale, level), male[level]);
        EXPECT_EQ(BaseActivityFactor(sexFemale, level), female[level]);
    }
}

TEST(EnergyFormulas, EnergyPerKgFollowsTheFatShare)
{
    // 80 kg at 20 %: fat 16 kg, lean share 10.4 / 26.4.
    EXPECT_EQ(EstimateEnergyPerKg(30, sexMale, 80, 180, 20), 5186);
    // Unknown body fat: the lean mass behind the Mifflin value, 80 - (1781.6 - 370) / 21.6 kg fat.
    EXPECT_EQ(EstimateEnergyPerKg(30, sexMale, 80, 180, -1), 5051);
    EXPECT_EQ(EstimateEnergyPerKg(30, sexFemale, 60, 165, -1), 5179);
    // More fat, more energy per kilogram.
    EXPECT_GT(EstimateEnergyPerKg(30, sexMale, 80, 180, 35), EstimateEnergyPerKg(30, sexMale, 80, 180, 10));
}

TEST(EnergyFormulas, EnergyPerKgOfATallLightBodyStaysPositive)
{
    // The Mifflin lean mass (54 kg) exceeds the weight: no fat, all lean tissue, never a
    // negative or infinite figure.
    EXPECT_EQ(EstimateEnergyPerKg(10, sexMale, 40, 190, -1), 1320);
    for (double weight = 30; weight <= 60; weight += 0.1) {
        const int perKg = EstimateEnergyPerKg(10, sexMale, weight, 250, -1);
        EXPECT_GE(perKg, 1320) << weight;
        EXPECT_LT(perKg, 7700) << weight;
    }
}

TEST(EnergyFormulas, AgeCountsYearsOf365AndAQuarterDays)
{
    const double birth = 29221; // 1980-01-01
    EXPECT_EQ(AgeAtDay(birth, birth + 3653), 10);
    EXPECT_EQ(AgeAtDay(birth, birth + 3652), 9);
    EXPECT_EQ(AgeAtDay(birth, birth + 3652.5), 10); // exactly ten years of 365.25 days
    EXPECT_EQ(AgeAtDay(birth + 3653, birth), 10);   // the distance, whichever way round
}

// A week of 3500 kcal eaten against 2500 predicted each day at factor 1.5 and 7000 kcal/kg:
// the model expected +1 kg (w = 81) but the scale did not move.
TCalibrationWindow Week(double eaten = 3500, double predicted = 2500)
{
    TCalibrationWindow window;
    window.N = 7;
    window.SumE = 7 * eaten;
    window.SumT = 7 * predicted;
    return window;
}

TEST(Recalibration, FactorMovesAtMostTwoTenthsAndStaysWithinBounds)
{
    struct Case {
        const char* what;
        double factor;
        double weighIn, simulated;
        double expected;
    };
    const Case cases[] = {
        // The balance says +1 kg, the scale says 0: the expenditure was underrated by 0.3 -> 0.2.
        {"step capped upwards", 1.5, 80, 81, 1.7},
        {"capped at 3", 2.95, 80, 81, 3.0},
        // The scale says +2 kg where the balance said +1: expenditure overrated.
        {"step capped downwards", 2.0, 82, 81, 1.8},
        {"floored at 1.2", 1.25, 82, 81, 1.2},
    };
    for (const Case& c : cases) {
        const TRecalibration r = Recalibrate(Week(), 80, c.weighIn, c.simulated, c.factor, 7000);
        ASSERT_TRUE(r.Defined) << c.what;
        EXPECT_NEAR(r.ActivityFactor, c.expected, 1e-12) << c.what;
    }
}

TEST(Recalibration, SmallCorrectionIsTakenAsComputed)
{
    // H = (80.5 + 81) / 2 = 80.75; L = 17500 / (7 x 1.5);
    // M = (24500 - 0.75 x 7000 - 17500) / (7 x L) = 1750 / 11666.7 = 0.15
    const TRecalibration r = Recalibrate(Week(), 80, 80.5, 81, 1.5, 7000);
    ASSERT_TRUE(r.Defined);
    EXPECT_NEAR(r.ActivityFactor, 1.65, 1e-12);
}

TEST(Recalibration, EnergyPerKgStaysWithin4000And7700)
{
    // 7000 kcal over a credited change of 0.5 kg -> 14000, lowered to 7700.
    EXPECT_EQ(Recalibrate(Week(), 80, 80, 81, 1.5, 7000).CalsPerKg, 7700);
    // 700 kcal over 0.5 kg -> 1400, raised to 4000.
    EXPECT_EQ(Recalibrate(Week(2600), 80, 80, 81, 1.5, 7000).CalsPerKg, 4000);
    // 7000 kcal over 1.25 kg -> 5600, inside the bounds.
    EXPECT_EQ(Recalibrate(Week(), 80, 81.5, 81, 1.5, 7000).CalsPerKg, 5600);
}

TEST(Recalibration, UndefinedWindowKeepsTheEstimates)
{
    // Start, weigh-in and simulation at one weight: no change to divide by.
    EXPECT_FALSE(Recalibrate(Week(), 80, 80, 80, 1.5, 7000).Defined);
    // Everything predicted was exercise: no daily activity to correct.
    TCalibrationWindow allExercise = Week();
    allExercise.SumS = allExercise.SumT;
    EXPECT_FALSE(Recalibrate(allExercise, 80, 80, 81, 1.5, 7000).Defined);
    // A damaged sum never turns into a stored NaN.
    TCalibrationWindow damaged = Week();
    damaged.SumE = std::numeric_limits<double>::quiet_NaN();
    EXPECT_FALSE(Recalibrate(damaged, 80, 80, 81, 1.5, 7000).Defined);
    damaged.SumE = std::numeric_limits<double>::infinity();
    EXPECT_FALSE(Recalibrate(damaged, 80, 80, 81, 1.5, 7000).Defined);
}

} // namespace
