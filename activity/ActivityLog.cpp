/*
 * Keeps per-day working copies of activity entries, keyed by whole day, and serves the
 * activity-log screen from them, falling back to the stored record when a day has no copy. Log and
 * Delete touch only the copies. Save writes each copy into its day's record, saves that record's
 * parent, clears the copies, runs the recalculation once and commits the store. Discard drops the
 * copies unsaved.
 */
#include "ActivityLog.h"

#include "ActivityEnergy.h"

#include "energy/EnergyRecalc.h"
#include "energy/EnergyRecords.h"
#include "shell/NumberText.h"
#include "shell/TimeText.h"
#include "storage/PData.h"

#include <cmath>

const QString TActivityLog::SaveQuestion = QStringLiteral("Would you like to save the logged activities?");

namespace {

// floor maps every time within a day to one key: 45000.2 and 45000.75 both give 45000.
int DayKey(double day) { return int(std::floor(day)); }

} // namespace

// Defaults to the real recalculation; tests may replace it, and Save skips it when it is empty.
TActivityLog::TActivityLog() : Recalculate(RecalculateEnergyEstimates) {}

double TActivityLog::CurRMR(double day) const
{
    // The record's own RMR is used only when it has a projected weight (PW other than -1).
    if (const TCalStat* record = FindCalStat(day); record && record->PW != -1)
        return record->GetRMR();
    return ProfileRMR();
}

const std::vector<TSECERec>* TActivityLog::Entries(double day) const
{
    // An edited day shows its unsaved copy, so Rows and EntryAt reflect edits before Save.
    if (const auto it = m_copies.find(DayKey(day)); it != m_copies.end())
        return &it->second.SECEL;
    if (const TCalStat* record = FindCalStat(day))
        return &record->SECE;
    return nullptr;
}

std::vector<TActivityLog::TRow> TActivityLog::Rows(double day, double rmr) const
{
    std::vector<TRow> rows;
    const std::vector<TSECERec>* entries = Entries(day);
    if (!entries)
        return rows;
    const double ef = EnergyFactor();
    const QString unit = QLatin1Char(' ') + EnergyUnitText();
    for (std::size_t i = 0; i < entries->size(); ++i) {
        const TSECERec& entry = (*entries)[i];
        // Workout entries (nonzero secType) are not listed, but Position keeps the index in the
        // full list, so EntryAt and Delete reach the same entry: with [workout, logged] the row
        // has Position 1.
        if (entry.secType != 0)
            continue;
        rows.push_back({int(i), TimeOfDayText(entry.secTime) + QLatin1Char(' ') + entry.secName,
                        QString::number(entry.secDUR) + QStringLiteral(" min"),
                        FormatNumber(0, BurnedEnergy(entry.secMET, entry.secDUR, rmr) * ef) + unit,
                        FormatNumber(0, AddedEnergy(entry.secMET, entry.secDUR, rmr) * ef) + unit});
    }
    return rows;
}

const TSECERec* TActivityLog::EntryAt(double day, int position) const
{
    const std::vector<TSECERec>* entries = Entries(day);
    if (!entries || position < 0 || position >= int(entries->size()))
        return nullptr;
    return &(*entries)[std::size_t(position)];
}

TActivityLog::TSaveRec& TActivityLog::WorkingCopy(double day)
{
    const int key = DayKey(day);
    auto it = m_copies.find(key);
    if (it == m_copies.end()) {
        // Found only: a day without a record gets one when it is saved, not before.
        TSaveRec copy{double(key), {}};
        // The copy starts from the whole stored list, workout entries included, so Save writes
        // them back unchanged.
        if (const TCalStat* record = FindCalStat(key))
            copy.SECEL = record->SECE;
        it = m_copies.emplace(key, std::move(copy)).first;
    }
    return it->second;
}

void TActivityLog::Log(double day, const QString& name, double met, int minutes, double timeOfDay)
{
    TSECERec entry;
    // Only the fraction of the day is stored: 45000.75 gives 0.75.
    entry.secTime = timeOfDay - std::floor(timeOfDay);
    entry.secName = name.trimmed();
    entry.secMET = float(met);
    entry.secDUR = minutes;
    entry.secType = 0;
    WorkingCopy(day).SECEL.push_back(entry);
    m_saveEnabled = true;
}

bool TActivityLog::Delete(double day, int position)
{
    std::vector<TSECERec>& entries = WorkingCopy(day).SECEL;
    // The copy is taken before the range check, so even a failed delete leaves a copy for the day,
    // which Save then rewrites.
    if (position < 0 || position >= int(entries.size()))
        return false;
    entries.erase(entries.begin() + position);
    return true;
}

QString TActivityLog::DeleteQuestion(const QString& name)
{
    return QStringLiteral("Do you really want to delete(unlog)  ") + name + QStringLiteral(" ?");
}

void TActivityLog::Save()
{
    for (const auto& [key, copy] : m_copies) {
        TCalStat& record = GetCalStat(copy.LDate);
        record.SECE = copy.SECEL;
        record.Parent->Save();
    }
    // Reached only after every day was saved; if a save throws, the loop stops and all copies
    // remain.
    m_copies.clear();
    m_saveEnabled = false;
    if (Recalculate)
        Recalculate();
    // Without a weigh-in the recalculation does not commit; the saved days must reach the disk.
    StatManager().CommitAll();
}

void TActivityLog::Discard()
{
    m_copies.clear();
    m_saveEnabled = false;
}

bool HasLoggedActivity(double day)
{
    const TCalStat* record = FindCalStat(day);
    if (!record)
        return false;
    for (const TSECERec& entry : record->SECE) {
        // Same test that makes AddedEnergy positive: 1.2 MET is the everyday level, so a lower MET
        // or a zero duration adds nothing. Unsaved copies do not count.
        if (entry.secType == 0 && entry.secMET > 1.2f && entry.secDUR > 0)
            return true;
    }
    return false;
}
