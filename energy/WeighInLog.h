#pragma once

#include "energy/WeightImport.h"
#include "energy/WeightStat.h"

#include <QString>
#include <vector>

// The weight log's working list of weigh-ins: edited privately, stored only by Save.
// Every action that the user can get wrong returns the warning to show (empty when it went
// through); nothing changes when it fails.
class TWeighInLog {
public:
    struct TRow {
        double Date = 0;
        QString DateText, Bodyweight, BodyFat, LeanMass, FatMass;
    };

    // A copy of the stored weigh-ins.
    TWeighInLog();

    const TWeightDataList& Entries() const { return m_entries; }
    bool Changed() const { return m_changed; }
    TWeightData* Find(double date) const { return FindWeighInEntry(m_entries, date); }

    // The typed body fat %, 1 to 60 (the settings' decimal character accepted); false when the
    // text is not such a number.
    static bool ReadBodyFat(const QString& text, float& bodyFat);

    // Logs or replaces the weigh-in of the day; bodyFat -1 when not reported.
    QString Log(double date, double weight, float bodyFat, bool restart);
    // The warning that refuses to delete the last weigh-in, or empty.
    QString DeleteRefusal() const;
    static QString DeleteQuestion(double date);
    // Removes the day's entry; false when there is none.
    bool Delete(double date);

    // Puts a file's weigh-ins into the list (stored by Save like the others).
    TWeightImportResult Import(const TWeightFile& file, TStoredDay storedDays);

    // Replaces the stored weigh-ins by the list and recalculates the energy estimates.
    void Save();

    // The list rows, newest first, in the units of the settings.
    std::vector<TRow> Rows() const;

    static const QString FutureDateWarning;
    static const QString BodyFatWarning;
    static const QString DeleteLastWarning;
    static const QString DiscardQuestion;

private:
    TWeightDataList m_entries; // sorted by day
    bool m_changed = false;
};
