#include "energy/Recalibration.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kMinCalsPerKg = 4000;
constexpr double kMaxCalsPerKg = 7700;
constexpr double kMinFactor = 1.2;
constexpr double kMaxFactor = 3;
constexpr double kMaxFactorStep = 0.2;

} // namespace

TRecalibration Recalibrate(const TCalibrationWindow& window, double startWeight, double weighInWeight,
                           double simulatedWeight, double factor, int calsPerKg)
{
    const double o = startWeight;
    const double X = weighInWeight;
    const double u = factor;
    const double n = window.N;
    const double z = window.Z;

    // The end weight credited to the reported days (the observed change scaled to their share),
    // averaged with what the model predicted.
    const double H = (X + (o - X) * z / (n + z) + simulatedWeight) / 2;
    const double L = (window.SumT - window.SumS) / (n * u);
    if (o - H == 0 || n * L == 0 || !std::isfinite(H) || !std::isfinite(L))
        return {};

    const double perKg = std::fabs((window.SumE - window.SumT) / (o - H));
    // The factor change that makes the window's expenditure match what was eaten minus what
    // the body stored.
    double M = (window.SumE - (H - o) * calsPerKg - window.SumS - n * u * L) / (n * L);
    if (!std::isfinite(perKg) || !std::isfinite(M))
        return {};
    if (u + M < kMinFactor)
        M = kMinFactor - u;
    if (u + M > kMaxFactor)
        M = kMaxFactor - u;
    if (std::fabs(M) > kMaxFactorStep)
        M = std::copysign(kMaxFactorStep, M);

    TRecalibration result;
    result.Defined = true;
    result.ActivityFactor = u + M;
    result.CalsPerKg = int(std::clamp(std::trunc(perKg), kMinCalsPerKg, kMaxCalsPerKg));
    return result;
}
