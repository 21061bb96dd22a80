/*
 * Converts between Qt dates and times and stored day numbers, whose whole part counts days from
 * the epoch and whose fraction is the time of day. Every "now" reading goes through g_fixedNow, so
 * a time fixed by SetNow replaces the system clock for Now, Today and TodayDate alike.
 */
#include "DayNumber.h"

#include <cmath>

namespace DayNumber {
namespace {

QDateTime g_fixedNow;

constexpr double kSecondsPerDay = 86400.0;

} // namespace

double FromDate(const QDate& date) { return double(date.toJulianDay() - kEpochJulianDay); }

double FromDateAndTime(const QDate& date, const QTime& time)
{
    // An invalid time counts as midnight; 18:00 gives 64,800,000 / 86,400,000 = 0.75.
    const double fraction = time.isValid() ? time.msecsSinceStartOfDay() / (kSecondsPerDay * 1000.0) : 0.0;
    const double day = FromDate(date);
    // Before the epoch the fraction still counts forward from midnight, as the stored form has it.
    return day < 0 ? day - fraction : day + fraction;
}

double FromDateTime(const QDateTime& dateTime) { return FromDateAndTime(dateTime.date(), dateTime.time()); }

int WholeDay(double dayNumber) { return int(std::trunc(dayNumber)); }

QDate ToDate(double dayNumber) { return QDate::fromJulianDay(kEpochJulianDay + WholeDay(dayNumber)); }

QTime ToTime(double dayNumber)
{
    // The absolute value reads a day before the epoch the same way: -1.25 truncates to -1,
    // fraction 0.25, 06:00.
    const double fraction = std::fabs(dayNumber - std::trunc(dayNumber));
    // Rounded to the millisecond so that a stored 0.5 is exactly noon.
    qint64 msecs = std::llround(fraction * kSecondsPerDay * 1000.0);
    // A fraction that rounds up to a whole day is capped at 23:59:59.999, because QTime has no
    // valid time at 24:00.
    msecs = std::min<qint64>(msecs, qint64(kSecondsPerDay * 1000) - 1);
    return QTime::fromMSecsSinceStartOfDay(int(msecs));
}

QDateTime ToDateTime(double dayNumber) { return QDateTime(ToDate(dayNumber), ToTime(dayNumber)); }

double Now() { return FromDateTime(g_fixedNow.isValid() ? g_fixedNow : QDateTime::currentDateTime()); }
double Today() { return WholeDay(Now()); }
QDate TodayDate() { return g_fixedNow.isValid() ? g_fixedNow.date() : QDate::currentDate(); }
void SetNow(const QDateTime& fixed) { g_fixedNow = fixed; }

} // namespace DayNumber
