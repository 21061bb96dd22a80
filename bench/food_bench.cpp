// The food database built from the full USDA SR28 table (8,789 foods): the start-up load of
// foods.dat set against the bare read, decipher and inflate of the same file, and the word
// search. The table is converted by brelvane-data in its own process, so the peak memory
// counters of this process show the load alone. The load inflates on a second thread while the
// foods are read, so loads are timed by the clock on the wall.
//   build/bench/bench_food
#include "nutrition/FoodDatabase.h"
#include "nutrition/FoodSearch.h"

#include "storage/XMLData.h"
#include "storage/XMLFileText.h"
#include "storage/XMLPullReader.h"
#include "storage/XMLUtil.h"

#include "FoodFileReading.h"
#include "TimesInTurn.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <limits>

namespace {

struct Fixture {
    QTemporaryDir dir;
    QString folder = dir.path() + QLatin1Char('/');
    QString file = folder + QStringLiteral("foods.dat");

    Fixture()
    {
        const QByteArray command = QByteArray(BRELVANE_DATA_TOOL) + " foods --usda-sr28 '" BRELVANE_SHARED_DATA
                                   "/usda-sr28' --output '" + file.toLocal8Bit() + "' >&2";
        if (std::system(command.constData()) != 0 || !QFileInfo::exists(file))
            std::abort();
    }
};

Fixture& Shared()
{
    static Fixture fixture;
    return fixture;
}

void BM_BareReadDecipherInflate(benchmark::State& state)
{
    const QString file = Shared().file;
    const qint64 size = QFileInfo(file).size();
    qsizetype textSize = 0;
    for (auto _ : state)
        textSize = ReadDecipherInflate(file, size);
    state.counters["file_KB"] = double(size) / 1024;
    state.counters["text_KB"] = double(textSize) / 1024;
}
BENCHMARK(BM_BareReadDecipherInflate)->Unit(benchmark::kMillisecond)->UseRealTime();

// The inflated text read through without building anything: what the start-up load spends
// beyond this and the bare read is the making of the foods.
void BM_PullText(benchmark::State& state)
{
    XMLFileText file(Shared().file, GetDataPassword(), 0, -1);
    const XMLFileText::Part whole = file.WaitFor(std::numeric_limits<qsizetype>::max());
    file.Ready();
    const QByteArray text(whole.Text, whole.Size);
    for (auto _ : state) {
        XMLPullReader reader(text.constData(), text.size());
        qsizetype attributes = 0;
        while (reader.Next() != XMLPullReader::EndOfDocument)
            attributes += qsizetype(reader.Attrs().size());
        benchmark::DoNotOptimize(attributes);
    }
}
BENCHMARK(BM_PullText)->Unit(benchmark::kMillisecond);

// The same file read as a tree of elements, made and freed, as every other file is read. The
// start-up load reads it straight into foods instead; this shows what that way saves.
void BM_ReadXMLTree(benchmark::State& state)
{
    const QString file = Shared().file;
    for (auto _ : state)
        benchmark::DoNotOptimize(LoadXMLFromFile(file, GetDataPassword()));
}
BENCHMARK(BM_ReadXMLTree)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LoadFoodDatabase(benchmark::State& state)
{
    const QString folder = Shared().folder;
    const double heapBefore = HeapInUseMB();
    static const double rssBefore = ResidentMB(); // before the very first load
    double heapLoaded = 0;
    std::size_t foods = 0;
    for (auto _ : state) {
        LoadFoodDatabase(folder);
        state.PauseTiming();
        heapLoaded = HeapInUseMB();
        foods = FoodCountOf(FoodTree());
        FreeFoodDatabase();
        state.ResumeTiming();
    }
    state.counters["foods"] = double(foods);
    state.counters["tree_MB"] = heapLoaded - heapBefore;
    state.counters["peak_rss_MB"] = PeakResidentMB();
    state.counters["rss_before_MB"] = rssBefore;
}
BENCHMARK(BM_LoadFoodDatabase)->Unit(benchmark::kMillisecond)->UseRealTime();

// The start-up load and the bare read in turns within each iteration: the counter "load/bare"
// is the ratio to read, steadier than that of the separate runs on a machine whose speed wanders.
void BM_LoadFoodInTurn(benchmark::State& state)
{
    const QString folder = Shared().folder;
    const QString file = Shared().file;
    const qint64 size = QFileInfo(file).size();
    TimesInTurn times;
    for (auto _ : state) {
        double taken = times.Time("bare", [&] { ReadDecipherInflate(file, size); });
        taken += times.Time("load", [&] { LoadFoodDatabase(folder); });
        FreeFoodDatabase();
        state.SetIterationTime(taken);
    }
    times.Report(state);
}
BENCHMARK(BM_LoadFoodInTurn)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_SearchFoods(benchmark::State& state, const char* text)
{
    if (!FoodTreeLoaded())
        LoadFoodDatabase(Shared().folder);
    const QString query = QString::fromUtf8(text);
    TSFoodList hits;
    for (auto _ : state)
        SearchFoods(FoodTree(), hits, query, -1);
    state.counters["hits"] = double(hits.size());
}
// The first search after the start-up, which finds nothing made ready in the caches yet.
void BM_FirstSearchAfterLoad(benchmark::State& state)
{
    FreeFoodDatabase();
    const QString query = QStringLiteral("apple juice");
    TSFoodList hits;
    for (auto _ : state) {
        state.PauseTiming();
        LoadFoodDatabase(Shared().folder);
        state.ResumeTiming();
        SearchFoods(FoodTree(), hits, query, -1);
        state.PauseTiming();
        hits.clear();
        FreeFoodDatabase();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstSearchAfterLoad)->Unit(benchmark::kMicrosecond);

BENCHMARK_CAPTURE(BM_SearchFoods, apple_juice, "apple juice")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SearchFoods, chicken_breast_roasted, "chicken breast roasted")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SearchFoods, two_percent, "2%")->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
