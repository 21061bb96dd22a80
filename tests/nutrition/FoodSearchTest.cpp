/*
 * Checks SearchFoods, ListRecipes and SearchWords on food trees built by hand: categories of
 * database foods, then one of user foods and one of recipes. A user food carries the category it
 * is filed under. A search returns hits ranked by SearchIndex: 0 for a barcode match, otherwise
 * the 1-based position of the earliest word start, or minus the use count of a frequent food. It
 * also returns a warning text, empty only when there are hits. A plain reference search is
 * compared hit by hit with the indexed search, over random names, every category, and indexes
 * built from objects or read from a file.
 */
#include "nutrition/DatabaseFoods.h"
#include "nutrition/FoodDatabase.h"
#include "nutrition/FoodSearch.h"
#include "nutrition/FoodSort.h"
#include "nutrition/UserFoods.h"
#include "shell/NumberText.h"

#include <QLocale>
#include <QTemporaryDir>
#include <QStringList>
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace {

// Appends a category of plain foods named as given and returns it, so callers can add more foods.
TFoodList& AddCategory(TFoodTree& tree, const char* name, std::initializer_list<const char*> foods)
{
    tree.Categories.push_back(std::make_unique<TFoodList>(QString::fromUtf8(name)));
    for (const char* food : foods)
        tree.Categories.back()->FList.push_back(std::make_unique<TFoodItem>(QString::fromUtf8(food)));
    return *tree.Categories.back();
}

// Adds a user food to the user-food category at UserFoodCategoryIndex(). categoryID is the
// category it is filed under, and -1 files it under none.
void AddUserFood(TFoodTree& tree, const char* name, int categoryID)
{
    auto food = std::make_unique<TUserFood>(QString::fromUtf8(name));
    food->CategoryID = categoryID;
    tree.Categories[std::size_t(tree.UserFoodCategoryIndex())]->FList.push_back(std::move(food));
}

// Categories 0-3 from the database, 4 user-added foods, 5 recipes.
TFoodTree SampleTree()
{
    // Grandma's cake is filed under Bakery and the smoothie under Drinks. The chips are filed
    // under index 4, the user-food category itself, so a search of category 4 finds only them.
    TFoodTree tree;
    AddCategory(tree, "Fruits", {"Apple, raw", "Juice, apple", "Pineapple juice", "Mapple apple pie"});
    AddCategory(tree, "Dairy", {"Milk, 2% fat", "Milk, low-fat", "Crème brûlée"});
    AddCategory(tree, "Bakery", {"Apple pie", "Bread, white"});
    AddCategory(tree, "Drinks", {"Apple juice, unsweetened"});
    AddCategory(tree, "User-Added Foods", {});
    AddCategory(tree, "Recipes", {"Apple crumble"});
    AddUserFood(tree, "Grandma's apple cake", 2);
    AddUserFood(tree, "Apple smoothie", 3);
    AddUserFood(tree, "Apple chips", 4);
    return tree;
}

// "name:rank" of every hit, sorted, so hits of equal rank compare in any order.
QStringList Ranked(const TSFoodList& hits)
{
    // Each hit becomes "name:rank". Sorting the strings makes the comparison independent of the
    // order among equal ranks.
    QStringList out;
    for (const auto& h : hits)
        out << QStringLiteral("%1:%2").arg(h->Name).arg(h->SearchIndex);
    out.sort();
    return out;
}

} // namespace

