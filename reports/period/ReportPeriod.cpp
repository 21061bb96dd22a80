/*
 * Turns presets, dates and phases into report periods and gives their day numbers and lengths.
 * Week presets count from WeekStart, and month presets from the first day of the month.
 */
#include "ReportPeriod.h"

#include "energy/PhasesStat.h"
#include "storage/DayNumber.h"
#include "storage/PData.h"

const QStringList& ReportPresetNames()
{
    static const QStringList names{
        QStringLiteral("This week"),  QStringLiteral("Last week"),     QStringLiteral("Last 2 weeks"),
        QStringLiteral("This month"), QStringLiteral("Last month"),    QStringLiteral("Last 3 months"),
        QStringLiteral("Last 6 months"),
    };
    return names;
}

double TReportPeriod::FromDay() const
{
    return DayNumber::FromDate(From);
}

double TReportPeriod::ToDay() const
{
    return DayNumber::FromDate(To);
}

int TReportPeriod::DayCount() const
{
    // Both ends count, so a period whose From equals To has 1 day.
    return IsOrdered() ? int(From.daysTo(To)) + 1 : 0;
}

QDate WeekStart(const QDate& day, TWeekDays firstDOW)
{
    // Qt: Monday = 1 ... Sunday = 7.
    const int dow = day.dayOfWeek();
    // Qt numbers Sunday as 7. With a Monday start, a Sunday goes back 6 days; with a Sunday start,
    // 7 % 7 leaves it as the week's first day.
    const int back = firstDOW == Monday ? dow - 1 : dow % 7;
    return day.addDays(-back);
}

namespace {

QDate MonthStart(const QDate& day)
{
    return QDate(day.year(), day.month(), 1);
}

// From the first day of the month `months` before today's to the last day of the previous month.
TReportPeriod LastMonths(const QDate& today, int months)
{
    const QDate thisMonth = MonthStart(today);
    // For three months, the period runs from the first day of the month three months before
    // today's to the last day of the month before today's, so the current month is never included.
    return {thisMonth.addMonths(-months), thisMonth.addDays(-1)};
}

} // namespace

TReportPeriod PresetPeriod(TReportPreset preset, const QDate& today, TWeekDays firstDOW)
{
    const QDate week = WeekStart(today, firstDOW);
    switch (preset) {
    case TReportPreset::ThisWeek:
        return {week, week.addDays(6)};
    case TReportPreset::LastWeek:
        return {week.addDays(-7), week.addDays(-1)};
    case TReportPreset::LastTwoWeeks:
        return {week.addDays(-14), week.addDays(-1)};
    case TReportPreset::ThisMonth:
        return {MonthStart(today), MonthStart(today).addMonths(1).addDays(-1)};
    case TReportPreset::LastMonth:
        return LastMonths(today, 1);
    case TReportPreset::LastThreeMonths:
        return LastMonths(today, 3);
    case TReportPreset::LastSixMonths:
        return LastMonths(today, 6);
    }
    return {today, today};
}

TReportPeriod PresetPeriod(TReportPreset preset)
{
    return PresetPeriod(preset, DayNumber::TodayDate(), AppConfigurator().FirstDOW());
}

TReportPeriod PhaseReportPeriod(double startDay, double endDay)
{
    return {DayNumber::ToDate(DayNumber::WholeDay(startDay)), DayNumber::ToDate(DayNumber::WholeDay(endDay))};
}

bool UserHasPhases()
{
    return IsStatStoreOpen() && !StatLists(TPhaseStat::Kind).empty();
}
