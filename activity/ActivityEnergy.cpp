#include "ActivityEnergy.h"

#include "SportsDB.h"

#include "energy/EnergyFormulas.h"
#include "energy/EnergyModel.h"
#include "energy/EnergyQueries.h"
#include "energy/EnergyRecords.h"
#include "shell/Configurator.h"
#include "shell/ConvertError.h"
#include "shell/NumberText.h"
#include "shell/Units.h"
#include "storage/DayNumber.h"

#include <algorithm>
#include <cmath>

namespace {

// Everyday life is taken as 1.2 MET; the activity factor covers it already.
constexpr double kEverydayMET = 1.2;
constexpr double kMinutesPerDay = 1440;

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

// A whole number written with the digits 0-9 only (the fields take no other keys).
std::optional<int> ReadWholeNumber(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty() || trimmed.size() > 9)
        return std::nullopt;
    for (const QChar c : trimmed) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
    }
    return trimmed.toInt();
}

} // namespace

double ProfileRMR()
{
    const TUser& user = EnergyUser();
    const double today = DayNumber::Today();
    const double weight = CurrentProjectedWeight();
    // Today's record exists once the projection has been asked for; its projected weight
    // gives the body fat, which is unknown without one.
    const TCalStat* record = FindCalStat(today);
    const double bodyFat = ProjectedBodyFatFor(today, record ? record->PW : -1);
    const double rmr = ComputeRMR(UserAgeAt(DayNumber::Now()), user.USex, weight, user.UHeight, float(bodyFat));
    // Without any weight (no weigh-in yet) the formula gives nothing sensible: figures are then
    // those of an average person, who rests at 1 kcal a minute.
    if (weight <= 0 || !(rmr > 0))
        return kAveragePersonRMR;
    return rmr;
}

double BurnedEnergy(double met, double minutes, double rmr) { return met * minutes * rmr / kMinutesPerDay; }

double AddedEnergy(double met, double minutes, double rmr)
{
    return std::max(0.0, (met - kEverydayMET) * minutes * rmr / kMinutesPerDay);
}

double EnergyFactor() { return AppConfigurator().EnergySystem() == eKJ ? Units::KJPerKcal : 1.0; }

QString EnergyUnitText() { return AppConfigurator().EnergySystem() == eKJ ? QStringLiteral("kj") : QStringLiteral("cal"); }

QString EnergyUnitWord()
{
    return AppConfigurator().EnergySystem() == eKJ ? QStringLiteral("kilojoules") : QStringLiteral("calories");
}

std::optional<double> ReadMET(const QString& text)
{
    const std::optional<double> met = ReadNumber(text);
    if (!met || *met < kMinMET || *met > kMaxMET)
        return std::nullopt;
    return met;
}

std::optional<int> ReadDuration(const QString& text)
{
    const std::optional<int> minutes = ReadWholeNumber(text);
    if (!minutes || *minutes < kMinDuration || *minutes > kMaxDuration)
        return std::nullopt;
    return minutes;
}

TActivityFigures ActivityFigures(const QString& metText, const QString& durationText, double rmr)
{
    const std::optional<double> met = ReadMET(metText);
    const std::optional<int> minutes = ReadDuration(durationText);
    if (!met || !minutes)
        return {};
    const double ef = EnergyFactor();
    return {FormatNumber(0, BurnedEnergy(*met, *minutes, rmr) * ef), FormatNumber(0, AddedEnergy(*met, *minutes, rmr) * ef)};
}

TMETCalculation CalculateMET(const QString& burnedText, const QString& minutesText)
{
    TMETCalculation result;
    const bool kilojoules = AppConfigurator().EnergySystem() == eKJ;
    const std::optional<double> burned = ReadNumber(burnedText);
    if (!burned || *burned <= 0) {
        result.Warning = kilojoules ? kInvalidKilojoulesBurned : kInvalidCaloriesBurned;
        result.Focus = TMETCalculation::Field::Burned;
        return result;
    }
    const std::optional<int> minutes = ReadWholeNumber(minutesText);
    if (!minutes || *minutes <= 0) {
        result.Warning = kInvalidMETDuration;
        result.Focus = TMETCalculation::Field::Minutes;
        return result;
    }
    // An average person rests at 1440 kcal a day: 1 kcal per minute per MET.
    const double met = (kilojoules ? *burned / Units::KJPerKcal : *burned) / *minutes;
    if (met <= 0 || met > kMaxMET) {
        result.Warning = kImpossibleMET;
        return result;
    }
    result.MET = met;
    return result;
}
