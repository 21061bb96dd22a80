#pragma once

#include "training/TrainDB.h"

#include <QString>

// Warm-up rows: marked on an exercise row, they count in the workout's time but are left out of
// its working volume, its average %1RM and the bests lifted.

// Marks workout row R as a warm-up row, or a warm-up row as a working one. Only a row with an
// exercise can be marked; false (nothing changed) for a section, an empty row or a row past
// the end.
bool ToggleWarmUp(TWorkout& W, int R);

// The warm-up sets of the whole workout: each warm-up row's sets (unset counts as one) times
// the rounds of its section.
int WarmUpSetCount(const TWorkout& W);

// "Volume and Avg. %1RM: working sets only, 2 warm-up sets left out"; empty without any.
QString WarmUpNote(const TWorkout& W);
