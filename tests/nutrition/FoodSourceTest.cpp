/*
 * Checks the readers that turn nutrition source data into food categories: ReadFoodSourceFiles for
 * tab-separated food lists, ReadUsdaSr28 for a folder in the SR28 table format, and the data tool
 * that builds foods.dat from either. Checked-in inputs are read from kData. Files a test creates
 * go under TestDataFolder(), which the malformed-row and tool tests clear first with
 * ResetDataFolder(). SourceError turns a reader failure into its message so bad rows can be
 * checked by text, and Find searches every category for a food by exact name. The tool runs as a
 * child process, and its output is read back with ReadFoodDatabaseFile.
 */
#include "nutrition/FoodDatabase.h"
#include "nutrition/FoodSource.h"

#include "TestDataFolder.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

// Folder of checked-in nutrition inputs; the trailing slash lets file names be appended directly.
const QString kData = QStringLiteral(BRELVANE_TEST_DATA "/nutrition/");

// A three-food table in the SR28 file format. Its files are kept under other names so they are
// never mistaken for the real table; the importer needs the real names, given here.
QString Sr28Fixture()
{
    // The copies are rebuilt on every call because QFile::copy does not overwrite an existing
    // file, so without removing the folder a stale copy from an earlier call or run would silently
    // remain.
    const QString folder = TestDataFolder() + QStringLiteral("sr28/");
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    // The four SR28 tables the importer reads; each NAME.fixture is copied as NAME.txt.
    for (const char* name : {"FD_GROUP", "FOOD_DES", "NUT_DATA", "WEIGHT"}) {
        const QString base = QString::fromLatin1(name);
        QFile::copy(kData + QStringLiteral("sr28/") + base + QStringLiteral(".fixture"),
                    folder + base + QStringLiteral(".txt"));
    }
    return folder;
}
const QString kHeader = QStringLiteral("#category\tname\tkcal\tprotein\tfat\tcarbohydrate\talcohol\tfibre\tsugars\t"
                                       "calcium\tpotassium\tsodium\tsaturated_fat\tcholesterol\tmeasures\n");

// Writes bytes to a file under the test folder, replacing earlier contents. An empty path comes
// back if the file can't be opened or not every byte is written.
QString WriteFile(const QString& name, const QByteArray& bytes)
{
    const QString path = TestDataFolder() + name;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return {};
    return path;
}

// Empty when the files read without error; exceptions other than EFoodSourceError are not caught
// and fail the calling test.
QString SourceError(const QStringList& files)
{
    try {
        ReadFoodSourceFiles(files);
    } catch (const EFoodSourceError& e) {
        return e.Message();
    }
    return {};
}

// Linear, case-sensitive search over every category. Returns the first match or nullptr; the
// pointer stays owned by categories.
const TFoodItem* Find(const TFoodCategories& categories, const QString& name)
{
    for (const auto& c : categories)
        for (const auto& f : c->FList)
            if (f->Name == name)
                return f.get();
    return nullptr;
}

} // namespace

TEST(FoodSource, ReadsTheFoodListInFileOrder)
{
    const TFoodCategories categories =
        ReadFoodSourceFiles({kData + QStringLiteral("foods-a.tsv"), kData + QStringLiteral("foods-b.tsv")});
    // Categories follow the order of their first appearance across the files: Fruits and Drinks
    // from foods-a.tsv, then Dairy from foods-b.tsv.
    ASSERT_EQ(categories.size(), 3u);
    EXPECT_EQ(categories[0]->Category, QStringLiteral("Fruits"));
    EXPECT_EQ(categories[1]->Category, QStringLiteral("Drinks"));
    EXPECT_EQ(categories[2]->Category, QStringLiteral("Dairy")); // from the second file, CRLF lines
    ASSERT_EQ(categories[0]->FList.size(), 3u);
    EXPECT_EQ(categories[0]->FList[2]->Name, QStringLiteral("Banana")); // a later file adds to a category

    const TFoodItem& apple = *categories[0]->FList[0];
    EXPECT_DOUBLE_EQ(apple.Energy, 52);
    EXPECT_DOUBLE_EQ(apple.Proteins, 0.3);
    EXPECT_DOUBLE_EQ(apple.Fats, 0.2);
    EXPECT_DOUBLE_EQ(apple.Carbs, 13.8);
    EXPECT_DOUBLE_EQ(apple.Fiber, 2.4);
    // Extended nutrients are held in the header's column order: sugars 10.4, calcium 6, potassium
    // 107, sodium 1, saturated fat 0.03, cholesterol 0.
    EXPECT_EQ(apple.EN, (TExtendedNutrients{10.4, 6, 107, 1, 0.03, 0}));
    // Each measure becomes {description, quantity, grams}; the second entry shows that a
    // fractional quantity of 0.5 is kept.
    EXPECT_EQ(apple.Weights, (TWeightList{{QStringLiteral("medium"), 1, 182},
                                          {QStringLiteral("cup, sliced (thin)"), 0.5, 55}}));

    const TFoodItem& beer = *categories[1]->FList[0];
    EXPECT_DOUBLE_EQ(beer.Alcohol, 3.9);
    EXPECT_DOUBLE_EQ(beer.Fiber, 0); // empty cells
    EXPECT_DOUBLE_EQ(beer.EN[ENSugars], 0);
    EXPECT_TRUE(categories[0]->FList[1]->Weights.empty()); // Kiwi: no measures
    EXPECT_EQ(categories[2]->FList[0]->Name, QString::fromUtf8("Crème fraîche"));
    // Double quotes inside a measure description are kept as they are.
    EXPECT_EQ(categories[0]->FList[2]->Weights[0].Name, QStringLiteral("medium (7\" to 7-7/8\" long)"));
}

