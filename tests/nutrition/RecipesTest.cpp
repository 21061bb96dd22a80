// Recipes in "RBOX.DAT": saving, reloading and deleting, the start-up load in the food tree
// with its one-time upgrade, damaged and foreign records, and what one serving logs.
#include "NutritionFixture.h"

#include "nutrition/FoodXML.h"
#include "nutrition/QuantityInput.h"
#include "nutrition/Recipes.h"
#include "shell/Configurator.h"
#include "shell/UpgradeData.h"

namespace {

// StoreRecord opens RBOX.DAT with this value, so the records it writes directly, without
// SaveRecipe, are still read by the start-up load of the food tree.
constexpr qint32 kRecipeSubSign = 1394257;

class RecipesTest : public NutritionFixture {
protected:
    // A test that fails between OpenRecipeFile and CloseRecipeFile leaves the recipe file open, so
    // it is closed here. Any EBrelvaneError from that close is swallowed, so the fixture's own
    // teardown still runs.
    void TearDown() override
    {
        try {
            CloseRecipeFile();
        } catch (const EBrelvaneError&) {
        }
        NutritionFixture::TearDown();
    }
    QString RecipeFile() const { return data + QStringLiteral("RBOX.DAT"); }

    // Writes one raw XML record under the id the caller chooses, without going through SaveRecipe.
    // This lets the tests plant records that SaveRecipe would never produce: zero servings,
    // foreign node kinds, or outdated nutrient values.
    void StoreRecord(qint32 id, const XMLNode& node) const
    {
        XMLDB file(RecipeFile(), kRecipeSubSign);
        file.Save(node.Clone(), id, 0, GetDataPassword());
        file.Destroy();
    }
};

} // namespace

TEST_F(RecipesTest, RecipesAreStoredLoadedWithTheFoodTreeAndDeleted)
{
    // Starts from the data folder with no stored recipes, so the recipe category is empty.
    LoadFoodDatabase(data);
    EXPECT_TRUE(RecipeCategory().FList.empty());
    auto soup = MakeRecipe(QStringLiteral("Soup"), {{&DatabaseFood(QStringLiteral("Milk")), 500}}, 4);
    soup->Recepta->Description = QStringLiteral("{\\rtf1 Heat the milk.}");
    OpenRecipeFile(data);
    SaveRecipe(*soup);
    // SaveRecipe gives the recipe its id. On an empty file the test expects that first id to be at
    // least 10.
    const int soupID = soup->Recepta->RID;
    EXPECT_GE(soupID, 10);
    // A copy is a recipe of its own.
    TFoodItem copy(*soup);
    // The copy's Recepta is its own object, since the soup's id survives below. Resetting the
    // copy's RID to -1 makes SaveRecipe add a new record instead of overwriting the soup's.
    copy.Name = QStringLiteral("A copy of Soup");
    copy.Recepta->RID = -1;
    SaveRecipe(copy);
    EXPECT_NE(copy.Recepta->RID, soupID);
    CloseRecipeFile();

    // Freeing and reloading makes every value below come from the file, not from the objects built
    // in memory.
    FreeFoodDatabase();
    LoadFoodDatabase(data);
    const TFoodItemList& recipes = RecipeCategory().FList;
    ASSERT_EQ(recipes.size(), 2u);
    // The test does not fix the order of the two loaded recipes, so the soup is picked by its
    // name.
    const TFoodItem* read = recipes[0]->Name == QStringLiteral("Soup") ? recipes[0].get() : recipes[1].get();
    EXPECT_EQ(read->Recepta->RID, soupID);
    EXPECT_EQ(read->Recepta->Description, soup->Recepta->Description);
    // 305 kcal is the whole recipe, not one serving: 500 of the database milk, that is 61 kcal per
    // 100 g.
    EXPECT_DOUBLE_EQ(read->Energy, 305);
    EXPECT_DOUBLE_EQ(read->Recepta->NumServings, 4);
    ASSERT_EQ(read->Recepta->Ingredients.size(), 1u);
    EXPECT_EQ(read->Recepta->Ingredients[0]->Name, QStringLiteral("Milk"));
    EXPECT_EQ(FoodCategoryIndex(FoodTree(), *read), FoodTree().RecipeCategoryIndex());

    OpenRecipeFile(data);
    // Deleting sets RID back to -1. The second call, on a recipe that is no longer stored, must
    // neither throw nor touch the copy's record.
    DeleteRecipe(*soup);
    EXPECT_EQ(soup->Recepta->RID, -1);
    DeleteRecipe(*soup); // not stored: nothing
    CloseRecipeFile();
    // After the deletion only the copy's record is left in the file.
    EXPECT_EQ(Records(RecipeFile()), (std::vector<std::pair<qint32, double>>{{copy.Recepta->RID, 0}}));
}

