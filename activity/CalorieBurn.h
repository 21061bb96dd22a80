#pragma once

#include "shell/UsersData.h"

#include <QString>
#include <optional>

// The formulas and checks of the calories burned calculator. It stores nothing.

// The calculator takes MET values up to 20 (the dictionary allows 23).
inline constexpr double kCalBurnMaxMET = 20;
inline constexpr int kCalBurnMinAge = 10;
inline constexpr int kCalBurnMaxAge = 100;
inline constexpr double kCalBurnMinHeight = 50;  // cm
inline constexpr double kCalBurnMaxHeight = 250; // cm

// A MET from 0.9 to 20, or nothing.
std::optional<double> ReadCalBurnMET(const QString& text);
// A whole age from 10 to 100, or nothing.
std::optional<int> ReadCalBurnAge(const QString& text);
// A typed body fat % from 1 to 60 (as the weight log takes it), or nothing.
std::optional<float> ReadCalBurnBodyFat(const QString& text);

enum class THeightField { None, Centimetres, Feet, Inches };
// A height from the centimetres field (metric) or the feet and inches fields, or the warning
// to show and the field to focus.
struct THeightReading {
    double Centimetres = -1;
    QString Warning;
    THeightField Focus = THeightField::None;
};
THeightReading ReadCalBurnHeight(bool metric, const QString& cm, const QString& feet, const QString& inches);
// The fields' texts for a height: round(cm), or whole feet and inches at 2 decimals.
QString CentimetresText(double heightCm);
void FeetInchesTexts(double heightCm, QString& feet, QString& inches);

// Energy per minute per MET, kcal: 1 for an average person (1440 kcal a day at rest), else
// the person's RMR / 1440. Nothing when that is not a positive number (a tiny, old person).
std::optional<double> PersonRate(int age, TSex sex, double weight, double height, float bodyFat);

// Burned and the part above everyday activity (1.2 MET), in the unit of the settings, 0 decimals.
struct TCalBurnResult {
    QString Burned;
    QString Additional;
};
TCalBurnResult CalBurnFigures(double met, int minutes, double rate);

QString CalBurnBurnedCaption();
QString CalBurnAdditionalCaption();

inline const QString kEnterHeight = QStringLiteral("Please, enter height");
inline const QString kInvalidHeight = QStringLiteral("You have entered an invalid height");
inline const QString kEnterFeetInches = QStringLiteral("Please, enter the height in feet and inches");
inline const QString kInvalidFeet = QStringLiteral("You have entered an invalid height in the feet field");
inline const QString kInvalidInches = QStringLiteral("You have entered an invalid height in the inches field");
inline const QString kValidHeight = QStringLiteral("Please, enter a valid height");
