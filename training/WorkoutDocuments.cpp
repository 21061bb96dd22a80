/*
 * Manages the open workout tabs, each a workout copy with its own undo history and a link to its
 * stored source. It also keeps a day's stored workouts and energy entries in step: stored workout
 * k (1-based) has exactly one energy entry whose secType is k. Saving a log removes its stored
 * copy, appends the edited one, repairs the entries and commits. Removals shift the source indexes
 * of the other open tabs on that day. The session step completes any interrupted import and
 * preloads recent days at login.
 */
#include "WorkoutDocuments.h"

#include "training/ColMap.h"
#include "training/WorkoutTemplates.h"
#include "training/import/WorkoutImport.h"

#include "energy/CalorieStat.h"
#include "shell/ConvertError.h"
#include "shell/DateText.h"
#include "shell/NumberText.h"
#include "shell/SessionSteps.h"
#include "storage/Exceptions.h"
#include "storage/PData.h"

#include <algorithm>
#include <cmath>

namespace {

// Only whole-day parts are compared, so two times on one date match.
bool SameDay(double a, double b) { return std::floor(a) == std::floor(b); }

TWWrapper* LoadedWorkouts(TDBC* record)
{
    // A null record or a payload of another class yields null. The record is loaded before the
    // cast.
    if (!record)
        return nullptr;
    record->Load();
    return dynamic_cast<TWWrapper*>(record->DBData.get());
}

TCalStat* LoadedEnergy(TDBC* record)
{
    if (!record)
        return nullptr;
    record->Load();
    return dynamic_cast<TCalStat*>(record->DBData.get());
}

// The energy entry that stands for a workout.
TSECERec EntryFor(const TWorkout& W, int number)
{
    // Unset (negative) time, MET and duration become 0. secType carries the workout's 1-based
    // number on its day, which ties the entry to the workout.
    TSECERec e;
    e.secTime = W.TOD < 0 ? 0 : W.TOD;
    e.secName = W.Name;
    e.secMET = W.MET < 0 ? 0.0f : W.MET;
    e.secDUR = W.Duration < 0 ? 0 : W.Duration;
    e.secType = number;
    return e;
}

// Times and MET values pass through their stored text: equal within what that keeps.
bool SameEntry(const TSECERec& a, const TSECERec& b)
{
    return std::abs(a.secTime - b.secTime) < 1e-6 && a.secName == b.secName && std::abs(a.secMET - b.secMET) < 1e-4f &&
           a.secDUR == b.secDUR && a.secType == b.secType;
}

// Returns null when the date has no workout record. Otherwise it points into the record's loaded
// payload.
const std::vector<std::unique_ptr<TWorkout>>* DayWorkouts(double date)
{
    const TWWrapper* day = LoadedWorkouts(FindStat(TWWrapper::Kind, date));
    return day ? &day->WList : nullptr;
}

QString DurationLine(int minutes)
{
    // Example: 45 gives "45 mins", while 0 or a negative value gives "N/A".
    return minutes > 0 ? QString::number(minutes) + QStringLiteral(" mins") : QStringLiteral("N/A");
}

} // namespace

QString WorkoutLogName(double date) { return QStringLiteral("Workout Log ") + ShortDateText(date); }

QString NotSavedQuestion(const QString& name) { return name + QStringLiteral(" is not saved. Do you want to save it now?"); }

QString DeleteQuestion(const QString& name) { return QStringLiteral("Do you really want to delete ") + name + u'?'; }

QString ReplaceRowsQuestion(const QString& target, const QString& source)
{
    return QStringLiteral("Do you want to replace the rows of %1 with the rows of %2?").arg(target, source);
}

std::optional<int> WorkoutMinutes(const QString& durationText)
{
    bool ok = false;
    // The text is trimmed and must be a whole number. "-5" yields -5, while "abc" or blank yields
    // nothing.
    const int minutes = durationText.trimmed().toInt(&ok);
    if (!ok)
        return std::nullopt;
    return minutes;
}

