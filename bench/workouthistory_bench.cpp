// What one undo step costs in a long workout: two hundred rows (a section every ten), one
// cell changed and recorded, and one step undone. The history keeps a deep copy per step and
// tells states apart by their stored form, so both grow with the workout's size.
#include "training/DrillDB.h"
#include "training/GridCells.h"
#include "training/WorkoutHistory.h"

#include "shell/Configurator.h"

#include <benchmark/benchmark.h>

namespace {

TWorkout LongWorkout()
{
    if (ActiveDrills().empty()) {
        auto d = std::make_unique<TDrill>();
        d->DID = 21;
        d->Name = QStringLiteral("Bench Press");
        d->DrillTDM = tdmWeight;
        ActiveDrills().push_back(std::move(d));
    }
    TWorkout W;
    W.WDate = -1.0; // a template: no records are looked up
    for (int i = 0; i < 200; ++i) {
        if (i % 10 == 0) {
            auto s = std::make_unique<TWSection>();
            s->Name = QStringLiteral("Block %1").arg(i / 10);
            W.WSets.push_back(std::move(s));
            continue;
        }
        auto row = std::make_unique<TDrillSet>();
        row->WDrillID = 21;
        row->WSets = 3;
        row->WReps = QStringLiteral("8");
        row->WWeight = TWeightWrap(QString::number(60 + i % 40), tdtKG);
        row->WNotes = QStringLiteral("steady");
        W.WSets.push_back(std::move(row));
    }
    return W;
}

void RecordOneCellEdit(benchmark::State& state)
{
    AppConfigurator().SetMetricSystem(msMetric);
    TWorkout W = LongWorkout();
    TWorkoutHistory history;
    history.Reset(W);
    const TColRec reps{false, col_reps, {}, 32};
    int n = 0;
    for (auto _ : state) {
        ApplyCellText(W, 5, reps, QString::number(1 + n++ % 900));
        benchmark::DoNotOptimize(history.Record(W, QStringLiteral("Cell Edit")));
    }
}

void UndoOneStep(benchmark::State& state)
{
    AppConfigurator().SetMetricSystem(msMetric);
    TWorkout W = LongWorkout();
    TWorkoutHistory history;
    history.Reset(W);
    const TColRec reps{false, col_reps, {}, 32};
    ApplyCellText(W, 5, reps, QStringLiteral("12"));
    history.Record(W, QStringLiteral("Cell Edit"));
    for (auto _ : state) {
        history.Undo(W);
        history.Redo(W);
    }
}

} // namespace

BENCHMARK(RecordOneCellEdit)->Unit(benchmark::kMicrosecond);
BENCHMARK(UndoOneStep)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
