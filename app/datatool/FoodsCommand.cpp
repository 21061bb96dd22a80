// brelvane-data foods: builds the food database "foods.dat" from the project's food list
// (tab-separated files), a USDA SR28 ASCII table and the food-facts product export.
#include "Command.h"
#include "Interruption.h"

#include "nutrition/FoodDatabaseWriter.h"
#include "nutrition/FoodSource.h"
#include "nutrition/OpenFoodFacts.h"
#include "nutrition/PackagedFoodGroups.h"
#include "nutrition/SpilledFoodGroups.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <optional>

namespace {

const char* const kUsage =
    "usage: brelvane-data foods --output FILE [--open-food-facts FILE [--country COUNTRY]] [--usda-sr28 DIR]\n"
    "                           [SOURCE.tsv...]\n";

// Adds the foods of `from` to `to`, into the category of the same name when there is one.
void Merge(TFoodCategories& to, TFoodCategories from)
{
    for (auto& category : from) {
        const auto same =
            std::find_if(to.begin(), to.end(), [&](const auto& c) { return c->Category == category->Category; });
        if (same == to.end()) {
            to.push_back(std::move(category));
            continue;
        }
        TFoodItemList& foods = (*same)->FList;
        foods.insert(foods.end(), std::make_move_iterator(category->FList.begin()),
                     std::make_move_iterator(category->FList.end()));
    }
}

// The product groups that hold products and are no category of the other sources, in the
// program's order: they follow the other sources' categories.
QStringList NewProductGroups(const TFoodCategories& categories, const TSpilledFoodGroups& products)
{
    QStringList groups;
    for (const QString& group : PackagedFoodGroups()) {
        const bool known =
            std::any_of(categories.begin(), categories.end(), [&](const auto& c) { return c->Category == group; });
        if (!known && products.Foods(group) > 0)
            groups << group;
    }
    return groups;
}

void PrintCounts(const QString& file, const TOpenFoodFactsCounts& n, const QString& country, QTextStream& out)
{
    out << file << ": " << n.Products << " products, " << n.Kept << " kept";
    if (n.KeptWithoutBarcode > 0)
        out << " (" << n.KeptWithoutBarcode << " without a barcode of 8 to 14 digits)";
    out << ", " << n.Skipped() << " skipped\n";
    const auto reason = [&](qint64 count, const QString& why) {
        if (count > 0)
            out << "  skipped " << count << ' ' << why << '\n';
    };
    reason(n.OtherCountry, QStringLiteral("not sold in %1").arg(country));
    reason(n.NoName, QStringLiteral("without a name"));
    reason(n.NoEnergy, QStringLiteral("without an energy"));
    reason(n.UnreadableEnergy, QStringLiteral("whose energy is not a number or not a possible one"));
    reason(n.RepeatedBarcode, QStringLiteral("with a barcode already kept"));
}

struct Sources {
    QString output;
    QString usda;
    QString openFoodFacts;
    QString country;
    QStringList lists;
};

int Build(Sources sources, QTextStream& out, QTextStream& err)
{
    const QString& output = sources.output;
    const QString& usda = sources.usda;
    const QString& openFoodFacts = sources.openFoodFacts;
    const QString& country = sources.country;
    QStringList& args = sources.lists;
    // The shipped list first, then the USDA table, then the products: a category of the same
    // name gathers the foods of all of them. The products, which may be millions, wait on disk
    // in their groups until the file is written (TSpilledFoodGroups).
    TFoodCategories categories;
    if (!args.isEmpty()) {
        // Source files are read in file-name order, whatever order the shell listed them in.
        std::sort(args.begin(), args.end(),
                  [](const QString& a, const QString& b) { return QFileInfo(a).fileName() < QFileInfo(b).fileName(); });
        categories = ReadFoodSourceFiles(args);
    }
    if (!usda.isEmpty())
        Merge(categories, ReadUsdaSr28(usda));
    // The products' temporary folder goes beside the output, on the disk it is written to.
    QDir().mkpath(QFileInfo(output).absolutePath());
    std::optional<TSpilledFoodGroups> products;
    if (!openFoodFacts.isEmpty()) {
        products.emplace(QFileInfo(output).absolutePath());
        const TOpenFoodFactsCounts counts = ReadOpenFoodFacts(
            openFoodFacts, country,
            [&](const QString& group, std::unique_ptr<TFoodItem> food) { products->Add(group, *food); },
            TInterruptionWatch::Check);
        PrintCounts(openFoodFacts, counts, country, out);
    }
    const QStringList productGroups = products ? NewProductGroups(categories, *products) : QStringList();

    qint64 foods = products ? products->Foods() : 0;
    qint64 measures = products ? products->Measures() : 0;
    for (const auto& c : categories) {
        foods += qint64(c->FList.size());
        for (const auto& f : c->FList)
            measures += qint64(f->Weights.size());
    }
    if (foods == 0) {
        err << "brelvane-data foods: the sources hold no foods\n";
        return kExitFailed;
    }

    TFoodDatabaseWriter writer(output);
    for (const auto& category : categories) {
        TInterruptionWatch::Check();
        writer.StartCategory(category->Category);
        for (const auto& food : category->FList)
            writer.WriteFood(*food);
        if (products)
            products->WriteFoods(category->Category, writer); // the first category of the name only
        writer.EndCategory();
    }
    for (const QString& group : productGroups) {
        TInterruptionWatch::Check();
        writer.StartCategory(group);
        products->WriteFoods(group, writer);
        writer.EndCategory();
    }
    writer.Commit();
    out << output << ": " << categories.size() + std::size_t(productGroups.size()) << " categories, " << foods
        << " foods, " << measures << " measures\n";
    return kExitDone;
}

int Foods(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    Sources sources;
    sources.lists = arguments;
    QStringList& args = sources.lists;
    bool ok = true;
    sources.output = TakeOption(args, QStringLiteral("--output"), QString(), ok);
    sources.usda = TakeOption(args, QStringLiteral("--usda-sr28"), QString(), ok);
    sources.openFoodFacts = TakeOption(args, QStringLiteral("--open-food-facts"), QString(), ok);
    sources.country = TakeOption(args, QStringLiteral("--country"), QString(), ok);
    const bool noSource = sources.usda.isEmpty() && sources.openFoodFacts.isEmpty() && args.isEmpty();
    const bool strayOption = std::any_of(args.begin(), args.end(), [](const QString& a) { return a.startsWith(u'-'); });
    if (!ok || sources.output.isEmpty() || noSource || strayOption ||
        (!sources.country.isEmpty() && sources.openFoodFacts.isEmpty())) {
        err << kUsage;
        return kExitUsage;
    }
    // A build can take many minutes and leave gigabytes of products in its temporary folder:
    // an interrupted one removes them before it ends.
    TInterruptionWatch watch;
    try {
        return Build(std::move(sources), out, err);
    } catch (const TInterrupted& interrupted) {
        watch.EndBy(interrupted);
    }
}

const CommandRegistration registration(
    {QStringLiteral("foods"),
     QStringLiteral("--output FILE [--open-food-facts FILE [--country COUNTRY]] [--usda-sr28 DIR] [SOURCE.tsv...]"),
     QStringLiteral("build the food database from food lists, a USDA SR28 table and the food-facts product export"),
     Foods, [] {
         return QStringLiteral(
             "--open-food-facts takes the food-facts product export as downloaded\n"
             "(en.openfoodfacts.org.products.csv.gz from https://world.openfoodfacts.org/data, or the file\n"
             "unpacked) and keeps the products sold in COUNTRY (\"France\", \"en:united-kingdom\"; all without\n"
             "--country), each with its barcode, in the food group its categories map to. It prints how many\n"
             "products were kept and how many were skipped and why. The foods of every source given join\n"
             "the categories of the same name. The products kept wait on disk, uncompressed, in a temporary\n"
             "folder beside FILE until it is written, so memory stays small however many are kept; the\n"
             "folder goes when the command ends, also when it is interrupted (Ctrl-C).\n");
     }});

} // namespace