std::optional<double> WorkoutMET(const QString& metText)
{
    if (metText.trimmed().isEmpty())
        return std::nullopt;
    try {
        // Parse failures are caught. Accepted values lie in 0..23 inclusive, so "24" or "nan"
        // yields nothing.
        const double met = ParseNumber(metText);
        if (!std::isfinite(met) || met < 0 || met > 23)
            return std::nullopt;
        return met;
    } catch (const EConvertError&) {
        return std::nullopt;
    }
}

std::optional<THeaderProblem> ApplyHeader(const THeaderFields& fields, TWorkout& W)
{
    // Checks run in order and the first problem is returned. Fields handled before it, such as the
    // name, are already written to W.
    const QString name = fields.Name.trimmed();
    if (W.IsTemplate() && name.isEmpty())
        return THeaderProblem{THeaderProblem::Field::Name, kTemplateNameMissing};
    W.Name = name;
    if (!W.IsTemplate()) {
        if (!fields.Date || *fields.Date < 0)
            return THeaderProblem{THeaderProblem::Field::Date, kWorkoutDateMissing};
        // The date is floored to its day. The time of day is taken separately from the fields.
        W.WDate = std::floor(*fields.Date);
        W.TOD = fields.TimeOfDay;
    }
    // A duration that does not parse is stored as 0 rather than reported.
    W.Duration = WorkoutMinutes(fields.Duration).value_or(0);
    W.Notes = fields.Notes;
    if (!fields.MET.trimmed().isEmpty()) {
        const std::optional<double> met = WorkoutMET(fields.MET);
        if (!met)
            return THeaderProblem{THeaderProblem::Field::MET, kWorkoutMETInvalid};
        W.MET = float(*met);
    } else {
        // -1 marks an unset MET.
        W.MET = -1.0f;
    }
    W.METName = fields.METName;
    return std::nullopt;
}

void TakeHeaderEdits(const THeaderFields& fields, TWorkout& W)
{
    // A field that still shows what the workout holds leaves the value as it is: the fields
    // round it (the time to the millisecond, the MET to 2 decimals, an unset duration shows 0).
    const THeaderFields shown = HeaderFieldsOf(W);
    W.Name = fields.Name.trimmed();
    if (!W.IsTemplate() && fields.Date && *fields.Date >= 0) {
        W.WDate = std::floor(*fields.Date);
        const double tod = W.TOD < 0 ? -1.0 : W.TOD - std::floor(W.TOD);
        // The stored time is compared by its fractional part, within half a millisecond of a day.
        if (std::abs(fields.TimeOfDay - tod) >= 0.5 / 86400000.0)
            W.TOD = fields.TimeOfDay;
    }
    if (fields.Duration.trimmed() != shown.Duration) {
        if (fields.Duration.trimmed().isEmpty())
            W.Duration = 0;
        else if (const auto minutes = WorkoutMinutes(fields.Duration))
            W.Duration = *minutes;
    }
    if (fields.MET.trimmed() != shown.MET) {
        if (fields.MET.trimmed().isEmpty())
            W.MET = -1.0f;
        else if (const auto met = WorkoutMET(fields.MET))
            W.MET = float(*met);
    }
    W.Notes = fields.Notes;
    W.METName = fields.METName;
}

THeaderFields HeaderFieldsOf(const TWorkout& W)
{
    THeaderFields f;
    f.Name = W.Name;
    // A template has no date, so Date stays empty for it.
    if (!W.IsTemplate())
        f.Date = W.WDate;
    f.TimeOfDay = W.TOD;
    f.Duration = QString::number(W.Duration < 0 ? 0 : W.Duration);
    f.Notes = W.Notes;
    f.MET = W.MET < 0 ? QString() : FormatNumber(2, W.MET);
    f.METName = W.METName;
    return f;
}

