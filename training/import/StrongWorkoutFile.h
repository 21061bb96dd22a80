#pragma once

#include "training/import/WorkoutFile.h"

#include <optional>

struct TCsvRecords;

// Strong's export: one row per set with Date, Workout Name, Duration, Exercise Name, Set Order,
// Weight, Reps, Distance, Seconds, Notes, Workout Notes and RPE. Its comma form does not name
// the weights' unit (the caller gives it; distances are then in km for kg, miles for lb); its
// older semicolon form has Weight Unit and Distance Unit columns. A set order "W", "D" or "F"
// marks a warm-up, drop or failure set.
bool IsStrongHeader(const QStringList& captions);
void ReadStrongFile(const TCsvRecords& csv, std::optional<TWeightType> unit, TWorkoutFile& file);
