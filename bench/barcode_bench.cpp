// A barcode search in a food database of 300,000 products, each with its own EAN-13, made in
// memory: the search the food log screen runs for a scanned code (text to GTIN, index lookup,
// the hit and its ranking), the bare index lookup, and the one-time building of the index by
// the first barcode search. The goal for the search is at most 0.1 ms (median).
//   build/bench/bench_barcode --benchmark_repetitions=15 --benchmark_report_aggregates_only=true
#include "nutrition/Barcode.h"
#include "nutrition/BarcodeIndex.h"
#include "nutrition/DatabaseFoods.h"
#include "nutrition/FoodSearch.h"

#include <benchmark/benchmark.h>

#include <random>

namespace {

constexpr int kProducts = 300000;
constexpr int kCategories = 24;

// 13 digits: a country prefix, a company and item number, the check digit.
QString Ean13(int product)
{
    const quint64 body = 400000000000ull + quint64(product) * 7919 % 100000000000ull;
    return QStringLiteral("%1%2").arg(body, 12, 10, QLatin1Char('0')).arg(BarcodeCheckDigit(body));
}

struct Database {
    QStringList codes;
    TFoodTree tree;

    Database() : tree(FoodTreeOf(Products(codes))) {}

    static std::shared_ptr<const TDatabaseFoods> Products(QStringList& codes)
    {
        TFoodCategories categories;
        for (int c = 0; c < kCategories; ++c)
            categories.push_back(std::make_unique<TFoodList>(QStringLiteral("Group %1").arg(c)));
        codes.reserve(kProducts);
        for (int i = 0; i < kProducts; ++i) {
            auto food = std::make_unique<TFoodItem>(QStringLiteral("Product %1 (Brand %2)").arg(i).arg(i % 997));
            food->Energy = 100 + i % 400;
            codes << Ean13(i);
            food->Barcode = TBarcode::FromText(codes.back());
            categories[std::size_t(i % kCategories)]->FList.push_back(std::move(food));
        }
        return std::make_shared<const TDatabaseFoods>(categories);
    }
};

Database& Shared()
{
    static Database db;
    return db;
}

// A different product each time, as a scanner would bring.
class Scans {
public:
    const QString& Next() { return Shared().codes[int(m_pick(m_random))]; }

private:
    std::mt19937 m_random{42};
    std::uniform_int_distribution<int> m_pick{0, kProducts - 1};
};

void BM_BarcodeSearch(benchmark::State& state)
{
    Database& db = Shared();
    TSFoodList hits;
    SearchFoods(db.tree, hits, db.codes.front(), -1); // the index is built by the first search
    Scans scans;
    for (auto _ : state) {
        SearchFoods(db.tree, hits, scans.Next(), -1);
        if (hits.size() != 1)
            state.SkipWithError("the scanned product was not found");
        benchmark::DoNotOptimize(hits.data());
    }
}
BENCHMARK(BM_BarcodeSearch)->Unit(benchmark::kMicrosecond);

// A 12-digit UPC stored as the 13-digit EAN "0" + UPC: the same lookup.
void BM_BarcodeSearchUpcOfEan(benchmark::State& state)
{
    TFoodCategories categories;
    categories.push_back(std::make_unique<TFoodList>(QStringLiteral("Group")));
    for (int i = 0; i < kProducts; ++i) {
        auto food = std::make_unique<TFoodItem>(QStringLiteral("Product %1").arg(i));
        const QString ean = Ean13(i);
        food->Barcode = TBarcode::FromText(u'0' + ean.mid(1)); // a UPC-A product
        categories.back()->FList.push_back(std::move(food));
    }
    const TFoodTree tree = FoodTreeOf(std::make_shared<const TDatabaseFoods>(categories));
    TSFoodList hits;
    std::mt19937 random(7);
    std::uniform_int_distribution<int> pick(0, kProducts - 1);
    for (auto _ : state) {
        const QString upc = tree.Database->Barcode(TDatabaseFoods::TNumber(pick(random))).Text().mid(1);
        SearchFoods(tree, hits, upc, -1);
        if (hits.size() != 1)
            state.SkipWithError("the UPC did not find its EAN");
    }
}
BENCHMARK(BM_BarcodeSearchUpcOfEan)->Unit(benchmark::kMicrosecond);

void BM_IndexLookup(benchmark::State& state)
{
    Database& db = Shared();
    const TBarcodeIndex index(*db.tree.Database);
    Scans scans;
    std::vector<TDatabaseFoods::TNumber> found;
    for (auto _ : state) {
        found.clear();
        index.Find(TBarcode::FromText(scans.Next()).Gtin(), found);
        benchmark::DoNotOptimize(found.data());
    }
}
BENCHMARK(BM_IndexLookup)->Unit(benchmark::kMicrosecond);

// What the first barcode search of a run pays once.
void BM_IndexBuild(benchmark::State& state)
{
    Database& db = Shared();
    std::size_t bytes = 0;
    for (auto _ : state) {
        const TBarcodeIndex index(*db.tree.Database);
        bytes = index.Bytes();
    }
    state.counters["index_MB"] = double(bytes) / (1 << 20);
}
BENCHMARK(BM_IndexBuild)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