const std::vector<TMETChoice>& WorkoutMETChoices()
{
    static const std::vector<TMETChoice> choices{
        {QStringLiteral("Weightlifting, light - 3"), 3},
        {QStringLiteral("Weightlifting, heavy, vigorous effort - 6"), 6},
        {QStringLiteral("Circuit Training(minimal rest) - 8"), 8},
        {QStringLiteral("Calisthenincs, vigorous effort - 8"), 8},
        {QStringLiteral("Calisthenincs, light or moderate effort - 3.5"), 3.5},
        {QStringLiteral("Passive Stretching - 2.5"), 2.5},
    };
    return choices;
}

std::vector<TOpenLine> LoggedWorkoutLines(double date)
{
    std::vector<TOpenLine> lines;
    const TCalStat* day = LoadedEnergy(FindStat(TCalStat::Kind, date));
    if (!day)
        return lines;
    std::vector<const TSECERec*> entries;
    for (const TSECERec& e : day->SECE) {
        // Only workout entries have a number of 1 or more; other energy entries are skipped.
        if (e.secType >= 1)
            entries.push_back(&e);
    }
    // Sorting by number keeps the listing in stored-workout order. The stable sort keeps
    // duplicates in their stored order.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const TSECERec* a, const TSECERec* b) { return a->secType < b->secType; });
    for (const TSECERec* e : entries)
        lines.push_back({e->secName, DurationLine(e->secDUR)});
    return lines;
}

std::vector<TOpenLine> TemplateLines()
{
    std::vector<TOpenLine> lines;
    for (const auto& t : Templates())
        lines.push_back({t->Name, DurationLine(t->Duration)});
    return lines;
}

int StoredWorkoutCount(double date)
{
    const auto* list = DayWorkouts(date);
    return list ? int(list->size()) : 0;
}

bool WorkoutEntriesConsistent(double date)
{
    const auto* list = DayWorkouts(date);
    const int n = list ? int(list->size()) : 0;
    const TCalStat* day = LoadedEnergy(FindStat(TCalStat::Kind, date));
    // seen[k] counts the entries for workout k; slot 0 is unused.
    std::vector<int> seen(std::size_t(n + 1), 0);
    if (day) {
        for (const TSECERec& e : day->SECE) {
            if (e.secType < 1)
                continue;
            // An entry numbered past n makes the day inconsistent before any index is used. This
            // holds even when the day has no workouts and list is null.
            if (e.secType > n || !SameEntry(e, EntryFor(*(*list)[std::size_t(e.secType - 1)], e.secType)))
                return false;
            ++seen[std::size_t(e.secType)];
        }
    }
    // Every workout needs exactly one entry. Example: two entries numbered 1 leave seen[1] = 2 and
    // seen[2] = 0, so the day is inconsistent. A day without an energy record is consistent only
    // when it has no workouts.
    return std::all_of(seen.begin() + 1, seen.end(), [](int c) { return c == 1; });
}

bool RepairWorkoutEntries(double date)
{
    const auto* list = DayWorkouts(date);
    const int n = list ? int(list->size()) : 0;
    TDBC* record = FindStat(TCalStat::Kind, date);
    // An energy record is created only when there are workouts to describe.
    if (!record) {
        if (n == 0)
            return false;
        record = GetStat(TCalStat::Kind, date);
    }
    TCalStat* day = LoadedEnergy(record);
    if (!day)
        throw EInternalError(QStringLiteral("The energy record of a workout day has no payload."));
    bool changed = false;
    std::vector<bool> have(std::size_t(n + 1), false);
    std::vector<TSECERec> kept;
    kept.reserve(day->SECE.size());
    for (TSECERec& e : day->SECE) {
        // Entries that are not workout entries are kept unchanged and in place.
        if (e.secType < 1) {
            kept.push_back(e);
            continue;
        }
        // The first entry for a number is kept; any later one, and any number past n, is dropped.
        if (e.secType > n || have[std::size_t(e.secType)]) {
            changed = true; // an orphan or a second entry for one workout
            continue;
        }
        have[std::size_t(e.secType)] = true;
        const TSECERec wanted = EntryFor(*(*list)[std::size_t(e.secType - 1)], e.secType);
        if (!SameEntry(e, wanted))
            changed = true;
        // Each kept workout entry is rebuilt from its workout, so stale names or durations follow
        // the stored log.
        kept.push_back(wanted);
    }
    // Missing entries are appended at the end. Example: n = 2 with entries {1, 3} drops 3 and
    // appends 2.
    for (int k = 1; k <= n; ++k) {
        if (!have[std::size_t(k)]) {
            kept.push_back(EntryFor(*(*list)[std::size_t(k - 1)], k));
            changed = true;
        }
    }
    // The record is saved only on change and is not committed; the caller commits.
    if (changed) {
        day->SECE = std::move(kept);
        record->Save();
    }
    return changed;
}

