// The bodyweight graphs over five years of a full diary (an energy record every day, a weigh-in
// with body fat every other day, a weight goal a quarter, a recovery record every day), set
// against loading the same records. Each iteration opens the store afresh, so every record is
// read from its file as when the screen draws its first graph; closing is not timed.
//   build/bench/bench_graph --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include "energy/CalorieStat.h"
#include "energy/EnergyRecalc.h"
#include "energy/EnergyStatKinds.h"
#include "energy/WeightStat.h"
#include "reports/graphs/BodyGraphs.h"
#include "shell/Configurator.h"
#include "shell/UsersData.h"
#include "storage/DayNumber.h"
#include "storage/PData.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int kYears = 5;
const QDate kToday(2016, 6, 1);

double Today() { return DayNumber::FromDate(kToday); }
double FirstDay() { return Today() - int(365.25 * kYears); }

QString DiaryFolder()
{
    static QTemporaryDir folder;
    static const bool written = [] {
        RegisterEnergyStatKinds();
        DayNumber::SetNow(QDateTime(kToday, QTime(21, 0)));
        static TUser user;
        user.UName = QStringLiteral("Bench");
        user.UBirthDate = DayNumber::FromDate(QDate(1975, 3, 14));
        user.UHeight = 176;
        user.USex = sexFemale;
        user.UActivityLevel = 1;
        user.Login();
        AppConfigurator().SetMetricSystem(msMetric);
        OpenStatStore(folder.path());
        const int first = int(FirstDay());
        for (int day = first; day <= int(Today()); ++day) {
            if ((day - first) % 2 == 0) {
                auto weighIn = std::make_unique<TWeightStat>();
                weighIn->Weight = 74 - (day - first) * 0.002 + (day % 5) * 0.15;
                weighIn->BodyFatPerc = float(24 - (day - first) * 0.001);
                AddStat(std::move(weighIn), TWeightStat::Kind, day)->Save();
            }
            if ((day - first) % 91 == 0) {
                auto goal = std::make_unique<TWeightGoalStat>();
                goal->WeightGoal = TWeightGoalStat::LoseWeight;
                goal->TargetWeight = 70;
                goal->TargetDate = day + 80;
                AddStat(std::move(goal), TWeightGoalStat::Kind, day)->Save();
            }
            auto record = std::make_unique<TCalStat>();
            record->P = 80 + day % 13;
            record->F = 60 + day % 7;
            record->C = 230 + day % 31;
            record->E = record->MacroEnergy();
            record->SECE.push_back({0.75, QStringLiteral("Legs and back"), 5.0f, 55, 1});
            AddStat(std::move(record), TCalStat::Kind, day)->Save();
        }
        RecalculateEnergyEstimates();
        CloseStatStore();
        return true;
    }();
    Q_UNUSED(written);
    return folder.path();
}

template <class Run>
void TimeOverFreshStore(benchmark::State& state, Run run)
{
    const QString folder = DiaryFolder();
    for (auto _ : state) {
        OpenStatStore(folder);
        run();
        state.PauseTiming();
        CloseStatStore();
        state.ResumeTiming();
    }
    state.counters["days"] = Today() - FirstDay() + 1;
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
