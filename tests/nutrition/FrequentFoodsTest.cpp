// User-added foods in "UA.DAT" and the frequent foods of a user in "FF.DAT": counting uses,
// favourites, matching by name, sorting, ranking search hits, editing and the one-time upgrade.
#include "NutritionFixture.h"

#include "nutrition/FoodRecordFiles.h"
#include "nutrition/FoodSearch.h"

#include <QStringList>

namespace {

// Each test starts with the food database loaded from the data folder and the user's frequent
// foods opened before they are loaded, the same order Reopen repeats.
class FrequentFoodsTest : public NutritionFixture {
protected:
    void SetUp() override
    {
        NutritionFixture::SetUp();
        LoadFoodDatabase(data);
        OpenFrequentFoodFile(user);
        LoadFrequentFoods();
    }

    // Log off and in again: everything comes back from the file.
    void Reopen()
    {
        // Closing and freeing first leaves nothing in memory, so the reload shows only what the
        // file holds.
        CloseFrequentFoodFile();
        FreeFrequentFoods();
        OpenFrequentFoodFile(user);
        LoadFrequentFoods();
    }

    // Counts times uses of food, each through a TSFoodItem made from it, which is what
    // CountFoodUse takes.
    static void Use(const TFoodItem& food, int times = 1)
    {
        for (int i = 0; i < times; ++i)
            CountFoodUse(TSFoodItem(food));
    }

    // Names in the current order of the frequent-food list, for comparing orders as one string.
    static QStringList Names()
    {
        QStringList names;
        for (const auto& food : FrequentFoods())
            names << food->Name;
        return names;
    }
};

} // namespace

TEST_F(FrequentFoodsTest, TheEleventhUseOrAFavoriteChoiceShowsAFood)
{
    const TFoodItem& apple = DatabaseFood(QStringLiteral("Apple - raw"));
    // One use creates an entry with count 1 that is not yet shown.
    Use(apple);
    ASSERT_EQ(FrequentFoods().size(), 1u);
    const TFrequentFood& entry = *FrequentFoods()[0];
    EXPECT_EQ(entry.UsageCount, 1);
    EXPECT_FALSE(entry.Showed);
    EXPECT_EQ(entry.Weights, apple.Weights); // copied from the food the hit stands for
    EXPECT_NE(entry.FID, -1);

    Use(apple, 9);
    // Ten uses are still not enough to show it.
    EXPECT_EQ(entry.UsageCount, 10);
    EXPECT_FALSE(entry.Showed);
    // The same food by another object and another case is the same entry.
    TUserFood shouting(QStringLiteral("APPLE - RAW"));
    Use(shouting);
    ASSERT_EQ(FrequentFoods().size(), 1u);
    EXPECT_EQ(entry.UsageCount, 11);
    EXPECT_TRUE(entry.Showed);

    // Milk is shown as a favorite without any use, and Oats after one use. After the reload both
    // have count 1, so choosing a favorite adds no use.
    ShowAsFavorite(TSFoodItem(DatabaseFood(QStringLiteral("Milk"))));
    Use(DatabaseFood(QStringLiteral("Oats")));
    ShowAsFavorite(TSFoodItem(DatabaseFood(QStringLiteral("Oats"))));
    // FindFrequentFood gives the list index, matching without regard to case; -1 means absent.
    EXPECT_EQ(FindFrequentFood(TFoodItem(QStringLiteral("milk"))), 1);

    Reopen();
    const QStringList expected{QStringLiteral("Apple - raw"), QStringLiteral("Milk"), QStringLiteral("Oats")};
    // Only the first position is fixed, since Milk and Oats both have count 1.
    ASSERT_EQ(Names().mid(0, 1), expected.mid(0, 1)); // most used first
    for (const auto& food : FrequentFoods()) {
        SCOPED_TRACE(food->Name.toStdString());
        EXPECT_TRUE(food->Showed);
        EXPECT_EQ(food->UsageCount, food->Name == expected[0] ? 11 : 1);
        ExpectSameFood(*food, DatabaseFood(food->Name));
    }

    TFrequentFood& milk = *FrequentFoods()[std::size_t(FindFrequentFood(DatabaseFood(QStringLiteral("Milk"))))];
    // Deleting removes the stored record and resets FID to -1 but leaves the entry in memory, so
    // the test erases it from the list itself.
    DeleteFrequentFood(milk);
    EXPECT_EQ(milk.FID, -1);
    FrequentFoods().erase(FrequentFoods().begin() + FindFrequentFood(milk));
    Reopen();
    EXPECT_EQ(FindFrequentFood(DatabaseFood(QStringLiteral("Milk"))), -1);
    EXPECT_EQ(FrequentFoods().size(), 2u);
}

