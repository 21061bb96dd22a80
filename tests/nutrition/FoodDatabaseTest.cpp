/*
 * Tests the food database files and the global state loaded from them. The foods.dat file is read
 * and written with its categories, measures and barcodes, and an ounce is added where one is
 * missing. Start-up loading adds the user and recipe categories and the compact database, or
 * refuses when the file is missing or damaged. The measure list and the default meals have
 * built-in and saved forms, and the default meals merge into a day's log. The nutrient lookup
 * fills a food from the tree by name. Writing food by food must give the same bytes as saving the
 * whole tree. The globals are freed before or after use, so no test sees state left by another.
 */
#include "nutrition/DefaultMeals.h"
#include "nutrition/DatabaseFoods.h"
#include "nutrition/FoodDatabase.h"
#include "nutrition/FoodWeights.h"
#include "nutrition/NutrientLookup.h"
#include "nutrition/NutrientText.h"

#include "storage/XMLData.h"
#include "storage/XMLFileWriter.h"
#include "storage/XMLUtil.h"

#include "DecipheredBody.h"
#include "FoodDatabaseTree.h"
#include "TestDataFolder.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

XMLNode* AddFood(XMLNode& category, const QString& name, const QString& o)
{
    // The element names here are arbitrary. The reader goes by position, not by name.
    XMLNode* f = category.AddNode(QStringLiteral("anything"));
    f->AddAttr(QStringLiteral("name"), name);
    f->AddAttrF(QStringLiteral("E"), 52);
    f->AddAttrF(QStringLiteral("P"), 0.3);
    f->AddAttrF(QStringLiteral("F"), 0.2);
    f->AddAttrF(QStringLiteral("C"), 14);
    f->AddAttr(QStringLiteral("O"), o);
    return f;
}

void AddMeasure(XMLNode& food, const QString& name, double quant, double grams)
{
    XMLNode* w = food.AddNode(QStringLiteral("m"));
    w->AddAttrF(QStringLiteral("mod"), quant);
    w->AddAttr(QStringLiteral("desc"), name);
    w->AddAttrF(QStringLiteral("gr"), grams);
}

QStringList MeasureNames(const TFoodItem& food)
{
    QStringList names;
    for (const TWeightItem& w : food.Weights)
        names << w.Name;
    return names;
}

} // namespace

