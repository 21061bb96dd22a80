// The food-facts product export as a food database: what the database holds for each kind of
// product line, plain and gzip alike, and what is skipped and why.
#include "nutrition/FoodDatabase.h"
#include "nutrition/FoodSource.h"
#include "nutrition/OpenFoodFacts.h"
#include "nutrition/PackagedFoodGroups.h"

#include "storage/XMLUtil.h"

#include "DecipheredBody.h"
#include "FileSizeLimit.h"
#include "TestDataFolder.h"

#include <QDir>
#include <QFile>
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <csignal>
#include <sys/stat.h>

namespace {

// Every test here reads this sample export. The counts asserted below come from its lines: 13
// products, 7 kept for France and 8 with no country. Editing the file means editing those numbers
// too.
const QString kExport = QStringLiteral(BRELVANE_TEST_DATA "/nutrition/open-food-facts/products.csv");

// A file that cannot be opened gives an empty array, not an error, so a missing fixture shows up
// as failed expectations further on rather than here.
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The bytes gzip-compressed as the export is published; `keep` of them are written.
QString WriteGzip(const QString& name, const QByteArray& bytes, qsizetype keep = -1)
{
    const QString path = TestDataFolder() + name;
    // gzopen with "wb" writes a gzip stream with its header, the form a published .gz export has,
    // rather than a raw zlib stream.
    gzFile out = gzopen(QFile::encodeName(path).constData(), "wb");
    gzwrite(out, bytes.constData(), unsigned(bytes.size()));
    gzclose(out);
    // The compressed file is cut after it is closed, so the stream ends part-way through. With 200
    // copies of the export cut to 3000 bytes, the reader must throw "cannot be read".
    if (keep >= 0)
        QFile::resize(path, keep);
    return path;
}

QString WriteFile(const QString& name, const QByteArray& bytes)
{
    // The QFile is flushed and closed when it goes out of scope at the return, so the file is
    // complete by the time the caller uses the path. An empty array gives the empty file used for
    // the "is empty" case.
    const QString path = TestDataFolder() + name;
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return path;
}

struct Tool {
    // Stays -1 when the tool has not finished within a minute. No test expects that code, so a
    // hung run fails its exit-code assertion.
    int exitCode = -1;
    QString out;
    QString err;
};

Tool RunDataTool(const QStringList& args)
{
    QProcess tool;
    tool.start(QStringLiteral(BRELVANE_DATA_TOOL), args);
    Tool result;
    // On a timeout the result comes back with exit code -1 and empty output and error text.
    // Otherwise both streams are read only after the tool has finished, so they are complete.
    if (!tool.waitForFinished(60000))
        return result;
    result.exitCode = tool.exitCode();
    result.out = QString::fromUtf8(tool.readAllStandardOutput());
    result.err = QString::fromUtf8(tool.readAllStandardError());
    return result;
}

// The arguments that build `output` from the products of an export.
QStringList BuildArguments(const QString& output, const QString& exportFile)
{
    // Uses the short "-o". The first test spells it "--output", so both forms are exercised.
    return {QStringLiteral("foods"), QStringLiteral("-o"), output, QStringLiteral("--open-food-facts"), exportFile};
}

// "category | name | barcode" of every food, in database order.
QStringList Listing(const TFoodCategories& categories)
{
    // A food without a barcode gives an empty third field, as in "Other Packaged Foods | Market
    // honey cake | ".
    QStringList lines;
    for (const auto& c : categories)
        for (const auto& f : c->FList)
            lines << QStringLiteral("%1 | %2 | %3").arg(c->Category, f->Name, f->Barcode.Text());
    return lines;
}

// Returns the first food whose name matches exactly, searching every category, or nullptr when
// none does. Callers check with ASSERT_TRUE before dereferencing.
const TFoodItem* Find(const TFoodCategories& categories, const QString& name)
{
    for (const auto& c : categories)
        for (const auto& f : c->FList)
            if (f->Name == name)
                return f.get();
    return nullptr;
}


} // namespace

