#pragma once

// A full diary for the benchmarks that read many days of records: the sample person's diary
// (app/sample: a food log, energy record and recovery record most days, three workouts and a
// weigh-in with body fat a week, phases with their weight and diet goals, measurements) with
// the energy estimates worked out as the program keeps them. Written once into a temporary
// data folder with "now" the evening of the last day; the user stays logged in, metric.

#include "app/sample/SampleDiary.h"
#include "shell/Configurator.h"
#include "shell/UsersData.h"
#include "storage/DayNumber.h"
#include "storage/PData.h"
#include "storage/XMLUtil.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cmath>

struct TFullDiaryShape {
    QDate LastDay;
    int FirstDay = 0; // the diary starts on this day or up to six days before it (whole weeks)
};

class TFullDiary {
public:
    explicit TFullDiary(const TFullDiaryShape& shape)
    {
        // The account goes where the program would put it: the data folder of the environment.
        qputenv("XDG_DATA_HOME", m_folder.path().toLocal8Bit());
        const QDateTime evening(shape.LastDay, QTime(21, 0));
        DayNumber::SetNow(evening);
        const int weeks = int(std::ceil((DayNumber::FromDate(shape.LastDay) - shape.FirstDay) / 7.0));
        TDeferredSync sync;
        PrepareSampleDictionaries(QStringLiteral(BRELVANE_BUILD_DATA), GetDataFolder());
        m_user = &MakeSampleUser(QStringLiteral("Bench"), QString(), weeks, kDefaultSampleSeed);
        sync.Finish();
        DayNumber::SetNow(evening);
        m_user->Login();
        AppConfigurator().SetMetricSystem(msMetric);
    }

    QString Folder() const { return m_user->UDir; }

private:
    QTemporaryDir m_folder;
    TUser* m_user = nullptr; // stays logged in while the benchmarks run
};

// Times `run` with the diary's store opened afresh in each iteration, so every record is read
// from its file; closing the store is not timed. `days` is the span the benchmark covers.
template <class Run>
void TimeOverFreshStore(benchmark::State& state, const QString& folder, double days, Run run)
{
    for (auto _ : state) {
        OpenStatStore(folder);
        run();
        state.PauseTiming();
        CloseStatStore();
        state.ResumeTiming();
    }
    state.counters["days"] = days;
}