TEST(FoodDatabase, ReadsCategoriesFoodsAndMeasuresAndAddsOunces)
{
    const QString folder = ResetDataFolder();
    XMLNode root(QStringLiteral("x"));
    XMLNode* fruits = root.AddNode(QStringLiteral("y"));
    fruits->AddAttr(QStringLiteral("name"), QStringLiteral("Fruits"));
    XMLNode* apple = AddFood(*fruits, QStringLiteral("Apple"), QStringLiteral("1.5:2"));
    apple->AddAttrF(QStringLiteral("A"), 0.5);
    apple->AddAttrF(QStringLiteral("FI"), 2.4);
    apple->AddAttr(QStringLiteral("BC"), QStringLiteral("0036000291452"));
    AddMeasure(*apple, QStringLiteral("cup"), 1, 125);
    AddMeasure(*apple, QStringLiteral("slice"), 2, 30);
    // Dates already has an "oz", so no ounce is added.
    AddMeasure(*AddFood(*fruits, QStringLiteral("Dates"), QStringLiteral("63:64:656:1:0.03:0")), QStringLiteral("oz"), 1, 28);
    XMLNode* figs = AddFood(*fruits, QStringLiteral("Figs"), QStringLiteral(""));
    // "12-34" does not read as a barcode, so Figs ends up with none.
    figs->AddAttr(QStringLiteral("BC"), QStringLiteral("12-34"));
    AddMeasure(*figs, QStringLiteral("Oz"), 1, 28);
    // A category with no foods is still kept.
    root.AddNode(QStringLiteral("z"))->AddAttr(QStringLiteral("name"), QStringLiteral("Empty"));
    SaveXMLToFile(root, folder + QStringLiteral("foods.dat"), GetDataPassword());

    const TFoodCategories categories = ReadFoodDatabaseFile(folder + QStringLiteral("foods.dat"));
    ASSERT_EQ(categories.size(), 2u);
    EXPECT_EQ(categories[1]->Category, QStringLiteral("Empty"));
    const TFoodItemList& foods = categories[0]->FList;
    ASSERT_EQ(foods.size(), 3u);
    const TFoodItem& a = *foods[0];
    EXPECT_EQ(a.Name, QStringLiteral("Apple"));
    EXPECT_DOUBLE_EQ(a.Energy, 52);
    EXPECT_DOUBLE_EQ(a.Carbs, 14);
    EXPECT_DOUBLE_EQ(a.Alcohol, 0.5);
    EXPECT_DOUBLE_EQ(a.Fiber, 2.4);
    EXPECT_EQ(a.EN, (TExtendedNutrients{1.5, 2, 0, 0, 0, 0}));
    EXPECT_EQ(a.Weights[1], TWeightItem(QStringLiteral("slice"), 2, 30));
    EXPECT_EQ(a.Weights[2], TWeightItem(QStringLiteral("oz"), 1, 28.35));
    EXPECT_EQ(a.Barcode.Text(), QStringLiteral("0036000291452")); // leading zero kept
    EXPECT_TRUE(foods[1]->Barcode.IsEmpty()); // a file without barcodes reads as before
    EXPECT_TRUE(foods[2]->Barcode.IsEmpty()); // one that is not a barcode is none
    EXPECT_EQ(MeasureNames(*foods[1]), QStringList{QStringLiteral("oz")}); // already has one
    EXPECT_EQ(foods[1]->EN, (TExtendedNutrients{63, 64, 656, 1, 0.03, 0}));
    EXPECT_DOUBLE_EQ(foods[1]->Alcohol, 0);
    EXPECT_EQ(MeasureNames(*foods[2]), (QStringList{QStringLiteral("Oz"), QStringLiteral("oz")}));
    EXPECT_TRUE(foods[2]->LacksExtendedNutrients());

    // What the data tool writes reads back the same.
    WriteFoodDatabaseFile(categories, folder + QStringLiteral("copy.dat"));
    const TFoodCategories again = ReadFoodDatabaseFile(folder + QStringLiteral("copy.dat"));
    const TFoodItem& b = *again[0]->FList[0];
    EXPECT_EQ(b.Name, a.Name);
    EXPECT_EQ(b.EN, a.EN);
    EXPECT_DOUBLE_EQ(b.Fiber, a.Fiber);
    EXPECT_DOUBLE_EQ(b.Alcohol, a.Alcohol);
    EXPECT_DOUBLE_EQ(b.Proteins, a.Proteins);
    EXPECT_EQ(b.Weights, a.Weights); // "oz" was written, so no second one
    EXPECT_EQ(b.Barcode, a.Barcode);
    EXPECT_TRUE(again[0]->FList[1]->Barcode.IsEmpty());
}

TEST(FoodDatabase, StartUpLoadBuildsTheTreeOrRefusesWithoutTheFile)
{
    const QString folder = ResetDataFolder();
    // Clears any tree left by another test before checking that nothing is loaded.
    FreeFoodDatabase();
    try {
        LoadFoodDatabase(folder);
        FAIL() << "loaded without foods.dat";
    } catch (const EFoodDatabaseUnavailable& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("\"foods.dat\" is missing")));
        EXPECT_TRUE(e.Message().contains(QStringLiteral("brelvane-data foods")));
        EXPECT_TRUE(e.Message().contains(QStringLiteral("Reinstall")));
    }
    EXPECT_FALSE(FoodTreeLoaded());
    EXPECT_FALSE(FoodWeightsLoaded());
    EXPECT_TRUE(QDir(folder).isEmpty()); // nothing written

    QFile damaged(folder + QStringLiteral("foods.dat"));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    // 200 'x' bytes cannot be read as the file, so loading must refuse it as damaged.
    damaged.write(QByteArray(200, 'x'));
    damaged.close();
    try {
        LoadFoodDatabase(folder);
        FAIL() << "loaded a damaged foods.dat";
    } catch (const EFoodDatabaseUnavailable& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("is damaged")));
    }
    EXPECT_FALSE(FoodTreeLoaded());

    TFoodCategories categories;
    categories.push_back(std::make_unique<TFoodList>(QStringLiteral("Fruits")));
    categories[0]->FList.push_back(std::make_unique<TFoodItem>(QStringLiteral("Kiwi")));
    WriteFoodDatabaseFile(categories, folder + QStringLiteral("foods.dat"));
    // The loaded tree has the file's one category plus "User-Added Foods" and "Recipes", which
    // makes 3. The measure list is the built-in one.
    LoadFoodDatabase(folder);
    ASSERT_TRUE(FoodTreeLoaded());
    const TFoodTree& tree = FoodTree();
    ASSERT_EQ(tree.Categories.size(), 3u);
    EXPECT_EQ(UserFoodCategory().Category, QStringLiteral("User-Added Foods"));
    EXPECT_EQ(RecipeCategory().Category, QStringLiteral("Recipes"));
    EXPECT_TRUE(RecipeCategory().FList.empty());
    EXPECT_EQ(FoodWeights().size(), BuiltInFoodWeights().size());
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("FW.DAT"))); // the built-in library is not written

    ASSERT_TRUE(tree.Database);
    ASSERT_EQ(tree.Database->Size(), 1u);
    EXPECT_EQ(tree.Database->Name(0), u"Kiwi");
    // The hit's Original is made for the hit and sits in no category list, so its index is -1.
    const auto hit = MakeDatabaseHit(*tree.Database, 0);
    EXPECT_EQ(hit->DatabaseCategory, 0);
    EXPECT_EQ(FoodCategoryIndex(tree, *hit->Original), -1); // made for the hit, in no list
    FreeFoodDatabase();
    EXPECT_FALSE(FoodTreeLoaded());
    // Once freed, asking for the tree is an internal error.
    EXPECT_THROW(FoodTree(), EInternalError);
}