TEST_F(RecipesTest, OneServingLogsTheTotalsDividedByTheServings)
{
    // Fixes the decimal character to '.' for the quantity text that this test parses and keeps.
    AppConfigurator().SetFloatingChar(u'.');
    // 1200 kcal in all, 4 servings: a serving is 25 of the recipe's "grams" and 300 kcal.
    auto oil = MakeFood(QStringLiteral("Oil"), 900, 0, 100, 0);
    // 133.333 g of oil at 900 kcal per 100 g gives 1200 kcal for the whole recipe.
    auto recipe = MakeRecipe(QStringLiteral("Dressing"), {{oil.get(), 133.3333333333}}, 4);
    EXPECT_NEAR(recipe->Energy, 1200, 1e-6);
    // Weight 0 with modifier 1 is one serving. The recipe's values count as per 100 of its units,
    // so one serving of 4 is 100 / 4 = 25 units and 1200 × 25 / 100 = 300 kcal.
    TWFoodItem serving(*recipe);
    serving.WIndex = 0;
    serving.WModifier = 1;
    serving.WModifierString = QStringLiteral("1");
    EXPECT_NEAR(serving.Grams(), 25, 1e-9);
    EXPECT_NEAR(serving.GetDietComp().Calories, 300, 1e-6);

    // More servings keep the totals and make each smaller.
    SetRecipeServings(*recipe, QStringLiteral("6"), 6);
    // After the servings change, DietCompRecalc re-derives the totals. They stay at 1200, so one
    // serving of 6 is 1200 / 6 = 200 kcal.
    recipe->DietCompRecalc();
    EXPECT_NEAR(recipe->Energy, 1200, 1e-6);
    TWFoodItem sixth(*recipe);
    sixth.WIndex = 0;
    sixth.WModifier = 1;
    EXPECT_NEAR(sixth.GetDietComp().Calories, 200, 1e-6);

    // A count is accepted only if ReadPositiveQuantity parses it and ValidRecipeServings allows
    // it. The cases bound the range: 0, negatives and 100000 are refused, 99999 passes. A mixed
    // fraction is kept as typed, outer spaces are trimmed, and words or 1/0 fail.
    const struct {
        const char* Typed;
        bool Accepted;
        double Value;
        const char* Kept;
    } cases[] = {{"2 1/2", true, 2.5, "2 1/2"}, {" 3 ", true, 3, "3"},   {"99999", true, 99999, "99999"},
                 {"0", false, 0, ""},           {"-1", false, 0, ""},    {"100000", false, 0, ""},
                 {"two", false, 0, ""},         {"1/0", false, 0, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Typed);
        const auto servings = ReadPositiveQuantity(QString::fromLatin1(c.Typed));
        // ValidRecipeServings is reached only when parsing succeeded, because of the
        // short-circuit.
        const bool accepted = servings && ValidRecipeServings(servings->Value);
        ASSERT_EQ(accepted, c.Accepted);
        if (accepted) {
            EXPECT_DOUBLE_EQ(servings->Value, c.Value);
            EXPECT_EQ(servings->Text, QString::fromLatin1(c.Kept));
        }
    }
}