void RemoveStoredLog(double date, int index)
{
    if (TDBC* record = FindStat(TWWrapper::Kind, date)) {
        TWWrapper* day = LoadedWorkouts(record);
        if (day && index >= 0 && index < int(day->WList.size())) {
            day->WList.erase(day->WList.begin() + index);
            record->Save(); // an emptied record stays, with no workouts
        }
    }
    if (TDBC* record = FindStat(TCalStat::Kind, date)) {
        TCalStat* day = LoadedEnergy(record);
        if (day) {
            // The energy number is 1-based. Later entries are renumbered down so they follow the
            // workouts. Example: removing index 1 of 3 drops entry 2 and turns 3 into 2.
            const int number = index + 1;
            auto it = std::find_if(day->SECE.begin(), day->SECE.end(),
                                   [number](const TSECERec& e) { return e.secType == number; });
            if (it != day->SECE.end())
                day->SECE.erase(it);
            for (TSECERec& e : day->SECE) {
                if (e.secType > number)
                    --e.secType;
            }
            record->Save();
        }
    }
    // Whatever was missing or doubled before, the day is consistent from here on.
    RepairWorkoutEntries(date);
}

bool TWorkoutDoc::Changed(const QString& what, const QString& mergeKey)
{
    // Modified follows the saved point in the history, so undoing back to the saved state clears
    // it.
    const bool changed = History.Record(*Workout, what, mergeKey);
    if (changed)
        Modified = !History.IsSaved();
    return changed;
}

bool TWorkoutDoc::Change(const QString& what, const std::function<bool(TWorkout&)>& op)
{
    // An op that reports no change records nothing, because && short-circuits.
    return op(*Workout) && Changed(what);
}

bool TWorkoutDoc::Undo()
{
    if (!History.Undo(*Workout))
        return false;
    Modified = !History.IsSaved();
    return true;
}

bool TWorkoutDoc::Redo()
{
    if (!History.Redo(*Workout))
        return false;
    Modified = !History.IsSaved();
    return true;
}

int TWorkoutDocuments::Add(std::unique_ptr<TWorkout> W, double sourceDate, int sourceIndex)
{
    if (!CanAdd())
        throw EInternalError(QStringLiteral("No more than 15 workouts can be open at a time."));
    auto doc = std::make_unique<TWorkoutDoc>();
    doc->Workout = std::move(W);
    // The history starts from the added workout, which becomes its first state.
    doc->History.Reset(*doc->Workout);
    doc->SourceDate = sourceDate;
    doc->SourceIndex = sourceIndex;
    m_docs.push_back(std::move(doc));
    // Returns the new tab's index, which is the last one.
    return Count() - 1;
}

namespace {

TColMap NewWorkoutColumns(const std::optional<TColMap>& layout)
{
    // A stored default column map is created only when the store is open and has none. It is built
    // from the given layout or the built-in one.
    if (IsStatStoreOpen() && !FindStat(TColMap::Kind, TColMap::DefaultKey))
        MakeDefaultColMap(layout ? *layout : BuiltInColMap());
    TColMap map = DefaultColMap();
    // The copy is detached from the stored record so the workout owns its own columns.
    map.Parent = nullptr;
    return map;
}

} // namespace

