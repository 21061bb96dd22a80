// The nutrition and bodyweight reports over one year of a full diary (an energy record with
// macronutrients and a workout every day, a weigh-in with body fat every other day, a weight
// goal a quarter), set against loading the same records. Each iteration opens the store
// afresh, so every record is read from its file as when the screen shows its first report;
// closing is not timed.
//   build/bench/bench_report --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include "energy/CalorieStat.h"
#include "energy/EnergyRecalc.h"
#include "energy/EnergyStatKinds.h"
#include "energy/WeightStat.h"
#include "reports/MyReports.h"
#include "reports/period/PeriodReports.h"
#include "shell/Configurator.h"
#include "shell/UsersData.h"
#include "storage/DayNumber.h"
#include "storage/PData.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

const QDate kToday(2016, 6, 1);
const QDate kFrom = kToday.addYears(-1).addDays(1);

double Today() { return DayNumber::FromDate(kToday); }
double FirstDay() { return DayNumber::FromDate(kFrom); }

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
        // A month before the period so that its first days have a projection.
        const int first = int(FirstDay()) - 30;
        for (int day = first; day <= int(Today()); ++day) {
            if ((day - first) % 2 == 0) {
                auto weighIn = std::make_unique<TWeightStat>();
                weighIn->Weight = 74 - (day - first) * 0.004 + (day % 5) * 0.15;
                weighIn->BodyFatPerc = float(24 - (day - first) * 0.002);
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

TMyReport BuildReport(TPeriodReportKind kind)
{
    TPeriodReportRequest request;
    request.Kind = kind;
    request.Period = {kFrom, kToday};
    TMyReport report;
    BuildPeriodReport(request, report);
    return report;
}

// What no report of the year can avoid: every energy record of the year loaded (with the
// weigh-ins the TDEE may look up).
void BM_LoadNutritionRecords(benchmark::State& state)
{
    TimeOverFreshStore(state, [] {
        for (double day = FirstDay(); day <= Today(); ++day) {
            if (TDBC* container = FindStat(TCalStat::Kind, day)) {
                container->Load();
                benchmark::DoNotOptimize(container->DBData.get());
            }
        }
        for (const auto& container : StatLists(TWeightStat::Kind)) {
            container->Load();
            benchmark::DoNotOptimize(container->DBData.get());
        }
    });
}
BENCHMARK(BM_LoadNutritionRecords)->Unit(benchmark::kMillisecond)->Iterations(10);

// The nutrition report of the year with every column.
void BM_NutritionReportYear(benchmark::State& state)
{
    TimeOverFreshStore(state, [] { benchmark::DoNotOptimize(BuildReport(TPeriodReportKind::Nutrition)); });
}
BENCHMARK(BM_NutritionReportYear)->Unit(benchmark::kMillisecond)->Iterations(10);

// The bodyweight report of the year (weigh-ins, goals and projections of every day).
void BM_BodyweightReportYear(benchmark::State& state)
{
    TimeOverFreshStore(state, [] { benchmark::DoNotOptimize(BuildReport(TPeriodReportKind::Bodyweight)); });
}
BENCHMARK(BM_BodyweightReportYear)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

BENCHMARK_MAIN();
