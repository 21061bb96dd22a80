#pragma once

#include "training/import/WorkoutFile.h"

#include <QString>
#include <map>
#include <vector>

// The exercises of an imported file found in the exercise dictionary: by the names the person
// mapped for this import, then by the mapping remembered from their earlier imports of the same
// program, then by the exact name, then by the normalised name; the rest become new exercises.

// A name reduced to what tells exercises apart: lower case, without punctuation and blanks,
// without equipment words in brackets or in front ("Squat (Barbell)", "Barbell Squat" and
// "Back Squat" all give "squat"), plurals made singular.
QString NormalisedExerciseName(const QString& name);

// The person's mapping: a CSV file of "source name, dictionary name" lines (a first line naming
// no exercise of the dictionary is taken for a header). Source names compare ignoring case.
struct TExerciseMap {
    std::map<QString, qint32> Drills; // the lower-case source name -> exercise ID
    QString Error;                    // a line that cannot be used, with its line number
};
TExerciseMap ReadExerciseMap(const QString& text);

// A name of the file with no exercise of the dictionary, and how it will be measured (from the
// sets the file has of it: weight, reps, time, distance or distance and time).
struct TNewExercise {
    QString Name;
    TDM Measure = tdmWeight;
};

// How a name of the file found its exercise.
enum class TMatchKind { Mapped, Remembered, Exact, Normalised, New };

struct TMatchedName {
    QString Name;
    TMatchKind How = TMatchKind::New;
};

struct TExerciseMatching {
    std::map<QString, qint32> Drills; // the file's name -> exercise ID
    std::vector<TNewExercise> New;    // in the order of their first set in the file
    std::vector<TMatchedName> Names;  // every name of the file, in the order of its first set
};

// Matches the names of the workouts' sets against the active exercises. `remembered` holds
// lower-case source names as `map` does; an exercise of it that is no longer active is passed
// over.
TExerciseMatching MatchExercises(const std::vector<TFileWorkout>& workouts, const TExerciseMap& map,
                                 const std::map<QString, qint32>& remembered = {});

// How the file measures the exercise of that name, from the sets it has of it.
TDM MeasureOfExercise(const std::vector<TFileWorkout>& workouts, const QString& name);

// Saves the new exercises into the open dictionary file (committed by its closing) and the
// active list, and enters their IDs into Drills.
void AddNewExercises(TExerciseMatching& matching);
