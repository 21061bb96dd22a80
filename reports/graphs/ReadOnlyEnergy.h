#pragma once

#include "energy/CalorieStat.h"

// What a screen that only shows the diary reads from a day's energy record. TCalStat::GetTDEE
// fills a missing activity factor and saves the record; these give the same value and change
// nothing, so drawing a graph leaves the statistics files as they were.

// The day's total expenditure, -1 when it is unknown (no projected weight, or no activity
// factor and the day outside the recalculation window).
double ReadOnlyTDEE(const TCalStat& record);
