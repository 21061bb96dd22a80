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

// Stores the logs (each appended to its day, never replacing one) for the logged-in user with
// the statistics store open, then recalculates the energy model once. The statistics files are
// committed one after another, so the logs are first written as a note into the user folder and
// the note removed when everything is committed: a change interrupted part-way is completed by
// FinishInterruptedWorkoutImport. Throws the store's exceptions; before the commit a failure
// leaves every file as it was.
void StoreImportedWorkouts(std::vector<TWorkout> logs);

// Completes an import that was interrupted after its note was written, adding the logs the
// diary does not hold yet; true when there was one. A note that cannot be read (the
// interruption came while it was written: nothing of the import was committed) is removed.
bool FinishInterruptedWorkoutImport();

extern const QString kWorkoutImportNoteName;
