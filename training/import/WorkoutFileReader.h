#pragma once

#include "training/import/WorkoutFile.h"

#include <optional>

// Reads a workout tracker's CSV export, its format recognised by its header unless `format`
// names it. A header of no known format, or not of the format named, is an Error and nothing is
// read. `unit` is the weights' unit for a file that does not name it.
TWorkoutFile ReadWorkoutFile(const QString& text, TWorkoutFormat format = TWorkoutFormat::Unknown,
                             std::optional<TWeightType> unit = std::nullopt);
