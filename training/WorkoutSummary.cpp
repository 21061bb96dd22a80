/*
 * Turns a workout's numbers into the ready-to-show texts of the workout, section and energy
 * panels, in the units that FromSettings reads from the app configuration. WorkoutFigures and
 * SectionFigures share Percent and Density, so both panels follow the same "N/A" rules.
 * SectionFigures first locates the section with SectionRowOf and then asks the workout for that
 * section's totals. DayRMR takes the resting rate from the day's energy record in the stat store,
 * and WorkoutEnergy combines that rate with the MET and minutes. The text overloads take the field
 * texts directly, while the workout overloads first turn the workout's own values into such texts.
 */
#include "WorkoutSummary.h"

#include "training/WorkoutDocuments.h"

#include "activity/ActivityEnergy.h"
#include "energy/CalorieStat.h"
#include "shell/Configurator.h"
#include "shell/NumberText.h"
#include "shell/Units.h"
#include "shell/UsersData.h"
#include "storage/DayNumber.h"
#include "storage/PData.h"

#include <cmath>

namespace {

const QString kNA = QStringLiteral("N/A");

// A zero intensity shows as "N/A" rather than "0%". For example, 82.6 gives FormatNumber(0, 82.6)
// followed by "%".
QString Percent(double value) { return value == 0 ? kNA : FormatNumber(0, value) + u'%'; }

// Density is volume per minute: 5880 over 30 minutes gives "196 kg/min". A missing, zero or
// negative minute count gives "N/A".
QString Density(double volume, std::optional<int> minutes, const TSummaryUnits& U)
{
    if (!minutes || *minutes <= 0)
        return kNA;
    return FormatNumber(0, volume / *minutes) + U.DensityText();
}

} // namespace

TSummaryUnits TSummaryUnits::FromSettings()
{
    TSummaryUnits u;
    // Any metric setting other than msMetric shows weights in pounds.
    u.Weight = AppConfigurator().MetricSystem() == msMetric ? tdtKG : tdtLBS;
    u.Kilojoules = AppConfigurator().EnergySystem() == eKJ;
    return u;
}

QString TSummaryUnits::WeightText() const { return Weight == tdtKG ? QStringLiteral(" kg") : QStringLiteral(" lbs"); }
QString TSummaryUnits::DensityText() const
{
    return Weight == tdtKG ? QStringLiteral(" kg/min") : QStringLiteral(" lbs/min");
}
// Multiplies a kcal figure into the displayed energy unit.
double TSummaryUnits::EnergyFactor() const { return Kilojoules ? Units::KJPerKcal : 1.0; }
QString TSummaryUnits::EnergyText() const { return Kilojoules ? QStringLiteral(" kj") : QStringLiteral(" cals"); }
QString TSummaryUnits::PanelCaption() const
{
    return Kilojoules ? QStringLiteral("Energy Expenditure") : QStringLiteral("Calorie Expenditure");
}
QString TSummaryUnits::TotalCaption() const
{
    return Kilojoules ? QStringLiteral("Total Kilojoules") : QStringLiteral("Total Calories");
}
QString TSummaryUnits::AdditionalCaption() const
{
    return Kilojoules ? QStringLiteral("Additional Kilojoules") : QStringLiteral("Additional Calories");
}

TWorkoutFigures WorkoutFigures(const TWorkout& W, const QString& durationText, const TSummaryUnits& U)
{
    TWorkoutFigures f;
    // The volume is computed once, in the display unit, and feeds both the Volume text and the
    // Density, so the two always agree.
    const double volume = W.GetVolume(U.Weight);
    f.Volume = FormatNumber(0, volume) + U.WeightText();
    f.Lifts = QString::number(W.GetLifts()) + QStringLiteral(" lifts");
    f.Intensity = Percent(W.GetIntensity());
    // The duration text is shown as given, followed by " min", even when it is not a number; only
    // Density depends on it parsing.
    f.Duration = durationText + QStringLiteral(" min");
    f.TUT = QString::number(W.GetTTut()) + QStringLiteral(" sec");
    f.Density = Density(volume, WorkoutMinutes(durationText), U);
    return f;
}

TWorkoutFigures WorkoutFigures(const TWorkout& W, const TSummaryUnits& U)
{
    // A negative Duration is shown as "0", which also makes Density "N/A".
    return WorkoutFigures(W, QString::number(W.Duration < 0 ? 0 : W.Duration), U);
}

