/*
 * Converts meal times between stored day fractions and the QTime values shown in fields.
 */
#include "MealTime.h"

#include "shell/TimeText.h"
#include "storage/DayNumber.h"

QTime TimeOfMeal(const TMeal& meal) { return DayNumber::ToTime(meal.TOD); }

double MealTimeOf(const QTime& time) { return TimeFromSeconds(time.msecsSinceStartOfDay() / 1000); }