TEST(OpenFoodFacts, TheDatabaseHoldsTheProductsSoldInTheCountryWithTheirValues)
{
    const QString folder = ResetDataFolder();
    const QString gzip = WriteGzip(QStringLiteral("products.csv.gz"), ReadAll(kExport));
    // The same export, read plain and gzip-compressed, must give the same report and the same
    // database. Only the file name in the first report line differs.
    for (const QString& source : {kExport, gzip}) {
        SCOPED_TRACE(source.toStdString());
        const QString output = folder + QStringLiteral("foods.dat");
        // Removed each round so the gzip round cannot pass on the database the plain round wrote.
        QFile::remove(output);
        const Tool tool = RunDataTool({QStringLiteral("foods"), QStringLiteral("--output"), output,
                                       QStringLiteral("--open-food-facts"), source, QStringLiteral("--country"),
                                       QStringLiteral("France")});
        ASSERT_EQ(tool.exitCode, 0) << tool.err.toStdString();
        // The counts add up: 7 kept plus 1 + 1 + 1 + 1 + 2 skipped is 13 products. The 4 measures
        // are the four serving sizes in the table below. The ounce measure is added when the
        // database is read, so it is not counted here.
        EXPECT_EQ(tool.out.toStdString(), (source + QStringLiteral(": 13 products, 7 kept (1 without a barcode of 8 to 14 digits), "
                                                    "6 skipped\n"
                                                    "  skipped 1 not sold in France\n"
                                                    "  skipped 1 without a name\n"
                                                    "  skipped 1 without an energy\n"
                                                    "  skipped 1 whose energy is not a number or not a possible one\n"
                                                    "  skipped 2 with a barcode already kept\n") +
                                output + QStringLiteral(": 6 categories, 7 foods, 4 measures\n")).toStdString());

        // Read back from the written file, so what is checked is what the program will load.
        const TFoodCategories categories = ReadFoodDatabaseFile(output);
        // The program's food groups in their order; the first listing of a barcode is kept
        // (the EAN "0" + UPC is the UPC's product); the code "123" is no barcode.
        EXPECT_EQ(Listing(categories),
                  (QStringList{
                      QStringLiteral("Fats and Oils | Salted butter (Lakemoor) | 3760000123457"),
                      QStringLiteral("Fats and Oils | Olive oil extra virgin (Costa Verde) | 8701234000553"),
                      QStringLiteral("Nuts and Seeds | Crunchy peanut butter (Hollis Farm) | 074321560017"),
                      QStringLiteral("Baked Products | Oat biscuits (Norwold) | 4006381000123"),
                      QStringLiteral("Sweets | Peppermint drops (Minty) | 96387122"),
                      QStringLiteral("Beverages | Cloudy apple juice (Orchard Vale) | 5410001001237"),
                      QStringLiteral("Other Packaged Foods | Market honey cake | "),
                  }));

        struct Expected {
            const char* name;
            double kcal, fat, saturated, carbs, sugars, fibre, protein, sodiumMg, alcohol;
            double servingGrams; // 0: no serving measure
        };
        // Values are per 100 g. Worked: 192 kJ / 4.184 is about 45.9 kcal, and 3700 kJ is about
        // 884.3 kcal. Alcohol of 0.4 % by volume is 0.4 ml per 100 ml, which at 0.789 g a ml is
        // 0.3156 g. Sodium of 720 mg is 1.8 g of salt divided by 2.5.
        const Expected table[] = {
            // Both kcal and sodium given: taken as they are (sodium from g to mg).
            {"Oat biscuits (Norwold)", 450, 18, 7.5, 62, 20, 5, 8, 200, 0, 25},
            // Only kJ: kcal = kJ / 4.184; serving in ml read as grams; alcohol from % by volume
            // to grams (0.789 g of ethanol a ml).
            {"Cloudy apple juice (Orchard Vale)", 192 / 4.184, 0.1, 0, 10.6, 10.2, 0, 0.2, 0, 0.4 * 0.789, 250},
            // Only salt: sodium = salt / 2.5.
            {"Salted butter (Lakemoor)", 745, 82, 54, 0.6, 0.6, 0, 0.7, 720, 0, 0},
            // A kcal no food can have is taken for a mistake: the kJ is used. An alcohol that
            // is no number is none.
            {"Olive oil extra virgin (Costa Verde)", 3700 / 4.184, 100, 14, 0, 0, 0, 0, 0, 0, 14},
            // The serving's grams read from its text.
            {"Crunchy peanut butter (Hollis Farm)", 610, 51, 10, 16, 6, 7, 25, 420, 0, 32},
            {"Peppermint drops (Minty)", 390, 0, 0, 97, 95, 0, 0, 0, 0, 0},
        };
        for (const Expected& e : table) {
            SCOPED_TRACE(e.name);
            const TFoodItem* food = Find(categories, QString::fromUtf8(e.name));
            ASSERT_TRUE(food);
            // A kcal computed from kJ need not be the very same double as the division written in
            // the table, so a tolerance is used. The exactly compared values are taken from the
            // export unchanged.
            EXPECT_NEAR(food->Energy, e.kcal, 1e-9);
            EXPECT_DOUBLE_EQ(food->Fats, e.fat);
            EXPECT_DOUBLE_EQ(food->EN[ENSaturatedFats], e.saturated);
            EXPECT_DOUBLE_EQ(food->Carbs, e.carbs);
            EXPECT_DOUBLE_EQ(food->EN[ENSugars], e.sugars);
            EXPECT_DOUBLE_EQ(food->Fiber, e.fibre);
            EXPECT_DOUBLE_EQ(food->Proteins, e.protein);
            // Sodium is converted from grams to milligrams, or derived from salt, so it is
            // compared with a tolerance like the energy.
            EXPECT_NEAR(food->EN[ENSodium], e.sodiumMg, 1e-9);
            EXPECT_NEAR(food->Alcohol, e.alcohol, 1e-12);
            TWeightList measures;
            if (e.servingGrams > 0)
                measures.emplace_back(QStringLiteral("serving"), 1, e.servingGrams);
            // Every food ends with the ounce measure, after its serving if it has one. The list is
            // compared whole, so the order matters.
            measures.emplace_back(QStringLiteral("oz"), 1, 28.35); // added on reading
            EXPECT_EQ(food->Weights, measures);
        }
    }
}

