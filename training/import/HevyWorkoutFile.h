#pragma once

#include "training/import/WorkoutFile.h"

struct TCsvRecords;

// Hevy's export: one row per set with title, start_time, end_time, description, exercise_title,
// superset_id, exercise_notes, set_index, set_type ("normal", "warmup", "dropset", "failure"),
// weight_kg or weight_lbs, reps, distance_km or distance_miles, duration_seconds and rpe; times
// written like "26 Jul 2025, 07:06".
bool IsHevyHeader(const QStringList& captions);
void ReadHevyFile(const TCsvRecords& csv, TWorkoutFile& file);
