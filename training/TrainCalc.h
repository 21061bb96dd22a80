#pragma once

#include "training/TrainDB.h"

#include <QString>

// Turning what a workout row holds as typed into numbers and display texts. -1 (or an empty
// text) means "cannot be computed"; nothing here throws for bad user text.

// One term of a weight expression, blanks removed: "102.5", "80%1RM" (80 % of the 1RM),
// "5RM" (the 5-repetition maximum). X is the 1RM or -1 when none is known.
double EvalWeightTerm(const QString& T, double X);
// A sum of terms ("100+20", "100+10%1RM"); with NormN 1..20 the result is the percentage
// of the NormN-repetition maximum of X. -1 when invalid.
double EvalWeight(const QString& S, int NormN, double X);
// The weight does not depend on a maximum.
bool IsAbsoluteWeight(const QString& S);
// The weight is wholly a share of a maximum (80%1RM, 5RM).
bool IsPurelyRelativeWeight(const QString& S);

// A repetitions expression: "10", "8+2", "12-2", "80%MR" or "80%" of the maximum M (-1 when
// none is known). -1 when invalid.
int ParseReps(const QString& S, int M);

// "05:00 per km"; empty without a positive distance and duration or at 24 hours per unit.
QString GetPaceStr(const TDistWrap& D, int seconds);
// "12 kph"; empty without a positive distance and duration.
QString GetSpeedStr(const TDistWrap& D, int seconds);
