// The food log screen's "Find" over the full USDA SR28 table (8,789 foods): the word search
// and the filling of the results list, for a search text that brings nearly the most hits a
// search returns (kMaxSearchHits - 1). The list is the screen's own model in a table view of
// the screen's size, offscreen; "_painted" also draws the rows the view shows.
//   build/bench/bench_foodui
#include "nutrition/FoodDatabase.h"
#include "nutrition/FoodSearch.h"
#include "nutrition/ui/FoodListModel.h"

#include <QApplication>
#include <QFileInfo>
#include <QHeaderView>
#include <QTableView>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

namespace {

struct Fixture {
    QTemporaryDir dir;
    QString folder = dir.path() + QLatin1Char('/');
    QString query;
    int hits = 0;

    Fixture()
    {
        const QString file = folder + QStringLiteral("foods.dat");
        const QByteArray command = QByteArray(BRELVANE_DATA_TOOL) + " foods --usda-sr28 '" BRELVANE_SHARED_DATA
                                   "/usda-sr28' --output '" + file.toLocal8Bit() + "' >&2";
        if (std::system(command.constData()) != 0 || !QFileInfo::exists(file))
            std::abort();
        LoadFoodDatabase(folder);
        // The text among these with the most hits a search still returns.
        TSFoodList results;
        for (const char* text : {"raw", "cooked", "with", "and", "fat", "s", "c", "b", "p", "r"}) {
            SearchFoods(FoodTree(), results, QString::fromLatin1(text), -1);
            if (int(results.size()) > hits) {
                hits = int(results.size());
                query = QString::fromLatin1(text);
            }
        }
        std::fprintf(stderr, "search text \"%s\": %d hits\n", qPrintable(query), hits);
    }
};

Fixture& Shared()
{
    static Fixture fixture;
    return fixture;
}

// The list as the food log screen lays it out.
struct ResultsList {
    TFoodListModel model;
    QTableView view;

    ResultsList()
    {
        view.setModel(&model);
        view.setSelectionBehavior(QAbstractItemView::SelectRows);
        view.verticalHeader()->hide();
        view.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        view.verticalHeader()->setDefaultSectionSize(view.fontMetrics().height() + 6);
        view.resize(850, 560);
        view.show();
    }

    void Fill(const TSFoodList& results)
    {
        std::vector<const TFoodItem*> foods;
        foods.reserve(results.size());
        for (const auto& hit : results)
            foods.push_back(hit.get());
        model.ShowFoods(std::move(foods), false);
        QHeaderView* header = view.horizontalHeader();
        header->setSectionResizeMode(0, QHeaderView::Stretch);
        for (int column = 1; column < model.columnCount(); ++column) {
            header->setSectionResizeMode(column, QHeaderView::Fixed);
            header->resizeSection(column, 64);
        }
    }
};

void BM_FindAndFillResults(benchmark::State& state, bool paint)
{
    Fixture& shared = Shared();
    ResultsList list;
    TSFoodList results;
    for (auto _ : state) {
        // The screen empties the list before the hits it shows are replaced.
        list.model.Clear();
        SearchFoods(FoodTree(), results, shared.query, -1);
        list.Fill(results);
        if (paint)
            benchmark::DoNotOptimize(list.view.viewport()->grab());
    }
    state.counters["hits"] = double(results.size());
    state.counters["rows"] = double(list.model.rowCount());
}
BENCHMARK_CAPTURE(BM_FindAndFillResults, filled, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FindAndFillResults, painted, true)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
