/*
 * Searches the food tree for a text: first as a barcode, then as words that must each appear at a
 * word start of a food's name. Word matches are gathered as lightweight Match records across the
 * categories; only when fewer than kMaxSearchHits were found are they turned into hits. Database
 * categories are searched through the database's word index, while foods held in the tree are
 * tested with BestWordStart against their search keys. Each hit's SearchIndex is its rank, either
 * the earliest word start or the negated usage count of a frequent food, and the results are
 * sorted ascending by it.
 */
#include "FoodSearch.h"

#include "Barcode.h"
#include "BarcodeIndex.h"

#include "FoodSort.h"
#include "FoodWordIndex.h"
#include "NameCase.h"
#include "UserFoods.h"

#include "shell/NumberText.h"

#include <algorithm>

// Runs of spaces give no empty words, so "  egg  roll" yields "EGG" and "ROLL".
QStringList SearchWords(const QString& text)
{
    QStringList words;
    for (const QStringView part : QStringView(text).split(u' ', Qt::SkipEmptyParts)) {
        // The check comes before the append, so exactly kMaxSearchWords words are kept.
        if (words.size() == kMaxSearchWords)
            break;
        words << UpperCaseText(part.toString());
    }
    return words;
}

namespace {

// The smallest word start of all words in the name, or 0 when a word is missing.
int BestWordStart(const QStringList& words, quint64 wordBits, const TFoodItem::TSearchKey& name)
{
    // Every character of the words must have its bit in the name's character bits; this skips the
    // word scan for most names.
    if ((wordBits & ~name.Characters) != 0)
        return 0; // some character of the words is not in the name at all
    // This value is returned only when words is empty; SearchFoods never calls with no words.
    int best = 1000;
    for (const QString& word : words) {
        const int pos = FindWordStart(word, name.UpperName);
        // Positions are 1-based and 0 means the word is missing, so every found rank is at least
        // 1; for "RICE" and "BROWN" in "BROWN RICE" the rank is 1.
        if (pos == 0)
            return 0;
        best = std::min(best, pos);
    }
    return best;
}

} // namespace

