// brelvane-data import --kind workouts: the workouts of a Strong, Hevy or FitNotes CSV export,
// each a new workout log on its day. Rows that cannot be read are listed and left out; a
// workout the diary already has (same day, name and start) is not added again; exercise names
// the dictionary does not know, even normalised, through --map or through the mapping the
// person chose in an earlier import of the program, are added as new exercises and listed.
#include "Command.h"
#include "ImportKinds.h"

#include "training/import/ExerciseMatching.h"
#include "training/import/RememberedExerciseMap.h"
#include "training/import/WorkoutFileReader.h"
#include "training/import/WorkoutImport.h"

#include "shell/UsersData.h"

namespace {

const char* MeasureName(TDM measure)
{
    switch (measure) {
    case tdmWeight: return "weight and reps";
    case tdmReps: return "reps";
    case tdmTime: return "time";
    case tdmDistance: return "distance";
    case tdmDistanceTime: return "distance and time";
    case tdmNone: break;
    }
    return "none";
}

// The fresh workouts' exercises matched, new ones added to the dictionary; an empty Error when
// done.
struct TMatched {
    TExerciseMatching Matching;
    QString Error;
};

TMatched MatchAndAddExercises(const std::vector<TFileWorkout>& fresh, TWorkoutFormat format,
                              const TWorkoutsImportOptions& options)
{
    TMatched result;
    // On a failure the file is left open: the process ends without committing it.
    OpenDrillFile(GetDataFolder());
    LoadDrills();
    TExerciseMap map;
    if (!options.MapPath.isNull())
        map = ReadExerciseMap(options.MapText);
    if (!map.Error.isEmpty()) {
        result.Error = options.MapPath + QStringLiteral(": ") + map.Error;
    } else {
        result.Matching = MatchExercises(fresh, map, RememberedExerciseMap(format));
        AddNewExercises(result.Matching);
    }
    CloseDrillFile();
    return result;
}

} // namespace

int ImportWorkouts(const QString& path, const QString& text, const TWorkoutsImportOptions& options, QTextStream& out,
                   QTextStream& err)
{
    if (FinishInterruptedWorkoutImport())
        out << "An import of workouts that had been interrupted was completed first.\n";
    std::optional<TWeightType> unit;
    if (!options.Unit.isNull())
        unit = options.Unit == QLatin1String("kg") ? tdtKG : tdtLBS;
    TWorkoutFile file = ReadWorkoutFile(text, WorkoutFormatNamed(options.Format), unit);
    if (!file.Error.isEmpty()) {
        err << "brelvane-data import: " << path << ": " << file.Error << " Nothing was imported.\n";
        return file.UnitMissing ? kExitUsage : kExitFailed;
    }
    if (file.Workouts.empty()) {
        err << "brelvane-data import: " << path << ": no row could be read:\n";
        ListProblems(file, err);
        return kExitFailed;
    }
    // The fresh workouts are moved out of the file, which keeps their places.
    std::vector<TFileWorkout> fresh;
    for (TFileWorkout& w : file.Workouts) {
        if (!WorkoutAlreadyLogged(w))
            fresh.push_back(std::move(w));
    }
    std::vector<TNewExercise> added;
    if (!fresh.empty()) {
        const TMatched matched = MatchAndAddExercises(fresh, file.Format, options);
        if (!matched.Error.isEmpty()) {
            err << "brelvane-data import: " << matched.Error << ". Nothing was imported.\n";
            return kExitFailed;
        }
        std::vector<TWorkout> logs;
        int sets = 0;
        for (const TFileWorkout& w : fresh) {
            logs.push_back(WorkoutLogOf(w, matched.Matching.Drills));
            sets += int(w.Sets.size());
        }
        StoreImportedWorkouts(logs);
        added = matched.Matching.New;
        out << path << " (" << WorkoutFormatName(file.Format) << "): " << fresh.size() << " workouts with " << sets
            << " sets added";
    } else {
        out << path << " (" << WorkoutFormatName(file.Format) << "): no workouts added";
    }
    out << ", " << file.Workouts.size() - fresh.size() << " already in the diary";
    if (file.Problems.empty()) {
        out << ".\n";
    } else {
        out << "; " << file.Problems.size() << " row(s) not read:\n";
        ListProblems(file, out);
    }
    if (!added.empty()) {
        out << added.size() << " new exercise(s) added to the dictionary:\n";
        for (const TNewExercise& n : added)
            out << "  " << n.Name << " (" << MeasureName(n.Measure) << ")\n";
    }
    return kExitDone;
}