// A text that reads as a barcode finds products by code in every category, whatever category is
// chosen, and ranks them 0.
TEST(FoodSearch, DigitsOfABarcodeFindItsProductsInEveryCategory)
{
    TFoodTree tree = SampleTree();
    const auto setBarcode = [&](std::size_t category, std::size_t food, const char16_t* code) {
        tree.Categories[category]->FList[food]->Barcode = TBarcode::FromText(QStringView(code));
    };
    setBarcode(0, 1, u"0036000291452"); // Juice, apple: the EAN of a UPC
    setBarcode(1, 0, u"96385074");      // Milk, 2% fat: an EAN-8
    setBarcode(2, 1, u"3017620422003"); // Bread, white
    setBarcode(3, 0, u"3017620422003"); // Apple juice, unsweetened: the same code twice
    setBarcode(4, 1, u"4006381333931"); // the user food Apple smoothie, filed under 3
    // The two swaps move this extra category to index 4, the user foods to 5 and the recipes to 6,
    // so the user-food category is no longer the last but one.
    AddCategory(tree, "unused", {});    // digits that name a food, for the fallback below
    tree.Categories[1]->FList.push_back(std::make_unique<TFoodItem>(QStringLiteral("Cheese 45612378")));
    std::swap(tree.Categories[4], tree.Categories[6]); // back to: ..., user foods, recipes
    std::swap(tree.Categories[5], tree.Categories[6]);
    ASSERT_EQ(tree.Categories[5]->Category, QStringLiteral("User-Added Foods"));

    struct Case {
        const char* text;
        int category;
        QStringList hits;
        bool byBarcode;
    };
    // An 8-, 12-, 13- or 14-digit text is tried as a barcode, with surrounding spaces trimmed.
    // Seven digits, or digits that match no product, are searched as a word. "45612378" starts at
    // position 8 of "Cheese 45612378".
    const Case cases[] = {
        {"036000291452", -1, {QStringLiteral("Juice, apple:0")}, true},        // UPC finds the EAN
        {"0036000291452", 2, {QStringLiteral("Juice, apple:0")}, true},        // whatever the category
        {"00036000291452", -1, {QStringLiteral("Juice, apple:0")}, true},      // GTIN-14
        {"96385074", -1, {QStringLiteral("Milk, 2% fat:0")}, true},
        {" 96385074 ", -1, {QStringLiteral("Milk, 2% fat:0")}, true},
        {"9638507", -1, {}, false},                                             // seven digits: a word
        {"3017620422003", -1, {QStringLiteral("Apple juice, unsweetened:0"), QStringLiteral("Bread, white:0")}, true},
        {"301762042200", -1, {QStringLiteral("Apple juice, unsweetened:0"), QStringLiteral("Bread, white:0")}, true},
        {"4006381333931", 1, {QStringLiteral("Apple smoothie:0")}, true},      // a user food, any filing
        {"45612378", -1, {QStringLiteral("Cheese 45612378:8")}, false},        // no product: searched as a word
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TSFoodList hits;
        const QString warning = SearchFoods(tree, hits, QString::fromUtf8(c.text), c.category);
        EXPECT_EQ(Ranked(hits), c.hits);
        // The warning is empty exactly when there are hits.
        EXPECT_EQ(warning.isEmpty(), !c.hits.isEmpty());
        EXPECT_EQ(FoundByBarcode(hits, QString::fromUtf8(c.text)), c.byBarcode);
    }

    // The user's own version of a product stands in for it.
    TSFoodList mine;
    // With no filing category, the user's copy carrying the same barcode replaces the database
    // product in the hits.
    AddUserFood(tree, "A Copy of Milk, 2% fat", -1);
    tree.Categories[5]->FList.back()->Barcode = TBarcode::FromText(u"96385074");
    SearchFoods(tree, mine, QStringLiteral("96385074"), -1);
    EXPECT_EQ(Ranked(mine), QStringList({"A Copy of Milk, 2% fat:0"}));

    // A frequent product ranks first; a new database food is indexed by the next search.
    tree.Categories[0]->FList.push_back(std::make_unique<TFoodItem>(QStringLiteral("Apple cider")));
    tree.Categories[0]->FList.back()->Barcode = TBarcode::FromText(u"3017620422003");
    TSFoodList hits;
    // A frequent barcode product's rank becomes minus its use count, -4 here, so it sorts before
    // the 0-ranked hits. Apple cider, added after the earlier searches, is found too, making three
    // hits.
    SearchFoods(tree, hits, QStringLiteral("3017620422003"), -1, [](const QString& upper) -> std::optional<int> {
        if (upper == QStringLiteral("BREAD, WHITE"))
            return 4;
        return std::nullopt;
    });
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0]->Name, QStringLiteral("Bread, white"));
    EXPECT_EQ(hits[0]->SearchIndex, -4);
}

