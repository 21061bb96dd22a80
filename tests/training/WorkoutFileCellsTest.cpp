// The cells every workout export writes alike: durations in their several forms and ISO days
// with or without a time, read and refused as written.
#include "training/import/WorkoutFileCells.h"

#include "storage/DayNumber.h"

#include <QDate>
#include <gtest/gtest.h>

namespace {

// Each case is a cell, whether it reads, and the seconds it gives: "1H5M30S" is 3600 + 300 + 30 =
// 3930, "125:00:01" shows hours with no upper bound (450001), and an empty cell reads as no
// duration yet still counts as read.
TEST(WorkoutFileCells, Durations)
{
    const struct {
        const char* Cell;
        bool Ok;
        std::optional<int> Seconds;
    } cases[] = {
        {"", true, std::nullopt},
        {"1h 5m", true, 3900},
        {"45m", true, 2700},
        {"45 min", true, 2700},
        {"1H5M30S", true, 3930},
        {" 30s ", true, 30},
        {"2h", true, 7200},
        {"1:05:00", true, 3900},
        {"02:30", true, 150},
        {"125:00:01", true, 450001},
        {"90", true, 90},
        {"90,6", true, 91},
        {"0", true, 0},
        {"1:5", false, std::nullopt},    // seconds take two digits
        {"123:45", false, std::nullopt}, // minutes one or two
        {"1:02:03:04", false, std::nullopt},
        {"5m 1h", false, std::nullopt}, // hours first
        {"1mins", false, std::nullopt},
        {"1h5", false, std::nullopt},
        {"h", false, std::nullopt},
        {"abc", false, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Cell);
        // ok starts as the opposite of the expected outcome, so the check below passes only when
        // ReadSecondsCell sets ok itself.
        bool ok = !c.Ok;
        EXPECT_EQ(ReadSecondsCell(QString::fromUtf8(c.Cell), ok), c.Seconds);
        EXPECT_EQ(ok, c.Ok);
    }
}

TEST(WorkoutFileCells, IsoDaysAndTimes)
{
    // Every readable case names 5 March 2024, so each must give this one day number.
    const double day = DayNumber::FromDate(QDate(2024, 3, 5));
    const struct {
        const char* Cell;
        bool Read;
        // A fraction of the day, or -1 when the cell has no time: "07:30" gives 7.5 / 24 = 0.3125.
        double TimeOfDay;
    } cases[] = {
        {"2024-03-05 07:30:00", true, 7.5 / 24},
        {" 2024-03-05T7:30 ", true, 7.5 / 24},
        {"2024-03-05", true, -1},
        {"2024-03-05 00:00", true, 0},
        {"2024-3-05", false, 0},
        {"2024-03-05 7", false, 0},
        {"2024-03-05 07:3", false, 0},
        {"2024-03-05 07:30:5", false, 0},
        {"2024-03-05 24:00", false, 0},
        {"2024-02-30", false, 0},
        {"2024-03-05X07:30", false, 0},
        {"05/03/2024", false, 0},
        {"", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Cell);
        // Both outputs are compared only for cells that read; a refused cell may leave them as it
        // likes.
        double readDay = 0, timeOfDay = 0;
        EXPECT_EQ(ReadDateTimeCell(QString::fromUtf8(c.Cell), readDay, timeOfDay), c.Read);
        if (c.Read) {
            EXPECT_EQ(readDay, day);
            EXPECT_DOUBLE_EQ(timeOfDay, c.TimeOfDay);
        }
    }
}

} // namespace
