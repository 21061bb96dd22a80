// The workout grid with a 200-row workout (a section every ten rows, weight and repetition
// exercises between), offscreen at the editor's size: filling the grid and painting what it
// shows, against one cell edit (a repetition count stored, its line recomputed and the line
// painted, which is all an edit repaints).
// "cells" counts the cells computed per iteration: an edit must recompute one line, not the grid.
//   build/bench/bench_workoutgrid
#include "training/DrillDB.h"
#include "training/GridCells.h"
#include "training/TrainDB.h"
#include "training/ui/WorkoutGrid.h"

#include "shell/Configurator.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

constexpr qint32 kBench = 1, kPushUp = 2;
constexpr int kRows = 200;

void AddDrill(qint32 id, const char* name, TDM tdm)
{
    auto d = std::make_unique<TDrill>();
    d->DID = id;
    d->Name = QString::fromLatin1(name);
    d->DrillTDM = tdm;
    ActiveDrills().push_back(std::move(d));
}

TWorkout BigWorkout()
{
    TWorkout W;
    W.WDate = 42522;
    for (int i = 0; i < kRows; ++i) {
        if (i % 10 == 0) {
            auto s = std::make_unique<TWSection>();
            s->Name = QStringLiteral("Block %1").arg(i / 10 + 1);
            s->Reps = 3;
            s->Rest = 90;
            W.WSets.push_back(std::move(s));
            continue;
        }
        auto row = std::make_unique<TDrillSet>();
        row->WDrillID = i % 2 ? kBench : kPushUp;
        row->WSets = 3;
        row->WReps = QStringLiteral("8");
        row->WWeight.Quant = QStringLiteral("100");
        row->WTempo = QStringLiteral("3010");
        row->WRest = 60;
        row->WNotes = QStringLiteral("steady");
        W.WSets.push_back(std::move(row));
    }
    return W;
}

struct TShownGrid {
    TWorkoutGrid grid;
    TShownGrid()
    {
        grid.resize(1000, 520);
        grid.show();
        QApplication::processEvents();
    }
};

void BM_FillTwoHundredRows(benchmark::State& state)
{
    TShownGrid shown;
    TWorkout W = BigWorkout();
    for (auto _ : state) {
        shown.grid.SetWorkout(&W);
        benchmark::DoNotOptimize(shown.grid.viewport()->grab());
    }
    state.counters["rows"] = double(W.WSets.size());
    state.counters["cells"] = double(shown.grid.CellsComputed());
    shown.grid.SetWorkout(nullptr);
}
BENCHMARK(BM_FillTwoHundredRows)->Unit(benchmark::kMillisecond);

void BM_OneCellEdit(benchmark::State& state)
{
    TShownGrid shown;
    TWorkout W = BigWorkout();
    shown.grid.SetWorkout(&W);
    const TColRec reps = shown.grid.ColumnAt(shown.grid.ColumnOf(col_reps));
    const QRect line(0, shown.grid.rowViewportPosition(5), shown.grid.viewport()->width(), shown.grid.rowHeight(5));
    bool twelve = false;
    for (auto _ : state) {
        twelve = !twelve;
        ApplyCellText(W, 5, reps, twelve ? QStringLiteral("12") : QStringLiteral("10"));
        shown.grid.RedrawLine(5);
        benchmark::DoNotOptimize(shown.grid.viewport()->grab(line));
    }
    state.counters["cells"] = double(shown.grid.CellsComputed());
    shown.grid.SetWorkout(nullptr);
}
BENCHMARK(BM_OneCellEdit)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    AppConfigurator().SetMetricSystem(msMetric);
    AddDrill(kBench, "Bench Press", tdmWeight);
    AddDrill(kPushUp, "Push-up", tdmReps);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
