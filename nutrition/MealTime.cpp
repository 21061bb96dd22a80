/*
 * Converts a meal's stored time of day to QTime and a QTime back, dropping seconds.
 */
#include "nutrition/MealTime.h"

#include "shell/TimeText.h"
#include "storage/DayNumber.h"

QTime TimeOfMeal(const TMeal& meal) { return DayNumber::ToTime(meal.TOD); }

double MealTimeOf(const QTime& time) { return TimeFromSeconds(time.hour() * 3600 + time.minute() * 60); }
