// brelvane-data search: what the food log screen's search finds, in its order, from the data
// folder's foods or a given food database, ranked by a user's frequent foods; nothing written.
#include "DataToolRun.h"
#include "FolderSnapshot.h"
#include "NutritionFixture.h"
#include "SavedUser.h"

#include "nutrition/FoodSearch.h"

namespace {

// Runs the data tool's search command with these arguments and returns its exit code and both
// outputs.
ToolRun Search(const QStringList& args) { return RunDataTool(QStringLiteral("search"), args); }

class SearchCommandTest : public NutritionFixture {
protected:
    // The data folder gets the database foods plus a juice with an EAN-13 and dried apple rings,
    // all in category 0. It also gets a user food with an EAN-8 barcode and two saved users, only
    // the first with a password. The dried rings are recorded as one user's frequent food.
    void SetUp() override
    {
        NutritionFixture::SetUp();
        TFoodCategories categories = DatabaseFoods(); // Apple - raw, Milk, Oats
        auto juice = MakeFood(QStringLiteral("Juice, apple (Orchard Vale)"), 45.9, 0.1, 0.1, 10.6);
        // A 13-digit code whose 12-digit UPC form, without the leading 0, is searched for below.
        juice->Barcode = TBarcode::FromText(u"0036000291452");
        categories[0]->FList.push_back(std::move(juice));
        categories[0]->FList.push_back(MakeFood(QStringLiteral("Dried apple rings"), 243, 0.9, 0.3, 66));
        WriteFoodDatabaseFile(categories, data + QStringLiteral("foods.dat"));

        TUserFood crisps(QStringLiteral("Crisps, apple"));
        crisps.Energy = 480;
        crisps.Barcode = TBarcode::FromText(u"96385074");
        OpenUserFoodFile(data);
        SaveUserFood(crisps);
        CloseUserFoodFile();

        SavedUser({.name = QStringLiteral("Ann"), .folder = QStringLiteral("usr1"), .password = QStringLiteral("pw")});
        SavedUser({.name = QStringLiteral("Bob"), .folder = QStringLiteral("usr2")});
        OpenFrequentFoodFile(user);
        // A usage count of 5 makes the rings the frequent food of `user`. Only the searches as the
        // first user rank them first, so this is that user's file.
        TFrequentFood usual(*categories[0]->FList[2]); // Dried apple rings
        usual.UsageCount = 5;
        usual.Save();
        CloseFrequentFoodFile();
    }
};

} // namespace

