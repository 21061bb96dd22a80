/*
 * Checks DayNumber's mapping between dates and day counts from 1899-12-30, where the fraction is
 * the time of day, and its clock, which tests can fix.
 */
#include "storage/DayNumber.h"

#include <gtest/gtest.h>

TEST(DayNumber, ConvertsBothWays)
{
    EXPECT_EQ(DayNumber::FromDate(QDate(1899, 12, 30)), 0.0);
    EXPECT_EQ(DayNumber::FromDate(QDate(2016, 5, 1)), 42491.0);
    EXPECT_EQ(DayNumber::ToDate(42491.75), QDate(2016, 5, 1));
    EXPECT_EQ(DayNumber::ToTime(42491.75), QTime(18, 0));
    EXPECT_EQ(DayNumber::FromDateAndTime(QDate(2016, 5, 1), QTime(12, 0)), 42491.5);
    EXPECT_EQ(DayNumber::WholeDay(42000.99), 42000);
    // For negative numbers the date drops the fraction toward zero and the time reads it forward:
    // -1.25 is day -1, 29 December, at 06:00, not day -2 at 18:00.
    EXPECT_EQ(DayNumber::ToDate(-1.25), QDate(1899, 12, 29));
    EXPECT_EQ(DayNumber::ToTime(-1.25), QTime(6, 0));
}

TEST(DayNumber, TodayCanBeFixed)
{
    DayNumber::SetNow(QDateTime(QDate(2020, 2, 29), QTime(6, 0)));
    EXPECT_EQ(DayNumber::Today(), DayNumber::FromDate(QDate(2020, 2, 29)));
    EXPECT_EQ(DayNumber::Now(), DayNumber::Today() + 0.25);
    // A null date-time unfixes the clock, so today follows the system date again.
    DayNumber::SetNow({});
    EXPECT_EQ(DayNumber::TodayDate(), QDate::currentDate());
}
