#pragma once

#include "shell/UsersData.h"

#include <QString>

// The formulas of the body calculators, for any person: nothing here reads the user or the
// store. Weights in kg, lengths in cm, energies in kcal unless a factor says otherwise.

// The activity levels of the energy expenditure calculator.
enum class TCalcActivity { Light = 0, Moderate = 1, Heavy = 2 };

// The energy expenditure calculator's results, in the unit of the factor `ef` it was given.
struct TEnergyExpenditure {
    double RMR = 0;
    double TDEE = 0;
    double TEF = 0; // thermic effect of food: a tenth of the TDEE
    double PAL = 0; // physical activity: what the TDEE holds beyond RMR and TEF
};

// This calculator's own factors of the RMR by sex and activity level (not the energy model's).
double CalculatorActivityFactor(TSex sex, TCalcActivity level);
// bodyFat -1 when unknown; ef 1 for kcal, 4.184 for kJ.
TEnergyExpenditure EnergyExpenditure(int age, TSex sex, double weight, double height, float bodyFat,
                                     TCalcActivity level, double ef);
// A body fat the energy calculator can work with: -1 (unknown) or at least 0 and below 100, so
// that some lean mass is left for the lean-mass term of the RMR.
bool UsableBodyFat(double bodyFat);

// Height entered in feet and inches, and a height split back into whole feet and inches.
double HeightFromFeetInches(double feet, double inches);
int WholeFeetOf(double height);
double InchesBeyondFeet(double height);
bool ValidHeight(double height); // 50 to 250 cm

double BodyMassIndex(double weight, double height);

// Lean and fat mass of a weight with a body fat %, in the weight's own unit.
double LeanMass(double weight, double bodyFat);
double FatMass(double weight, double bodyFat);
// The lean and body composition calculators take 1 to 50 %.
bool CalculatorBodyFat(double bodyFat);

// The sentence that compares two bodies' lean and fat masses (given in `unit`, "kg" or "lbs").
QString CompositionComparisonText(double lean1, double fat1, double lean2, double fat2, const QString& unit);

// Body fat % from the waist (cm) and the weight (kg); can come out below 0 for a slim waist.
double WaistBodyFat(double weight, double waist, TSex sex);

enum class TSkinfoldSites { Three, Seven };
// Body density from the sum of the skinfolds (mm) by the Jackson-Pollock equations.
double SkinfoldDensity(TSkinfoldSites sites, TSex sex, int age, double sum);
// Brozek's conversion of a body density to body fat %; -1 for a density of 0.
double BrozekBodyFat(double density);

// The body composition calculator's chart: lean and fat mass of both bodies as horizontal bars
// (lean in blue, fat in red), in the display unit whose suffix is given (" kg" or " lbs").
struct TChartData;
TChartData CompositionChart(double lean1, double fat1, double lean2, double fat2, const QString& suffix);
