/*
 * Reads Hevy CSV exports, where each row is one set and repeats its workout's title, description,
 * start and end. ReadHevyFile finds the columns from the caption row and parses start and end
 * through two TMomentColumn caches. It reads each set, with set_type mapped by SetKindOf, and
 * groups the sets by start text plus title in a TWorkoutGathering. A row that cannot be read is
 * recorded as a problem and skipped, and gathering.Finish runs after all rows.
 */
#include "training/import/HevyWorkoutFile.h"

#include "training/import/WorkoutFileCells.h"

#include <set>

namespace {

const QString kTimeFormat = QStringLiteral("d MMM yyyy, HH:mm");

// The type is trimmed and compared ignoring case, and a blank type counts as normal. An unknown
// type gives nullopt, which ReadSet receives together with the raw text and the "set type" label.
std::optional<TSetKind> SetKindOf(const QString& type)
{
    const QStringView text = QStringView(type).trimmed();
    const auto is = [&](QStringView name) { return text.compare(name, Qt::CaseInsensitive) == 0; };
    if (text.isEmpty() || is(u"normal"))
        return TSetKind::Normal;
    if (is(u"warmup"))
        return TSetKind::WarmUp;
    if (is(u"dropset"))
        return TSetKind::Drop;
    if (is(u"failure"))
        return TSetKind::Failure;
    return std::nullopt;
}

// A workout's start and end repeat on each of its rows: a cell like the one above is not read
// again, as reading a date in a format takes long.
class TMomentColumn {
public:
    // Only the last cell is cached, and a failed parse is cached too, so a repeated bad cell
    // returns false without being parsed again. On failure, day and timeOfDay are left untouched.
    bool Read(const QString& cell, double& day, double& timeOfDay)
    {
        if (!m_known || cell != m_cell) {
            m_cell = cell;
            m_known = true;
            m_read = ReadDateTimeCell(cell, m_day, m_timeOfDay, kTimeFormat);
        }
        if (m_read) {
            day = m_day;
            timeOfDay = m_timeOfDay;
        }
        return m_read;
    }

private:
    QString m_cell;
    bool m_known = false, m_read = false;
    double m_day = 0, m_timeOfDay = 0;
};

} // namespace

bool IsHevyHeader(const QStringList& captions)
{
    return CsvColumnNamed(captions, QStringLiteral("exercise_title")) >= 0 &&
           CsvColumnNamed(captions, QStringLiteral("start_time")) >= 0;
}

void ReadHevyFile(const TCsvRecords& csv, TWorkoutFile& file)
{
    const QStringList& captions = csv.Records.front().Cells;
    const auto column = [&](const char* name) { return CsvColumnNamed(captions, QString::fromLatin1(name)); };
    int weightIndex = 0, distanceIndex = 0;
    const int weight =
        CsvFirstColumnNamed(captions, {QStringLiteral("weight_kg"), QStringLiteral("weight_lbs")}, &weightIndex);
    const int distance = CsvFirstColumnNamed(
        captions, {QStringLiteral("distance_km"), QStringLiteral("distance_miles")}, &distanceIndex);
    const int title = column("title"), start = column("start_time"), end = column("end_time"),
              description = column("description"), exercise = column("exercise_title"),
              exerciseNotes = column("exercise_notes"), type = column("set_type"), reps = column("reps"),
              seconds = column("duration_seconds"), rpe = column("rpe");
    // Weight and reps are required; missing end, distance, RPE or notes columns are allowed.
    if (weight < 0 || reps < 0) {
        file.Error = QStringLiteral("The file has no weight_kg or weight_lbs column, or no reps column.");
        return;
    }
    // The first caption in each list (weight_kg, distance_km) means kg or km, and the second means
    // lbs or miles.
    const TWeightType weightUnit = weightIndex == 0 ? tdtKG : tdtLBS;
    const TDistType distanceUnit = distanceIndex == 0 ? tdtKM : tdtMiles;

    TWorkoutGathering gathering(file);
    TMomentColumn starts, ends;
    std::set<QString> exercisesNoted; // workout key + exercise: its notes go on its first set
    for (std::size_t i = 1; i < csv.Records.size(); ++i) {
        const TCsvRecord& record = csv.Records[i];
        TFileWorkout header;
        if (!starts.Read(record.Cell(start), header.Day, header.TimeOfDay)) {
            AddProblem(file, record, QStringLiteral("\"%1\" is not a date and time").arg(record.Cell(start)));
            continue;
        }
        double endDay = 0, endTime = 0;
        // The end is optional; a row with an empty end leaves header.Minutes at its default.
        const bool ended = !record.Cell(end).isEmpty();
        if (ended && !ends.Read(record.Cell(end), endDay, endTime)) {
            AddProblem(file, record, QStringLiteral("\"%1\" is not a date and time").arg(record.Cell(end)));
            continue;
        }
        TFileSet set;
        if (const QString reason =
                ReadSet(record, exercise, SetKindOf(record.Cell(type)), record.Cell(type), QStringLiteral("set type"),
                        {record.Cell(weight), record.Cell(reps), record.Cell(distance), record.Cell(seconds)}, set);
            !reason.isEmpty()) {
            AddProblem(file, record, reason);
            continue;
        }
        set.WeightUnit = weightUnit;
        set.DistanceUnit = distanceUnit;
        header.Name = record.Cell(title);
        header.Notes = record.Cell(description);
        if (ended) {
            // The day plus its time fraction is compared in minutes and rounded to the nearest
            // minute. For example, start 100.41667 and end 100.46875 give 75. An end before the
            // start gives -1.
            const double minutes = ((endDay + endTime) - (header.Day + header.TimeOfDay)) * 24 * 60;
            header.Minutes = minutes >= 0 ? int(minutes + 0.5) : -1;
        }
        // The key pairs the raw start text with the title, so two workouts starting at the same
        // moment under different titles stay apart.
        const QString key = record.Cell(start) + u'\n' + header.Name;
        // insert() reports true only for the first row of a workout-and-exercise pair, so the
        // exercise notes go on that first set only.
        if (!record.Cell(exerciseNotes).isEmpty() && exercisesNoted.insert(key + u'\n' + set.Exercise).second)
            set.Notes = record.Cell(exerciseNotes);
        // The RPE cell is turned into a note on the set by AddRpeNote.
        AddRpeNote(set, record.Cell(rpe));
        gathering.Workout(key, header).Sets.push_back(set);
    }
    gathering.Finish();
}
