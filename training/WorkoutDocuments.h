#pragma once

#include "training/TrainDB.h"
#include "training/WorkoutHistory.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// The workouts open in the workout editor, without any widgets: each tab's private workout
// copy and where it is stored, and the operations that create, open, save, close and delete
// them. A saved workout log lives twice: in its day's workout record (kind 120) and as a
// workout entry of that day's energy record (kind 112). For every day the k-th workout of
// the day's list has exactly one energy entry with secType = k, holding the workout's time,
// name, MET (0 when unset) and duration (0 when unset); every operation here keeps that true.

// One open tab.
struct TWorkoutDoc {
    std::unique_ptr<TWorkout> Workout;
    bool Modified = false;
    // Where the stored workout is: for a log the position in the workout list of SourceDate,
    // for a template the position in Templates() with SourceDate -1. -1 when never stored.
    int SourceIndex = -1;
    double SourceDate = -1.0;
    int GridRow = 1; // the remembered grid line (1 = the first workout row)
    // What can be undone and redone; it outlives saves.
    TWorkoutHistory History;

    bool IsTemplate() const { return Workout->IsTemplate(); }
    bool IsStored() const { return SourceIndex != -1; }

    // Every change to the workout ends here: an undo step named `what` when the workout differs
    // from its last recorded state (see TWorkoutHistory::Record for `mergeKey`), and the modified
    // flag, which says whether the workout differs from its saved state. True when it differed.
    bool Changed(const QString& what, const QString& mergeKey = {});
    // Runs `op` on the workout, then Changed(what) when op says it changed anything.
    bool Change(const QString& what, const std::function<bool(TWorkout&)>& op);
    // The workout goes one step back (forward); false when there is none.
    bool Undo();
    bool Redo();
};

// The texts of the editor's header fields, as typed.
struct THeaderFields {
    QString Name;
    std::optional<double> Date; // for a log: the date field's day; nothing when it does not read
    double TimeOfDay = -1.0;    // for a log: the time field's time of day
    QString Duration;           // whole minutes
    QString Notes;
    QString MET;
    QString METName;
};

// A failed header check: the warning to show and the field to focus.
struct THeaderProblem {
    enum class Field { Name, Date, MET };
    Field Focus;
    QString Message;
};

inline const QString kTemplateNameMissing = QStringLiteral("Please, enter a name for the workout template!");
inline const QString kWorkoutDateMissing = QStringLiteral("Please select a workout date!");
inline const QString kWorkoutMETInvalid = QStringLiteral("Please, enter a valid MET value");
inline const QString kWorkoutDurationInvalid = QStringLiteral("Please select a numeric value for the workout duration!");
inline const QString kWorkoutAlreadyOpen = QStringLiteral("You have already opened this workout");
inline const QString kTemplateAlreadyOpen = QStringLiteral("You have already opened this workout template");
inline const QString kNewTemplateName = QStringLiteral("A New Workout Template");

// "Workout Log 15 Jan 2008".
QString WorkoutLogName(double date);
// "<name> is not saved. Do you want to save it now?"
QString NotSavedQuestion(const QString& name);
// "Do you really want to delete <name>?"
QString DeleteQuestion(const QString& name);
// Asked before a tab dragged onto another replaces the rows the target has.
QString ReplaceRowsQuestion(const QString& target, const QString& source);

// The duration text as whole minutes; nothing when it is not an integer (blank included).
std::optional<int> WorkoutMinutes(const QString& durationText);
// The MET text as a number from 0 to 23; nothing when it is not one (blank included).
std::optional<double> WorkoutMET(const QString& metText);

// The header check: copies the fields into the workout, or names the problem (the workout
// may then be partly updated, as the fields it got past were taken).
std::optional<THeaderProblem> ApplyHeader(const THeaderFields& fields, TWorkout& W);
// The fields as they are being typed, taken into the workout so that each edit can be undone:
// what reads (a name, a log's date and time, whole minutes or a blank duration, a MET from 0 to
// 23 or a blank one, the description and notes) replaces the workout's value, what does not
// read leaves it for the header check to report.
void TakeHeaderEdits(const THeaderFields& fields, TWorkout& W);
// The fields as the header shows the workout (duration "0" when unset, MET with 2 decimals
// or empty when unset).
THeaderFields HeaderFieldsOf(const TWorkout& W);

// The description choices of the MET field and the MET each sets.
struct TMETChoice {
    QString Name;
    double MET;
};
const std::vector<TMETChoice>& WorkoutMETChoices();

// One line of the open dialog.
struct TOpenLine {
    QString Workout;
    QString Duration; // "45 mins" or "N/A"
};
// The logged workouts of a day, read from the day's energy entries (secType >= 1) in their
// order; line i stands for the i-th workout of the day's list.
std::vector<TOpenLine> LoggedWorkoutLines(double date);
std::vector<TOpenLine> TemplateLines();

// How many workouts the day's workout record holds (0 without one).
int StoredWorkoutCount(double date);

