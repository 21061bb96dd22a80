/*
 * Tests date and time text both ways: formatting day numbers as long and short dates and month
 * names, reading a date order from a format pattern, parsing loose date text against a fixed
 * today, and formatting times of day on 12- and 24-hour clocks. Dates travel as day numbers whose
 * fraction is the time of day, which Day and At build. FixedToday pins DayNumber's now for each
 * parse test and clears it in TearDown, so later tests do not keep the pinned date. Parse refusals
 * arrive as EConvertError, which the fixture turns into an invalid QDate.
 */
#include "shell/Configurator.h"
#include "shell/ConvertError.h"
#include "shell/DateText.h"
#include "shell/TimeText.h"
#include "storage/DayNumber.h"

#include <gtest/gtest.h>

namespace {

// A whole day number; adding a fraction adds time within that day, so +0.75 is 18:00.
double Day(int y, int m, int d) { return DayNumber::FromDate(QDate(y, m, d)); }
// A fraction of a day: At(1, 2, 3) is 3723 / 86400, which SecondsOfDay reads back as 3723.
double At(int h, int m, int s = 0) { return (h * 3600 + m * 60 + s) / 86400.0; }

class FixedToday : public ::testing::Test {
protected:
    // Parsing fills a missing month or year from this date and measures "nearer" from it.
    void Today(int y, int m, int d) { DayNumber::SetNow(QDateTime(QDate(y, m, d), QTime(9, 30))); }
    void TearDown() override { DayNumber::SetNow({}); }

    // A date text read in the given order; an invalid QDate stands for "refused".
    static QDate Read(const char* text, TDateOrder order)
    {
        // Catching here lets each case compare against an invalid QDate instead of ending the
        // loop.
        try {
            return DayNumber::ToDate(ParseDateText(QLatin1String(text), order));
        } catch (const EConvertError&) {
            return {};
        }
    }
};

// Equal fields mean the text leaves no room for the order to matter.
struct DateCase {
    const char* text;
    QDate dayFirst;
    QDate monthFirst;
};

} // namespace

TEST(DateText, LongAndShortForms)
{
    EXPECT_EQ(LongDateText(Day(2008, 1, 15)), QStringLiteral("15 January 2008"));
    EXPECT_EQ(ShortDateText(Day(2008, 1, 15)), QStringLiteral("15 Jan 2008"));
    // The 0.75 time fraction does not change the date shown.
    EXPECT_EQ(LongDateText(Day(2016, 9, 5) + 0.75), QStringLiteral("5 September 2016"));
    // Years below 1000 are padded to four digits.
    EXPECT_EQ(ShortDateText(Day(987, 5, 1)), QStringLiteral("1 May 0987"));
    EXPECT_EQ(LongMonthName(12), QStringLiteral("December"));
    EXPECT_EQ(ShortMonthName(9), QStringLiteral("Sep"));
    // A month outside 1 to 12 gives an empty string rather than an error.
    EXPECT_EQ(LongMonthName(13), QString());
}

TEST(DateText, OrderComesFromTheFirstDayOrMonthLetter)
{
    EXPECT_EQ(DateOrderOf(QStringLiteral("M/d/yy")), TDateOrder::MonthFirst);
    // M comes before any d here, so month first.
    EXPECT_EQ(DateOrderOf(QStringLiteral("yyyy/MM/dd")), TDateOrder::MonthFirst);
    EXPECT_EQ(DateOrderOf(QStringLiteral("dd.MM.yy")), TDateOrder::DayFirst);
    // With neither d nor M the order falls back to DayFirst.
    EXPECT_EQ(DateOrderOf(QStringLiteral("yyyy")), TDateOrder::DayFirst);
}