TEST_F(SearchCommandTest, PrintsTheScreensHitsInItsOrderAndChangesNothing)
{
    // The snapshot taken before and compared after proves that no command in the table writes to
    // the data folder.
    const auto before = Snapshot(data);
    struct Case {
        QStringList args;
        QStringList lines;
    };
    // Each expected line is the name, the energy with one decimal and the barcode, separated by
    // tabs. A food with no barcode ends in a tab.
    const Case cases[] = {
        // Earliest word start first; the user foods are searched too.
        {{QStringLiteral("apple")},
         {"Apple - raw\t52.0\t", "Dried apple rings\t243.0\t", "Juice, apple (Orchard Vale)\t45.9\t0036000291452",
          "Crisps, apple\t480.0\t96385074"}},
        // Several words, in any order.
        {{QStringLiteral("apple"), QStringLiteral("juice")}, {"Juice, apple (Orchard Vale)\t45.9\t0036000291452"}},
        // A UPC finds the product stored under its EAN; an EAN-8 the user food.
        {{QStringLiteral("036000291452")}, {"Juice, apple (Orchard Vale)\t45.9\t0036000291452"}},
        {{QStringLiteral("96385074")}, {"Crisps, apple\t480.0\t96385074"}},
        // The user's frequent food first, as on that user's screen.
        {{QStringLiteral("--user"), QStringLiteral("Ann"), QStringLiteral("--password"), QStringLiteral("pw"),
          QStringLiteral("apple")},
         {"Dried apple rings\t243.0\t", "Apple - raw\t52.0\t", "Juice, apple (Orchard Vale)\t45.9\t0036000291452",
          "Crisps, apple\t480.0\t96385074"}},
        {{QStringLiteral("--folder"), data + QStringLiteral("usr2"), QStringLiteral("apple")},
         {"Apple - raw\t52.0\t", "Dried apple rings\t243.0\t", "Juice, apple (Orchard Vale)\t45.9\t0036000291452",
          "Crisps, apple\t480.0\t96385074"}},
        // Only the given database: no user foods.
        {{QStringLiteral("--foods"), data + QStringLiteral("foods.dat"), QStringLiteral("apple")},
         {"Apple - raw\t52.0\t", "Dried apple rings\t243.0\t", "Juice, apple (Orchard Vale)\t45.9\t0036000291452"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(u' ').toStdString());
        const ToolRun run = Search(c.args);
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        // On success nothing goes to the error output, and each hit, the last one included, ends
        // in a newline.
        EXPECT_EQ(run.err, QString());
        EXPECT_EQ(run.out.toStdString(), (c.lines.join(u'\n') + u'\n').toStdString());
    }

    EXPECT_EQ(Snapshot(data), before);

    // The same order as the search of the screen over the same files.
    LoadFoodDatabase(data);
    // Runs the screen's own search in-process over the same files. Only the first, name column of
    // the command's output is compared with its hits.
    TSFoodList hits;
    SearchFoods(FoodTree(), hits, QStringLiteral("apple"), -1);
    QStringList names;
    for (const auto& hit : hits)
        names << hit->Name;
    QStringList printed;
    for (const QString& line : Search({QStringLiteral("apple")}).out.split(u'\n', Qt::SkipEmptyParts))
        printed << line.section(u'\t', 0, 0);
    EXPECT_EQ(printed, names);
}

TEST_F(SearchCommandTest, RefusalsAndSearchesThatFindNothing)
{
    // Exit 0 with a message means nothing was found. Exit 1 means a user, password or food file
    // could not be used. Exit 2 with the usage text means the arguments are wrong: no words,
    // --foods combined with --user, --password without a user, or an unknown option.
    const auto before = Snapshot(data);
    struct Case {
        QStringList args;
        int exitCode;
        const char* err; // a part of the error output
    };
    const Case cases[] = {
        {{QStringLiteral("zebra")}, 0, "brelvane-data search: Your search found no foods"},
        {{QStringLiteral("4006381333931")}, 0, "Your search found no foods"},
        {{QStringLiteral("--user"), QStringLiteral("Ann"), QStringLiteral("apple")}, 1, "brelvane-data search: "},
        {{QStringLiteral("--user"), QStringLiteral("Ann"), QStringLiteral("--password"), QStringLiteral("no"),
          QStringLiteral("apple")},
         1, "brelvane-data search: "},
        {{QStringLiteral("--user"), QStringLiteral("Cid"), QStringLiteral("apple")}, 1, "Cid"},
        {{QStringLiteral("--foods"), data + QStringLiteral("none.dat"), QStringLiteral("apple")}, 1, "none.dat"},
        {{}, 2, "usage: brelvane-data search"},
        {{QStringLiteral("--foods"), data + QStringLiteral("foods.dat"), QStringLiteral("--user"), QStringLiteral("Bob"),
          QStringLiteral("apple")},
         2, "usage: brelvane-data search"},
        {{QStringLiteral("--password"), QStringLiteral("pw"), QStringLiteral("apple")}, 2, "usage: brelvane-data search"},
        {{QStringLiteral("--kind"), QStringLiteral("x"), QStringLiteral("apple")}, 2, "usage: brelvane-data search"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(u' ').toStdString());
        const ToolRun run = Search(c.args);
        // No case prints any hits, and every case leaves the data folder as it was.
        EXPECT_EQ(run.exitCode, c.exitCode) << run.err.toStdString();
        EXPECT_EQ(run.out, QString());
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.err))) << run.err.toStdString();
    }
    EXPECT_EQ(Snapshot(data), before);
}
