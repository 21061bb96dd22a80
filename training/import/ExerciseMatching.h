#pragma once

#include "training/import/WorkoutFile.h"

#include <QString>
#include <map>
#include <vector>

// The exercises of an imported file found in the exercise dictionary: by the names the person
// mapped, then by the exact name, then by the normalised name; the rest become new exercises.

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

struct TExerciseMatching {
    std::map<QString, qint32> Drills; // the file's name -> exercise ID
    std::vector<TNewExercise> New;    // in the order of their first set in the file
};

// Matches the names of the workouts' sets against the active exercises.
TExerciseMatching MatchExercises(const std::vector<TFileWorkout>& workouts, const TExerciseMap& map);

// Saves the new exercises into the open dictionary file (committed by its closing) and the
// active list, and enters their IDs into Drills.
void AddNewExercises(TExerciseMatching& matching);