int TWorkoutDocuments::NewWorkout(double diaryDate, double timeOfDay, const std::optional<TColMap>& layout)
{
    if (!CanAdd())
        throw EInternalError(QStringLiteral("No more than 15 workouts can be open at a time."));
    auto w = std::make_unique<TWorkout>();
    w->Name = WorkoutLogName(diaryDate);
    w->WDate = std::floor(diaryDate);
    w->TOD = timeOfDay;
    w->WCols = NewWorkoutColumns(layout);
    // A source index of -1 marks a workout that is not stored yet.
    return Add(std::move(w), -1.0, -1);
}

int TWorkoutDocuments::NewTemplate(const std::optional<TColMap>& layout)
{
    if (!CanAdd())
        throw EInternalError(QStringLiteral("No more than 15 workouts can be open at a time."));
    auto w = std::make_unique<TWorkout>();
    w->Name = kNewTemplateName;
    // A date and time of -1 are the values the find and open logic treat as a template.
    w->WDate = -1.0;
    w->TOD = -1.0;
    w->WCols = NewWorkoutColumns(layout);
    return Add(std::move(w), -1.0, -1);
}

int TWorkoutDocuments::FindOpen(double sourceDate, int sourceIndex) const
{
    // A workout that is not stored never matches an open tab.
    if (sourceIndex < 0)
        return -1;
    for (int i = 0; i < Count(); ++i) {
        const TWorkoutDoc& d = Doc(i);
        if (d.SourceIndex != sourceIndex)
            continue;
        // Templates match on index alone; logs need the same index on the same day.
        const bool bothTemplates = sourceDate == -1.0 && d.SourceDate == -1.0;
        const bool sameDay = sourceDate != -1.0 && d.SourceDate != -1.0 && SameDay(sourceDate, d.SourceDate);
        if (bothTemplates || sameDay)
            return i;
    }
    return -1;
}

int TWorkoutDocuments::Open(double date, int index, QString* warning)
{
    const bool isTemplate = date == -1.0;
    const int open = FindOpen(date, index);
    if (open != -1) {
        // The warning is set only when the caller passed somewhere to put it.
        if (warning)
            *warning = isTemplate ? kTemplateAlreadyOpen : kWorkoutAlreadyOpen;
        return open;
    }
    const TWorkout* stored = nullptr;
    if (isTemplate) {
        if (index >= 0 && index < int(Templates().size()))
            stored = Templates()[std::size_t(index)].get();
    } else if (const auto* list = DayWorkouts(date)) {
        if (index >= 0 && index < int(list->size()))
            stored = (*list)[std::size_t(index)].get();
    }
    // An index outside the stored list, or a day with no workout record, returns -1 and adds no
    // tab.
    if (!stored)
        return -1;
    // The tab edits a copy, so the store changes only when the tab is saved.
    auto w = std::make_unique<TWorkout>(*stored);
    FixMissingDrills(*w);
    return Add(std::move(w), isTemplate ? -1.0 : std::floor(date), index);
}

void ShiftAfterRemoval(const TLogRemoval& removed, double sourceDate, int& sourceIndex)
{
    // Only logs later in the same day move down. Example: removing index 1 turns 2 into 1. Index 1
    // itself is left for its owner to reset.
    if (sourceDate != -1.0 && removed.Date != -1.0 && SameDay(sourceDate, removed.Date) && sourceIndex > removed.Index)
        --sourceIndex;
}

