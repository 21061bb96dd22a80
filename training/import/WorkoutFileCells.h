#pragma once

#include "training/import/WorkoutFile.h"

#include "shell/CsvRecords.h"

#include <QString>
#include <QStringList>
#include <map>
#include <optional>
#include <tuple>

// What the workout file readers share: reading the cells every format writes alike, and
// gathering sets into workouts (columns are found and numbers read as shell/CsvRecords does).

// A whole count; "10.0" is read as 10.
std::optional<int> ReadCountCell(const QString& cell, bool& ok);
// A duration: "1h 5m", "45m", "30s", "1:05:00", "02:30", or a number of seconds.
std::optional<int> ReadSecondsCell(const QString& cell, bool& ok);
// A day and time of day: ISO ("2024-03-05 07:30:00", "2024-03-05T07:30", "2024-03-05") or,
// with `format`, that Qt date-time format in English month names. False when it does not read.
bool ReadDateTimeCell(const QString& cell, double& day, double& timeOfDay, const QString& format = {});
// "km", "m", "mi", "miles", "ft", "yd"... ; nothing for anything else.
std::optional<TDistType> ReadDistanceUnit(const QString& cell);
// "kg", "kgs", "lb", "lbs"; nothing for anything else.
std::optional<TWeightType> ReadWeightUnit(const QString& cell);

// The set's RPE, when the row gives one, told after its notes.
void AddRpeNote(TFileSet& set, const QString& rpe);

// The measured cells of a set as written; a zero counts as nothing, as the trackers write 0
// for a field the set does not use.
struct TSetCells {
    QString Weight, Reps, Distance, Seconds;
};
// Reads them into the set's Weight, Reps, Distance and Seconds; the reason when a cell does not
// read or the set holds none of them, else empty.
QString ReadSetCells(const TSetCells& cells, TFileSet& set);

// A row's set: its line and exercise, then its kind as the format read it from the row's cell
// `kindText` (none when it could not be read: the reason names the cell as `kindName`), then
// ReadSetCells. The first reason (the row names no exercise, ...), else empty.
QString ReadSet(const TCsvRecord& record, int exerciseColumn, std::optional<TSetKind> kind, const QString& kindText,
                const QString& kindName, const TSetCells& cells, TFileSet& set);

// Sets gathered into workouts by a key of their own (a day, a name, a start time), workouts in
// order of day and time once Finish is called.
class TWorkoutGathering {
public:
    explicit TWorkoutGathering(TWorkoutFile& file) : m_file(file) {}
    // The workout of the key, made from `header` when it is the key's first row.
    TFileWorkout& Workout(const QString& key, const TFileWorkout& header);
    void Finish();

private:
    TWorkoutFile& m_file;
    std::map<QString, std::size_t> m_index;
    const QString* m_last = nullptr; // the previous row's key, in m_index
    std::size_t m_lastIndex = 0;
};

// A row that cannot be read.
void AddProblem(TWorkoutFile& file, const TCsvRecord& record, const QString& reason);
