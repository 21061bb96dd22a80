// Export kind "bests": the bests found in the working sets of every workout log, one row per
// exercise (and side) and kind of best. Read only, like "workouts".
#include "ExportKinds.h"

#include "training/LiftedBests.h"
#include "training/TrainDB.h"

#include "shell/UsersData.h"
#include "storage/PData.h"

#include <algorithm>

namespace {

QString Rows(TExportSource& source, TCsvTable& table)
{
    RegisterTrainStatKinds();
    ReadDrillDictionary(GetDataFolder());
    source.OpenStatistics();
    const TLiftedBests bests = LoggedBests();
    std::vector<const TExerciseBests*> exercises;
    for (const TExerciseBests& e : bests.Exercises())
        exercises.push_back(&e);
    // By name, so that a file lists an exercise where a reader looks for it; sides in their order.
    const auto name = [](const TExerciseBests* e) { return BestExerciseName(e->DrillID, e->Limb); };
    std::stable_sort(exercises.begin(), exercises.end(), [&](const TExerciseBests* a, const TExerciseBests* b) {
        return QString::compare(name(a), name(b), Qt::CaseInsensitive) < 0;
    });
    for (const TExerciseBests* e : exercises) {
        for (int k = 0; k < kBestKindCount; ++k) {
            const auto kind = TBestKind(k);
            const std::optional<TBestSet>& best = e->Of(kind);
            if (!best)
                continue;
            const bool reps = kind == TBestKind::MostReps;
            table.Add({Csv::Text(name(e)), BestKindName(kind),
                       reps ? QString::number(best->Reps) : Csv::Number(best->Value),
                       reps ? QStringLiteral("reps") : QStringLiteral("kg"), QString::number(best->Reps),
                       best->WeightKg > 0 ? Csv::Number(best->WeightKg) : QString(), Csv::Date(best->Day)});
        }
    }
    return QStringLiteral("%1 exercises, %2 bests").arg(exercises.size()).arg(table.Rows());
}

const ExportKindRegistration registration({
    QStringLiteral("bests"),
    QStringLiteral("one row per exercise (and side) and kind of best found in the working sets of the workout logs "
                   "(warm-up rows left out): exercise, kind (estimated 1RM from sets of 1 to 10 reps, heaviest "
                   "weight, most reps, best set volume), value and its unit (kg, or reps), the set's reps and "
                   "weight in kg (lbs rows at 2.2 lbs a kg), and the day it was lifted"),
    {QStringLiteral("Exercise"), QStringLiteral("Kind"), QStringLiteral("Value"), QStringLiteral("Unit"),
     QStringLiteral("Reps"), QStringLiteral("Weight (kg)"), QStringLiteral("Date")},
    Rows,
});

} // namespace
