// Whole-file save and load of a tree of 10,000 elements, set against the bare cost of what
// every save and load must do anyway: zlib over the text and the cipher over the body.
// "Whole" minus "Bare" is what building and parsing the text cost. A whole load inflates on a
// second thread while the tree is read, so loads are timed by the clock on the wall; the tree
// is freed inside the timed loop, as part of the load's cost.
//   build/bench/bench_storage --benchmark_filter="BM_(Save|Load|Build|Parse|Pull)"
//   build/bench/bench_storage --benchmark_filter=BM_LoadInTurn --benchmark_repetitions=5
#include "storage/XMLData.h"
#include "storage/XMLFileText.h"
#include "storage/XMLPullReader.h"
#include "storage/XMLUtil.h"

#include "TimesInTurn.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <zlib.h>

namespace {

constexpr int kElements = 10000;

std::unique_ptr<XMLNode> FoodTree()
{
    auto root = std::make_unique<XMLNode>("Foods");
    for (int i = 1; i < kElements; ++i) {
        XMLNode* food = root->AddNode("Food");
        food->AddAttrI("ID", i);
        food->AddAttr("Name", QStringLiteral("Cheese, cheddar %1 & more").arg(i));
        food->AddAttrF("Energy", 403.0 + i * 0.125);
        food->AddAttrF("Fat", 33.14 - i * 0.001);
        food->AddAttrB("User", i % 7 == 0);
    }
    return root;
}

// One tree, its text, and a saved file of it, shared by every benchmark.
struct Fixture {
    QTemporaryDir dir;
    QString file = dir.filePath(QStringLiteral("foods.dat"));
    QString scratch = dir.filePath(QStringLiteral("scratch.dat"));
    std::unique_ptr<XMLNode> tree = FoodTree();
    QByteArray text = tree->TextBytes();
    QByteArray body = tree->SaveToBytes();

    Fixture() { SaveXMLToFile(*tree, file, GetDataPassword()); }
};

Fixture& Shared()
{
    static Fixture fixture;
    return fixture;
}

QByteArray Compress(const QByteArray& text)
{
    uLongf length = compressBound(uLong(text.size()));
    QByteArray out(qsizetype(length) + 1, Qt::Uninitialized);
    out[0] = kCompressedMarker;
    compress2(reinterpret_cast<Bytef*>(out.data() + 1), &length, reinterpret_cast<const Bytef*>(text.constData()),
              uLong(text.size()), Z_DEFAULT_COMPRESSION);
    out.resize(qsizetype(length) + 1);
    return out;
}

void Encipher(const QString& file, const QByteArray& body)
{
    TGarbledStream stream(file, TGarbledStream::ModeCreate, GetDataPassword());
    stream.WriteBody(body.constData(), body.size());
    stream.Finish();
}

void SetCounters(benchmark::State& state)
{
    state.counters["text_bytes"] = double(Shared().text.size());
    state.counters["body_bytes"] = double(Shared().body.size());
}

// Save: the tree to the stored form (text, zlib), enciphered into a file. The rename and the
// sync to disk that SaveXMLToFile adds are measured on their own below.
void BM_SaveWhole(benchmark::State& state)
{
    Fixture& f = Shared();
    for (auto _ : state)
        Encipher(f.scratch, f.tree->SaveToBytes());
    SetCounters(state);
}

void BM_SaveBare(benchmark::State& state)
{
    Fixture& f = Shared();
    for (auto _ : state)
        Encipher(f.scratch, Compress(f.text));
    SetCounters(state);
}

void BM_LoadWhole(benchmark::State& state)
{
    Fixture& f = Shared();
    for (auto _ : state) {
        auto tree = LoadXMLFromFile(f.file, GetDataPassword());
        benchmark::DoNotOptimize(tree.get());
    }
    SetCounters(state);
}

// The same load, with the tree freed outside the timed part: the time until the tree is ready.
void BM_LoadWholeUntilReady(benchmark::State& state)
{
    Fixture& f = Shared();
    for (auto _ : state) {
        auto tree = LoadXMLFromFile(f.file, GetDataPassword());
        benchmark::DoNotOptimize(tree.get());
        state.PauseTiming();
        tree.reset();
        state.ResumeTiming();
    }
    SetCounters(state);
}

// Load: the file deciphered and checked, the text inflated; no parsing.
void LoadBare(const Fixture& f)
{
    TGarbledStream stream(f.file, TGarbledStream::ModeRead, GetDataPassword());
    QByteArray body(stream.FileSize() - 16, Qt::Uninitialized);
    stream.ReadBody(body.data(), body.size());
    stream.Finish();
    QByteArray text(f.text.size(), Qt::Uninitialized);
    uLongf length = uLongf(text.size());
    uncompress(reinterpret_cast<Bytef*>(text.data()), &length, reinterpret_cast<const Bytef*>(body.constData() + 1),
               uLong(body.size() - 1));
    benchmark::DoNotOptimize(text.data());
}

void BM_LoadBare(benchmark::State& state)
{
    Fixture& f = Shared();
    for (auto _ : state)
        LoadBare(f);
    SetCounters(state);
}

// The three loads above in turns within each iteration: the counters "whole/bare" and
// "ready/bare" are the ratios to read, steadier than those of the separate runs on a machine
// whose speed wanders.
void BM_LoadInTurn(benchmark::State& state)
{
    Fixture& f = Shared();
    TimesInTurn times;
    for (auto _ : state) {
        double taken = times.Time("bare", [&] { LoadBare(f); });
        taken += times.Time("whole", [&] {
            auto tree = LoadXMLFromFile(f.file, GetDataPassword());
            benchmark::DoNotOptimize(tree.get());
        });
        std::unique_ptr<XMLNode> tree;
        taken += times.Time("ready", [&] { tree = LoadXMLFromFile(f.file, GetDataPassword()); });
        tree.reset();
        state.SetIterationTime(taken);
    }
    times.Report(state);
}

// The text alone, both ways.
void BM_BuildText(benchmark::State& state)
{
    Fixture& f = Shared();
    for (auto _ : state)
        benchmark::DoNotOptimize(f.tree->TextBytes().size());
}

void BM_ParseText(benchmark::State& state)
{
    Fixture& f = Shared();
    for (auto _ : state) {
        auto tree = XMLNode::Create(f.text);
        benchmark::DoNotOptimize(tree.get());
    }
}

// The text read through without building anything: what ParseText spends beyond this is the
// making and freeing of the tree.
void BM_PullText(benchmark::State& state)
{
    Fixture& f = Shared();
    for (auto _ : state) {
        XMLPullReader reader(f.text.constData(), f.text.size());
        qsizetype attributes = 0;
        while (reader.Next() != XMLPullReader::EndOfDocument)
            attributes += qsizetype(reader.Attrs().size());
        benchmark::DoNotOptimize(attributes);
    }
}

// What SaveXMLToFile costs in full, with its sync to disk and rename.
void BM_SaveXMLToFile(benchmark::State& state)
{
    Fixture& f = Shared();
    for (auto _ : state)
        SaveXMLToFile(*f.tree, f.scratch, GetDataPassword());
}

} // namespace

BENCHMARK(BM_SaveWhole)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveBare)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadWhole)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LoadWholeUntilReady)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LoadBare)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LoadInTurn)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_BuildText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PullText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveXMLToFile)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