TEST(OpenFoodFacts, EveryCountryWithoutOneAndTheCountryMatchedInAnyOfItsForms)
{
    struct Case {
        const char* country;
        qint64 kept;
        qint64 otherCountry;
    };
    // Kept counts only products that also pass the other checks, so even with no country only 8 of
    // the 13 are kept. Case, surrounding spaces and the "en:" prefix do not matter, and a
    // hyphenated tag matches the words with spaces.
    const Case cases[] = {
        {"", 8, 0},               // all: the maple syrup of Canada too
        {"france", 7, 1},
        {"en:france", 7, 1},
        {"  FRANCE ", 7, 1},
        {"Canada", 1, 12},
        {"en:united-states", 1, 12}, // "united states" as the tag writes it
        {"United States", 1, 12},
        {"Germany", 1, 12},          // from "countries_tags" although other columns list it too
        {"Belgium", 0, 13},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.country);
        const TOpenFoodFactsProducts products = ReadOpenFoodFacts(kExport, QString::fromUtf8(c.country));
        EXPECT_EQ(products.Counts.Kept, c.kept);
        EXPECT_EQ(products.Counts.OtherCountry, c.otherCountry);
        EXPECT_EQ(products.Counts.Products, 13);
    }
    // With no country argument no product is skipped for its country, and the Canadian syrup is
    // kept.
    const TOpenFoodFactsProducts all = ReadOpenFoodFacts(kExport);
    const TFoodItem* syrup = Find(all.Categories, QStringLiteral("Pure maple syrup (Sugarbush)"));
    ASSERT_TRUE(syrup);
    // Thirteen digits with a leading zero, and the text keeps that zero.
    EXPECT_EQ(syrup->Barcode.Text(), QStringLiteral("0620000111119"));
}

