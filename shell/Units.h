#pragma once

#include <QString>

// Factors between the internal units (kg, cm, kcal, km) and the units shown on screen.
namespace Units {
constexpr double LbPerKg = 2.2; // the program's own round factor, not 2.20462
constexpr double CmPerInch = 2.54;
constexpr double InchPerCm = 0.3937007874015748;
constexpr double CmPerFoot = 30.48;
constexpr double KJPerKcal = 4.184;
constexpr double KmPerMile = 1.609344;
// The bodyweights a person can log, in kg: the weight log and the new-user screen take these.
constexpr double MinBodyweight = 30;
constexpr double MaxBodyweight = 600;
} // namespace Units

// The unit words of the settings' measurement system: "kg" / "lbs" and "cm" / "inches".
QString WeightUnitText();
QString LengthUnitText();
