/*
 * Formats the time-of-day part of a day number as clock text, and converts it to and from seconds
 * after midnight; only the 12-hour text depends on the settings.
 */
#include "TimeText.h"

#include "Configurator.h"
#include "storage/DayNumber.h"

namespace {

QString TwoDigits(int n) { return QStringLiteral("%1").arg(n, 2, 10, QChar(u'0')); }

constexpr int kSecondsPerDay = 86400;

} // namespace

QString TimeOfDayText(double time)
{
    const QTime t = DayNumber::ToTime(time);
    if (AppConfigurator().TimeFormat() == hr24)
        return TwoDigits(t.hour()) + u':' + TwoDigits(t.minute());
    // Hour 0 shows as 12 AM, hour 12 as 12 PM, and hour 20 as 08 PM.
    const int hour = t.hour() % 12 == 0 ? 12 : t.hour() % 12;
    return TwoDigits(hour) + u':' + TwoDigits(t.minute()) + (t.hour() < 12 ? QStringLiteral(" AM") : QStringLiteral(" PM"));
}

QString MinSecText(double time)
{
    const QTime t = DayNumber::ToTime(time);
    return TwoDigits(t.minute()) + u':' + TwoDigits(t.second());
}

QString HourMinSecText(double time)
{
    const QTime t = DayNumber::ToTime(time);
    return TwoDigits(t.hour()) + u':' + TwoDigits(t.minute()) + u':' + TwoDigits(t.second());
}

int SecondsOfDay(double time)
{
    const QTime t = DayNumber::ToTime(time);
    return t.hour() * 3600 + t.minute() * 60 + t.second();
}

// 43200 seconds gives 0.5, half a day; 90000 gives about 1.042, one day and an hour.
double TimeFromSeconds(int seconds) { return seconds < 0 ? 0.0 : double(seconds) / kSecondsPerDay; }
