// The food log files of a user with three years of daily logs (5 meals of 4 foods each):
// opening them when no log is due for the archive and when a month of logs is, loading the log
// of a random day, and saving a log with the commit that closing the files makes. The intake
// hook is left out (the energy benchmarks measure the statistics store).
//   build/bench/bench_foodlog
#include "nutrition/FoodLogs.h"
#include "nutrition/FoodXML.h"

#include "storage/DayNumber.h"
#include "storage/XMLData.h"
#include "storage/XMLDatabase.h"
#include "storage/XMLUtil.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

constexpr double kToday = 45000; // 15 March 2023
constexpr int kDays = 3 * 365;
const TDayIntakeStore kNoIntake = [](TDaysMeals&) {};

std::unique_ptr<TWFoodItem> LoggedFood(int day, int meal, int index)
{
    auto food = std::make_unique<TWFoodItem>();
    food->Name = QStringLiteral("Food %1 of meal %2, day %3").arg(index).arg(meal).arg(day % 40);
    food->Energy = 120 + index * 35 + meal;
    food->Proteins = 4.5 + index;
    food->Fats = 2.25 + meal * 0.5;
    food->Carbs = 15.75 + index * 3;
    food->Fiber = 1.2;
    food->EN = {5.1, 113, 132, 43, 1.9, 10};
    food->Weights = {{QStringLiteral("cup"), 1, 240}, {QStringLiteral("slice"), 1, 28}, {QStringLiteral("oz"), 1, 28.35}};
    food->WIndex = index % 4;
    food->WModifier = 1.5;
    food->WModifierString = QStringLiteral("1 1/2");
    return food;
}

std::unique_ptr<TDaysMeals> DayLog(double day)
{
    static const char* meals[] = {"Breakfast", "Snack 1", "Lunch", "Snack 2", "Supper"};
    auto log = std::make_unique<TDaysMeals>();
    log->ForDate = day;
    for (int m = 0; m < 5; ++m) {
        log->Meals.push_back(std::make_unique<TMeal>(QString::fromLatin1(meals[m]), 0.3 + m * 0.12));
        for (int f = 0; f < 4; ++f)
            log->Meals.back()->WFL.push_back(LoggedFood(int(day), m, f));
    }
    return log;
}

void WriteLogs(const QString& file, double firstDay, double lastDay)
{
    QFile::remove(file);
    XMLDB db(file, 394857);
    for (double day = firstDay; day <= lastDay; ++day)
        db.Save(FoodLogToXML(*DayLog(day)), kFoodLogRecordID, day, GetDataPassword());
    db.Destroy();
}

// Master copies of the two files: "settled" with the current file holding the last 60 days
// (nothing due), "due" with it holding 61 days (the oldest is 60 days old: a month moves).
struct Fixture {
    QTemporaryDir dir;
    QString user = dir.filePath(QStringLiteral("usr1"));

    Fixture()
    {
        DayNumber::SetNow(QDateTime(DayNumber::ToDate(kToday), QTime(12, 0)));
        QDir().mkpath(user);
        const double first = kToday - kDays + 1;
        for (const auto& [name, split] : {std::pair{QStringLiteral("settled"), 59}, {QStringLiteral("due"), 60}}) {
            WriteLogs(Master(name, u"FDBC.DAT"), kToday - split, kToday);
            WriteLogs(Master(name, u"FDBA.DAT"), first, kToday - split - 1);
        }
    }

    QString Master(const QString& set, QStringView file) const
    {
        return dir.filePath(set + QLatin1Char('-') + file.toString());
    }

    // The user's files as in the master set; the previous ones are replaced.
    void Restore(const QString& set) const
    {
        for (QStringView file : {u"FDBC.DAT", u"FDBA.DAT"}) {
            const QString target = QDir(user).filePath(file.toString());
            QFile::remove(target);
            if (!QFile::copy(Master(set, file), target))
                std::abort();
        }
    }

    qint64 Size(QStringView file) const { return QFile(QDir(user).filePath(file.toString())).size(); }
};

Fixture& Shared()
{
    static Fixture fixture;
    return fixture;
}

// Arg 0: nothing is due; arg 1: a month of logs moves to the archive.
void BM_OpenFoodLogFiles(benchmark::State& state)
{
    Fixture& f = Shared();
    const QString set = state.range(0) ? QStringLiteral("due") : QStringLiteral("settled");
    for (auto _ : state) {
        state.PauseTiming();
        f.Restore(set);
        state.ResumeTiming();
        OpenFoodLogFiles(f.user);
        state.PauseTiming();
        CloseFoodLogFiles();
        state.ResumeTiming();
    }
    state.counters["current_logs"] = double(ReadRecordDirectory(QDir(f.user).filePath(QStringLiteral("FDBC.DAT"))).Entries.size());
    state.counters["archive_bytes"] = double(f.Size(u"FDBA.DAT"));
}
BENCHMARK(BM_OpenFoodLogFiles)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A random day's log from files just opened (nothing of them cached).
void BM_LoadFoodLogOfARandomDay(benchmark::State& state)
{
    Fixture& f = Shared();
    f.Restore(QStringLiteral("settled"));
    QRandomGenerator random(7);
    for (auto _ : state) {
        state.PauseTiming();
        OpenFoodLogFiles(f.user);
        const double day = kToday - random.bounded(kDays);
        state.ResumeTiming();
        auto log = LoadFoodLog(day);
        benchmark::DoNotOptimize(log);
        state.PauseTiming();
        if (!log)
            state.SkipWithError("a day without log");
        CloseFoodLogFiles();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadFoodLogOfARandomDay)->Unit(benchmark::kMicrosecond);

// Saving a changed log and closing the files, which commits the file it went to. Arg 0: a day
// of last week (the current file); arg 1: a day of last year (the archive).
void BM_SaveFoodLogAndClose(benchmark::State& state)
{
    Fixture& f = Shared();
    const double day = state.range(0) ? kToday - 365 : kToday - 6;
    for (auto _ : state) {
        state.PauseTiming();
        f.Restore(QStringLiteral("settled"));
        OpenFoodLogFiles(f.user);
        auto log = LoadFoodLog(day);
        log->Meals[2]->WFL[1]->WModifier = 2;
        state.ResumeTiming();
        SaveFoodLog(*log, kNoIntake);
        CloseFoodLogFiles();
    }
    state.counters["file_bytes"] = double(f.Size(state.range(0) ? u"FDBA.DAT" : u"FDBC.DAT"));
}
BENCHMARK(BM_SaveFoodLogAndClose)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
