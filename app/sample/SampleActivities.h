#pragma once

class TSampleRandom;

// The person's walks, runs and rides, logged in the activity log as the activity screen logs
// them: a plan by weekday, now and then skipped. Returns the day's exercise energy, kcal, for
// the resting rate `restingRate`. `always`: a day that must have one (the diary's last day, so
// that its activity panel is worth seeing).
double LogSampleActivities(double day, bool always, double restingRate, TSampleRandom& random);