int AppendWorkoutLog(const TWorkout& W)
{
    const double day = std::floor(W.WDate);
    TDBC* record = GetStat(TWWrapper::Kind, day);
    TWWrapper* workouts = LoadedWorkouts(record);
    if (!workouts)
        throw EInternalError(QStringLiteral("The workout record has no payload."));
    workouts->WList.push_back(std::make_unique<TWorkout>(W));
    // number is the 1-based position that the energy entry carries; the function returns it as a
    // 0-based index.
    const int number = int(workouts->WList.size());
    record->Save();

    TDBC* energyRecord = GetStat(TCalStat::Kind, day);
    TCalStat* energy = LoadedEnergy(energyRecord);
    if (!energy)
        throw EInternalError(QStringLiteral("The energy record has no payload."));
    energy->SECE.push_back(EntryFor(W, number));
    energyRecord->Save();
    // The repair runs after the append, so the day's entries match all its workouts, not only the
    // new one. Nothing is committed here.
    RepairWorkoutEntries(day);
    return number - 1;
}

std::optional<TLogRemoval> StoreWorkoutLog(TWorkout& W, double& sourceDate, int& sourceIndex)
{
    std::optional<TLogRemoval> removed;
    if (sourceDate != -1.0 && sourceIndex >= 0) {
        removed = TLogRemoval{std::floor(sourceDate), sourceIndex};
        // The old stored copy goes first. The edited log is then appended at the end of its day,
        // which may be another day when the date changed.
        RemoveStoredLog(sourceDate, sourceIndex);
        sourceIndex = -1;
        sourceDate = -1.0;
    }
    const double day = std::floor(W.WDate);
    sourceIndex = AppendWorkoutLog(W);
    sourceDate = day;
    // The record exists here because AppendWorkoutLog has just written to it.
    TDBC* record = FindStat(TWWrapper::Kind, day);

    // Both records of a day share their period file: one commit writes them together. A log
    // moved from another period is committed there afterwards, so that a crash in between
    // leaves it on both days rather than on none.
    record->Commit();
    // A removal on the same day was already written by the commit above.
    if (removed && !SameDay(removed->Date, day)) {
        if (TDBC* old = FindStat(TWWrapper::Kind, removed->Date))
            old->Commit();
        else if (TDBC* oldEnergy = FindStat(TCalStat::Kind, removed->Date))
            oldEnergy->Commit();
    }
    return removed;
}

void StoreWorkoutTemplate(TWorkout& W, int& sourceIndex)
{
    // The template is written to its file first, then the in-memory list follows it. A missing or
    // out-of-range index appends.
    SaveTemplate(W);
    TWorkoutList& list = Templates();
    if (sourceIndex < 0 || sourceIndex >= int(list.size())) {
        list.push_back(std::make_unique<TWorkout>(W));
        sourceIndex = int(list.size()) - 1;
    } else {
        list[std::size_t(sourceIndex)] = std::make_unique<TWorkout>(W);
    }
}

std::optional<TLogRemoval> DeleteStoredLog(double& sourceDate, int& sourceIndex)
{
    // An unsaved tab has nothing stored, so only its link is cleared.
    if (sourceDate == -1.0 || sourceIndex < 0) {
        sourceDate = -1.0;
        sourceIndex = -1;
        return std::nullopt;
    }
    const TLogRemoval removed{std::floor(sourceDate), sourceIndex};
    RemoveStoredLog(removed.Date, removed.Index);
    // Either record of the day commits the shared period file. The energy record is used when the
    // workout record is gone.
    if (TDBC* record = FindStat(TWWrapper::Kind, removed.Date))
        record->Commit();
    else if (TDBC* energy = FindStat(TCalStat::Kind, removed.Date))
        energy->Commit();
    sourceDate = -1.0;
    sourceIndex = -1;
    return removed;
}

std::optional<int> DeleteStoredTemplate(int& sourceIndex)
{
    TWorkoutList& list = Templates();
    const int index = sourceIndex;
    // The link is cleared even when the index was out of range.
    sourceIndex = -1;
    if (index < 0 || index >= int(list.size()))
        return std::nullopt;
    DeleteTemplate(*list[std::size_t(index)]);
    list.erase(list.begin() + index);
    // The returned index lets the other template tabs above it move down.
    return index;
}

void TWorkoutDocuments::LogRemoved(const TLogRemoval& removed)
{
    for (auto& d : m_docs)
        ShiftAfterRemoval(removed, d->SourceDate, d->SourceIndex);
}