// The walk starts at the row itself and moves up. It returns the first section it meets, and gives
// -1 if an empty drill row comes first or index 0 passes with no section. For example, rows
// [Section, set, set] with row 2 give 0.
int SectionRowOf(const TWorkout& W, int row)
{
    if (row < 0 || row >= int(W.WSets.size()))
        return -1;
    for (int i = row; i >= 0; --i) {
        const TWRow* r = W.WSets[std::size_t(i)].get();
        if (dynamic_cast<const TWSection*>(r))
            return i;
        // Every row that is not a TWSection is read as a TDrillSet.
        if (static_cast<const TDrillSet*>(r)->WDrillID == -1)
            return -1;
    }
    return -1;
}

QString SectionHeading(const TWSection& S)
{
    const QString heading = QStringLiteral("Section ") + S.Name;
    // With fewer than 2 repeats no suffix is added, so the name gets 38 characters instead of 27.
    if (S.Reps < 2)
        return EllipsisText(heading, 38);
    return EllipsisText(heading, 27) + QStringLiteral(" (repeat %1 times)").arg(S.Reps);
}

TSectionFigures SectionFigures(const TWorkout& W, int row, const TSummaryUnits& U)
{
    TSectionFigures f;
    const int I = SectionRowOf(W, row);
    if (I == -1) {
        f.Heading = QStringLiteral("No Section Data");
        return f;
    }
    const auto& S = static_cast<const TWSection&>(*W.WSets[std::size_t(I)]);
    f.HasSection = true;
    f.Heading = SectionHeading(S);
    // The section duration is cut to whole minutes: 150 gives "2 mins", while 59 gives M = 0,
    // which shows "NOT SET" and makes Density "N/A".
    const int M = S.Duration > 0 ? S.Duration / 60 : 0;
    f.Duration = M > 0 ? QString::number(M) + QStringLiteral(" mins") : QStringLiteral("NOT SET");
    f.Lifts = QString::number(W.GetSecLifts(I)) + QStringLiteral(" lifts");
    f.TUT = QString::number(W.GetSecTUT(I)) + QStringLiteral(" sec");
    const double volume = W.GetSecVolume(U.Weight, I);
    f.Volume = FormatNumber(0, volume) + U.WeightText();
    f.Density = Density(volume, M, U);
    f.Intensity = Percent(W.GetSecIntensity(I));
    return f;
}

// A template has no date of its own, so it passes -1, which DayRMR reads as today.
double WorkoutRMR(const TWorkout& W) { return DayRMR(W.IsTemplate() ? -1.0 : W.WDate); }

double DayRMR(double date)
{
    // The rate the day's energy model counts the workout at, so that the panel, the main
    // window and the reports show one figure.
    if (!CurrentUser())
        return TCalStat::RMRWithoutWeight; // nobody whose rate it could be
    // The date may carry a time of day as a fraction, so it is floored to the day number that keys
    // the record.
    const double day = date < 0 ? DayNumber::Today() : std::floor(date);
    if (IsStatStoreOpen()) {
        if (TDBC* record = FindStat(TCalStat::Kind, day)) {
            // The record is loaded before DBData is read, and the cast then checks that the data
            // really is a TCalStat.
            record->Load();
            if (const auto* stat = dynamic_cast<const TCalStat*>(record->DBData.get()))
                return stat->GetExerciseRMR();
        }
    }
    // Saving the workout makes the day's record, still without a projected weight.
    return TCalStat::RMRWithoutWeight;
}

TEnergyFigures WorkoutEnergy(const QString& metText, const QString& durationText, double rmr, const TSummaryUnits& U)
{
    TEnergyFigures f;
    const std::optional<double> met = WorkoutMET(metText);
    const std::optional<int> minutes = WorkoutMinutes(durationText);
    // Missing MET, missing or negative minutes, or an rmr that is not above zero (NaN included,
    // because of the negation) all give "N/A" for both texts and leave Total and Additional empty.
    if (!met || !minutes || *minutes < 0 || !(rmr > 0)) {
        f.TotalText = kNA;
        f.AdditionalText = kNA;
        return f;
    }
    f.Total = BurnedEnergy(*met, *minutes, rmr);
    f.Additional = AddedEnergy(*met, *minutes, rmr);
    // Total and Additional stay in kcal; only their texts are scaled by EnergyFactor.
    f.TotalText = FormatNumber(0, *f.Total * U.EnergyFactor()) + U.EnergyText();
    f.AdditionalText = FormatNumber(0, *f.Additional * U.EnergyFactor()) + U.EnergyText();
    return f;
}

TEnergyFigures WorkoutEnergy(const TWorkout& W, double rmr, const TSummaryUnits& U)
{
    // A negative MET or Duration means unset and becomes an empty text, which gives "N/A". The MET
    // keeps up to 8 significant digits.
    const QString met = W.MET < 0 ? QString() : QString::number(double(W.MET), 'g', 8);
    const QString minutes = W.Duration < 0 ? QString() : QString::number(W.Duration);
    return WorkoutEnergy(met, minutes, rmr, U);
}
