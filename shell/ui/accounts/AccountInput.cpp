/*
 * Validates account fields typed as text and converts stored heights back into those texts.
 * CheckBirthDate and CheckHeight write their output argument only on success; on failure they
 * return a warning from AccountWarnings and leave it untouched. Numbers go through ParseNumber,
 * where a conversion error or a non-finite result both count as invalid input.
 */
#include "AccountInput.h"

#include "shell/ConvertError.h"
#include "shell/NumberText.h"
#include "shell/Units.h"
#include "shell/UsersData.h"
#include "storage/DayNumber.h"

#include <QDate>
#include <cmath>

namespace {

constexpr int kMinAge = 10;
constexpr int kMaxAge = 100;
constexpr double kMinHeight = 50;
constexpr double kMaxHeight = 250;

// True only when the text parses to a finite number, so texts that parse to infinity or NaN are
// refused like unparsable ones; on false, value may already hold the parsed number.
bool ReadNumber(const QString& text, double& value)
{
    try {
        value = ParseNumber(text);
        return std::isfinite(value);
    } catch (const EConvertError&) {
        return false;
    }
}

} // namespace

QString CheckBirthDate(int day, int month, const QString& yearText, double& birthDate)
{
    bool isNumber = false;
    const int year = yearText.trimmed().toInt(&isNumber);
    const QDate date(year, month, day);
    // A non-numeric year and an impossible combination such as day 31 of month 2 both give the
    // same warning, since QDate marks the latter invalid.
    if (!isNumber || !date.isValid())
        return AccountWarnings::BirthDate;
    const double candidate = DayNumber::FromDate(date);
    TUser probe; // the age rule is the account's own
    probe.UBirthDate = candidate;
    const int age = probe.GetUserAge();
    // The date must be strictly before today, and the age from the throwaway TUser must lie in 10
    // to 100 inclusive.
    if (candidate >= DayNumber::Today() || age < kMinAge || age > kMaxAge)
        return AccountWarnings::BirthDate;
    birthDate = candidate;
    return {};
}

THeightCheck CheckHeight(const THeightText& text, double& heightCm)
{
    double height = 0;
    if (text.Metric) {
        if (text.Centimetres.trimmed().isEmpty())
            return {AccountWarnings::EnterHeight, THeightField::Centimetres};
        if (!ReadNumber(text.Centimetres, height))
            return {AccountWarnings::InvalidHeight, THeightField::Centimetres};
    } else {
        double feet = 0;
        double inches = 0;
        if (text.Feet.trimmed().isEmpty())
            return {AccountWarnings::FeetAndInches, THeightField::Feet};
        if (!ReadNumber(text.Feet, feet))
            return {AccountWarnings::InvalidFeet, THeightField::Feet};
        if (text.Inches.trimmed().isEmpty())
            return {AccountWarnings::FeetAndInches, THeightField::Inches};
        if (!ReadNumber(text.Inches, inches))
            return {AccountWarnings::InvalidInches, THeightField::Inches};
        // Both fields feed one total: 5 ft 10 in is 5 * 12 + 10 = 70 inches, times CmPerInch.
        height = feet * 12 * Units::CmPerInch + inches * Units::CmPerInch;
    }
    if (height < kMinHeight || height > kMaxHeight)
        return {AccountWarnings::HeightRange, text.Metric ? THeightField::Centimetres : THeightField::Feet};
    heightCm = height;
    return {};
}

THeightText HeightTexts(double heightCm, bool metric)
{
    THeightText text;
    text.Metric = metric;
    if (metric) {
        text.Centimetres = FormatNumber(0, heightCm);
    } else {
        const double feet = std::trunc(heightCm / Units::CmPerFoot);
        text.Feet = FormatNumber(0, feet);
        text.Inches = FormatNumber(2, (heightCm - feet * 12 * Units::CmPerInch) / Units::CmPerInch);
    }
    return text;
}
