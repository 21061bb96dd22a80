// The food database at the size of a country's packaged products: 300,000 made-up products
// (bench/GeneratedFoods.h, written by generate_foods in its own process at the start). In one
// run: the start-up load of that foods.dat set against the bare read, decipher and inflate of
// the same file; the resident memory before and after the load; the word search of the food
// log screen over a mix of one- and two-word texts, each timed alone, with the median.
//   build/bench/bench_fooddb_scale [--benchmark_filter=...]
// BRELVANE_SCALE_FOODS=N makes N products instead.
#include "nutrition/FoodDatabase.h"
#include "nutrition/FoodSearch.h"
#include "nutrition/FoodWordIndex.h"
#include "nutrition/NameCase.h"

#include "FoodFileReading.h"
#include "TimesInTurn.h"

#include <QFileInfo>
#include <QHash>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <vector>

namespace {

int ProductCount()
{
    const QByteArray count = qgetenv("BRELVANE_SCALE_FOODS");
    return count.isEmpty() ? 300000 : count.toInt();
}

struct Fixture {
    QTemporaryDir dir;
    QString folder = dir.path() + QLatin1Char('/');
    QString file = folder + QStringLiteral("foods.dat");
    qint64 size = 0;

    Fixture()
    {
        const QByteArray command = QByteArray(BRELVANE_GENERATE_FOODS) + ' ' + QByteArray::number(ProductCount()) +
                                   " '" + file.toLocal8Bit() + "'";
        if (std::system(command.constData()) != 0 || !QFileInfo::exists(file))
            std::abort();
        size = QFileInfo(file).size();
    }
};

Fixture& Shared()
{
    static Fixture fixture;
    return fixture;
}

// First, while nothing else has been loaded: the resident memory of the process before the
// load, with the food tree loaded, and after the first search (which may build what searches
// keep).
void BM_ResidentMemory(benchmark::State& state)
{
    const Fixture& fixture = Shared();
    for (auto _ : state) {
        const double before = ResidentMB();
        const double heapBefore = HeapInUseMB();
        LoadFoodDatabase(fixture.folder);
        FoodTree().Database->Words(); // made on a thread of its own after the load
        const double loaded = ResidentMB();
        const double heapLoaded = HeapInUseMB();
        TSFoodList hits;
        SearchFoods(FoodTree(), hits, QStringLiteral("apple juice"), -1);
        state.counters["foods"] = double(FoodCountOf(FoodTree()));
        state.counters["rss_before_MB"] = before;
        state.counters["rss_loaded_MB"] = loaded;
        state.counters["rss_searched_MB"] = ResidentMB();
        state.counters["heap_tree_MB"] = heapLoaded - heapBefore;
        state.counters["file_MB"] = double(fixture.size) / (1024 * 1024);
        hits.clear();
        FreeFoodDatabase();
    }
}
BENCHMARK(BM_ResidentMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

double CpuSeconds(clockid_t clock)
{
    timespec t{};
    clock_gettime(clock, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

double Median(std::vector<double> times)
{
    const auto middle = times.begin() + std::ptrdiff_t(times.size() / 2);
    std::nth_element(times.begin(), middle, times.end());
    return *middle;
}

// The start-up load and the bare read in turns within each iteration: "load/bare" is the ratio
// asked to stay at most 1.5. The word index is made on a thread of its own after the load, while
// start-up goes on: it is waited for outside the load's timing, and "load_and_index" times the
// load up to the index being ready, in the same turns. On a machine whose other work takes the
// cores away now and then, the processor time of the load and the bare read (all threads of the
// process) is given too.
void BM_LoadAgainstBareRead(benchmark::State& state)
{
    const Fixture& fixture = Shared();
    TimesInTurn times;
    std::vector<double> bareCpu;
    std::vector<double> loadCpu;
    qsizetype text = 0;
    for (auto _ : state) {
        double cpu = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
        double taken = times.Time("bare", [&] { text = ReadDecipherInflate(fixture.file, fixture.size); });
        bareCpu.push_back(CpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - cpu);
        cpu = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
        taken += times.Time("load", [&] { LoadFoodDatabase(fixture.folder); });
        loadCpu.push_back(CpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - cpu);
        FoodTree().Database->Words();
        FreeFoodDatabase();
        taken += times.Time("load_and_index", [&] {
            LoadFoodDatabase(fixture.folder);
            FoodTree().Database->Words();
        });
        FreeFoodDatabase();
        state.SetIterationTime(taken);
    }
    times.Report(state);
    state.counters["bare_cpu_ms"] = Median(bareCpu) * 1000;
    state.counters["load_cpu_ms"] = Median(loadCpu) * 1000;
    state.counters["load/bare_cpu"] = Median(loadCpu) / Median(bareCpu);
    state.counters["text_MB"] = double(text) / (1024 * 1024);
}
BENCHMARK(BM_LoadAgainstBareRead)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(5);

// The part of the load that makes the word search's index.
void BM_MakeWordIndex(benchmark::State& state)
{
    if (!FoodTreeLoaded())
        LoadFoodDatabase(Shared().folder);
    const TDatabaseFoods& foods = *FoodTree().Database;
    double heap = 0;
    for (auto _ : state) {
        const double before = HeapInUseMB();
        const TFoodWordIndex index(foods);
        heap = HeapInUseMB() - before;
        benchmark::DoNotOptimize(&index);
    }
    state.counters["index_MB"] = heap;
}
BENCHMARK(BM_MakeWordIndex)->Unit(benchmark::kMillisecond);

// What people type: one word, two words, a brand, a word with an accent, a word that is only
// the start of one.
const char* const kQueries[] = {
    "chocolate",    "apple juice",  "greek yogurt", "peanut butter",  "chicken",   "salted caramel",
    "organic milk", "tomato soup",  "lindqvist",    "crème",          "ice cream", "pasta sauce",
    "golden acres", "jalapeño",     "vanilla",      "oat drink",      "sea salt",  "sourdough",
    "strawberry",   "choc bar",     "tortilla",     "mango smoothie", "cheddar",   "gluten free",
    "honey",        "frozen pizza", "almond drink", "smoked salmon",  "espresso",  "muesli",
};

// A user's frequent foods rank the hits, as on the food log screen: forty foods of the
// database, looked up by their upper-cased names.
TFrequentFoodUsage FrequentUsage()
{
    QHash<QString, int> uses;
    const TDatabaseFoods& foods = *FoodTree().Database;
    for (std::size_t i = 0; i < 40; ++i) {
        const std::size_t category = i % foods.CategoryCount();
        const TDatabaseFoods::TNumber first = foods.CategoryBegin(category);
        const TDatabaseFoods::TNumber count = foods.CategoryEnd(category) - first;
        if (count != 0)
            uses.insert(UpperCaseText(foods.Name(first + TDatabaseFoods::TNumber(i * 7919 % count)).toString()),
                        int(40 - i));
    }
    return [uses](const QString& upperName) -> std::optional<int> {
        const auto it = uses.constFind(upperName);
        return it == uses.constEnd() ? std::nullopt : std::optional<int>(*it);
    };
}

// Each search of the mix timed alone, the mix gone through again and again.
void BM_WordSearchMix(benchmark::State& state)
{
    if (!FoodTreeLoaded())
        LoadFoodDatabase(Shared().folder);
    const TFrequentFoodUsage usage = FrequentUsage();
    std::vector<QString> queries;
    for (const char* q : kQueries)
        queries.push_back(QString::fromUtf8(q));
    TSFoodList hits;
    {
        // The first search after the load is timed on its own below.
        const auto start = std::chrono::steady_clock::now();
        SearchFoods(FoodTree(), hits, queries.front(), -1, usage);
        const std::chrono::duration<double, std::milli> first = std::chrono::steady_clock::now() - start;
        state.counters["first_ms"] = first.count();
    }
    std::vector<double> times;
    std::vector<double> cpuTimes;
    double hitsSeen = 0;
    double tooMany = 0;
    std::size_t next = 0;
    for (auto _ : state) {
        const QString& query = queries[next++ % queries.size()];
        const double cpu = CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
        const auto start = std::chrono::steady_clock::now();
        const QString warning = SearchFoods(FoodTree(), hits, query, -1, usage);
        const std::chrono::duration<double> taken = std::chrono::steady_clock::now() - start;
        cpuTimes.push_back(CpuSeconds(CLOCK_THREAD_CPUTIME_ID) - cpu);
        times.push_back(taken.count());
        state.SetIterationTime(taken.count());
        hitsSeen += double(hits.size());
        tooMany += warning == kTooManyFoodsFound ? 1 : 0;
    }
    state.counters["median_ms"] = Median(times) * 1000;
    state.counters["median_cpu_ms"] = Median(cpuTimes) * 1000;
    state.counters["max_ms"] = *std::max_element(times.begin(), times.end()) * 1000;
    state.counters["hits_per_search"] = hitsSeen / double(times.size());
    state.counters["too_many_share"] = tooMany / double(times.size());
}
BENCHMARK(BM_WordSearchMix)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(600);

// Each text of the mix alone, to see which ones cost the most.
void BM_WordSearch(benchmark::State& state, const char* text)
{
    if (!FoodTreeLoaded())
        LoadFoodDatabase(Shared().folder);
    const TFrequentFoodUsage usage = FrequentUsage();
    const QString query = QString::fromUtf8(text);
    TSFoodList hits;
    for (auto _ : state)
        SearchFoods(FoodTree(), hits, query, -1, usage);
    state.counters["hits"] = double(hits.size());
}
BENCHMARK_CAPTURE(BM_WordSearch, chocolate, "chocolate")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WordSearch, apple_juice, "apple juice")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WordSearch, choc_bar, "choc bar")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WordSearch, creme, "crème")->Unit(benchmark::kMillisecond);
// Words of one or two letters.
BENCHMARK_CAPTURE(BM_WordSearch, two_letters, "ch ba")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WordSearch, percent, "2%")->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
