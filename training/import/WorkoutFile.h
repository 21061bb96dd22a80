#pragma once

#include "training/TrainDB.h"

#include <QString>
#include <vector>

// Workouts as another program's CSV export holds them, before anything of the diary is touched:
// the readers of each format (StrongWorkoutFile, HevyWorkoutFile, FitNotesWorkoutFile) fill
// it, the import turns it into workout logs.

enum class TSetKind { Normal, WarmUp, Drop, Failure };

// One set: one row of the file.
struct TFileSet {
    int Line = 0; // 1-based line of the file
    QString Exercise;
    TSetKind Kind = TSetKind::Normal;
    double Weight = -1; // -1 when the set has none (bodyweight, distance, time)
    TWeightType WeightUnit = tdtKG;
    int Reps = -1;
    double Distance = -1;
    TDistType DistanceUnit = tdtKM;
    int Seconds = -1;
    QString Notes;
};

struct TFileWorkout {
    double Day = 0;
    double TimeOfDay = -1; // a fraction of a day; -1 when the file gives none
    int Minutes = -1;      // -1 when the file gives none
    QString Name;
    QString Notes;
    std::vector<TFileSet> Sets; // file order
};

struct TFileProblem {
    int Line = 0;
    QString Text;   // the row as written
    QString Reason; // why it was not read
};

enum class TWorkoutFormat { Unknown, Strong, Hevy, FitNotes };

struct TWorkoutFile {
    // Why the file as a whole cannot be imported; empty when its rows were read.
    QString Error;
    bool UnitMissing = false; // the Error is that the weights' unit must be given
    TWorkoutFormat Format = TWorkoutFormat::Unknown;
    std::vector<TFileWorkout> Workouts; // in order of day and time
    std::vector<TFileProblem> Problems; // file order

    int SetCount() const;
};

// The format's name as the command line writes it ("strong", "hevy", "fitnotes").
QString WorkoutFormatName(TWorkoutFormat format);
TWorkoutFormat WorkoutFormatNamed(const QString& name);
