// brelvane-data foods: builds the food database "foods.dat" from the project's food list
// (tab-separated files) or from a USDA SR28 ASCII table.
#include "Command.h"

#include "nutrition/FoodDatabase.h"
#include "nutrition/FoodSource.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

const char* const kUsage = "usage: brelvane-data foods --output FILE (--usda-sr28 DIR | SOURCE.tsv...)\n";

int Foods(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    QStringList args = arguments;
    bool ok = true;
    const QString output = TakeOption(args, QStringLiteral("--output"), QString(), ok);
    const QString usda = TakeOption(args, QStringLiteral("--usda-sr28"), QString(), ok);
    if (!ok || output.isEmpty() || usda.isEmpty() == args.isEmpty()) {
        err << kUsage;
        return 2;
    }
    TFoodCategories categories;
    if (!usda.isEmpty()) {
        categories = ReadUsdaSr28(usda);
    } else {
        // Source files are read in file-name order, whatever order the shell listed them in.
        std::sort(args.begin(), args.end(),
                  [](const QString& a, const QString& b) { return QFileInfo(a).fileName() < QFileInfo(b).fileName(); });
        categories = ReadFoodSourceFiles(args);
    }
    qsizetype foods = 0;
    qsizetype measures = 0;
    for (const auto& c : categories) {
        foods += qsizetype(c->FList.size());
        for (const auto& f : c->FList)
            measures += qsizetype(f->Weights.size());
    }
    if (foods == 0) {
        err << "brelvane-data foods: the sources hold no foods\n";
        return 1;
    }
    QDir().mkpath(QFileInfo(output).absolutePath());
    WriteFoodDatabaseFile(categories, output);
    out << output << ": " << categories.size() << " categories, " << foods << " foods, " << measures << " measures\n";
    return 0;
}

const CommandRegistration registration({QStringLiteral("foods"),
                                        QStringLiteral("--output FILE (--usda-sr28 DIR | SOURCE.tsv...)"),
                                        QStringLiteral("build the food database from food lists or a USDA SR28 table"),
                                        Foods});

} // namespace