// Every word must start a word in the name, in any order and case. The rank is the earliest such
// start, 1-based: "Juice, apple" matches "apple juice" at 1 through JUICE, but "apple" alone at 8.
TEST(FoodSearch, WordsMatchAtWordStartsInAnyOrder)
{
    const TFoodTree tree = SampleTree();
    // Every name with "apple" at a word start. "Pineapple juice" is missing because its APPLE is
    // inside a word.
    const QString allApples = QStringLiteral("Apple chips:1,Apple crumble:1,Apple juice, unsweetened:1,Apple pie:1,"
                                             "Apple smoothie:1,Apple, raw:1,Grandma's apple cake:11,"
                                             "Juice, apple:8,Mapple apple pie:8");
    struct Case {
        const char* text;
        int category;
        QString expected; // hits as "name:rank", sorted, comma-joined
    } cases[] = {
        {"apple juice", -1, QStringLiteral("Apple juice, unsweetened:1,Juice, apple:1")}, // not Pineapple juice
        {"juice apple", -1, QStringLiteral("Apple juice, unsweetened:1,Juice, apple:1")},
        {"APPLE JUICE", -1, QStringLiteral("Apple juice, unsweetened:1,Juice, apple:1")},
        {"2%", -1, QStringLiteral("Milk, 2% fat:7")},
        {"fat", -1, QStringLiteral("Milk, 2% fat:10,Milk, low-fat:11")}, // a hyphen is no letter
        {"app pie", -1, QStringLiteral("Apple pie:1,Mapple apple pie:8")},
        {"brûlée", -1, QStringLiteral("Crème brûlée:7")},
        {"apple", -1, allApples},
        {"apple ", -1, allApples},
        {"  apple   ", -1, allApples},
        // A category, plus the user foods filed under it (and no others).
        {"apple", 2, QStringLiteral("Apple pie:1,Grandma's apple cake:11")},
        {"apple", 3, QStringLiteral("Apple juice, unsweetened:1,Apple smoothie:1")},
        {"apple", 4, QStringLiteral("Apple chips:1")},
        {"apple", 5, QStringLiteral("Apple crumble:1")},
    };
    // Each hit's Name matches the food it points back to through Original.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        SCOPED_TRACE(c.category);
        TSFoodList hits;
        EXPECT_EQ(SearchFoods(tree, hits, QString::fromUtf8(c.text), c.category), QString());
        EXPECT_EQ(Ranked(hits).join(u','), c.expected);
        for (const auto& h : hits)
            EXPECT_EQ(h->Name, h->Original->Name);
    }
}

// Unranked, the six names that start with "apple" rank 1 and Grandma's cake, at 11, sorts last.
TEST(FoodSearch, HitsSortByRankAndFrequentFoodsComeFirst)
{
    const TFoodTree tree = SampleTree();
    TSFoodList hits;
    SearchFoods(tree, hits, QStringLiteral("apple"), -1);
    ASSERT_EQ(hits.size(), 9u);
    for (std::size_t i = 0; i < 6; ++i)
        EXPECT_EQ(hits[i]->SearchIndex, 1);
    EXPECT_EQ(hits[8]->Name, QStringLiteral("Grandma's apple cake"));

    // Usage is looked up by the upper-cased name. Juice, apple with 7 uses gets -7 and sorts
    // before Mapple apple pie's -2.
    const TFrequentFoodUsage usage = [](const QString& upperName) -> std::optional<int> {
        if (upperName == u"JUICE, APPLE")
            return 7;
        if (upperName == u"MAPPLE APPLE PIE")
            return 2;
        return std::nullopt;
    };
    SearchFoods(tree, hits, QStringLiteral("apple"), -1, usage);
    ASSERT_EQ(hits.size(), 9u);
    EXPECT_EQ(hits[0]->Name, QStringLiteral("Juice, apple"));
    EXPECT_EQ(hits[0]->SearchIndex, -7);
    EXPECT_EQ(hits[1]->Name, QStringLiteral("Mapple apple pie"));
    EXPECT_EQ(hits[1]->SearchIndex, -2);
    EXPECT_EQ(hits[2]->SearchIndex, 1);
}