TEST(FoodWeights, BuiltInListAndFile)
{
    const QString folder = ResetDataFolder();
    FreeFoodWeights();
    // From an empty folder the built-in list of 23 measures is loaded.
    LoadFoodWeights(folder);
    const TWeightList builtIn = BuiltInFoodWeights();
    EXPECT_EQ(FoodWeights(), builtIn);
    ASSERT_EQ(builtIn.size(), 23u);
    EXPECT_EQ(builtIn[0], TWeightItem(QStringLiteral("oz"), 1, 28.35));
    EXPECT_EQ(builtIn[2], TWeightItem(QStringLiteral("pound(s)"), 1, 453));
    EXPECT_EQ(builtIn[10], TWeightItem(QStringLiteral("dl"), 1, 10));
    EXPECT_EQ(builtIn[22], TWeightItem(QStringLiteral("meal"), 1, kUnknownGrams));

    // FoodWeights returns the list itself, so assigning to it replaces what SaveFoodWeights
    // writes.
    FoodWeights() = {{QStringLiteral("scoop"), 2, 60}, {QStringLiteral("can"), 1, kUnknownGrams}};
    SaveFoodWeights(folder);
    FreeFoodWeights();
    LoadFoodWeights(folder);
    EXPECT_EQ(FoodWeights(), (TWeightList{{QStringLiteral("scoop"), 2, 60}, {QStringLiteral("can"), 1, kUnknownGrams}}));
    FreeFoodWeights();
}

TEST(DefaultMeals, BuiltInListFileAndMerge)
{
    const QString user = ResetDataFolder() + QStringLiteral("usr1/");
    QDir().mkpath(user);
    // With no saved file, the six built-in meals load. Times are fractions of a day: 7.5 / 24 =
    // 0.3125 for breakfast.
    LoadDefaultMeals(user);
    ASSERT_EQ(DefaultMeals().size(), 6u);
    EXPECT_EQ(DefaultMeals()[0]->MealName, QStringLiteral("Breakfast"));
    EXPECT_DOUBLE_EQ(DefaultMeals()[0]->TOD, 7.5 / 24);
    EXPECT_EQ(DefaultMeals()[5]->MealName, QStringLiteral("Snack 3"));
    EXPECT_DOUBLE_EQ(DefaultMeals()[5]->TOD, 21.0 / 24);
    EXPECT_EQ(TDaysMeals(45000, DefaultMeals()).Meals.size(), 6u);

    DefaultMeals().clear();
    DefaultMeals().push_back(std::make_unique<TMeal>(QStringLiteral("Breakfast"), 0.25));
    DefaultMeals().push_back(std::make_unique<TMeal>(QStringLiteral("Dinner"), 0.75));
    SaveDefaultMeals(user);
    FreeDefaultMeals();
    LoadDefaultMeals(user);
    ASSERT_EQ(DefaultMeals().size(), 2u);
    EXPECT_EQ(DefaultMeals()[1]->MealName, QStringLiteral("Dinner"));
    EXPECT_DOUBLE_EQ(DefaultMeals()[1]->TOD, 0.75);
    SaveDefaultMeals(user + QStringLiteral("no/such/folder")); // a failed write is ignored

    // Merging: extra meals stay while they hold foods; missing default meals come back empty.
    const TFoodItem toast(QStringLiteral("Toast"));
    TDaysMeals log;
    log.Meals.push_back(std::make_unique<TMeal>(QStringLiteral("Late snack"), 0.95));
    log.Meals.back()->WFL.push_back(std::make_unique<TWFoodItem>(toast));
    log.Meals.push_back(std::make_unique<TMeal>(QStringLiteral("Brunch"), 0.4));
    log.Meals.push_back(std::make_unique<TMeal>(QStringLiteral("Breakfast"), 0.3));
    // Breakfast keeps its own 0.3 and Dinner is added. Late snack stays because it holds toast,
    // and empty Brunch is dropped. The result is in time order 0.3, 0.75, 0.95.
    MergeDefaultMeals(log);
    QStringList names;
    for (const auto& m : log.Meals)
        names << m->MealName;
    EXPECT_EQ(names, (QStringList{QStringLiteral("Breakfast"), QStringLiteral("Dinner"), QStringLiteral("Late snack")}));
    EXPECT_DOUBLE_EQ(log.Meals[0]->TOD, 0.3); // the log's own time is kept

    log.Meals[2]->WFL.clear();
    // With its foods cleared, Late snack is dropped too, leaving the two defaults.
    MergeDefaultMeals(log);
    EXPECT_EQ(log.Meals.size(), 2u);
    FreeDefaultMeals();
}