void TWorkoutDocuments::Save(int i)
{
    TWorkoutDoc& doc = Doc(i);
    TWorkout& W = *doc.Workout;
    if (W.IsTemplate()) {
        StoreWorkoutTemplate(W, doc.SourceIndex);
        doc.SourceDate = -1.0;
    } else if (const auto removed = StoreWorkoutLog(W, doc.SourceDate, doc.SourceIndex)) {
        // The saved tab is excluded because its own index already points at its new place.
        for (auto& d : m_docs) {
            if (d.get() != &doc)
                ShiftAfterRemoval(*removed, d->SourceDate, d->SourceIndex);
        }
    }
    // The history's saved point moves to the current state, so later undos mark the tab modified
    // again.
    doc.History.MarkSaved(W);
    doc.Modified = false;
}

void TWorkoutDocuments::Delete(int i)
{
    TWorkoutDoc& doc = Doc(i);
    // Modified is cleared first so the tab closes without asking to be saved.
    doc.Modified = false;
    if (doc.IsTemplate()) {
        doc.SourceDate = -1.0;
        if (const auto index = DeleteStoredTemplate(doc.SourceIndex)) {
            for (auto& d : m_docs) {
                // Only template tabs with a higher index move down.
                if (d->SourceDate == -1.0 && d->SourceIndex > *index)
                    --d->SourceIndex;
            }
        }
    } else if (const auto removed = DeleteStoredLog(doc.SourceDate, doc.SourceIndex)) {
        LogRemoved(*removed);
    }
    // Close comes last; doc refers to a removed tab after it.
    Close(i);
}

void TWorkoutDocuments::Close(int i)
{
    if (i < 0 || i >= Count())
        throw EInternalError(QStringLiteral("There is no workout tab %1.").arg(i));
    m_docs.erase(m_docs.begin() + i);
}

void TWorkoutDocuments::CloseAll() { m_docs.clear(); }

bool TWorkoutDocuments::SaveModified(const std::function<SaveAnswer(int)>& askSave,
                                      const std::function<bool(int)>& prepare)
{
    // The tabs are walked from last to first. Stop, or a failed prepare, ends the walk with false;
    // tabs already saved stay saved.
    for (int i = Count() - 1; i >= 0; --i) {
        if (!Doc(i).Modified)
            continue;
        const SaveAnswer answer = askSave(i);
        if (answer == SaveAnswer::Stop)
            return false;
        if (answer == SaveAnswer::Skip)
            continue;
        if (!prepare(i))
            return false;
        Save(i);
    }
    return true;
}

void FinishWorkoutEditing(TWorkoutDocuments& docs)
{
    // Open tabs are dropped without saving. The caller must save the ones it wants first.
    docs.CloseAll();
    CloseTemplateFile();
    if (IsStatStoreOpen())
        StatManager().CommitAll();
}

int PreloadRecentWorkouts(int days)
{
    int loaded = 0;
    const auto& records = StatLists(TWWrapper::Kind);
    // The walk runs from the end of the list. It counts only days that hold workouts until `days`
    // of them are loaded.
    for (auto it = records.rbegin(); it != records.rend() && loaded < days; ++it) {
        try {
            (*it)->Load();
            const auto* day = dynamic_cast<const TWWrapper*>((*it)->DBData.get());
            if (day && !day->WList.empty())
                ++loaded;
        } catch (const EInvalidXMLFile&) {
            // reported by the screen that needs the day
        }
    }
    return loaded;
}

TSessionStep WorkoutPreloadSessionStep()
{
    TSessionStep step;
    step.LogIn = [](TUser&) {
        // An import of workouts cut short (the program or the computer stopped) is completed
        // before anything reads the workouts.
        FinishInterruptedWorkoutImport();
        // This runs after the import is completed, so the preloaded days include its workouts.
        PreloadRecentWorkouts();
        return QString();
    };
    return step;
}