TEST(FoodSource, RejectsMalformedRowsNamingFileAndLine)
{
    ResetDataFolder();
    const QByteArray good = "Fruits\tKiwi\t61\t1\t0.5\t15\t0\t3\t9\t34\t312\t3\t0\t0\t1 medium = 69\n";
    struct Case {
        QByteArray row;
        const char* message;
    } cases[] = {
        {"Fruits\tKiwi\t61\t1\t0.5\t15\t0\t3\t9\t34\t312\t3\t0\t0\n", "expected 15 tab-separated columns, found 14"},
        {"Fruits\tKiwi\t61\t1\t0.5\t15\t0\t3\t9\t34\t312\t3\t0\t0\t\textra\n", "found 16"},
        {"\tKiwi\t61\t1\t0.5\t15\t0\t3\t9\t34\t312\t3\t0\t0\t\n", "must not be empty"},
        {"Fruits\tKiwi\t6l\t1\t0.5\t15\t0\t3\t9\t34\t312\t3\t0\t0\t\n", "kcal \"6l\" is not a non-negative number"},
        {"Fruits\tKiwi\t61\t1\t0,5\t15\t0\t3\t9\t34\t312\t3\t0\t0\t\n", "fat \"0,5\""},
        {"Fruits\tKiwi\t61\t1\t0.5\t15\t0\t3\t9\t34\t312\t-3\t0\t0\t\n", "sodium \"-3\""},
        {"Fruits\tKiwi\t61\t1\t0.5\t15\t0\t3\t9\t34\t312\t3\t0\tnan\t\n", "cholesterol \"nan\""},
        {"Fruits\tKiwi\t61\t1\t0.5\t15\t0\t3\t9\t34\t312\t3\t0\t0\t1 medium 69\n", "measure \"1 medium 69\": no \"=\""},
        {"Fruits\tKiwi\t61\t1\t0.5\t15\t0\t3\t9\t34\t312\t3\t0\t0\t1 medium = 0\n", "the grams are not a positive number"},
        {"Fruits\tKiwi\t61\t1\t0.5\t15\t0\t3\t9\t34\t312\t3\t0\t0\tone medium = 69\n", "the quantity is not"},
        {"Fruits\tKiwi\t61\t1\t0.5\t15\t0\t3\t9\t34\t312\t3\t0\t0\t1 = 69\n", "no description"},
        {"Fruits\tKiwi\xff\t61\t1\t0.5\t15\t0\t3\t9\t34\t312\t3\t0\t0\t\n", "not valid UTF-8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // bad.tsv is rewritten for each case, so it holds only the current bad row.
        const QString file = WriteFile(QStringLiteral("bad.tsv"), kHeader.toUtf8() + good + c.row + good);
        const QString error = SourceError({kData + QStringLiteral("foods-a.tsv"), file});
        EXPECT_TRUE(error.startsWith(file + QStringLiteral(":3: "))) << error.toStdString();
        // Only a distinctive part of each message is matched, e.g. "found 16" for a row with one
        // column too many.
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.message))) << error.toStdString();
    }
    // A file that can't be read is reported by its name as well.
    EXPECT_TRUE(SourceError({TestDataFolder() + QStringLiteral("missing.tsv")}).contains(QStringLiteral("missing.tsv")));
}