TEST_F(FrequentFoodsTest, SortKeysAndSearchRanking)
{
    for (const char* name : {"cherry pie", "Apple - raw", "banana apple", "Apple crumble"}) {
        auto food = MakeFood(QString::fromLatin1(name), 0, 0, 0, 0);
        // Each food gets one more use and 10 more kcal than the one before: cherry pie has 1 use
        // at 100 kcal, up to Apple crumble with 4 uses at 130 kcal.
        food->Energy = 100 + 10 * FrequentFoods().size();
        Use(*food, int(FrequentFoods().size()) + 1);
    }
    SortFrequentFoods(0);
    // Key 0 orders by name without regard to case; "Apple - raw" precedes "Apple crumble" because
    // '-' sorts before 'c'.
    EXPECT_EQ(Names().join(u'|'), QStringLiteral("Apple - raw|Apple crumble|banana apple|cherry pie"));
    SortFrequentFoods(4);
    // Usage count and energy rise together here, so key 4 gives the ascending order and -4 the
    // reverse, whichever of the two it sorts by.
    EXPECT_EQ(Names().join(u'|'), QStringLiteral("cherry pie|Apple - raw|banana apple|Apple crumble"));
    SortFrequentFoods(-4);
    EXPECT_EQ(Names().join(u'|'), QStringLiteral("Apple crumble|banana apple|Apple - raw|cherry pie"));

    // Frequent foods come first, most used first, with minus their count as rank.
    TSFoodList hits;
    FoodTree().Categories[0]->FList.push_back(MakeFood(QStringLiteral("Apple crumble"), 200, 2, 8, 30));
    FoodTree().Categories[0]->FList.push_back(MakeFood(QStringLiteral("Apple juice"), 46, 0.1, 0.1, 11));
    // Hits come only from FoodTree(). banana apple is frequent and contains "apple", but it is not
    // in the tree and is not found.
    SearchFoods(FoodTree(), hits, QStringLiteral("apple"), -1, FrequentFoodUsage());
    QStringList ranked;
    for (const auto& hit : hits)
        ranked << QStringLiteral("%1 %2").arg(hit->Name).arg(hit->SearchIndex);
    // Apple crumble, used 4 times, ranks -4 and Apple - raw, used twice, ranks -2. Apple juice,
    // never used, keeps a positive rank after them.
    EXPECT_EQ(ranked.join(u'|'), QStringLiteral("Apple crumble -4|Apple - raw -2|Apple juice 1"));
}

TEST_F(FrequentFoodsTest, EditingAUserFoodUpdatesItsFrequentCopyAndCancellingRestoresIt)
{
    // Stored as the food editor stores it, then logged.
    auto food = std::make_unique<TUserFood>(DatabaseFood(QStringLiteral("Oats")), 1);
    OpenUserFoodFile(data);
    SaveUserFood(*food);
    CloseUserFoodFile();
    // Saving gives the stored food an FID of at least 10.
    EXPECT_GE(food->FID, 10);
    Use(*food);

    const TUserFood before(*food);
    food->Energy = 350;
    food->Proteins = 11;
    food->Fiber = 9;
    food->EN[ENSugars] = 1.5;
    food->ServingSize = 40;
    food->Weights.push_back({QStringLiteral("bowl"), 1, 45});
    OpenUserFoodFile(data);
    SaveUserFood(*food);
    CloseUserFoodFile();
    TFrequentFood& frequent = *FrequentFoods()[std::size_t(FindFrequentFood(*food))];
    // The frequent copy takes the edited values, while its use count stays 1.
    frequent.Update(*food);
    Reopen();
    ExpectSameFood(*FrequentFoods()[0], *food);
    EXPECT_EQ(FrequentFoods()[0]->UsageCount, 1);

    // The start-up load finds the edited food in its category.
    FreeFoodDatabase();
    LoadFoodDatabase(data);
    ASSERT_EQ(UserFoodCategory().FList.size(), 1u);
    // The loaded food is a TUserFood in the user category, with the FID, CategoryID and
    // ServingSize it was saved with.
    const auto& loaded = dynamic_cast<const TUserFood&>(*UserFoodCategory().FList[0]);
    ExpectSameFood(loaded, *food);
    EXPECT_EQ(loaded.FID, food->FID);
    EXPECT_EQ(loaded.CategoryID, 1);
    EXPECT_EQ(loaded.ServingSize, 40);

    // A cancelled edit puts every value and measure back.
    food->Overwrite(before);
    ExpectSameFood(*food, before);
    EXPECT_EQ(food->ServingSize, 100);
    EXPECT_EQ(food->FID, before.FID);

    OpenUserFoodFile(data);
    DeleteUserFood(*food);
    CloseUserFoodFile();
    // Deleting resets the FID to -1, and after a reload the user category is empty.
    EXPECT_EQ(food->FID, -1);
    FreeFoodDatabase();
    LoadFoodDatabase(data);
    EXPECT_TRUE(UserFoodCategory().FList.empty());
    EXPECT_EQ(FindFrequentFood(*food), 0); // copies elsewhere are not touched
}

