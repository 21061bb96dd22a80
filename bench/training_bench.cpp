// Five years of training in one user's statistics store: three workouts a week of six
// exercise rows each (half of them weights relative to the lifter's maximum), with a
// personal record per exercise every month. The totals of every workout (volume, lifts, time
// under tension, average %1RM), computed from the store, are set against loading the same
// records alone: the difference is what the computations and the record lookups cost.
#include "training/DrillDB.h"
#include "training/TrainDB.h"

#include "shell/Configurator.h"
#include "storage/PData.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// kDays is 1825 days from this day number.
constexpr double kFirstDay = 42005; // 2015-01-01
constexpr int kDays = 5 * 365;
constexpr int kExercises = 6;

// Writes the whole store once in its constructor; workouts counts the workouts written, for the
// benchmarks' counter.
struct TStore {
    QTemporaryDir folder;
    int workouts = 0;

    TStore()
    {
        RegisterTrainStatKinds();
        AppConfigurator().SetMetricSystem(msMetric);
        // Six drills with IDs 21 to 26, the IDs the records and rows below refer to; the last is
        // counted in reps, the others by weight.
        for (int i = 0; i < kExercises; ++i) {
            auto d = std::make_unique<TDrill>();
            d->DID = 21 + i;
            d->Name = QStringLiteral("Lift %1").arg(i);
            d->DrillTDM = i == 5 ? tdmReps : tdmWeight;
            ActiveDrills().push_back(std::move(d));
        }
        OpenStatStore(folder.path());
        for (int day = 0; day < kDays; ++day) {
            // Every 30th day (61 days) gets a record per exercise, weighing 80 + day / 30 + i * 10
            // kg: day 60, exercise 2 gives 102 kg.
            if (day % 30 == 0) {
                TDBC* c = GetStat(TPRWrapper::Kind, kFirstDay + day);
                c->Load();
                // dynamic_cast to a reference throws std::bad_cast if the loaded payload is of
                // another type.
                auto& prs = dynamic_cast<TPRWrapper&>(*c->DBData);
                for (int i = 0; i < kExercises; ++i) {
                    auto pr = std::make_unique<TDrillPR>();
                    pr->DrillID = 21 + i;
                    pr->PRWeight = TWeightWrap(QString::number(80 + day / 30 + i * 10), tdtKG);
                    pr->PRReps = 3 + i;
                    pr->PRDate = kFirstDay + day;
                    prs.PRList.push_back(std::move(pr));
                }
                c->Save();
            }
            // Workouts fall on day % 7 of 0, 2 and 4: 260 full weeks give 780, and the last five
            // days (1820 to 1824) add 3, so 783.
            if (day % 7 != 0 && day % 7 != 2 && day % 7 != 4)
                continue;
            TDBC* c = GetStat(TWWrapper::Kind, kFirstDay + day);
            c->Load();
            auto w = std::make_unique<TWorkout>();
            w->Name = QStringLiteral("Session");
            w->WDate = kFirstDay + day;
            w->Duration = 60;
            for (int i = 0; i < kExercises; ++i) {
                auto row = std::make_unique<TDrillSet>();
                row->WDrillID = 21 + i;
                row->WSets = 3 + i % 2;
                row->WReps = i % 3 ? QStringLiteral("8") : QStringLiteral("6+2");
                // Odd rows carry a weight relative to the maximum, "75%1RM"; even rows carry 60,
                // 70 or 80 kg.
                row->WWeight = TWeightWrap(i % 2 ? QStringLiteral("75%1RM") : QString::number(60 + i * 5), tdtKG);
                row->WTempo = QStringLiteral("3010");
                w->WSets.push_back(std::move(row));
            }
            dynamic_cast<TWWrapper&>(*c->DBData).WList.push_back(std::move(w));
            c->Save();
            ++workouts;
        }
        CloseStatStore();
    }
};

TStore& Store()
{
    static TStore store;
    return store;
}

// Open, load and close are all timed here, as in WorkoutTotalsFromTheStore, so the two differ only
// by the totals.
void LoadWorkouts(benchmark::State& state)
{
    TStore& store = Store();
    for (auto _ : state) {
        OpenStatStore(store.folder.path());
        int loaded = 0;
        for (const auto& c : StatLists(TWWrapper::Kind)) {
            c->Load();
            loaded += int(dynamic_cast<TWWrapper&>(*c->DBData).WList.size());
        }
        benchmark::DoNotOptimize(loaded);
        CloseStatStore();
    }
    state.counters["workouts"] = store.workouts;
}

void WorkoutTotalsFromTheStore(benchmark::State& state)
{
    TStore& store = Store();
    for (auto _ : state) {
        OpenStatStore(store.folder.path());
        double volume = 0, intensity = 0;
        qint64 lifts = 0, tut = 0;
        for (const auto& c : StatLists(TWWrapper::Kind)) {
            c->Load();
            for (const auto& w : dynamic_cast<TWWrapper&>(*c->DBData).WList) {
                volume += w->GetVolume(tdtKG);
                lifts += w->GetLifts();
                tut += w->GetTTut();
                intensity += w->GetIntensity();
            }
        }
        // The four totals are summed into one value so none of the calls can be dropped.
        benchmark::DoNotOptimize(volume + intensity + double(lifts + tut));
        CloseStatStore();
    }
    state.counters["workouts"] = store.workouts;
}

BENCHMARK(LoadWorkouts)->Unit(benchmark::kMillisecond);
BENCHMARK(WorkoutTotalsFromTheStore)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // The application object exists before any benchmark runs, including the one that first builds
    // the store.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
