/*
 * Plain formulas for the body calculators, each taking every input as an argument. The energy
 * expenditure calculator scales an RMR from ComputeRMR by this file's own activity factor and
 * derives TEF and PAL from the resulting TDEE. The remaining functions convert heights, compute
 * BMI, split a weight into lean and fat mass, estimate body fat from a waist or skinfolds, and
 * render two bodies' compositions as a sentence and a bar chart.
 */
#include "energy/BodyCalculators.h"

#include "energy/EnergyFormulas.h"
#include "shell/ChartData.h"
#include "shell/NumberText.h"
#include "shell/Units.h"

#include <cmath>

double CalculatorActivityFactor(TSex sex, TCalcActivity level)
{
    // The level is cast to int and used as the index (Light 0, Moderate 1, Heavy 2), so it must be
    // one of the three enumerators.
    static constexpr double kMale[3] = {1.55, 1.78, 2.1};
    static constexpr double kFemale[3] = {1.56, 1.64, 1.82};
    const int i = int(level);
    return sex == sexMale ? kMale[i] : kFemale[i];
}

TEnergyExpenditure EnergyExpenditure(int age, TSex sex, double weight, double height, float bodyFat,
                                     TCalcActivity level, double ef)
{
    TEnergyExpenditure result;
    // Only the RMR is multiplied by ef; TDEE, TEF and PAL derive from it and so share its unit.
    result.RMR = ComputeRMR(age, sex, weight, height, bodyFat) * ef;
    result.TDEE = result.RMR * CalculatorActivityFactor(sex, level);
    // With an RMR of 1700 kcal, male and moderate (1.78): TDEE 3026, TEF 302.6, PAL 0.9 × 3026 −
    // 1700 = 1023.4, which is TDEE minus TEF minus RMR.
    result.TEF = 0.1 * result.TDEE;
    result.PAL = 0.9 * result.TDEE - result.RMR;
    return result;
}

// The -1 for unknown is matched exactly; any other negative value is refused.
bool UsableBodyFat(double bodyFat) { return bodyFat == -1 || (bodyFat >= 0 && bodyFat < 100); }

double HeightFromFeetInches(double feet, double inches)
{
    // Feet become inches first, so 5 ft 10 in is 70 inches converted to cm.
    return feet * 12 * Units::CmPerInch + inches * Units::CmPerInch;
}

int WholeFeetOf(double height) { return int(std::trunc(height / Units::CmPerFoot)); }

double InchesBeyondFeet(double height)
{
    // Subtracts the whole feet as inches and returns the remainder in inches, so this pairs with
    // WholeFeetOf to undo HeightFromFeetInches.
    return (height - WholeFeetOf(height) * 12 * Units::CmPerInch) / Units::CmPerInch;
}

bool ValidHeight(double height) { return height >= 50 && height <= 250; }

double BodyMassIndex(double weight, double height)
{
    // Height is in cm, so 180 cm and 81 kg give 81 / 3.24 = 25.
    const double metres = height / 100;
    return weight / (metres * metres);
}

// bodyFat is a percentage, so 80 kg at 20 % gives 64 lean and 16 fat.
double LeanMass(double weight, double bodyFat) { return weight * (100 - bodyFat) / 100; }

double FatMass(double weight, double bodyFat) { return weight * bodyFat / 100; }

bool CalculatorBodyFat(double bodyFat) { return bodyFat >= 1 && bodyFat <= 50; }

QString CompositionComparisonText(double lean1, double fat1, double lean2, double fat2, const QString& unit)
{
    // Both differences are absolute; equal masses take the "more" wording because only a strict
    // less-than picks "less".
    return QStringLiteral("Bodyweight #1 has ") + FormatNumber(2, std::fabs(lean1 - lean2)) + u' ' + unit +
           (lean1 < lean2 ? QStringLiteral(" Lean Body Mass less ") : QStringLiteral(" Lean Body Mass more ")) +
           QStringLiteral("and ") + FormatNumber(2, std::fabs(fat1 - fat2)) + u' ' + unit +
           (fat1 < fat2 ? QStringLiteral(" Fat Mass less ") : QStringLiteral(" Fat Mass more ")) +
           QStringLiteral("than Bodyweight #2");
}

double WaistBodyFat(double weight, double waist, TSex sex)
{
    const double k = sex == sexMale ? 98.42 : 76.76;
    const double pounds = weight * Units::LbPerKg;
    // Works in pounds and inches: the waist in cm is converted to inches, and the weight term and
    // the divisor are converted to pounds before the percentage is taken.
    return (waist * 4.15 / Units::CmPerInch - k - weight * 0.082 * Units::LbPerKg) / pounds * 100;
}

double SkinfoldDensity(TSkinfoldSites sites, TSex sex, int age, double sum)
{
    const double s2 = sum * sum;
    // Three-site and seven-site equations differ only in coefficients: each is quadratic in the
    // skinfold sum and linear in age.
    if (sites == TSkinfoldSites::Three) {
        return sex == sexMale ? 1.10938 - 0.0008267 * sum + 0.0000016 * s2 - 0.000257 * age
                              : 1.0994921 - 0.0009929 * sum + 0.0000023 * s2 - 0.0001392 * age;
    }
    return sex == sexMale ? 1.112 - 0.00043499 * sum + 0.00000055 * s2 - 0.00028826 * age
                          : 1.097 - 0.00046971 * sum + 0.00000056 * s2 - 0.00012828 * age;
}

double BrozekBodyFat(double density)
{
    if (density == 0)
        return -1;
    // A density of 1.05 gives (4.352 − 4.142) × 100 ≈ 21 %.
    return (4.57 / density - 4.142) * 100;
}

TChartData CompositionChart(double lean1, double fat1, double lean2, double fat2, const QString& suffix)
{
    TChartData chart;
    chart.Title = QStringLiteral("Body Composition Comparison");
    chart.XAxis = TChartXAxis::Category;
    chart.Horizontal = true;
    chart.ValuesFromZero = true;
    chart.ValueSuffix = suffix;
    // Values and labels share the order lean #1, fat #1, lean #2, fat #2, which the point loop
    // below relies on.
    const double values[] = {lean1, fat1, lean2, fat2};
    const QString labels[] = {QStringLiteral("LBM #1 = "), QStringLiteral("Fat Mass #1 = "), QStringLiteral("LBM #2 = "),
                              QStringLiteral("Fat Mass #2 = ")};
    for (int i = 0; i < 4; ++i)
        chart.Categories << labels[i] + FormatNumber(2, values[i]) + suffix;
    // The lean series must be added first, at index 0, and the fat series second, at index 1,
    // because points are assigned by i % 2.
    chart.AddSeries(TChartSeriesKind::Bar, QStringLiteral("Lean Body Mass"), ChartColors::Blue);
    chart.AddSeries(TChartSeriesKind::Bar, QStringLiteral("Fat Mass"), ChartColors::Red);
    // Lean masses at 0 and 2, fat masses at 1 and 3.
    for (int i = 0; i < 4; ++i)
        chart.Series[std::size_t(i % 2)].AddPoint(i, values[i]);
    return chart;
}