// The first search fills the hits. Each later one must empty them and return kNoFoodsFound,
// including for "ineapple", which occurs only inside a word.
TEST(FoodSearch, NoWordsOrNoMatchesReportNoFoods)
{
    const TFoodTree tree = SampleTree();
    TSFoodList hits;
    SearchFoods(tree, hits, QStringLiteral("apple"), -1);
    for (const char* text : {"", "   ", "kiwi", "apple kiwi", "ineapple"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(SearchFoods(tree, hits, QString::fromUtf8(text), -1), kNoFoodsFound.toString());
        EXPECT_TRUE(hits.empty());
    }
}

// Hits are dropped once they reach kMaxSearchHits, and kTooManyFoodsFound is returned in their
// place.
TEST(FoodSearch, AtMostTwoThousandNineHundredNinetyNineHits)
{
    for (int count : {kMaxSearchHits - 1, kMaxSearchHits, kMaxSearchHits + 500}) {
        SCOPED_TRACE(count);
        TFoodTree tree;
        TFoodList& many = AddCategory(tree, "Many", {});
        for (int i = 0; i < count; ++i)
            many.FList.push_back(std::make_unique<TFoodItem>(QStringLiteral("Food %1").arg(i)));
        AddCategory(tree, "More", {"Food extra"});
        AddCategory(tree, "User-Added Foods", {});
        AddCategory(tree, "Recipes", {});
        TSFoodList hits;
        // Searching only category 0 leaves out "Food extra" in category 1.
        const QString warning = SearchFoods(tree, hits, QStringLiteral("food"), 0);
        // One short of the limit: category 0 alone passes, but all categories reach the limit with
        // "Food extra".
        if (count < kMaxSearchHits) {
            EXPECT_EQ(warning, QString());
            EXPECT_EQ(int(hits.size()), count);
            // With every category searched the extra food makes the 3000th hit.
            EXPECT_EQ(SearchFoods(tree, hits, QStringLiteral("food"), -1), kTooManyFoodsFound.toString());
            EXPECT_TRUE(hits.empty());
        } else {
            EXPECT_EQ(warning, kTooManyFoodsFound.toString());
            EXPECT_TRUE(hits.empty());
        }
    }
}

// SearchWords upper-cases the words and keeps only the first kMaxSearchWords: W0 to W49 of the 51.
TEST(FoodSearch, AtMostFiftyWords)
{
    QString fiftyOne;
    for (int i = 0; i < 51; ++i)
        fiftyOne += QStringLiteral("w%1 ").arg(i);
    const QStringList words = SearchWords(fiftyOne);
    ASSERT_EQ(words.size(), kMaxSearchWords);
    EXPECT_EQ(words.back(), QStringLiteral("W49")); // the rest is ignored
}

// ListRecipes lists the foods of the last category, each ranked 1 and pointing to its object in
// the tree.
TEST(FoodSearch, ListRecipes)
{
    TFoodTree tree = SampleTree();
    tree.Categories.back()->FList.push_back(std::make_unique<TFoodItem>(QStringLiteral("Bean stew")));
    TSFoodList hits;
    ListRecipes(tree, hits);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[1]->Name, QStringLiteral("Bean stew"));
    EXPECT_EQ(hits[1]->SearchIndex, 1);
    EXPECT_EQ(hits[1]->Original, tree.Categories.back()->FList[1].get());

    // 2 + (kMaxSearchHits − 1) recipes make one past the limit, so the list comes back empty.
    for (int i = 0; i < kMaxSearchHits - 1; ++i)
        tree.Categories.back()->FList.push_back(std::make_unique<TFoodItem>(QStringLiteral("Recipe")));
    ListRecipes(tree, hits);
    EXPECT_TRUE(hits.empty());
}

