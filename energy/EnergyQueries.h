#pragma once

// Queries of the energy model over the logged-in user's weigh-ins and energy records.
// Days are day numbers; only their whole part counts.

// The body fat % of the day projected from its governing weigh-in (the newest one on or
// before the day, for days up to today) and the day's projected weight; -1 when the
// weigh-in has no body fat, the day has no projected weight or no weigh-in governs.
// Creates the day's energy record when it has none.
double ProjectedBodyFat(double D);
// The same for a projected weight of the caller's; reads no energy record.
double ProjectedBodyFatFor(double D, double projectedWeight);

// The weight of the newest weigh-in on or before today, else of the newest one; -1 without any.
double LatestWeighInWeight();
// The activity factor of the newest weigh-in day on or before today, when that day has an
// energy record; else the user's base factor.
float LatestActivityFactor();
// True when the day lies between the recalculation's window anchor and today.
bool InRecalcWindow(double D);

// The day's RMR, -1 when the day has no energy record.
double RMRAt(double D);
// The day's activity factor, -1 when the day has no energy record.
double ActivityFactorAt(double D);

// Weigh-ins less than this many days old never anchor a recalculation.
constexpr int kRecalcAnchorMinAge = 21;