TEST_F(RecipesTest, DamagedOrForeignRecordsAreRefusedNamingTheRecord)
{
    const auto milk = MakeFood(QStringLiteral("Milk"), 61, 3.2, 3.3, 4.8);
    auto noServings = MakeRecipe(QStringLiteral("Broken"), {{milk.get(), 100}});
    noServings->Recepta->NumServings = 0;
    XMLNode helpTopic(QStringLiteral("HelpTopic"));
    helpTopic.AddAttr(QStringLiteral("Topic"), QStringLiteral("Recipes"));
    helpTopic.AddAttr(QStringLiteral("Content"), QStringLiteral("<p>How to</p>"));
    // Each case stores one bad record as id 35. The load must refuse it, and its message must name
    // both the record and the reason.
    const struct {
        const char* Case;
        std::unique_ptr<XMLNode> Node;
        const char* Says;
    } cases[] = {
        {"no servings", RecipeFoodToXML(*noServings), "servings"},
        {"a help topic", helpTopic.Clone(), "help file"},
        {"a plain food", FoodToXML(*milk, QStringLiteral("Food")), "not a recipe"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        // Removing the file first leaves each case's file holding only its own record.
        QFile::remove(RecipeFile());
        StoreRecord(35, *c.Node);
        try {
            LoadFoodDatabase(data);
            ADD_FAILURE() << "loaded";
        } catch (const EInvalidXMLFile& e) {
            EXPECT_TRUE(e.Message().contains(QStringLiteral("record 35"))) << e.Message().toStdString();
            EXPECT_TRUE(e.Message().contains(QString::fromLatin1(c.Says))) << e.Message().toStdString();
        }
        // A refused load leaves no half-built food tree and no open recipe file behind.
        EXPECT_FALSE(FoodTreeLoaded());
        EXPECT_FALSE(IsRecipeFileOpen());
    }
}

TEST_F(RecipesTest, TheOneTimeUpgradeFillsIngredientsFromTheDatabaseAndIsRecorded)
{
    // A recipe stored before extended nutrients existed: its milk has none.
    const auto oldMilk = MakeFood(QStringLiteral("Milk"), 61, 3.2, 3.3, 4.8);
    // Stored as record 40 with the old milk, whose calcium is empty.
    auto recipe = MakeRecipe(QStringLiteral("Warm milk"), {{oldMilk.get(), 200}});
    StoreRecord(40, *RecipeFoodToXML(*recipe));

    // The upgrade state lives in UPH.DAT in the data folder. Passing it to the load lets the load
    // run the one-time recipe upgrade.
    TUpgradeInfo upgrades(data + QStringLiteral("UPH.DAT"));
    LoadFoodDatabase(data, &upgrades);
    ASSERT_EQ(RecipeCategory().FList.size(), 1u);
    const TFoodItem& upgraded = *RecipeCategory().FList[0];
    EXPECT_DOUBLE_EQ(upgraded.EN[ENCalcium], 226); // 113 mg per 100 g of milk, 200 g
    // A fresh TUpgradeInfo reads the file again, so this proves the flag was written to disk, not
    // just set in memory.
    EXPECT_TRUE(TUpgradeInfo(data + QStringLiteral("UPH.DAT")).RecipesUpgraded);
    FreeFoodDatabase();

    // Stored: a load without the upgrade reads the new values.
    LoadFoodDatabase(data);
    EXPECT_DOUBLE_EQ(RecipeCategory().FList[0]->EN[ENCalcium], 226);
    FreeFoodDatabase();

    // Once recorded it does not run again.
    StoreRecord(40, *RecipeFoodToXML(*recipe));
    // The old record is written back over id 40. With the upgrade recorded, this load leaves its
    // calcium at 0.
    TUpgradeInfo again(data + QStringLiteral("UPH.DAT"));
    LoadFoodDatabase(data, &again);
    EXPECT_DOUBLE_EQ(RecipeCategory().FList[0]->EN[ENCalcium], 0);
}

TEST_F(RecipesTest, StoredRecipesAreFoundBySearchesAndInTheirCategory)
{
    {
        // The block keeps the recipe objects out of the load, so only the stored record reaches
        // the tree.
        auto soup = MakeRecipe(QStringLiteral("Milk soup"), {{&*MakeFood(QStringLiteral("Milk"), 61, 3.2, 3.3, 4.8), 300}});
        StoreRecord(50, *RecipeFoodToXML(*soup));
    }
    LoadFoodDatabase(data);
    // Names are sorted, so the checks ignore the order of the hits.
    const auto names = [](const TSFoodList& results) {
        QStringList list;
        for (const auto& hit : results)
            list << hit->Name;
        list.sort();
        return list;
    };
    TSFoodList results;
    // Category -1 searches every category, so the database milk and the stored recipe both match.
    SearchFoods(FoodTree(), results, QStringLiteral("milk"), -1, {});
    EXPECT_EQ(names(results), QStringList({"Milk", "Milk soup"}));
    ASSERT_TRUE(std::any_of(results.begin(), results.end(), [](const auto& hit) { return hit->IsRecipe(); }));
    // The same results list is reused, and the expectation shows the second search replaces its
    // contents. Limited to the recipe category, the search finds only the recipe.
    SearchFoods(FoodTree(), results, QStringLiteral("milk "), FoodTree().RecipeCategoryIndex(), {});
    EXPECT_EQ(names(results), QStringList({"Milk soup"}));
}