namespace {

// The search as plainly as it can be written: every name upper-cased, every word looked for,
// hits in tree order up to the limit, then the ranking sort.
QString ReferenceSearch(const TFoodTree& tree, TSFoodList& results, const QString& text, int category,
                        const TFrequentFoodUsage& frequentUsage)
{
    // An empty word list skips every category, giving no hits and kNoFoodsFound.
    results.clear();
    const QStringList words = SearchWords(text);
    const int userFoods = tree.UserFoodCategoryIndex();
    for (int c = 0; c < int(tree.Categories.size()) && !words.isEmpty(); ++c) {
        // When a category is chosen, the user-food category is still visited, because its foods
        // may be filed under the chosen category.
        if (category != -1 && c != category && c != userFoods)
            continue;
        for (const auto& food : tree.Categories[std::size_t(c)]->FList) {
            // User foods count only when filed under the chosen category. Choosing the user-food
            // index itself keeps those filed under that index.
            if (c == userFoods && category != -1 && static_cast<const TUserFood&>(*food).CategoryID != category)
                continue;
            const QString upper = QLocale::system().toUpper(food->Name);
            // FindWordStart returns 0 when the word does not start a word, or the 1-based start
            // otherwise. Any word at 0 drops the food; the rest keep the smallest start.
            int best = 1000;
            for (const QString& word : words) {
                const int pos = FindWordStart(word, upper);
                best = pos == 0 ? 0 : std::min(best, pos);
                if (best == 0)
                    break;
            }
            if (best == 0)
                continue;
            // A frequent food's rank becomes minus its use count, which sorts it before any
            // position.
            if (const std::optional<int> uses = frequentUsage(upper))
                best = -*uses;
            results.push_back(std::make_unique<TSFoodItem>(*food));
            results.back()->SearchIndex = best;
            // Reaching the limit clears all hits gathered so far and reports too many.
            if (int(results.size()) >= kMaxSearchHits) {
                results.clear();
                return kTooManyFoodsFound.toString();
            }
        }
    }
    SortFoods(results, TFoodSortKey::SearchIndex, false);
    return results.empty() ? kNoFoodsFound.toString() : QString();
}

// Names made of pieces that test where a word starts: letters glued to words, digits and
// signs before them, accented and non-Latin letters, a letter whose upper case is two
// ("ß"), repeated words, words inside words.
const char* const kPieces[] = {"apple",   "APPLE", "Apple",    "pineapple", "app",   "pie",   "juice",  "2%",
                               "12",      "fat",   "low-fat",  "(apple)",   "crème", "CRÈME", "brûlée", "straße",
                               "strasse", "μέλι",  "jalapeño", "x",         "ab",    "aab",   "abab",   "-",
                               ",",       "100g",  "a.b",      "é",         "über",  "Ü",     "a&b",    "<x>"};

// Builds a name of one to six random pieces. One join in six glues the next piece on with no gap;
// otherwise a second draw picks ", " one time in six and a space the rest of the time.
QString RandomName(std::mt19937& rng)
{
    std::uniform_int_distribution<int> count(1, 6);
    std::uniform_int_distribution<int> piece(0, int(std::size(kPieces)) - 1);
    std::uniform_int_distribution<int> glue(0, 5);
    QString name;
    for (int n = count(rng); n > 0; --n) {
        if (!name.isEmpty())
            name += glue(rng) == 0 ? QString() : (glue(rng) == 1 ? QStringLiteral(", ") : QStringLiteral(" "));
        name += QString::fromUtf8(kPieces[piece(rng)]);
    }
    return name;
}

} // namespace

// The category a hit's food is filed under in its tree.
int HitCategory(const TFoodTree& tree, const TSFoodItem& hit)
{
    // Index hits carry their database category; hits from food objects have it looked up through
    // their original.
    return hit.DatabaseCategory >= 0 ? hit.DatabaseCategory : FoodCategoryIndex(tree, *hit.Original);
}

// What the search of `searched` (its database foods through the word index) and the plain
// search of `plain` (the same foods as objects) find for many texts, in every category.
void ExpectSearchesAsPlain(const TFoodTree& searched, const TFoodTree& plain, const std::vector<QString>& texts,
                           const TFrequentFoodUsage& usage)
{
    // Compares warning, count and, hit by hit in order, name, energy, rank and category for every
    // text, first with no category and then with each one. Energy tells apart foods whose random
    // names repeat.
    for (const QString& text : texts) {
        for (int category = -1; category < int(plain.Categories.size()); ++category) {
            SCOPED_TRACE(text.toStdString() + " in " + std::to_string(category));
            TSFoodList hits;
            TSFoodList expected;
            ASSERT_EQ(SearchFoods(searched, hits, text, category, usage),
                      ReferenceSearch(plain, expected, text, category, usage));
            ASSERT_EQ(hits.size(), expected.size());
            for (std::size_t h = 0; h < hits.size(); ++h) {
                ASSERT_EQ(hits[h]->Name, expected[h]->Name) << h;
                ASSERT_EQ(hits[h]->Energy, expected[h]->Energy) << h;
                ASSERT_EQ(hits[h]->SearchIndex, expected[h]->SearchIndex) << h;
                ASSERT_EQ(HitCategory(searched, *hits[h]), HitCategory(plain, *expected[h])) << h;
            }
        }
    }
}