QString SearchFoods(const TFoodTree& tree, TSFoodList& results, const QString& text, int category,
                    const TFrequentFoodUsage& frequentUsage)
{
    // A barcode match ends the search, and the text is not also searched as words.
    results = FindFoodsByBarcode(tree, BarcodeSearchKeys(text));
    if (!results.empty()) {
        if (frequentUsage) {
            for (const auto& hit : results) {
                // The negated count puts frequent foods before every word rank, and the most used
                // first: 12 uses give -12, which sorts before -3.
                if (const std::optional<int> uses = frequentUsage(hit->SearchKey().UpperName))
                    hit->SearchIndex = -*uses;
            }
        }
        SortFoods(results, TFoodSortKey::SearchIndex, false);
        return {};
    }
    QString warning;
    const QStringList words = SearchWords(text);
    quint64 wordBits = 0;
    for (const QString& word : words)
        wordBits |= CharacterBits(word);
    const int userFoods = tree.UserFoodCategoryIndex();
    const TDatabaseFoods* database = tree.Database.get();
    // Without a database this is 0, so no database match is ever made and database is dereferenced
    // only for such matches.
    const std::size_t databaseCategories = database ? database->CategoryCount() : 0;
    // The matches are gathered first: with too many of them no hit is made at all.
    struct Match {
        // When Food is null, Number identifies the database food.
        const TFoodItem* Food; // null for a database food
        TDatabaseFoods::TNumber Number;
        int Rank;
        // Null when the index keeps no upper-cased name and one must be made later.
        const QString* UpperName; // when the index keeps it
    };
    std::vector<Match> matches;
    // Returns false once the limit is reached, which tells the caller to stop adding.
    const auto addFood = [&](const TFoodItem& food, int rank) {
        matches.push_back({&food, 0, rank, nullptr});
        return int(matches.size()) < kMaxSearchHits;
    };
    const auto addDatabaseFood = [&](TDatabaseFoods::TNumber food, int rank, const QString* upperName) {
        matches.push_back({nullptr, food, rank, upperName});
        return int(matches.size()) < kMaxSearchHits;
    };
    bool tooMany = false;
    // With no words nothing is scanned, and the empty results give the no-foods warning.
    for (int index = 0; index < int(tree.Categories.size()) && !words.isEmpty() && !tooMany; ++index) {
        // With a category, only that category and the user-food category are scanned.
        if (category != -1 && index != category && index != userFoods)
            continue;
        // Database foods exist only for categories below both the database's count and the
        // user-food index; the tree's own foods of the category are scanned after them.
        if (std::size_t(index) < databaseCategories && index < userFoods) {
            database->Words().Search(words, std::size_t(index), addDatabaseFood);
            // Reaching exactly kMaxSearchHits already counts as too many.
            tooMany = int(matches.size()) >= kMaxSearchHits;
        }
        // With a category, a user food matches only when it is a TUserFood filed under that
        // category; any other entry is skipped.
        const bool filedOnly = index == userFoods && category != -1;
        for (const auto& food : tree.Categories[std::size_t(index)]->FList) {
            if (tooMany)
                break;
            if (filedOnly) {
                const auto* userFood = dynamic_cast<const TUserFood*>(food.get());
                if (!userFood || userFood->CategoryID != category)
                    continue;
            }
            const int rank = BestWordStart(words, wordBits, food->SearchKey());
            tooMany = rank != 0 && !addFood(*food, rank);
        }
        // This is checked again after each category, so the outer loop stops at the limit.
        tooMany = int(matches.size()) >= kMaxSearchHits;
    }
    if (!tooMany) {
        results.reserve(matches.size());
        // A single buffer receives each upper-cased name that the index did not keep.
        QString upperName;
        for (const Match& match : matches) {
            int rank = match.Rank;
            if (frequentUsage) {
                if (!match.UpperName)
                    UpperCaseInto(match.Food ? QStringView(match.Food->Name) : database->Name(match.Number), upperName);
                if (const std::optional<int> uses = frequentUsage(match.UpperName ? *match.UpperName : upperName))
                    rank = -*uses;
            }
            // Tree foods are copied into hits, and database foods are made into hits from their
            // numbers.
            results.push_back(match.Food ? std::make_unique<TSFoodItem>(*match.Food)
                                         : MakeDatabaseHit(*database, match.Number));
            results.back()->SearchIndex = rank;
        }
    }
    if (tooMany)
        warning = kTooManyFoodsFound.toString();
    else if (results.empty())
        warning = kNoFoodsFound.toString();
    // std::sort is not stable, so hits of equal rank come in no fixed order.
    SortFoods(results, TFoodSortKey::SearchIndex, false);
    return warning;
}

bool FoundByBarcode(const TSFoodList& results, const QString& text)
{
    const std::vector<quint64> keys = BarcodeSearchKeys(text);
    // This is false for empty results, and also when any hit lacks a barcode or has a GTIN that is
    // not among the text's keys.
    return !results.empty() && std::all_of(results.begin(), results.end(), [&](const auto& hit) {
        return !hit->Barcode.IsEmpty() && std::find(keys.begin(), keys.end(), hit->Barcode.Gtin()) != keys.end();
    });
}

void ListRecipes(const TFoodTree& tree, TSFoodList& results)
{
    results.clear();
    if (tree.Categories.empty())
        return;
    // The recipes are the last category of the tree.
    const TFoodItemList& recipes = tree.Categories.back()->FList;
    // Over the limit, results stay cleared.
    if (int(recipes.size()) > kMaxSearchHits)
        return;
    results.reserve(recipes.size());
    for (std::size_t i = 0; i < recipes.size(); ++i) {
        results.push_back(std::make_unique<TSFoodItem>(*recipes[i]));
        // Ranking by position keeps the category's order when the list is sorted by SearchIndex.
        results.back()->SearchIndex = int(i);
    }
}
