/*
 * Keeps a working copy of the user's weigh-ins that the weight log screen edits, and writes it
 * back only on Save. Log, Delete and Import change the copy, keep it in day order and set the
 * changed flag. Save passes the whole list to StoreAllWeighIns and clears the flag. Rows turns the
 * copy into display text, newest first, with weights converted from kg to the unit of the
 * settings.
 */
#include "energy/WeighInLog.h"

#include "energy/EnergyRecalc.h"
#include "energy/WeightImport.h"
#include "shell/Configurator.h"
#include "shell/ConvertError.h"
#include "shell/DateText.h"
#include "shell/NumberText.h"
#include "shell/Units.h"
#include "storage/DayNumber.h"

#include <algorithm>
#include <cmath>

const QString TWeighInLog::FutureDateWarning = QStringLiteral("You cannot log bodyweight for a future date!");
const QString TWeighInLog::BodyFatWarning =
    QStringLiteral("Please, enter a valid body fat percentage or select \"I don't know\"");
const QString TWeighInLog::DeleteLastWarning =
    QStringLiteral("You cannot delete all bodyweight data, because the program cannot function without "
                   "knowing your bodyweight.");
const QString TWeighInLog::DiscardQuestion =
    QStringLiteral("Do you really want to exit without saving the changes you made?");

namespace {

constexpr double kMinBodyFat = 1;
constexpr double kMaxBodyFat = 60;

// One decimal in the unit of the settings; for an imperial setting, 80 kg is shown as 80 ×
// Units::LbPerKg.
QString ShownWeight(double kg)
{
    return FormatNumber(1, AppConfigurator().MetricSystem() == msMetric ? kg : kg * Units::LbPerKg);
}

} // namespace

TWeighInLog::TWeighInLog() : m_entries(CopyWeighIns()) {}

bool TWeighInLog::ReadBodyFat(const QString& text, float& bodyFat)
{
    double value = 0;
    try {
        // ParseNumber throws EConvertError for text that is not a number; the catch turns that
        // into false and leaves bodyFat untouched.
        value = ParseNumber(text);
    } catch (const EConvertError&) {
        return false;
    }
    // Both ends are accepted, so 1 and 60 pass while 0.5 and 60.1 are refused.
    if (value < kMinBodyFat || value > kMaxBodyFat)
        return false;
    bodyFat = float(value);
    return true;
}

QString TWeighInLog::Log(double date, double weight, float bodyFat, bool restart)
{
    // Dropping the time of day makes every weigh-in of one day hit the same entry, so logging a
    // day twice replaces the first entry instead of adding a second.
    const double day = std::trunc(date);
    if (day > DayNumber::Today())
        return FutureDateWarning;
    TWeightData* entry = Find(day);
    if (!entry) {
        m_entries.push_back(std::make_unique<TWeightData>());
        entry = m_entries.back().get();
    }
    entry->Weight = weight;
    entry->BodyFatPerc = bodyFat;
    entry->WeighInDate = day;
    entry->RestartCalorieEstimations = restart;
    // The new entry is appended at the end, so the list is re-sorted to keep m_entries in day
    // order.
    std::stable_sort(m_entries.begin(), m_entries.end(),
                     [](const auto& a, const auto& b) { return a->WeighInDate < b->WeighInDate; });
    m_changed = true;
    return {};
}

QString TWeighInLog::DeleteRefusal() const { return m_entries.size() == 1 ? DeleteLastWarning : QString(); }

QString TWeighInLog::DeleteQuestion(double date)
{
    return QStringLiteral("Do you really want to delete the bodyweight log record for ") + LongDateText(date)
           + u'?';
}

bool TWeighInLog::Delete(double date)
{
    // The refusal is checked first, so the only remaining entry can never be removed.
    if (!DeleteRefusal().isEmpty() || !DeleteWeighInEntry(m_entries, date))
        return false;
    m_changed = true;
    return true;
}

void TWeighInLog::Save()
{
    // Through a note, so that an interruption between the period files' commits is completed
    // at the next login instead of leaving some periods old and some new.
    StoreAllWeighIns(m_entries);
    m_changed = false;
}

TWeightImportResult TWeighInLog::Import(const TWeightFile& file, TStoredDay storedDays)
{
    const TWeightImportResult result = MergeWeightFile(m_entries, file, storedDays);
    // An import that only kept existing days leaves the list as it was, so Changed stays false.
    if (result.Added + result.Replaced > 0)
        m_changed = true;
    return result;
}

std::vector<TWeighInLog::TRow> TWeighInLog::Rows() const
{
    const QString unit = WeightUnitText();
    std::vector<TRow> rows;
    for (auto it = m_entries.rbegin(); it != m_entries.rend(); ++it) {
        const TWeightData& e = **it;
        TRow row;
        row.Date = e.WeighInDate;
        row.DateText = ShortDateText(e.WeighInDate);
        row.Bodyweight = ShownWeight(e.Weight) + u' ' + unit;
        // -1 is the marker for a body fat that was not reported.
        if (e.BodyFatPerc == -1.0f) {
            row.BodyFat = row.LeanMass = row.FatMass = QStringLiteral("not reported");
        } else {
            row.BodyFat = FormatNumber(1, e.BodyFatPerc);
            // Example: 80 kg at 25 % gives 60 kg lean mass and 20 kg fat mass, both converted like
            // the body weight.
            row.LeanMass = ShownWeight(e.Weight * (100 - e.BodyFatPerc) / 100) + unit;
            row.FatMass = ShownWeight(e.Weight * e.BodyFatPerc / 100) + unit;
        }
        rows.push_back(std::move(row));
    }
    return rows;
}
