#pragma once

#include "training/import/WorkoutFile.h"

#include <QString>
#include <map>
#include <vector>

// Imported workouts made into workout logs and stored, all of one file or none of it.

// The workout log of a file's workout: its name, day, time, minutes and notes, the MET of light
// weightlifting (so that it gets an energy entry as the editor's MET choice would give it), and
// its sets in file order, consecutive identical sets sharing a row with their count. Warm-up
// sets go into a "Warm-up" section ahead of a "Work sets" section, marked as warm-up rows; drop
// and failure sets are told in their row's notes. `drills` maps the file's exercise names to
// exercise IDs.
TWorkout WorkoutLogOf(const TFileWorkout& workout, const std::map<QString, qint32>& drills);

extern const QString kWarmUpSectionName;
extern const QString kWorkSectionName;

// Whether the day already has a log of the workout's name starting within the same minute (or,
// for a workout without a time, one without a time): it was imported before.
bool WorkoutAlreadyLogged(const TFileWorkout& workout);

// Stores the logs (each appended to its day, never replacing one, and none the day holds
// already) for the logged-in user with the statistics store open, committed as one change of
// the store, then recalculates the energy model once. Throws the store's exceptions; a failure
// before the change is made leaves every file as it was.
void StoreImportedWorkouts(const std::vector<TWorkout>& logs);

// Finishes an import whose change of the store was interrupted once made (the store finished
// its files when it opened): the recalculation that follows it. True when there was one.
bool FinishInterruptedWorkoutImport();

// The name of an import's change of the statistics store.
extern const QString kWorkoutImportChange;
