#pragma once

#include <QString>

// Times of day are the fraction of a day number; whole days are ignored.

// "08:34 PM" on the 12-hour clock of the settings, "20:34" on the 24-hour clock.
QString TimeOfDayText(double time);
// "mm:ss" and "hh:mm:ss", from the time's own hour, minute and second fields.
QString MinSecText(double time);
QString HourMinSecText(double time);

int SecondsOfDay(double time);
// The time `seconds` after midnight; -1 (unset) and other negative counts give midnight. A
// count of a day or more gives a time past 1.0, as a duration.
double TimeFromSeconds(int seconds);
