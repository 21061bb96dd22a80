#include "energy/EnergyFormulas.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr qint64 kMsPerDay = 86400000;
// round(365.25 * 86 400 000)
constexpr qint64 kMsPerYear = 31557600000;

double MifflinRMR(int age, TSex sex, double weight, double height)
{
    const double m = 9.99 * weight + 6.25 * height - 4.92 * age;
    return sex == sexMale ? m + 5 : m - 161;
}

} // namespace

int AgeAtDay(double birthDate, double day)
{
    const qint64 ms = std::llround(std::fabs(day - birthDate) * double(kMsPerDay));
    return int(ms / kMsPerYear);
}

double ComputeRMR(int age, TSex sex, double weight, double height, float bodyFat)
{
    const double m = MifflinRMR(age, sex, weight, height);
    if (bodyFat == -1.0f)
        return m;
    return (m + 370 + 21.6 * weight * (100 - double(bodyFat)) / 100) / 2;
}

float BaseActivityFactor(TSex sex, int activityLevel)
{
    static constexpr float kMale[3] = {1.395f, 1.602f, 1.89f};
    static constexpr float kFemale[3] = {1.404f, 1.476f, 1.638f};
    const int level = std::clamp(activityLevel, 0, 2);
    return sex == sexMale ? kMale[level] : kFemale[level];
}

int EstimateEnergyPerKg(int age, TSex sex, double weight, double height, float bodyFat)
{
    double fatMass = bodyFat == -1.0f ? weight - (MifflinRMR(age, sex, weight, height) - 370) / 21.6
                                      : weight * double(bodyFat) / 100;
    // For a tall, light body the lean mass behind the Mifflin value can exceed the weight; a negative
    // fat mass would make the lean share meaningless (or divide by zero), so it counts as none.
    fatMass = std::max(fatMass, 0.0);
    const double leanShare = 10.4 / (10.4 + fatMass);
    return int(std::trunc(2.2 * (3500 * (1 - leanShare) + 600 * leanShare)));
}