TEST_F(FrequentFoodsTest, AChangeThatCannotBeWrittenClosesTheUserFoodFileForTheNextChange)
{
    // A folder where the commit's temporary file goes makes every write of "UA.DAT" fail.
    const QString blocker = data + QStringLiteral("UAtmp");
    TUserFood food(DatabaseFood(QStringLiteral("Oats")), 1);
    const struct {
        const char* Change;
        void (*Make)(const QString&, TUserFood&);
        std::size_t StoredAfter;
    } changes[] = {
        {"store", StoreUserFood, 1},
        {"remove", RemoveUserFood, 0},
    };
    for (const auto& change : changes) {
        SCOPED_TRACE(change.Change);
        // The first change starts from a food never stored. Only once a store has given it an FID
        // is that FID checked to survive the failed remove.
        const int fid = food.FID;
        ASSERT_TRUE(QDir().mkpath(blocker));
        EXPECT_THROW(change.Make(data, food), EXMLIOError);
        // A failed write leaves the user food file closed, so the next change opens it afresh.
        EXPECT_FALSE(IsUserFoodFileOpen());
        if (fid != -1) {
            EXPECT_EQ(food.FID, fid); // still stored under it
        }

        ASSERT_TRUE(QDir(blocker).removeRecursively());
        change.Make(data, food);
        EXPECT_FALSE(IsUserFoodFileOpen());
        // LoadUserFoods reads the file directly, so the count shows what was really written: one
        // food after the store, none after the remove.
        EXPECT_EQ(LoadUserFoods(data)->FList.size(), change.StoredAfter);
    }
    // The successful remove leaves the food without an FID.
    EXPECT_EQ(food.FID, -1);
}

TEST_F(FrequentFoodsTest, AFileWhoseCommitFailsIsClosedAllTheSameAndOpensAgain)
{
    // The one close that every dictionary and food file of this kind goes through.
    for (const TRecordFileKind kind : {TRecordFileKind::UserFoods, TRecordFileKind::FrequentFoods,
                                       TRecordFileKind::Recipes, TRecordFileKind::Menus, TRecordFileKind::Activities}) {
        const QString path = FoodRecordFilePath(kind, data);
        SCOPED_TRACE(path.toStdString());
        std::unique_ptr<XMLDB> file;
        OpenFoodRecordFile(file, kind, data, "test");
        // One record is saved so the close has a change to commit.
        file->Save(std::make_unique<XMLNode>(QStringLiteral("ITEM")), 1, 0, GetDataPassword());
        const QString blocker = TemporaryFileName(path); // where the commit writes first
        ASSERT_TRUE(QDir().mkpath(blocker));
        // The commit fails, yet the pointer is still reset, so the next open starts from no file.
        EXPECT_THROW(CloseFoodRecordFile(file), EXMLIOError);
        EXPECT_EQ(file, nullptr);

        ASSERT_TRUE(QDir(blocker).removeRecursively());
        EXPECT_NO_THROW(OpenFoodRecordFile(file, kind, data, "test"));
        CloseFoodRecordFile(file);
    }
}

