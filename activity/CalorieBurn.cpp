/*
 * Reads and checks the calories burned calculator's fields and turns its results into display
 * texts. Each reader gives nothing, or a warning with a field to focus, on unreadable or
 * out-of-range input. PersonRate turns a person into kcal per minute per MET, and CalBurnFigures
 * applies that rate to a MET and duration in the unit the settings choose.
 */
#include "CalorieBurn.h"

#include "ActivityEnergy.h"
#include "SportsDB.h"

#include "energy/EnergyFormulas.h"
#include "energy/WeighInLog.h"
#include "shell/Configurator.h"
#include "shell/ConvertError.h"
#include "shell/NumberText.h"
#include "shell/Units.h"

#include <cmath>

namespace {

std::optional<double> ReadNumber(const QString& text)
{
    try {
        const double value = ParseNumber(text);
        if (std::isfinite(value))
            return value;
    } catch (const EConvertError&) {
    }
    return std::nullopt;
}

} // namespace

std::optional<double> ReadCalBurnMET(const QString& text)
{
    const std::optional<double> met = ReadNumber(text);
    // The upper limit is the calculator's 20, not the dictionary's kMaxMET.
    if (!met || *met < kMinMET || *met > kCalBurnMaxMET)
        return std::nullopt;
    return met;
}

std::optional<int> ReadCalBurnAge(const QString& text)
{
    const QString trimmed = text.trimmed();
    bool ok = false;
    // toInt accepts a leading sign, so "+30" reads as 30, while "30.5" fails.
    const int age = trimmed.toInt(&ok);
    if (!ok || age < kCalBurnMinAge || age > kCalBurnMaxAge)
        return std::nullopt;
    return age;
}

std::optional<float> ReadCalBurnBodyFat(const QString& text)
{
    float bodyFat = -1;
    // The range check is ReadBodyFat's; only a non-finite value is rejected here in addition.
    if (!TWeighInLog::ReadBodyFat(text, bodyFat) || !std::isfinite(bodyFat))
        return std::nullopt;
    return bodyFat;
}

THeightReading ReadCalBurnHeight(bool metric, const QString& cm, const QString& feet, const QString& inches)
{
    THeightReading reading;
    if (metric) {
        // An empty field and an unreadable one get different warnings, each focusing the field
        // being read.
        if (cm.trimmed().isEmpty())
            return {-1, kEnterHeight, THeightField::Centimetres};
        const std::optional<double> value = ReadNumber(cm);
        if (!value)
            return {-1, kInvalidHeight, THeightField::Centimetres};
        reading.Centimetres = *value;
    } else {
        if (feet.trimmed().isEmpty())
            return {-1, kEnterFeetInches, THeightField::Feet};
        const std::optional<double> ft = ReadNumber(feet);
        if (!ft)
            return {-1, kInvalidFeet, THeightField::Feet};
        if (inches.trimmed().isEmpty())
            return {-1, kEnterFeetInches, THeightField::Inches};
        const std::optional<double> in = ReadNumber(inches);
        if (!in)
            return {-1, kInvalidInches, THeightField::Inches};
        // Both fields are reduced to inches first: 5 ft 10 in is 70 in.
        reading.Centimetres = *in * Units::CmPerInch + *ft * 12 * Units::CmPerInch;
    }
    // In feet and inches the range warning focuses the feet field, even when the inches took the
    // height out of range.
    if (reading.Centimetres < kCalBurnMinHeight || reading.Centimetres > kCalBurnMaxHeight)
        return {-1, kValidHeight, metric ? THeightField::Centimetres : THeightField::Feet};
    return reading;
}

QString CentimetresText(double heightCm) { return QString::number(std::lround(heightCm)); }

void FeetInchesTexts(double heightCm, QString& feet, QString& inches)
{
    // trunc gives whole feet and the rest goes to inches: 180 cm is 5 ft and 10.87 in.
    const int wholeFeet = int(std::trunc(heightCm / Units::CmPerFoot));
    feet = QString::number(wholeFeet);
    inches = FormatNumber(2, (heightCm - wholeFeet * 12 * Units::CmPerInch) / Units::CmPerInch);
}

std::optional<double> PersonRate(int age, TSex sex, double weight, double height, float bodyFat)
{
    // Dividing the daily RMR by 1440 minutes gives kcal per minute per MET: 1800 kcal a day gives
    // 1.25.
    const double rate = ComputeRMR(age, sex, weight, height, bodyFat) / 1440;
    if (!std::isfinite(rate) || rate <= 0)
        return std::nullopt;
    return rate;
}

TCalBurnResult CalBurnFigures(double met, int minutes, double rate)
{
    const double ef = EnergyFactor();
    const double burned = met * rate * minutes * ef;
    // As in AddedEnergy, only the part above 1.2 MET counts, clamped at 0, so a MET of 1 adds
    // nothing.
    const double additional = std::max(0.0, minutes * rate * (met - 1.2) * ef);
    return {FormatNumber(0, burned), FormatNumber(0, additional)};
}

QString CalBurnBurnedCaption()
{
    return AppConfigurator().EnergySystem() == eKJ ? QStringLiteral("Total kilojoules burned *while doing* the activity")
                                                   : QStringLiteral("Total calories burned *while doing* the activity");
}

QString CalBurnAdditionalCaption()
{
    return AppConfigurator().EnergySystem() == eKJ
               ? QStringLiteral("Extra (compared to normal activities) kilojoules burned")
               : QStringLiteral("Extra (compared to normal activities) calories burned");
}