TEST_F(FixedToday, ParseDateTextInBothOrders)
{
    Today(2016, 3, 10);
    const QDate refused;
    // "3/4/16" swaps day and month between the orders, while "13 5" and "5 13" agree because 13
    // can only be a day.
    const DateCase cases[] = {
        {"5", QDate(2016, 3, 5), QDate(2016, 3, 5)},
        {"25", QDate(2016, 3, 25), QDate(2016, 3, 25)},
        {"20 dec", QDate(2016, 12, 20), QDate(2016, 12, 20)},
        {"dec 20", QDate(2016, 12, 20), QDate(2016, 12, 20)},
        {"3/4/16", QDate(2016, 4, 3), QDate(2016, 3, 4)},
        {"3.4.2015", QDate(2015, 4, 3), QDate(2015, 3, 4)},
        {"Feb 29 2016", QDate(2016, 2, 29), QDate(2016, 2, 29)},
        {"29 feb", QDate(2016, 2, 29), QDate(2016, 2, 29)},
        {"13 5", QDate(2016, 5, 13), QDate(2016, 5, 13)}, // 13 cannot be a month
        {"5 13", QDate(2016, 5, 13), QDate(2016, 5, 13)},
        {"12/25", QDate(2016, 12, 25), QDate(2016, 12, 25)},
        {"1 jan", QDate(2016, 1, 1), QDate(2016, 1, 1)},   // this year's is nearer
        {"5 ma", QDate(2016, 3, 5), QDate(2016, 3, 5)},    // March before May: nearer this month
        {"2016-05-07", QDate(2016, 7, 5), QDate(2016, 5, 7)},
        {"apr", refused, refused},
        {"31 4", refused, refused}, // no 31 April
        {"29 feb 2015", refused, refused},
        {"3rd", refused, refused},
        {"32", refused, refused},
        {"5 6 7 8", refused, refused},
        {"5 6 jan", refused, refused},
        {"13 14", refused, refused},
        {"xyz", refused, refused},
        {"", refused, refused},
    };
    for (const DateCase& c : cases) {
        EXPECT_EQ(Read(c.text, TDateOrder::DayFirst), c.dayFirst) << c.text;
        EXPECT_EQ(Read(c.text, TDateOrder::MonthFirst), c.monthFirst) << c.text;
    }
}

TEST_F(FixedToday, ParseDateTextPicksTheNearerMonthOrYear)
{
    // "2" could be 2 March, 26 days back, or 2 April, 5 days ahead; April is nearer.
    Today(2016, 3, 28);
    EXPECT_EQ(Read("2", TDateOrder::DayFirst), QDate(2016, 4, 2));
    EXPECT_EQ(Read("14", TDateOrder::DayFirst), QDate(2016, 3, 14));
    Today(2016, 4, 16);
    // A tie keeps the current month.
    EXPECT_EQ(Read("1", TDateOrder::DayFirst), QDate(2016, 4, 1)); // 15 days either way: this month
    Today(2016, 12, 28);
    // The nearer 2 January lies in the next year.
    EXPECT_EQ(Read("2", TDateOrder::DayFirst), QDate(2017, 1, 2));
    EXPECT_EQ(Read("2 jan", TDateOrder::DayFirst), QDate(2017, 1, 2));
    Today(2016, 2, 10);
    // February is skipped because it has no 30th.
    EXPECT_EQ(Read("30", TDateOrder::DayFirst), QDate(2016, 3, 30)); // February has no 30th
    Today(2017, 3, 1);
    EXPECT_EQ(Read("29 feb", TDateOrder::DayFirst), QDate()); // neither 2017 nor 2018 has one
}

TEST(TimeText, TwelveAndTwentyFourHourClocks)
{
    // Midnight reads 12:00 AM and noon 12:00 PM on the 12-hour clock; seconds are dropped, so
    // 23:59:59 shows 23:59.
    const std::tuple<double, const char*, const char*> cases[] = {
        {0.0, "12:00 AM", "00:00"},
        {At(0, 5), "12:05 AM", "00:05"},
        {0.5, "12:00 PM", "12:00"},
        {At(12, 5), "12:05 PM", "12:05"},
        {At(8, 5), "08:05 AM", "08:05"},
        {At(20, 34), "08:34 PM", "20:34"},
        {At(23, 59, 59), "11:59 PM", "23:59"},
        {Day(2016, 5, 1) + 0.75, "06:00 PM", "18:00"},
    };
    // The clock format lives in the shared configurator and is set before each call; the last
    // setting, hr24, stays after this test.
    TConfigurator& config = AppConfigurator();
    for (const auto& [time, twelve, twentyFour] : cases) {
        config.SetTimeFormat(hr12);
        EXPECT_EQ(TimeOfDayText(time), QLatin1String(twelve));
        config.SetTimeFormat(hr24);
        EXPECT_EQ(TimeOfDayText(time), QLatin1String(twentyFour));
    }
}

TEST(TimeText, SecondsAndDurations)
{
    // Hours are left out of MinSecText.
    EXPECT_EQ(MinSecText(At(1, 2, 3)), QStringLiteral("02:03"));
    EXPECT_EQ(HourMinSecText(At(1, 2, 3)), QStringLiteral("01:02:03"));
    EXPECT_EQ(SecondsOfDay(At(1, 2, 3)), 3723);
    // The whole-day part is ignored.
    EXPECT_EQ(SecondsOfDay(Day(2016, 5, 1) + At(1, 2, 3)), 3723);
    for (const int seconds : {0, 1, 59, 3723, 43200, 86399})
        EXPECT_EQ(SecondsOfDay(TimeFromSeconds(seconds)), seconds) << seconds;
    // A negative count gives 0, while a count past one day is not wrapped.
    EXPECT_EQ(TimeFromSeconds(-1), 0.0);
    EXPECT_EQ(TimeFromSeconds(90000), 90000 / 86400.0);
}
