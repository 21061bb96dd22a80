/*
 * Recognises a Strong export by three of its column captions and reads each row as one set into
 * the file's workouts. ReadStrongFile finds each column by caption. It rejects the whole file when
 * Date, Weight or Reps is missing, or when no weight unit is known at all. It then reads each row
 * through the shared cell readers; a row that fails any step becomes a Problem and is skipped.
 * Rows are gathered into workouts by their date cell and workout name, and Finish orders them.
 */
#include "training/import/StrongWorkoutFile.h"

#include "training/import/WorkoutFileCells.h"

bool IsStrongHeader(const QStringList& captions)
{
    return CsvColumnNamed(captions, QStringLiteral("Workout Name")) >= 0 &&
           CsvColumnNamed(captions, QStringLiteral("Exercise Name")) >= 0 &&
           CsvColumnNamed(captions, QStringLiteral("Set Order")) >= 0;
}

namespace {

// "W", "D" and "F" in either case mark warm-up, drop and failure sets, and any whole number is a
// normal set's position. Anything else, an empty cell included, gives no kind, which ReadSet
// reports as not a set order.
std::optional<TSetKind> SetKindOf(const QString& order)
{
    const QStringView text = QStringView(order).trimmed();
    if (text.compare(u"W", Qt::CaseInsensitive) == 0)
        return TSetKind::WarmUp;
    if (text.compare(u"D", Qt::CaseInsensitive) == 0)
        return TSetKind::Drop;
    if (text.compare(u"F", Qt::CaseInsensitive) == 0)
        return TSetKind::Failure;
    bool number = false;
    [[maybe_unused]] const int position = text.toInt(&number);
    return number ? std::optional(TSetKind::Normal) : std::nullopt;
}

} // namespace

void ReadStrongFile(const TCsvRecords& csv, std::optional<TWeightType> unit, TWorkoutFile& file)
{
    // front() needs at least one record; ReadWorkoutFile returns before calling here when there
    // are none.
    const QStringList& captions = csv.Records.front().Cells;
    const auto column = [&](const char* name) { return CsvColumnNamed(captions, QString::fromLatin1(name)); };
    const int date = column("Date"), name = column("Workout Name"), duration = column("Duration"),
              exercise = column("Exercise Name"), order = column("Set Order"), weight = column("Weight"),
              reps = column("Reps"), distance = column("Distance"), seconds = column("Seconds"),
              notes = column("Notes"), workoutNotes = column("Workout Notes"), rpe = column("RPE"),
              weightUnit = column("Weight Unit"), distanceUnit = column("Distance Unit");
    if (date < 0 || weight < 0 || reps < 0) {
        file.Error = QStringLiteral("The file has no Date, Weight or Reps column.");
        return;
    }
    // With no Weight Unit column and no unit given, UnitMissing tells the caller the file can be
    // read once a unit is supplied.
    if (weightUnit < 0 && !unit) {
        file.Error = QStringLiteral("The file does not say whether its weights are in kg or lb: give the unit.");
        file.UnitMissing = true;
        return;
    }
    TWorkoutGathering gathering(file);
    // Record 0 is the caption row, so rows start at 1.
    for (std::size_t i = 1; i < csv.Records.size(); ++i) {
        const TCsvRecord& record = csv.Records[i];
        TFileWorkout header;
        if (!ReadDateTimeCell(record.Cell(date), header.Day, header.TimeOfDay)) {
            AddProblem(file, record, QStringLiteral("\"%1\" is not a date").arg(record.Cell(date)));
            continue;
        }
        TFileSet set;
        if (const QString reason = ReadSet(
                record, exercise, SetKindOf(record.Cell(order)), record.Cell(order), QStringLiteral("set order"),
                {record.Cell(weight), record.Cell(reps), record.Cell(distance), record.Cell(seconds)}, set);
            !reason.isEmpty()) {
            AddProblem(file, record, reason);
            continue;
        }
        // A non-empty Weight Unit cell overrides the given unit. An unreadable one leaves setUnit
        // empty even when a unit was given, and the next check reports it.
        std::optional<TWeightType> setUnit = unit;
        if (weightUnit >= 0 && !record.Cell(weightUnit).isEmpty())
            setUnit = ReadWeightUnit(record.Cell(weightUnit));
        // Only a set with a weight needs a unit; a weightless set with no unit falls back to kg,
        // and so to km below.
        if (set.Weight >= 0 && !setUnit) {
            AddProblem(file, record,
                       record.Cell(weightUnit).isEmpty()
                           ? QStringLiteral("the row does not say whether its weight is in kg or lb")
                           : QStringLiteral("\"%1\" is not a weight unit").arg(record.Cell(weightUnit)));
            continue;
        }
        set.WeightUnit = setUnit.value_or(tdtKG);
        // Distances follow the weight unit (lb gives miles, anything else km) unless a Distance
        // Unit cell names one.
        set.DistanceUnit = set.WeightUnit == tdtLBS ? tdtMiles : tdtKM;
        if (distanceUnit >= 0 && !record.Cell(distanceUnit).isEmpty()) {
            const std::optional<TDistType> d = ReadDistanceUnit(record.Cell(distanceUnit));
            if (!d) {
                AddProblem(file, record,
                           QStringLiteral("\"%1\" is not a distance unit").arg(record.Cell(distanceUnit)));
                continue;
            }
            set.DistanceUnit = *d;
        }
        bool ok = true;
        const std::optional<int> workoutSeconds = ReadSecondsCell(record.Cell(duration), ok);
        if (!ok) {
            AddProblem(file, record, QStringLiteral("\"%1\" is not a duration").arg(record.Cell(duration)));
            continue;
        }
        set.Notes = record.Cell(notes);
        AddRpeNote(set, record.Cell(rpe));
        // Every row fills the header, but Workout uses it only for a key's first row, so later
        // rows' name, notes and duration are ignored.
        header.Name = record.Cell(name);
        header.Notes = record.Cell(workoutNotes);
        if (workoutSeconds)
            header.Minutes = (*workoutSeconds + 30) / 60;
        // The key is the raw date cell plus the name. Two workouts at the same moment with
        // different names stay apart, and the same moment written two ways makes two workouts.
        gathering.Workout(record.Cell(date) + u'\n' + header.Name, header).Sets.push_back(set);
    }
    gathering.Finish();
}
