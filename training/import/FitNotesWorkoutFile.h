#pragma once

#include "training/import/WorkoutFile.h"

struct TCsvRecords;

// FitNotes' export: one row per set with Date, Exercise, Category, Weight (kgs) or Weight (lbs),
// Reps, Distance, Distance Unit, Time and Comment. A day's sets are one workout, named as the
// workout editor names a new log, with no time of day.
bool IsFitNotesHeader(const QStringList& captions);
void ReadFitNotesFile(const TCsvRecords& csv, TWorkoutFile& file);
