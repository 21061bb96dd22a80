#pragma once

#include "energy/CalorieStat.h"

#include <QString>
#include <functional>
#include <map>
#include <vector>

// The activity log's edits of the logged-in user's days. The first edit of a day takes a
// working copy of the day's entries (workout entries included); nothing reaches the
// statistics store before Save, which writes every edited day and recalculates once.
class TActivityLog {
public:
    // One logged activity as the list shows it.
    struct TRow {
        int Position = -1; // the entry's position in the day's list
        QString Activity;  // time of day + " " + name
        QString Duration;  // "45 min"
        QString Burned;    // "320 cal"
        QString Added;
    };

    // The working copy of one day.
    struct TSaveRec {
        double LDate = 0;
        std::vector<TSECERec> SECEL;
    };

    TActivityLog();

    // The resting rate the day's figures use: the day's own when its record has a projected
    // weight, else the profile's.
    double CurRMR(double day) const;
    // The day's entries: its working copy, else its stored record's, else none.
    const std::vector<TSECERec>* Entries(double day) const;
    // The day's activity-log entries (workout entries are kept but never listed).
    std::vector<TRow> Rows(double day, double rmr) const;
    // The entry at a position of the day's list, or null.
    const TSECERec* EntryAt(double day, int position) const;

    // Appends an activity-log entry to the day's working copy.
    void Log(double day, const QString& name, double met, int minutes, double timeOfDay);
    // Removes the entry at a position of the day's working copy (taken first); false when there
    // is none.
    bool Delete(double day, int position);
    static QString DeleteQuestion(const QString& name);

    bool HasWorkingCopies() const { return !m_copies.empty(); }
    // Set by logging, cleared by saving; deleting alone leaves it.
    bool SaveEnabled() const { return m_saveEnabled; }
    // Stores every working copy as its day's list, drops the copies, recalculates the energy
    // estimates once and commits. Throws what the store throws; the copies stay when a day
    // could not be written.
    void Save();
    void Discard();

    // The recalculation Save runs (tests count it).
    std::function<void()> Recalculate;

    static const QString SaveQuestion;

private:
    TSaveRec& WorkingCopy(double day);

    std::map<int, TSaveRec> m_copies; // by whole day
    bool m_saveEnabled = false;
};

// True when the day's stored record holds an activity-log entry that adds to the day's
// expenditure (above 1.2 MET, with a duration): the main calendar marks such a day.
bool HasLoggedActivity(double day);
