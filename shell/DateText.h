#pragma once

#include <QString>

// Dates as the user sees and types them. Dates are day numbers (see storage/DayNumber.h);
// month names are English whatever the system language.

// Month names for 1..12; empty outside.
QString LongMonthName(int month);  // "January"
QString ShortMonthName(int month); // "Jan"

QString LongDateText(double date);  // "15 January 2008"
QString ShortDateText(double date); // "15 Jan 2008"

// Which of day and month a date text gives first when it gives both as numbers.
enum class TDateOrder { DayFirst, MonthFirst };
// The order of a date format: month-first when its first "d" or "m" (either case) is an "m".
TDateOrder DateOrderOf(const QString& dateFormat);
// The order of the system's short date format.
TDateOrder SystemDateOrder();

// A free-form date ("5", "20 dec", "3/4/16", "Feb 29 2016"), completed from today
// (DayNumber::TodayDate): a lone day is this month's or next month's, whichever is nearer; a
// day and month without year fall in this year or the next, whichever is nearer. Returns the
// whole day number; throws EConvertError.
double ParseDateText(const QString& text, TDateOrder order);
double ParseDateText(const QString& text);