TEST(OpenFoodFacts, FilesThatAreNotAnExportOrAreCutShortAreRefused)
{
    const QString folder = ResetDataFolder();
    const QByteArray text = ReadAll(kExport);
    struct Case {
        QString file;
        const char* message;
    };
    // Three files are refused as not being exports: one with nothing in it, one with tab-separated
    // columns lacking the export's names, and one with a "code" column but no energy column. The
    // cut gzip file fails while being read, and the missing path fails when opened.
    const Case cases[] = {
        {WriteFile(QStringLiteral("empty.csv"), QByteArray()), "is empty"},
        {WriteFile(QStringLiteral("list.tsv"), "category\tname\tkcal\nFruits\tApple\t52\n"), "is not a food-facts product export"},
        {WriteFile(QStringLiteral("noenergy.csv"), "code\tproduct_name\tfat_100g\n1\tx\t1\n"), "is not a food-facts product export"},
        {WriteGzip(QStringLiteral("cut.csv.gz"), text.repeated(200), 3000), "cannot be read"},
        {folder + QStringLiteral("missing.csv"), "cannot be opened"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        try {
            ReadOpenFoodFacts(c.file);
            ADD_FAILURE() << "read";
        } catch (const EFoodSourceError& e) {
            // Every message starts with the file's path and ": ", whichever way the file failed.
            EXPECT_TRUE(e.Message().startsWith(c.file + QStringLiteral(": "))) << e.Message().toStdString();
            EXPECT_TRUE(e.Message().contains(QString::fromUtf8(c.message))) << e.Message().toStdString();
        }
    }

    // Through the data tool: nothing written, exit 1; a country without an export is a usage error.
    const Tool cut = RunDataTool({QStringLiteral("foods"), QStringLiteral("-o"), folder + QStringLiteral("foods.dat"),
                                  QStringLiteral("--open-food-facts"), cases[3].file});
    EXPECT_EQ(cut.exitCode, 1);
    EXPECT_TRUE(cut.err.contains(QStringLiteral("cannot be read"))) << cut.err.toStdString();
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("foods.dat")));
    EXPECT_EQ(RunDataTool({QStringLiteral("foods"), QStringLiteral("-o"), folder + QStringLiteral("foods.dat"),
                           QStringLiteral("--country"), QStringLiteral("France"),
                           QStringLiteral(BRELVANE_TEST_DATA "/nutrition/foods-a.tsv")})
                  .exitCode,
              2);
}

TEST(OpenFoodFacts, LinesLongerThanAReadAndWindowsLineEndsAreRead)
{
    ResetDataFolder();
    QByteArray text = ReadAll(kExport);
    // A product whose ingredients fill three megabytes, then the rest of the file in CRLF.
    QByteArray header = text.left(text.indexOf('\n') + 1);
    QByteArray rest = text.mid(header.size());
    rest.replace("\n", "\r\n");
    // 3 << 20 is 3,145,728 bytes of "x" in one field. This line already ends in CRLF. Its 13-digit
    // code and "en:france" make it a kept product, named with its brand in parentheses.
    const QByteArray longLine =
        "2000000000039\t\t\tLong list\t\tAnyone\t\ten:snacks\t\t\ten:france\t\t" + QByteArray(3 << 20, 'x') +
        "\t\t\t\t250\t\t\t\t\t\t\t\t\t\r\n";
    const QString plain = WriteFile(QStringLiteral("long.csv"), header + longLine + rest);
    const QString packed = WriteGzip(QStringLiteral("long.csv.gz"), header + longLine + rest);
    for (const QString& file : {plain, packed}) {
        SCOPED_TRACE(file.toStdString());
        const TOpenFoodFactsProducts products = ReadOpenFoodFacts(file, QStringLiteral("France"));
        // 14 lines and 8 kept are the export's 13 lines and 7 kept for France, plus the long line.
        EXPECT_EQ(products.Counts.Products, 14);
        EXPECT_EQ(products.Counts.Kept, 8);
        const TFoodItem* longList = Find(products.Categories, QStringLiteral("Long list (Anyone)"));
        ASSERT_TRUE(longList);
        EXPECT_DOUBLE_EQ(longList->Energy, 250);
        EXPECT_TRUE(Find(products.Categories, QStringLiteral("Market honey cake"))); // the last line, CRLF cut
    }
}

