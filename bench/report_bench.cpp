// The nutrition and bodyweight reports over one year of a full diary (the sample person's,
// FullDiary.h), set against loading the same records. Each iteration opens the store
// afresh, so every record is read from its file as when the screen shows its first report;
// closing is not timed.
//   build/bench/bench_report --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include "FullDiary.h"
#include "energy/CalorieStat.h"
#include "energy/WeightStat.h"
#include "shell/MyReports.h"
#include "reports/period/PeriodReports.h"

namespace {

const QDate kToday(2016, 6, 1);
const QDate kFrom = kToday.addYears(-1).addDays(1);

double Today() { return DayNumber::FromDate(kToday); }
double FirstDay() { return DayNumber::FromDate(kFrom); }

QString DiaryFolder()
{
    // A month before the period so that its first days have a projection.
    static const TFullDiary diary({kToday, int(FirstDay()) - 30});
    return diary.Folder();
}

template <class Run>
void TimeOverFreshStore(benchmark::State& state, Run run)
{
    ::TimeOverFreshStore(state, DiaryFolder(), Today() - FirstDay() + 1, run);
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