// The index gives exactly what the plain search gives, order included, for every kind of word
// and category: made of food objects, and made by the reader of the database file.
TEST(FoodSearch, IndexedSearchFindsWhatThePlainSearchFinds)
{
    // A fixed seed makes the random names, and so any failure, repeatable.
    std::mt19937 rng(37);
    TFoodTree plain;
    for (const char* category : {"Fruits", "Dairy", "Bakery", "Drinks", "Sweets"}) {
        TFoodList& list = AddCategory(plain, category, {});
        for (int i = 0; i < 600; ++i) {
            list.FList.push_back(std::make_unique<TFoodItem>(RandomName(rng)));
            list.FList.back()->Energy = i;
        }
    }
    // A copy of the plain tree's foods, to build the index from.
    TFoodCategories database;
    for (const auto& category : plain.Categories) {
        database.push_back(std::make_unique<TFoodList>(category->Category));
        for (const auto& food : category->FList)
            database.back()->FList.push_back(std::make_unique<TFoodItem>(*food));
    }
    // Saved engine state. Each call copies it, so both trees get the same forty user food names.
    const std::mt19937 userFoodNames = rng;
    // Trees from FoodTreeOf are passed true, so the user-food and recipe categories are not added
    // a second time.
    const auto addUserFoodsAndRecipes = [&userFoodNames](TFoodTree& into, bool hasTheirCategories) {
        if (!hasTheirCategories) {
            AddCategory(into, "User-Added Foods", {});
            AddCategory(into, "Recipes", {});
        }
        into.Categories.back()->FList.push_back(std::make_unique<TFoodItem>(QStringLiteral("Apple crumble")));
        into.Categories.back()->FList.push_back(std::make_unique<TFoodItem>(QStringLiteral("Crème brûlée")));
        std::mt19937 names = userFoodNames;
        for (int i = 0; i < 40; ++i)
            AddUserFood(into, RandomName(names).toUtf8().constData(), i % 6);
    };
    addUserFoodsAndRecipes(plain, false);

    // Names whose upper-cased length is a multiple of 7 count as frequent, with that length as
    // their uses, so usage ranks mix into the comparison.
    const TFrequentFoodUsage usage = [&](const QString& upperName) -> std::optional<int> {
        if (upperName.size() % 7 == 0)
            return int(upperName.size());
        return std::nullopt;
    };
    // Fixed texts cover signs, digits, accents, a two-letter upper case, Greek, and a repeated
    // word.
    std::vector<QString> texts = {
        "apple", "app pie", "2%",     "%", "fat", "-fat", "crème", "CREME", "strasse",       "STRAßE", "μέλι", "ab",
        "b",     "a",       "(apple", "e", "100", "g",    "über",  "ü x",   "pie pie apple", "a&b",    "&"};
    std::uniform_int_distribution<int> piece(0, int(std::size(kPieces)) - 1);
    for (int i = 0; i < 150; ++i) {
        QString text = QString::fromUtf8(kPieces[piece(rng)]);
        // Takes up to 3 + i % 5 characters starting at i % 3. Odd i adds a second word.
        text = text.mid(i % 3, 3 + i % 5); // often a part of a word, sometimes all of it
        if (i % 2)
            text += u' ' + QString::fromUtf8(kPieces[piece(rng)]);
        texts.push_back(text);
    }
    {
        SCOPED_TRACE("index made of food objects");
        TFoodTree searched = FoodTreeOf(std::make_shared<const TDatabaseFoods>(database));
        addUserFoodsAndRecipes(searched, true);
        ExpectSearchesAsPlain(searched, plain, texts, usage);
    }
    {
        SCOPED_TRACE("index made while reading");
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("foods.dat"));
        // Round trip through the database file, so the index the reader builds is checked too.
        WriteFoodDatabaseFile(database, file);
        TFoodTree searched = FoodTreeOf(ReadDatabaseFoodsFile(file));
        addUserFoodsAndRecipes(searched, true);
        ExpectSearchesAsPlain(searched, plain, texts, usage);
    }
}

// The limit holds for searches through the index: the 3000th hit empties the results.
TEST(FoodSearch, IndexedSearchStopsAtTheLimit)
{
    // One below the limit every hit comes back; at the limit none do, whether the word is "food"
    // or the prefix "fo".
    for (int count : {kMaxSearchHits - 1, kMaxSearchHits}) {
        SCOPED_TRACE(count);
        TFoodCategories many;
        many.push_back(std::make_unique<TFoodList>(QStringLiteral("Many")));
        for (int i = 0; i < count; ++i)
            many.back()->FList.push_back(std::make_unique<TFoodItem>(QStringLiteral("Food %1").arg(i)));
        const TFoodTree tree = FoodTreeOf(std::make_shared<const TDatabaseFoods>(many));
        TSFoodList hits;
        for (const char* text : {"food", "fo"}) {
            const QString warning = SearchFoods(tree, hits, QString::fromUtf8(text), -1);
            EXPECT_EQ(warning, count < kMaxSearchHits ? QString() : kTooManyFoodsFound.toString()) << text;
            EXPECT_EQ(int(hits.size()), count < kMaxSearchHits ? count : 0) << text;
        }
    }
}