TEST(OpenFoodFacts, CategoriesMapOntoTheFoodGroupsMostSpecificFirst)
{
    struct Case {
        const char* categories;
        const char* group;
    };
    // A tag that matches no group is passed over for a more general one in the same text. With no
    // match at all, or no text, the food goes to Other Packaged Foods. Plain comma-separated names
    // are matched as well as "en:" tags.
    const Case cases[] = {
        {"en:plant-based-foods-and-beverages,en:beverages,en:fruit-juices", "Beverages"},
        {"en:plant-based-foods,en:fats,en:vegetable-oils,en:olive-oils", "Fats and Oils"},
        {"en:snacks,en:sweet-snacks,en:biscuits-and-cakes,en:chocolate-biscuits", "Baked Products"},
        {"en:spreads,en:nut-butters,en:peanut-butters", "Nuts and Seeds"},
        {"en:dairies,en:fermented-milk-products,en:cheeses", "Dairy and Egg Products"},
        {"en:meals,en:pizzas", "Fast Foods"},
        {"en:breakfast-cereals,en:mueslis", "Breakfast Cereals"},
        {"Snacks, Salty snacks, Crisps", "Snacks"},
        {"en:fishes,en:canned-fishes,en:tunas", "Fish and Seafood"},
        {"en:plant-based-foods-and-beverages,en:regional-specialities", "Beverages"}, // only the general one says it
        {"en:regional-specialities", "Other Packaged Foods"},
        {"", "Other Packaged Foods"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.categories);
        EXPECT_EQ(PackagedFoodGroup(QByteArrayView(c.categories)), QString::fromUtf8(c.group));
        // The fallback group is also one of the listed groups, so every product lands in a
        // category the list holds.
        EXPECT_TRUE(PackagedFoodGroups().contains(QString::fromUtf8(c.group)));
    }
}

TEST(OpenFoodFacts, ProductsJoinTheCategoriesOfTheirGroupAfterTheListsFoods)
{
    const QString folder = ResetDataFolder();
    // Tab-separated list lines give the category, the name, the energy, then nutrient columns and
    // a measure such as "1 medium = 182". The quote, ampersand and accent check that names pass
    // through the build unchanged.
    const QString list = WriteFile(
        QStringLiteral("list.tsv"),
        "Fruits\tApple, raw\t52\t0.3\t0.2\t13.8\t0\t2.4\t10.4\t6\t107\t1\t0.03\t0\t1 medium = 182\n"
        "Beverages\tTea & milk \"chai\"\t40\t1\t1\t6\t\t\t5\t\t\t\t\t\t1 cup = 240\n"
        "Fats and Oils\tGhee, crème\t876\t0.3\t99.5\t0\t\t\t\t\t\t\t61.9\t256\t1 tbsp = 12.8\n");
    const QString output = folder + QStringLiteral("foods.dat");
    const Tool tool = RunDataTool({QStringLiteral("foods"), QStringLiteral("--output"), output,
                                   QStringLiteral("--open-food-facts"), kExport, list});
    ASSERT_EQ(tool.exitCode, 0) << tool.err.toStdString();
    // The 11 foods are the list's 3 plus the 8 products kept with no country. The 7 measures are
    // the list's 3 plus the export's 4 servings.
    EXPECT_TRUE(tool.out.endsWith(output + QStringLiteral(": 7 categories, 11 foods, 7 measures\n")))
        << tool.out.toStdString();

    // The same categories held whole, merged by name (the list's first, the groups that are no
    // category of the list after them in the program's order) and written at once: the same bytes.
    TFoodCategories expected = ReadFoodSourceFiles({list});
    // Builds by hand what the tool must produce. A group the list already has gets the products
    // appended after the list's foods. A new group is added after the list's categories, in the
    // order the export reader returned the groups.
    for (auto& group : ReadOpenFoodFacts(kExport).Categories) {
        auto same = std::find_if(expected.begin(), expected.end(),
                                 [&](const auto& c) { return c->Category == group->Category; });
        if (same == expected.end())
            expected.push_back(std::move(group));
        else
            for (auto& food : group->FList)
                (*same)->FList.push_back(std::move(food));
    }
    WriteFoodDatabaseFile(expected, folder + QStringLiteral("whole.dat"));
    // The deciphered bodies must match byte for byte, so the tool's merge must give the same
    // category and food order as the one built here.
    EXPECT_TRUE(DecipheredBody(output) == DecipheredBody(folder + QStringLiteral("whole.dat")));
    const QStringList listing = Listing(ReadFoodDatabaseFile(output));
    EXPECT_EQ(listing.mid(0, 6), (QStringList{
                                     QStringLiteral("Fruits | Apple, raw | "),
                                     QStringLiteral("Beverages | Tea & milk \"chai\" | "),
                                     QStringLiteral("Beverages | Cloudy apple juice (Orchard Vale) | 5410001001237"),
                                     QStringLiteral("Fats and Oils | Ghee, crème | "),
                                     QStringLiteral("Fats and Oils | Salted butter (Lakemoor) | 3760000123457"),
                                     QStringLiteral("Fats and Oils | Olive oil extra virgin (Costa Verde) | 8701234000553"),
                                 }));
    // Only these three names may remain, so any temporary file or folder the build used must be
    // gone.
    EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              (QStringList{QStringLiteral("foods.dat"), QStringLiteral("list.tsv"), QStringLiteral("whole.dat")}));
}

