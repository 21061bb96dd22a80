#pragma once

#include <QString>
#include <optional>

// The energy of an activity for the current user, and the checks of the numbers the activity
// screens take. Energies are kcal inside; the screens multiply by EnergyFactor().

// An average person rests at 1440 kcal a day, 1 kcal a minute.
inline constexpr double kAveragePersonRMR = 1440;

// The resting metabolic rate of the logged-in user's profile today, kcal/day: age today, sex,
// height, today's projected body fat and the current projected weight; the average person's
// while the user has no weight at all.
double ProfileRMR();

// The whole energy burned while doing an activity of MET value `met` for `minutes`, at the
// resting rate `rmr` (kcal/day).
double BurnedEnergy(double met, double minutes, double rmr);
// The part of it that adds to the day's total expenditure: what lies above 1.2 MET, which
// everyday life already covers; never below 0.
double AddedEnergy(double met, double minutes, double rmr);

// 1 for calories, 4.184 for kilojoules, by the settings.
double EnergyFactor();
// "cal" or "kj", as the activity lists write it after a figure.
QString EnergyUnitText();
// "calories" or "kilojoules".
QString EnergyUnitWord();

// A MET value from 0.9 to 23 (the settings' decimal character accepted), or nothing.
std::optional<double> ReadMET(const QString& text);
// A whole number of minutes from 1 to 1440, or nothing.
std::optional<int> ReadDuration(const QString& text);
// Burned and added for the typed MET and duration at 0 decimals; both empty when either is
// out of range.
struct TActivityFigures {
    QString Burned;
    QString Added;
};
TActivityFigures ActivityFigures(const QString& metText, const QString& durationText, double rmr);

// The MET of an activity that burned `burnedText` (calories or kilojoules, by the settings) in
// `minutesText` minutes for an average person (1 kcal per minute at rest).
struct TMETCalculation {
    enum class Field { None, Burned, Minutes };
    double MET = 0;
    QString Warning;          // empty when MET holds the result
    Field Focus = Field::None; // the field to focus after the warning
};
TMETCalculation CalculateMET(const QString& burnedText, const QString& minutesText);

inline const QString kInvalidCaloriesBurned = QStringLiteral("Invalid Calories Burned Number!");
inline const QString kInvalidKilojoulesBurned = QStringLiteral("Invalid Kilojoules Burned Number!");
inline const QString kInvalidMETDuration = QStringLiteral("Invalid Duration!");
inline const QString kImpossibleMET = QStringLiteral("The resulting MET value is impossible. Please, provide correct data!");
