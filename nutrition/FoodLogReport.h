#pragma once

#include "nutrition/FoodData.h"
#include "shell/MyReports.h"

// The printout of a day's log or a menu: heading, notes, every meal holding foods with its
// foods, the totals and the extended nutrient totals. Energy is always in kilocalories.
TMyReport FoodLogReport(const TDaysMeals& document);
