#pragma once

#include "training/TrainDB.h"
#include "training/WorkoutSummary.h"

#include "shell/MyReports.h"

// The printed workout: its name and notes, the grid as a table (the visible columns in grid
// order), the totals the "Workout Data" panel shows and, when asked, a table describing each
// exercise once. Every text of the user and of the exercise dictionary is HTML-escaped.

// Removes the workout's trailing empty exercise rows first, as saving does.
// `shown` are the panel's texts for the totals table.
TMyReport WorkoutReport(TWorkout& W, const TWorkoutFigures& shown, bool printDrills);
// With the figures for the workout's own duration in the settings' units and the training
// options' choice of the exercise table.
TMyReport WorkoutReport(TWorkout& W);

// The information cell of an exercise: "Muscles: ...<br>Equipment: ...<br>Mov. Type: ...<br>",
// each set user classification "<name>: <value><br>", then "Instructions: ...", every value
// escaped; "&nbsp;" when the exercise has none of them.
QString DrillInformationHTML(const TDrill& drill);