TEST_F(FrequentFoodsTest, UpgradeFillsFoodsThatLackExtendedNutrients)
{
    auto apple = MakeFood(QStringLiteral("Apple"), 40, 0.2, 0.1, 10); // matches "Apple - raw"
    auto unknown = MakeFood(QStringLiteral("Dragon fruit"), 60, 1, 0, 13);
    auto milk = MakeFood(QStringLiteral("MILK"), 50, 3, 2, 5);
    auto shake = MakeRecipe(QStringLiteral("Shake"), {{milk.get(), 200}, {unknown.get(), 100}});
    auto known = MakeFood(QStringLiteral("Oats"), 1, 1, 1, 1, {1, 0, 0, 0, 0, 0});
    // Four cases: a food matched by name, one the database lacks, a recipe of a matched and an
    // unmatched food, and one that already has extended nutrients.
    for (const TFoodItem* food : {apple.get(), unknown.get(), shake.get(), known.get()})
        Use(*food);
    UpgradeFrequentFoods();
    // The upgraded entries are committed so the reload can show them.
    CommitFrequentFoodFile();
    Reopen();

    const auto find = [](const TFoodItem& food) -> TFrequentFood& {
        return *FrequentFoods()[std::size_t(FindFrequentFood(food))];
    };
    const TFoodItem& raw = DatabaseFood(QStringLiteral("Apple - raw"));
    const TFrequentFood& upgraded = find(*apple);
    EXPECT_EQ(upgraded.EN, raw.EN);
    EXPECT_DOUBLE_EQ(upgraded.Fiber, raw.Fiber);
    // A matched food takes the database food's macronutrients too, not just its extended
    // nutrients.
    EXPECT_DOUBLE_EQ(upgraded.Energy, 52); // the macronutrients come along
    EXPECT_DOUBLE_EQ(upgraded.Carbs, 14);
    EXPECT_TRUE(find(*unknown).LacksExtendedNutrients());
    // A food that already had extended nutrients is left alone.
    EXPECT_DOUBLE_EQ(find(*known).Energy, 1);

    const TFrequentFood& recipe = find(*shake);
    const TWFoodItem& ingredient = *recipe.Recipe()->Ingredients[0];
    // MILK matches the database milk at 61 kcal per 100 g despite the case.
    EXPECT_DOUBLE_EQ(ingredient.Energy, 61);
    // 200 g of milk at 61 kcal per 100 g gives 122, and 100 g of dragon fruit at 60 gives 60, 182
    // in all. The calcium of 226 is 113 per 100 g over 200 g of milk, since the fruit has none.
    EXPECT_DOUBLE_EQ(recipe.Energy, 61 * 2 + 60); // totals recomputed from the ingredients
    EXPECT_DOUBLE_EQ(recipe.EN[ENCalcium], 113 * 2);
}

TEST_F(FrequentFoodsTest, ADamagedRecordIsReportedWithoutLosingTheOthers)
{
    Use(DatabaseFood(QStringLiteral("Milk")));
    CloseFrequentFoodFile();
    FreeFrequentFoods();
    {
        // A record holding only a name is written straight into FF.DAT as record 77, beside the
        // stored Milk entry.
        XMLDB file(user + QStringLiteral("/FF.DAT"), 643332);
        auto broken = std::make_unique<XMLNode>(QStringLiteral("FFood"));
        broken->AddAttr(QStringLiteral("Name"), QStringLiteral("Half written"));
        file.Save(std::move(broken), 77, 0, GetDataPassword());
        file.Destroy();
    }
    OpenFrequentFoodFile(user);
    // The load must fail with a message naming the file and the record number.
    try {
        LoadFrequentFoods();
        FAIL() << "loaded a damaged record";
    } catch (const EInvalidXMLFile& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("record 77"))) << e.Message().toStdString();
        EXPECT_TRUE(e.Message().contains(QStringLiteral("FF.DAT")));
    }
    // After the failure, the frequent foods count as not loaded.
    EXPECT_FALSE(FrequentFoodsLoaded());
    CloseFrequentFoodFile();
    // Both records are still in the file, so the failed load deleted nothing.
    EXPECT_EQ(Records(user + QStringLiteral("/FF.DAT")).size(), 2u);
}