TEST(OpenFoodFacts, AFullDiskLeavesTheOldDatabaseAndNoTemporaryFiles)
{
    const QString folder = ResetDataFolder();
    QByteArray text = "code\tproduct_name\tenergy-kcal_100g\tcategories_tags\n";
    // Codes 1000000 to 1019999 have 7 digits, fewer than the 8 a barcode needs. So no product has
    // a barcode, none is skipped as a repeat, and all 20000 are kept. Odd and even lines alternate
    // between two category tags.
    for (int i = 0; i < 20000; ++i)
        text += QByteArray::number(1000000 + i) + "\tProduct number " + QByteArray::number(i) + " of a long shelf\t" +
                QByteArray::number(100 + i % 400) + "\t" + (i % 2 ? "en:beverages" : "en:cheeses") + "\n";
    const QString export_ = WriteFile(QStringLiteral("products.csv"), text);
    const QString output = folder + QStringLiteral("foods.dat");
    // A first build from the sample export gives an old database to compare against after the
    // failed build.
    ASSERT_EQ(RunDataTool(BuildArguments(output, kExport)).exitCode, 0);
    const QByteArray before = DecipheredBody(output);

    // No file may grow past 256 KiB: the products' text does, long before the database does.
    QProcess process;
    {
        // The limit is in force only while the tool is started. The tool starts under it, but this
        // test's later file writes are not bound by it.
        const FileSizeLimit full(256 * 1024);
        process.start(QStringLiteral(BRELVANE_DATA_TOOL), BuildArguments(output, export_));
        ASSERT_TRUE(process.waitForStarted(60000));
    }
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 1);
    const QString err = QString::fromUtf8(process.readAllStandardError());
    EXPECT_TRUE(err.startsWith(QStringLiteral("brelvane-data foods: "))) << err.toStdString();
    EXPECT_TRUE(err.contains(QStringLiteral("File too large"))) << err.toStdString();
    // The failed build must leave the old database exactly as it was.
    EXPECT_TRUE(DecipheredBody(output) == before);
    EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              (QStringList{QStringLiteral("foods.dat"), QStringLiteral("products.csv")}));

    // With room, the same export is built.
    const Tool tool = RunDataTool(BuildArguments(output, export_));
    ASSERT_EQ(tool.exitCode, 0) << tool.err.toStdString();
    // The 2 categories come from the two alternating tags. There are 0 measures because no line
    // has a serving.
    EXPECT_TRUE(tool.out.endsWith(output + QStringLiteral(": 2 categories, 20000 foods, 0 measures\n")))
        << tool.out.toStdString();
}

