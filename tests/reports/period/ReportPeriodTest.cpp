/*
 * Tests the pure date logic of report periods. It covers which dates each preset gives for a given
 * today and first day of the week, the preset names in list order, and how a period converts to
 * day numbers and a day count. Each preset case runs through PresetPeriod with its own today, so
 * the results do not depend on the clock.
 */
#include "reports/period/ReportPeriod.h"

#include <gtest/gtest.h>

namespace {

// One row of the table: given today and the first day of the week, the preset must give exactly
// from..to.
struct PresetCase {
    QDate today;
    TWeekDays firstDOW;
    TReportPreset preset;
    QDate from;
    QDate to;
};

} // namespace

// Month presets always cover whole calendar months before the current one, including a leap
// February and a change of year. Week presets use Monday to Sunday only when the first day is
// Monday, and Sunday to Saturday otherwise.
TEST(ReportPeriodTest, PresetsFromTodayAndTheFirstDayOfTheWeek)
{
    // 15 April 2015 is a Wednesday; 11 February 2016 a Thursday; 1 March 2015 a Sunday.
    const PresetCase cases[] = {
        {QDate(2015, 4, 15), Monday, TReportPreset::LastMonth, QDate(2015, 3, 1), QDate(2015, 3, 31)},
        {QDate(2016, 2, 11), Monday, TReportPreset::LastMonth, QDate(2016, 1, 1), QDate(2016, 1, 31)},
        {QDate(2016, 1, 20), Sunday, TReportPreset::LastMonth, QDate(2015, 12, 1), QDate(2015, 12, 31)},
        {QDate(2015, 4, 15), Monday, TReportPreset::LastThreeMonths, QDate(2015, 1, 1), QDate(2015, 3, 31)},
        {QDate(2016, 2, 29), Monday, TReportPreset::LastSixMonths, QDate(2015, 8, 1), QDate(2016, 1, 31)},
        {QDate(2016, 2, 11), Monday, TReportPreset::ThisMonth, QDate(2016, 2, 1), QDate(2016, 2, 29)},
        {QDate(2015, 4, 15), Monday, TReportPreset::ThisWeek, QDate(2015, 4, 13), QDate(2015, 4, 19)},
        {QDate(2015, 4, 15), Sunday, TReportPreset::ThisWeek, QDate(2015, 4, 12), QDate(2015, 4, 18)},
        // Any first day other than Monday gives a week from Sunday to Saturday.
        {QDate(2015, 4, 15), Wednesday, TReportPreset::ThisWeek, QDate(2015, 4, 12), QDate(2015, 4, 18)},
        {QDate(2015, 4, 13), Saturday, TReportPreset::ThisWeek, QDate(2015, 4, 12), QDate(2015, 4, 18)},
        // On the week's first and last day the week is still the current one.
        {QDate(2015, 4, 12), Sunday, TReportPreset::ThisWeek, QDate(2015, 4, 12), QDate(2015, 4, 18)},
        {QDate(2015, 4, 19), Monday, TReportPreset::ThisWeek, QDate(2015, 4, 13), QDate(2015, 4, 19)},
        {QDate(2015, 4, 19), Sunday, TReportPreset::ThisWeek, QDate(2015, 4, 19), QDate(2015, 4, 25)},
        {QDate(2015, 4, 15), Monday, TReportPreset::LastWeek, QDate(2015, 4, 6), QDate(2015, 4, 12)},
        {QDate(2015, 4, 15), Tuesday, TReportPreset::LastTwoWeeks, QDate(2015, 3, 29), QDate(2015, 4, 11)},
        {QDate(2015, 1, 2), Monday, TReportPreset::LastWeek, QDate(2014, 12, 22), QDate(2014, 12, 28)},
    };
    // The streamed today and preset number identify a failing row, since all rows share the two
    // checks.
    for (const PresetCase& c : cases) {
        const TReportPeriod period = PresetPeriod(c.preset, c.today, c.firstDOW);
        EXPECT_EQ(period.From, c.from) << c.today.toString(Qt::ISODate).toStdString() << " preset " << int(c.preset);
        EXPECT_EQ(period.To, c.to) << c.today.toString(Qt::ISODate).toStdString() << " preset " << int(c.preset);
    }
}

TEST(ReportPeriodTest, PresetNamesInListOrder)
{
    // The order matches TReportPreset, whose values the picker uses as list indices.
    EXPECT_EQ(ReportPresetNames(),
              QStringList({"This week", "Last week", "Last 2 weeks", "This month", "Last month", "Last 3 months",
                           "Last 6 months"}));
}

TEST(ReportPeriodTest, DayNumbersAndCountsOfAPeriod)
{
    const TReportPeriod period{QDate(2016, 5, 30), QDate(2016, 6, 1)};
    // The count is inclusive: 42522 − 42520 + 1 = 3.
    EXPECT_EQ(period.FromDay(), 42520);
    EXPECT_EQ(period.ToDay(), 42522);
    EXPECT_EQ(period.DayCount(), 3);
    EXPECT_EQ((TReportPeriod{QDate(2016, 6, 1), QDate(2016, 6, 1)}.DayCount()), 1);
    // A period whose end is before its start is not ordered, and it counts 0 days rather than a
    // negative number.
    EXPECT_FALSE((TReportPeriod{QDate(2016, 6, 2), QDate(2016, 6, 1)}.IsOrdered()));
    EXPECT_EQ((TReportPeriod{QDate(2016, 6, 2), QDate(2016, 6, 1)}.DayCount()), 0);
    // A phase's days lose their time of day.
    EXPECT_EQ(PhaseReportPeriod(42520.75, 42522.2), period);
}

TEST(ReportPeriodTest, NoPhasesToChooseWithoutAnOpenStore)
{
    // This plain TEST has no fixture, so no statistics store is open and there are no phases to
    // find.
    EXPECT_FALSE(UserHasPhases());
}
