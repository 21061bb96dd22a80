#pragma once

#include <QDate>
#include <QDateTime>
#include <QTime>

// Dates are stored as day numbers: days since 1899-12-30, with the time of day as the
// fraction. These are the only conversions between day numbers and Qt's types.
namespace DayNumber {

// The day number of 1899-12-30's Julian day.
constexpr qint64 kEpochJulianDay = 2415019;

double FromDate(const QDate& date);
double FromDateTime(const QDateTime& dateTime); // local time
double FromDateAndTime(const QDate& date, const QTime& time);

// The whole day of a day number (its fraction truncated), as stored records key on it.
int WholeDay(double dayNumber);
QDate ToDate(double dayNumber);
QTime ToTime(double dayNumber);
QDateTime ToDateTime(double dayNumber);

// The current day and moment. Tests may fix them; SetNow(QDateTime()) restores the clock.
double Today();
double Now();
QDate TodayDate();
void SetNow(const QDateTime& fixed);

} // namespace DayNumber
