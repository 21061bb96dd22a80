/*
 * Reads FitNotes CSV exports, one set per row, into workouts grouped by day through
 * TWorkoutGathering. IsFitNotesHeader recognises the caption row. ReadFitNotesFile takes its
 * column positions from that row, reads each later row as one set, and records a problem and skips
 * a row whose date, set cells or distance unit cannot be read. gathering.Finish runs once, after
 * all rows.
 */
#include "training/import/FitNotesWorkoutFile.h"

#include "training/import/WorkoutFileCells.h"
#include "training/WorkoutDocuments.h"

namespace {

const QStringList kWeightColumns = {QStringLiteral("Weight (kgs)"), QStringLiteral("Weight (kg)"),
                                    QStringLiteral("Weight (lbs)"), QStringLiteral("Weight (lb)")};

} // namespace

bool IsFitNotesHeader(const QStringList& captions)
{
    return CsvColumnNamed(captions, QStringLiteral("Exercise")) >= 0 &&
           CsvColumnNamed(captions, QStringLiteral("Category")) >= 0 &&
           CsvFirstColumnNamed(captions, kWeightColumns) >= 0;
}

void ReadFitNotesFile(const TCsvRecords& csv, TWorkoutFile& file)
{
    const QStringList& captions = csv.Records.front().Cells;
    const auto column = [&](const char* name) { return CsvColumnNamed(captions, QString::fromLatin1(name)); };
    // weightIndex receives the position in kWeightColumns of the caption that was found: 0 and 1
    // mean kg, 2 and 3 mean lbs.
    int weightIndex = 0;
    const int weight = CsvFirstColumnNamed(captions, kWeightColumns, &weightIndex);
    const int date = column("Date"), exercise = column("Exercise"), reps = column("Reps"),
              distance = column("Distance"), distanceUnit = column("Distance Unit"), time = column("Time"),
              comment = column("Comment");
    // Only the Date and Reps columns are required; any other column may be missing.
    if (date < 0 || reps < 0) {
        file.Error = QStringLiteral("The file has no Date or Reps column.");
        return;
    }
    const TWeightType weightUnit = weightIndex < 2 ? tdtKG : tdtLBS;

    TWorkoutGathering gathering(file);
    for (std::size_t i = 1; i < csv.Records.size(); ++i) {
        const TCsvRecord& record = csv.Records[i];
        TFileWorkout header;
        // The time of day is read but never used, so the workouts carry no time of day.
        double timeOfDay = -1;
        if (!ReadDateTimeCell(record.Cell(date), header.Day, timeOfDay)) {
            AddProblem(file, record, QStringLiteral("\"%1\" is not a date").arg(record.Cell(date)));
            continue;
        }
        TFileSet set;
        if (const QString reason =
                ReadSet(record, exercise, TSetKind::Normal, {}, {},
                        {record.Cell(weight), record.Cell(reps), record.Cell(distance), record.Cell(time)}, set);
            !reason.isEmpty()) {
            AddProblem(file, record, reason);
            continue;
        }
        set.WeightUnit = weightUnit;
        // A distance unit is read only when the set has a distance, so rows without a distance
        // need no valid unit.
        if (set.Distance >= 0) {
            const std::optional<TDistType> unit = ReadDistanceUnit(record.Cell(distanceUnit));
            if (!unit) {
                AddProblem(file, record,
                           QStringLiteral("\"%1\" is not a distance unit").arg(record.Cell(distanceUnit)));
                continue;
            }
            set.DistanceUnit = *unit;
        }
        set.Notes = record.Cell(comment);
        header.Name = WorkoutLogName(header.Day);
        // The day number is the gathering key, so all sets of one day join one workout, named by
        // WorkoutLogName.
        gathering.Workout(QString::number(header.Day), header).Sets.push_back(set);
    }
    gathering.Finish();
}