TEST(NutrientLookup, MatchesByNameOutsideTheRecipesAndRemembers)
{
    TFoodTree tree;
    tree.Categories.push_back(std::make_unique<TFoodList>(QStringLiteral("Fruits")));
    const auto add = [&](std::size_t category, const char* name, double kcal, double sugars) {
        auto f = std::make_unique<TFoodItem>(QString::fromLatin1(name));
        f->Energy = kcal;
        f->Proteins = kcal / 100;
        f->Fiber = 1;
        f->EN[ENSugars] = sugars;
        tree.Categories[category]->FList.push_back(std::move(f));
    };
    add(0, "Apple - raw", 52, 10);
    add(0, "Apple", 50, 9);
    add(0, "Milk", 42, 5);
    tree.Categories.push_back(std::make_unique<TFoodList>(QStringLiteral("Recipes")));
    add(1, "Soup", 80, 1);

    TNutrientLookup lookup(tree);
    struct Case {
        const char* name;
        bool found;
        double sugars;
    } cases[] = {
        {"Apple", true, 10},                  // the database name continues with " - "
        {"Apple - raw, with skin", true, 9},  // the logged name continues with " - "
        {"APPLE", true, 10},                  // remembered by name ignoring case
        {"apple - baked", false, 0},          // the " - " rules respect case
        {"MILK", true, 5},                    // equal ignoring case
        {"Milk, whole", false, 0},
        {"Soup", false, 0},                   // recipes are not looked in
    };
    // The first match in tree order wins: "Apple" takes 10 from "Apple - raw", which comes before
    // the exact "Apple". Extended nutrients and fiber are copied on a match.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TFoodItem food{QString::fromLatin1(c.name)};
        food.Energy = 1;
        EXPECT_EQ(lookup.Lookup(food, false), c.found);
        EXPECT_DOUBLE_EQ(food.EN[ENSugars], c.sugars);
        EXPECT_DOUBLE_EQ(food.Fiber, c.found ? 1 : 0);
        EXPECT_DOUBLE_EQ(food.Energy, 1); // macros only on request
    }
    TFoodItem withMacros(QStringLiteral("milk"));
    EXPECT_TRUE(lookup.Lookup(withMacros, true));
    EXPECT_DOUBLE_EQ(withMacros.Energy, 42);
    EXPECT_DOUBLE_EQ(withMacros.Proteins, 0.42);

    // Results are remembered, and stay usable when the matched food leaves the tree.
    tree.Categories[0]->FList.clear();
    TFoodItem milk(QStringLiteral("Milk"));
    EXPECT_TRUE(lookup.Lookup(milk, true));
    EXPECT_DOUBLE_EQ(milk.Energy, 42);
    add(0, "Milk, whole", 61, 5);
    TFoodItem whole(QStringLiteral("Milk, whole"));
    EXPECT_FALSE(lookup.Lookup(whole, false)); // the miss was remembered

    // Once 1000 names are remembered, new ones are looked up every time.
    for (int i = 0; i < TNutrientLookup::kMaxCacheEntries; ++i) {
        TFoodItem other(QStringLiteral("Other %1").arg(i));
        lookup.Lookup(other, false);
    }
    TFoodItem late(QStringLiteral("Late"));
    EXPECT_FALSE(lookup.Lookup(late, false));
    add(0, "Late", 10, 2);
    EXPECT_TRUE(lookup.Lookup(late, false));
}