TEST(FoodSource, ReadsAUsdaSr28Table)
{
    const TFoodCategories categories = ReadUsdaSr28(Sr28Fixture());
    ASSERT_EQ(categories.size(), 2u); // the group without foods is left out
    EXPECT_EQ(categories[0]->Category, QStringLiteral("Fruits and Fruit Juices"));
    EXPECT_EQ(categories[1]->Category, QStringLiteral("Dairy and Egg Products"));

    const TFoodItem* quince = Find(categories, QStringLiteral("Quince, raw"));
    ASSERT_TRUE(quince);
    EXPECT_DOUBLE_EQ(quince->Energy, 57);
    EXPECT_DOUBLE_EQ(quince->Proteins, 0.4);
    EXPECT_DOUBLE_EQ(quince->Fats, 0.1);
    EXPECT_DOUBLE_EQ(quince->Carbs, 15.3);
    EXPECT_DOUBLE_EQ(quince->Fiber, 1.9);
    EXPECT_EQ(quince->EN, (TExtendedNutrients{12, 11, 197, 4, 0.01, 0}));
    EXPECT_EQ(quince->Weights, (TWeightList{{QStringLiteral("fruit (2-1/2\" dia)"), 1, 92},
                                            {QStringLiteral("cup, cubed"), 0.5, 45}})); // sequence order

    const TFoodItem* cider = Find(categories, QStringLiteral("Cider, hard"));
    ASSERT_TRUE(cider);
    EXPECT_DOUBLE_EQ(cider->Alcohol, 5.8);
    EXPECT_DOUBLE_EQ(cider->EN[ENSodium], 5);
    EXPECT_EQ(cider->Weights, (TWeightList{{QStringLiteral("fl oz"), 12, 355}}));

    const TFoodItem* fromage = Find(categories, QString::fromUtf8("Fromage frais, café flavour")); // Latin-1, last line
    ASSERT_TRUE(fromage);
    EXPECT_DOUBLE_EQ(fromage->EN[ENCholesterol], 25);
    EXPECT_DOUBLE_EQ(fromage->EN[ENSaturatedFats], 4.8);
}

TEST(FoodSource, DataToolBuildsFoodsDat)
{
    const QString folder = ResetDataFolder();
    QProcess tool;
    tool.start(QStringLiteral(BRELVANE_DATA_TOOL),
               {QStringLiteral("foods"), QStringLiteral("--output"), folder + QStringLiteral("foods.dat"),
                QStringLiteral("--usda-sr28"), Sr28Fixture()});
    // A tool that doesn't finish within 60 seconds stops the test here, so the checks below never
    // read a missing result.
    ASSERT_TRUE(tool.waitForFinished(60000));
    EXPECT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
    // The tool prints counts of what it built from the SR28 tables, and those counts must match.
    EXPECT_TRUE(tool.readAllStandardOutput().contains("2 categories, 3 foods, 4 measures"));
    const TFoodCategories categories = ReadFoodDatabaseFile(folder + QStringLiteral("foods.dat"));
    ASSERT_EQ(categories.size(), 2u);
    EXPECT_EQ(categories[0]->FList[0]->Weights.back().Name, QStringLiteral("oz")); // added on reading

    // The sources are read in file-name order whatever order they are given in; a bad row
    // stops the build and leaves no file behind.
    tool.start(QStringLiteral(BRELVANE_DATA_TOOL),
               {QStringLiteral("foods"), QStringLiteral("--output"), folder + QStringLiteral("list.dat"),
                kData + QStringLiteral("foods-b.tsv"), kData + QStringLiteral("foods-a.tsv")});
    ASSERT_TRUE(tool.waitForFinished(60000));
    EXPECT_EQ(tool.exitCode(), 0);
    // foods-b.tsv was given first, yet Fruits, which comes from foods-a.tsv, is still the first
    // category.
    EXPECT_EQ(ReadFoodDatabaseFile(folder + QStringLiteral("list.dat"))[0]->Category, QStringLiteral("Fruits"));

    const QString bad = WriteFile(QStringLiteral("bad.tsv"), kHeader.toUtf8() + "Fruits\tKiwi\n");
    tool.start(QStringLiteral(BRELVANE_DATA_TOOL), {QStringLiteral("foods"), QStringLiteral("--output"),
                                                    folder + QStringLiteral("bad.dat"), bad});
    ASSERT_TRUE(tool.waitForFinished(60000));
    EXPECT_EQ(tool.exitCode(), 1);
    // The tool's error text is decoded with the local 8-bit encoding before it is searched for the
    // path.
    EXPECT_TRUE(QString::fromLocal8Bit(tool.readAllStandardError()).contains(bad + QStringLiteral(":2: ")));
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("bad.dat")));
}
