#pragma once

#include <QString>

// The checks the new-user and personal-information screens share. Each returns the warning
// to show, or an empty text when the input is good.

// A birth date of day / month (1-12) / year text: a real date before today and an age of 10
// to 100 whole years of 365.25 days. On success `birthDate` is its day number.
QString CheckBirthDate(int day, int month, const QString& yearText, double& birthDate);

// A height typed in one centimetre field (metric) or in feet and inches fields (US/imperial),
// read with the settings' decimal character, between 50 and 250 cm. On success `heightCm`
// holds it.
struct THeightText {
    bool Metric = true;
    QString Centimetres;
    QString Feet;
    QString Inches;
};
enum class THeightField { None, Centimetres, Feet, Inches };
struct THeightCheck {
    QString Warning;                        // empty when the height is good
    THeightField Field = THeightField::None; // the field that takes the focus
};
THeightCheck CheckHeight(const THeightText& text, double& heightCm);

// The fields a stored height shows in: whole centimetres, or feet (truncated) and inches
// with up to 2 decimals.
THeightText HeightTexts(double heightCm, bool metric);

namespace AccountWarnings {
inline const QString EnterName = QStringLiteral("Please enter your name");
inline const QString EnterUserName = QStringLiteral("Please, enter a user name");
inline const QString BirthDate = QStringLiteral("Please, enter a valid birth date");
inline const QString FeetAndInches = QStringLiteral("Please, enter your height in feet and inches");
inline const QString InvalidFeet = QStringLiteral("You have entered an invalid height in the feet field");
inline const QString InvalidInches = QStringLiteral("You have entered an invalid height in the inches field");
inline const QString EnterHeight = QStringLiteral("Please, enter your height");
inline const QString InvalidHeight = QStringLiteral("You have entered an invalid height");
inline const QString HeightRange = QStringLiteral("Please, enter a valid height");
inline const QString PasswordsDiffer = QStringLiteral("The passwords that you entered are NOT the same");
inline const QString ChooseSex = QStringLiteral("Please, select your sex (male/man or female/woman)");
inline const QString InvalidPassword = QStringLiteral("Invalid password");
} // namespace AccountWarnings