TEST(FoodDatabase, WrittenAFoodAtATimeAsTheWholeTreeWasWritten)
{
    const QString folder = ResetDataFolder();
    TFoodCategories categories;
    auto add = [&](const QString& category, const QString& name, double alcohol, double fiber, const char* barcode,
                   TWeightList measures) {
        if (categories.empty() || categories.back()->Category != category)
            categories.push_back(std::make_unique<TFoodList>(category));
        auto food = std::make_unique<TFoodItem>(name);
        food->Energy = 52.25;
        food->Proteins = 0.3;
        food->Fats = 1.0 / 3;
        food->Carbs = 14;
        food->Alcohol = alcohol;
        food->Fiber = fiber;
        food->EN[ENSodium] = 120;
        food->EN[ENSugars] = 10.4;
        food->Barcode = TBarcode::FromText(QByteArrayView(barcode));
        food->Weights = std::move(measures);
        categories.back()->FList.push_back(std::move(food));
    };
    const TWeightList cupAndSlice{{QStringLiteral("cup, sliced"), 1, 125}, {QStringLiteral("slice <thin>"), 2, 30.5}};
    add(QStringLiteral("Fruits & Juices"), QStringLiteral("Apple \"Gala\" & pear's <mix>"), 0, 2.4, "0036000291452",
        cupAndSlice);
    add(QStringLiteral("Fruits & Juices"), QStringLiteral("Cidre bouché"), 4.5, 0, "", {});
    add(QStringLiteral("Sweets"), QStringLiteral("Halva (Σησάμι) – 100 g"), 0, 0, "96387122",
        {{QStringLiteral("oz"), 1, 28}});
    add(QStringLiteral("Sweets"), QStringLiteral("Mochi 餅"), 0.25, 1.5, "",
        {{QStringLiteral("piece"), 1, 35}, {QStringLiteral("Ω pack"), 0.5, 120}, {QStringLiteral("oz"), 1, 28.35}});
    categories.push_back(std::make_unique<TFoodList>(QStringLiteral("Empty")));
    // Enough foods that the text is past what the writer holds undecided.
    for (int i = 0; i < 8000; ++i)
        add(QStringLiteral("Gérée"), QStringLiteral("Food %1 é").arg(i), i % 5 * 0.5, i % 3, i % 2 ? "4006381000123" : "",
            i % 4 ? cupAndSlice : TWeightList{});

    // With 4 foods the text stays within kUndecidedBytes. With 8004 it passes that limit, so both
    // of the writer's paths are compared.
    for (const int foods : {4, 8004}) {
        SCOPED_TRACE(foods);
        TFoodCategories some;
        for (const auto& c : categories) {
            if (foods == 4 && c->Category == QStringLiteral("Gérée"))
                continue;
            auto copy = std::make_unique<TFoodList>(c->Category);
            for (const auto& f : c->FList)
                copy->FList.push_back(std::make_unique<TFoodItem>(*f));
            some.push_back(std::move(copy));
        }
        const QString file = folder + QStringLiteral("foods.dat");
        WriteFoodDatabaseFile(some, file);
        // FoodDatabaseTree builds the tree whose SaveToBytes gives the expected body. The
        // deciphered file must equal it byte for byte.
        const std::unique_ptr<XMLNode> tree = FoodDatabaseTree(some);
        const QByteArray expected = tree->SaveToBytes();
        EXPECT_EQ(tree->TextBytes().size() > TXMLFileWriter::kUndecidedBytes, foods > 4);
        const QByteArray body = DecipheredBody(file);
        EXPECT_EQ(body.size(), expected.size());
        EXPECT_TRUE(body == expected);
        EXPECT_EQ(ReadFoodDatabaseFile(file)[0]->FList[0]->Name, QStringLiteral("Apple \"Gala\" & pear's <mix>"));
    }
}
