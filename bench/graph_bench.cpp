// The bodyweight graphs over five years of a full diary (the sample person's, FullDiary.h), set
// against loading the same records. Each iteration opens the store afresh, so every record is
// read from its file as when the screen draws its first graph; closing is not timed.
//   build/bench/bench_graph --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include "FullDiary.h"
#include "energy/CalorieStat.h"
#include "energy/WeightStat.h"
#include "reports/graphs/BodyGraphs.h"

namespace {

constexpr int kYears = 5;
const QDate kToday(2016, 6, 1);

double Today() { return DayNumber::FromDate(kToday); }
double FirstDay() { return Today() - int(365.25 * kYears); }

QString DiaryFolder()
{
    static const TFullDiary diary({kToday, int(FirstDay())});
    return diary.Folder();
}

template <class Run>
void TimeOverFreshStore(benchmark::State& state, Run run)
{
    ::TimeOverFreshStore(state, DiaryFolder(), Today() - FirstDay() + 1, run);
}

// What no graph of the weights can avoid: every weigh-in, weight goal and energy record of the
// five years loaded.
void BM_LoadWeightRecords(benchmark::State& state)
{
    TimeOverFreshStore(state, [] {
        for (int kind : {TWeightStat::Kind, TCalStat::Kind, TWeightGoalStat::Kind}) {
            for (const auto& container : StatLists(kind)) {
                container->Load();
                benchmark::DoNotOptimize(container->DBData.get());
            }
        }
    });
}
BENCHMARK(BM_LoadWeightRecords)->Unit(benchmark::kMillisecond)->Iterations(10);

// "Reported vs Projected vs Goal Weight" over the five years, with the trend line.
void BM_WeightHistoryGraph(benchmark::State& state)
{
    TimeOverFreshStore(state, [] {
        TBodyGraphOptions options;
        options.Trend = true;
        benchmark::DoNotOptimize(BodyGraph(TBodyGraph::WeightHistory, FirstDay(), Today(), options));
    });
}
BENCHMARK(BM_WeightHistoryGraph)->Unit(benchmark::kMillisecond)->Iterations(10);

// "Body Composition" over the five years (weigh-ins only).
void BM_BodyCompositionGraph(benchmark::State& state)
{
    TimeOverFreshStore(state, [] {
        benchmark::DoNotOptimize(BodyGraph(TBodyGraph::BodyComposition, FirstDay(), Today()));
    });
}
BENCHMARK(BM_BodyCompositionGraph)->Unit(benchmark::kMillisecond)->Iterations(10);

// "TDEE/Calories Burned by Exercise/Calories Eaten" over the five years: every day's resting
// rate from its governing weigh-in.
void BM_ExpenditureGraph(benchmark::State& state)
{
    TimeOverFreshStore(state, [] {
        benchmark::DoNotOptimize(BodyGraph(TBodyGraph::Expenditure, FirstDay(), Today()));
    });
}
BENCHMARK(BM_ExpenditureGraph)->Unit(benchmark::kMillisecond)->Iterations(10);

// The same graph drawn again with the records in memory, as a second "Graph" press.
void BM_WeightHistoryGraphAgain(benchmark::State& state)
{
    OpenStatStore(DiaryFolder());
    BodyGraph(TBodyGraph::WeightHistory, FirstDay(), Today(), {true});
    for (auto _ : state)
        benchmark::DoNotOptimize(BodyGraph(TBodyGraph::WeightHistory, FirstDay(), Today(), {true}));
    CloseStatStore();
}
BENCHMARK(BM_WeightHistoryGraphAgain)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
