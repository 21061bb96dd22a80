#pragma once

// What the crash writer writes and the crash test checks: generation g sets 20 daily records
// in each of two period files to g, and keeps a marker record in the first file only while g
// is odd. A commit that is all or nothing leaves each file wholly at one generation.

#include "TestStat.h"

#include "storage/DayNumber.h"

#include <vector>

namespace CrashPlan {

constexpr int kDaysPerFile = 20;
constexpr int kFiles = 2;

inline double FirstDay(int file) { return DayNumber::FromDate(QDate(2016, file == 0 ? 2 : 6, 1)); }
inline double MarkerDay() { return FirstDay(0); }

inline void WriteGeneration(qint64 generation)
{
    for (int file = 0; file < kFiles; ++file) {
        for (int i = 0; i < kDaysPerFile; ++i) {
            TDBC* record = GetStat(112, FirstDay(file) + i);
            TTestStat::Of(record) = double(generation);
            record->Save();
        }
    }
    if (generation % 2 != 0) {
        TDBC* marker = GetStat(111, MarkerDay());
        TTestStat::Of(marker) = double(generation);
        marker->Save();
    } else {
        DeleteStat(111, MarkerDay());
    }
}

inline void RegisterKinds()
{
    RegisterStatKind(111, TTestStat::New);
    RegisterStatKind(112, TTestStat::New);
}

} // namespace CrashPlan
