/*
 * Turns read workouts into diary workout logs and stores them. WorkoutLogOf builds one log,
 * grouping warm-ups under their own section and collapsing runs of identical sets into one row
 * with a set count. WorkoutAlreadyLogged and StoreImportedWorkouts skip a workout whose day
 * already has a log of the same name at the same minute. Storing commits all statistics files as
 * one named change, recalculates energy estimates and then ends the change.
 * FinishInterruptedWorkoutImport repeats those last two steps when that change was interrupted.
 */
#include "training/import/WorkoutImport.h"

#include "training/ColMap.h"
#include "training/WorkoutDocuments.h"

#include "energy/EnergyRecalc.h"
#include "shell/Configurator.h"
#include "shell/NumberText.h"
#include "storage/DBFManager.h"
#include "storage/PData.h"

#include <cmath>

const QString kWorkoutImportChange = QStringLiteral("WorkoutImport");
const QString kWarmUpSectionName = QStringLiteral("Warm-up");
const QString kWorkSectionName = QStringLiteral("Work sets");

namespace {

bool SameSet(const TFileSet& a, const TFileSet& b)
{
    // Every field but Line takes part, so sets from different rows can still merge.
    return a.Exercise == b.Exercise && a.Kind == b.Kind && a.Weight == b.Weight && a.WeightUnit == b.WeightUnit &&
           a.Reps == b.Reps && a.Distance == b.Distance && a.DistanceUnit == b.DistanceUnit && a.Seconds == b.Seconds &&
           a.Notes == b.Notes;
}

QString KindNote(TSetKind kind)
{
    // Warm-ups get no note: they are marked by WWarmUp and by the warm-up section.
    switch (kind) {
    case TSetKind::Drop: return QStringLiteral("Drop set");
    case TSetKind::Failure: return QStringLiteral("To failure");
    case TSetKind::Normal:
    case TSetKind::WarmUp: break;
    }
    return {};
}

std::unique_ptr<TDrillSet> RowOf(const TFileSet& set, int count, qint32 drill)
{
    auto row = std::make_unique<TDrillSet>();
    row->WDrillID = drill;
    row->WSets = count;
    if (set.Reps >= 0)
        row->WReps = QString::number(set.Reps);
    if (set.Weight >= 0) {
        row->WWeight = TWeightWrap(StoredNumberText(3, set.Weight), set.WeightUnit);
        // The weight text uses the decimal character set in the configuration.
        row->WWeight.SetDecimalChar(AppConfigurator().FloatingChar());
    }
    if (set.Distance >= 0)
        row->WDist = TDistWrap(set.Distance, set.DistanceUnit);
    // Seconds is copied as it is, -1 included.
    row->WDuration = set.Seconds;
    row->WWarmUp = set.Kind == TSetKind::WarmUp;
    QStringList notes{KindNote(set.Kind), set.Notes};
    notes.removeAll(QString());
    // Empty parts are dropped first: a drop set with notes "heavy" gives "Drop set. heavy", and
    // one without notes gives just "Drop set".
    row->WNotes = notes.join(QStringLiteral(". "));
    return row;
}

// The sets as rows, consecutive identical sets in one row.
void AddRows(TWorkout& log, const std::vector<const TFileSet*>& sets, const std::map<QString, qint32>& drills)
{
    for (std::size_t i = 0; i < sets.size();) {
        std::size_t next = i + 1;
        // Only neighbours merge: 100 kg × 5 three times in a row becomes one row of 3 sets, but A,
        // B, A stays three rows.
        while (next < sets.size() && SameSet(*sets[i], *sets[next]))
            ++next;
        const auto drill = drills.find(sets[i]->Exercise);
        // An exercise missing from `drills` gets drill ID -1.
        log.WSets.push_back(RowOf(*sets[i], int(next - i), drill == drills.end() ? -1 : drill->second));
        i = next;
    }
}

std::unique_ptr<TWSection> Section(const QString& name)
{
    auto section = std::make_unique<TWSection>();
    section->Name = name;
    return section;
}

bool AlreadyLogged(double day, double timeOfDay, const QString& name)
{
    TDBC* record = FindStat(TWWrapper::Kind, day);
    if (!record)
        return false;
    record->Load();
    const auto* logs = dynamic_cast<const TWWrapper*>(record->DBData.get());
    if (!logs)
        return false;
    for (const auto& w : logs->WList) {
        const bool bothUntimed = w->TOD < 0 && timeOfDay < 0;
        const bool sameMinute =
            w->TOD >= 0 && timeOfDay >= 0 && std::abs((w->TOD - std::floor(w->TOD)) - timeOfDay) * 24 * 60 < 1;
        if (w->Name == name && (bothUntimed || sameMinute))
            return true;
    }
    return false;
}

} // namespace

TWorkout WorkoutLogOf(const TFileWorkout& workout, const std::map<QString, qint32>& drills)
{
    TWorkout log;
    log.Name = workout.Name;
    log.WDate = workout.Day;
    log.TOD = workout.TimeOfDay;
    log.Duration = workout.Minutes;
    log.Notes = workout.Notes;
    // The first MET choice is taken, so the choice list must not be empty.
    const TMETChoice& met = WorkoutMETChoices().front();
    log.MET = float(met.MET);
    log.METName = met.Name;
    log.WCols = DefaultColMap();
    log.WCols.Parent = nullptr;

    std::vector<const TFileSet*> warmUps, work;
    for (const TFileSet& set : workout.Sets)
        (set.Kind == TSetKind::WarmUp ? warmUps : work).push_back(&set);
    // Sections appear only when there are warm-ups: then "Warm-up", its rows, "Work sets" and the
    // other sets; otherwise the rows stand alone.
    if (!warmUps.empty()) {
        log.WSets.push_back(Section(kWarmUpSectionName));
        AddRows(log, warmUps, drills);
        log.WSets.push_back(Section(kWorkSectionName));
    }
    AddRows(log, work, drills);
    return log;
}

bool WorkoutAlreadyLogged(const TFileWorkout& workout)
{
    return AlreadyLogged(workout.Day, workout.TimeOfDay, workout.Name);
}

void StoreImportedWorkouts(const std::vector<TWorkout>& logs)
{
    for (const TWorkout& log : logs) {
        // The duplicate check is made again here at storing time, not only through
        // WorkoutAlreadyLogged.
        if (!AlreadyLogged(log.WDate, log.TOD, log.Name))
            AppendWorkoutLog(log);
    }
    // The statistics files are committed one after another: as one change, so that an
    // interruption leaves all of them or none.
    StatManager().CommitAllAsOne(kWorkoutImportChange);
    RecalculateEnergyEstimates();
    StatManager().EndChange();
}

bool FinishInterruptedWorkoutImport()
{
    // Returns false and does nothing unless the interrupted change is this import's. The committed
    // files are kept; only the recalculation and the end of the change are redone.
    if (StatManager().InterruptedChange() != kWorkoutImportChange)
        return false;
    RecalculateEnergyEstimates();
    StatManager().EndChange();
    return true;
}