// Whether day D keeps the invariant between its workout list and its energy entries.
bool WorkoutEntriesConsistent(double date);
// Brings the day's energy entries in line with its workout list: each workout's first entry
// is updated, surplus and orphaned workout entries are removed, missing ones appended.
// Activity entries (secType 0) are left alone. True (and the record saved) when it changed.
bool RepairWorkoutEntries(double date);

// Removes the stored log at position `index` of day `date` from both stores. A missing
// workout record, list entry, energy record or energy entry is tolerated; the day's entries
// are repaired afterwards.
void RemoveStoredLog(double date, int index);

// The store operations on one workout and where it is stored, for editors that keep their own
// tabs. After a stored log went away from (Date, Index), every other open log of that day
// with a greater index must move up one: ShiftAfterRemoval does that for one tab.
struct TLogRemoval {
    double Date = -1.0;
    int Index = -1;
};
void ShiftAfterRemoval(const TLogRemoval& removed, double sourceDate, int& sourceIndex);
// Appends a log to its day's workout list and energy entries, both saved but not committed;
// returns its position in the day's list.
int AppendWorkoutLog(const TWorkout& W);
// Saves a log: removes it from where it was stored (returned, when it was) and appends it
// to its day's list and energy entries; sourceDate/sourceIndex then say where it is. The
// day's period file is committed.
std::optional<TLogRemoval> StoreWorkoutLog(TWorkout& W, double& sourceDate, int& sourceIndex);
// Saves a template into the template file and the template list (appended when
// sourceIndex is -1, else replacing that entry).
void StoreWorkoutTemplate(TWorkout& W, int& sourceIndex);
// Removes a stored log (nothing when it is not stored) and commits its period file;
// sourceDate/sourceIndex become -1.
std::optional<TLogRemoval> DeleteStoredLog(double& sourceDate, int& sourceIndex);
// Deletes a stored template from the file and the list; returns the list index it had. Every
// other open template tab with a greater index must move up one.
std::optional<int> DeleteStoredTemplate(int& sourceIndex);

class TWorkoutDocuments {
public:
    static constexpr int MaxDocs = 15;

    TWorkoutDocuments() = default;
    TWorkoutDocuments(const TWorkoutDocuments&) = delete;
    TWorkoutDocuments& operator=(const TWorkoutDocuments&) = delete;

    int Count() const { return int(m_docs.size()); }
    TWorkoutDoc& Doc(int i) { return *m_docs.at(std::size_t(i)); }
    const TWorkoutDoc& Doc(int i) const { return *m_docs.at(std::size_t(i)); }
    // New, New Template and Open are allowed below 15 tabs.
    bool CanAdd() const { return Count() < MaxDocs; }

    // A new log for the diary date at the time of day; its columns are a copy of the user's
    // default map, which is first made from `layout` (or the built-in layout) when the user
    // has none. Returns the new tab's index. Throws EInternalError at 15 tabs.
    int NewWorkout(double diaryDate, double timeOfDay, const std::optional<TColMap>& layout = {});
    int NewTemplate(const std::optional<TColMap>& layout = {});

    // The tab holding the stored workout (date -1 for a template), or -1.
    int FindOpen(double sourceDate, int sourceIndex) const;
    // Opens a deep copy of the stored workout (a log of `date` at `index`, or the template at
    // `index` when date is -1). When a tab holds it already, `warning` gets the message and
    // that tab's index is returned; -1 when the workout does not exist.
    int Open(double date, int index, QString* warning = nullptr);

    // Stores the tab's workout (the header must have been applied) and clears its modified
    // flag. A log is removed from where it was stored and appended to its day's list; the
    // period file is committed so that a saved log survives whatever happens next. A
    // template is written to the template file and the template list.
    void Save(int i);
    // Removes the tab's stored workout, if any, and closes the tab.
    void Delete(int i);
    // Removes the tab (later tabs move up); nothing is saved.
    void Close(int i);
    // Removes every tab.
    void CloseAll();

    // OK: from the last tab to the first, each modified one is offered for saving.
    // `askSave(i)` says what to do with tab i; `prepare(i)` shows it and applies its header.
    // A Stop answer or a false prepare stops everything (the editor stays open, the tabs not
    // reached yet are left as they are). True when every tab was handled.
    enum class SaveAnswer { Save, Skip, Stop };
    bool SaveModified(const std::function<SaveAnswer(int)>& askSave, const std::function<bool(int)>& prepare);

private:
    int Add(std::unique_ptr<TWorkout> W, double sourceDate, int sourceIndex);
    // After a stored log went away: later logs of that day moved up.
    void LogRemoved(const TLogRemoval& removed);

    std::vector<std::unique_ptr<TWorkoutDoc>> m_docs;
};

// Loads the workout records of the newest days, newest first, until `days` of them holding
// workouts are loaded (the calendar and the editor ask for those first). A damaged record is
// skipped: the screen that needs it reports it. Returns the number of days loaded with workouts.
int PreloadRecentWorkouts(int days = 7);
// The login step that does it, after completing an interrupted import of workouts.
struct TSessionStep WorkoutPreloadSessionStep();

// Closing the editor in any way: frees the tabs, closes the template file (committing it)
// and commits the statistics store.
void FinishWorkoutEditing(TWorkoutDocuments& docs);
