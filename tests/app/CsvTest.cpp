// The CSV cells every export kind writes through: quoting, defused formulas, numbers, dates and
// times of day, and a table that refuses a row of the wrong width.
#include "app/datatool/Csv.h"

#include "storage/DayNumber.h"
#include "storage/Exceptions.h"

#include <QDate>
#include <gtest/gtest.h>

#include <limits>

// Csv::Text is expected to quote a cell only when it holds a comma, a double quote, a line feed or
// a carriage return, and to double each inner quote. A cell starting with =, +, -, @ or a tab gets
// an apostrophe in front, so a spreadsheet reads it as text. Only the first character counts, so
// "a=b" is left as it is. A defused cell that also needs quotes gets the apostrophe inside them,
// as the HYPERLINK row shows.
TEST(CsvTest, TextCellsAreQuotedOnlyWhenNeededAndNeverRunAsFormulas)
{
    const struct {
        const char* text;
        const char* cell;
    } cases[] = {
        {"Apple", "Apple"},
        {"", ""},
        {"Cheese, aged", "\"Cheese, aged\""},
        {"5\" pie", "\"5\"\" pie\""},
        {"two\nlines", "\"two\nlines\""},
        {"cr\rhere", "\"cr\rhere\""},
        {"=SUM(A1)", "'=SUM(A1)"},
        {"+1", "'+1"},
        {"-2", "'-2"},
        {"@cmd", "'@cmd"},
        {"\tx", "'\tx"},
        {"=HYPERLINK(\"a\",\"b\")", "\"'=HYPERLINK(\"\"a\"\",\"\"b\"\")\""},
        {"a=b", "a=b"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Csv::Text(QString::fromUtf8(c.text)).toStdString(), c.cell) << c.text;
}

// Number cells are expected to drop trailing zeros and never use an exponent. 2.5 at two decimals
// gives "2.5", 1200 at one decimal gives "1200" and 42.525 at one decimal gives "42.5". -0.001 at
// two decimals rounds to "0" with no sign, and NaN or infinity give an empty cell.
TEST(CsvTest, NumbersTimesAndDates)
{
    const struct {
        double value;
        int decimals;
        const char* cell;
    } numbers[] = {
        {0, 2, "0"},        {2.5, 2, "2.5"},   {100, 2, "100"},  {100, 0, "100"}, {1200, 1, "1200"},
        {3.14159, 2, "3.14"}, {-0.001, 2, "0"}, {-1.5, 2, "-1.5"}, {42.525, 1, "42.5"},
        {std::numeric_limits<double>::quiet_NaN(), 2, ""}, {std::numeric_limits<double>::infinity(), 2, ""},
    };
    for (const auto& n : numbers)
        EXPECT_EQ(Csv::Number(n.value, n.decimals).toStdString(), n.cell) << n.value << " " << n.decimals;

    // Turns a clock time into the fraction of a day that Csv::Time takes; 16:30:42 becomes 59442 /
    // 86400.
    const auto at = [](int h, int m, double s) { return (h * 3600 + m * 60 + s) / 86400.0; };
    // Minutes are cut, never rounded, so 23:59:59.4 stays 23:59. Values past either end of the day
    // are clamped: 1.0 gives 23:59 and -0.01 gives 00:00.
    const struct {
        double timeOfDay;
        const char* cell;
    } times[] = {
        {0, "00:00"},
        {at(16, 30, 42), "16:30"},     // seconds never round a minute up
        {at(10, 7, 0), "10:07"},       // a minute that is no exact binary fraction
        {607.0 / 1440, "10:07"},
        {at(23, 59, 59.4), "23:59"},
        {1.0, "23:59"},
        {-0.01, "00:00"},
    };
    for (const auto& t : times)
        EXPECT_EQ(Csv::Time(t.timeOfDay).toStdString(), t.cell) << t.timeOfDay;

    EXPECT_EQ(Csv::Date(DayNumber::FromDate(QDate(2016, 2, 29))), QStringLiteral("2016-02-29"));
}

TEST(CsvTest, TableWritesHeaderAndRowsWithLineEndsAndRefusesARowOfTheWrongWidth)
{
    TCsvTable table({QStringLiteral("Date"), QStringLiteral("Weight, kg")});
    EXPECT_EQ(table.Columns(), 2);
    table.Add({Csv::Date(DayNumber::FromDate(QDate(2016, 1, 2))), Csv::Number(70.25)});
    // A row of the wrong width throws and is not kept, so Rows stays at 1. The header cell is
    // quoted for its comma, and every line, the last one too, ends in CR LF.
    EXPECT_THROW(table.Add({QStringLiteral("only one")}), EInternalError);
    EXPECT_THROW(table.Add({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}), EInternalError);
    EXPECT_EQ(table.Rows(), 1);
    EXPECT_EQ(table.Text(), QStringLiteral("Date,\"Weight, kg\"\r\n2016-01-02,70.25\r\n"));
}