// Ctrl-C while the export is read: the products already waiting on disk and the temporary
// output go, the old database stays, and the tool ends by the signal as it would have.
TEST(OpenFoodFacts, AnInterruptedBuildLeavesNothingBehind)
{
    const QString folder = ResetDataFolder();
    const QString output = folder + QStringLiteral("foods.dat");
    ASSERT_EQ(RunDataTool(BuildArguments(output, kExport)).exitCode, 0);
    const QByteArray before = DecipheredBody(output);

    // The export comes through a pipe: the build reads what is written (in pieces of a
    // megabyte) and then waits for more.
    const QString pipe = folder + QStringLiteral("products.csv");
    // Opening the FIFO's write end below blocks until a reader has opened it, so the tool is
    // started first.
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    QProcess process;
    process.start(QStringLiteral(BRELVANE_DATA_TOOL), BuildArguments(output, pipe));
    ASSERT_TRUE(process.waitForStarted(60000));
    QFile exportFile(pipe);
    ASSERT_TRUE(exportFile.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    // 7-digit codes again, so no product has a barcode. The products are spilled to disk while the
    // tool still waits for the end of its input.
    QByteArray text = "code\tproduct_name\tenergy-kcal_100g\tcategories_tags\n";
    for (int i = 0; i < 60000; ++i)
        text += QByteArray::number(1000000 + i) + "\tProduct number " + QByteArray::number(i) + "\t" +
                QByteArray::number(100 + i % 400) + "\ten:cheeses\n";
    ASSERT_EQ(exportFile.write(text), text.size());
    // True once a hidden ".foods-*" folder holds a file, meaning products have been written out to
    // disk. Polling every 10 ms for at most a minute makes sure the interrupt arrives while such
    // files exist and must be removed.
    const auto spilledProducts = [&] {
        for (const QString& spill : QDir(folder).entryList({QStringLiteral(".foods-*")}, QDir::Dirs | QDir::Hidden)) {
            if (!QDir(folder + spill).isEmpty(QDir::Files))
                return true;
        }
        return false;
    };
    QElapsedTimer waited;
    waited.start();
    while (!spilledProducts() && waited.elapsed() < 60000)
        QThread::msleep(10);
    ASSERT_TRUE(spilledProducts());

    // Sent while the write end is still open, so the tool has not yet seen the end of the export.
    ASSERT_EQ(kill(pid_t(process.processId()), SIGINT), 0);
    exportFile.close(); // the end of the export, which the build no longer gets to
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitStatus(), QProcess::CrashExit);
    // CrashExit together with SIGINT as the code shows the tool ended by the signal itself, not by
    // calling exit.
    EXPECT_EQ(process.exitCode(), SIGINT); // the signal it ended by
    EXPECT_TRUE(DecipheredBody(output) == before);
    // QDir::System makes the FIFO "products.csv" appear in the listing. Hidden entries are listed
    // too, so a leftover ".foods-*" folder would fail the comparison.
    EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
              (QStringList{QStringLiteral("foods.dat"), QStringLiteral("products.csv")}));
}

TEST(OpenFoodFacts, ARepeatedBarcodeIsFoundAmongHundredsOfThousandsKept)
{
    ResetDataFolder();
    // 150,000 products with barcodes in shuffled order, then 50,000 lines repeating barcodes kept
    // anywhere before, early or late, half of them with a leading zero (the same product).
    QByteArray text = "code\tproduct_name\tenergy-kcal_100g\n";
    // Appends one line with the code padded with zeros to the given width. The header has only
    // code, name and energy, and it is still read as an export.
    const auto line = [&](qint64 code, int digits) {
        text += QByteArray::number(code).rightJustified(digits, '0') + "\tProduct\t100\n";
    };
    for (qint64 i = 0; i < 150000; ++i)
        line(10000000 + (i * 7919) % 150000, 8);
    for (qint64 i = 0; i < 50000; ++i)
        line(10000000 + (i * 104729) % 150000, i % 2 ? 8 : 9);
    const QString file = WriteFile(QStringLiteral("many.csv"), text);
    qint64 handed = 0;
    // With a callback the reader hands over each kept food instead of holding it and returns only
    // the counts, so handed must equal Kept.
    const TOpenFoodFactsCounts counts =
        ReadOpenFoodFacts(file, QString(), [&](const QString&, std::unique_ptr<TFoodItem>) { ++handed; });
    EXPECT_EQ(counts.Products, 200000);
    EXPECT_EQ(counts.Kept, 150000);
    EXPECT_EQ(handed, 150000);
    EXPECT_EQ(counts.RepeatedBarcode, 50000);
}
