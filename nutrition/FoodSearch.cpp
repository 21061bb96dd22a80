#include "FoodSearch.h"

#include "Barcode.h"
#include "BarcodeIndex.h"

#include "FoodSort.h"
#include "FoodWordIndex.h"
#include "NameCase.h"
#include "UserFoods.h"

#include "shell/NumberText.h"

#include <algorithm>

QStringList SearchWords(const QString& text)
{
    QStringList words;
    for (const QStringView part : QStringView(text).split(u' ', Qt::SkipEmptyParts)) {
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
    if ((wordBits & ~name.Characters) != 0)
        return 0; // some character of the words is not in the name at all
    int best = 1000;
    for (const QString& word : words) {
        const int pos = FindWordStart(word, name.UpperName);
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
    results.clear();
    if (const auto products = FindFoodsByBarcode(tree, BarcodeSearchKeys(text)); !products.empty()) {
        for (const TFoodItem* food : products) {
            results.push_back(std::make_unique<TSFoodItem>(*food));
            if (frequentUsage) {
                if (const std::optional<int> uses = frequentUsage(food->SearchKey().UpperName))
                    results.back()->SearchIndex = -*uses;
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
    // The database's categories are searched through their index while it stands for them.
    const TFoodWordIndex* wordIndex =
        tree.WordIndex && tree.WordIndex->Covers(tree.Categories) ? tree.WordIndex.get() : nullptr;
    // The matches are gathered first: with too many of them no hit is made at all.
    struct Match {
        const TFoodItem* Food;
        int Rank;
        const QString* UpperName; // when the index keeps it
    };
    std::vector<Match> matches;
    const auto add = [&](const TFoodItem& food, int rank, const QString* upperName) {
        matches.push_back({&food, rank, upperName});
        return int(matches.size()) < kMaxSearchHits;
    };
    bool tooMany = false;
    for (int index = 0; index < int(tree.Categories.size()) && !words.isEmpty() && !tooMany; ++index) {
        if (category != -1 && index != category && index != userFoods)
            continue;
        if (wordIndex && std::size_t(index) < wordIndex->CategoryCount() && index < userFoods) {
            wordIndex->Search(words, std::size_t(index), add);
        } else {
            const bool filedOnly = index == userFoods && category != -1;
            for (const auto& food : tree.Categories[std::size_t(index)]->FList) {
                if (filedOnly) {
                    const auto* userFood = dynamic_cast<const TUserFood*>(food.get());
                    if (!userFood || userFood->CategoryID != category)
                        continue;
                }
                const int rank = BestWordStart(words, wordBits, food->SearchKey());
                if (rank != 0 && !add(*food, rank, nullptr))
                    break;
            }
        }
        tooMany = int(matches.size()) >= kMaxSearchHits;
    }
    if (!tooMany) {
        results.reserve(matches.size());
        QString upperName;
        for (const Match& match : matches) {
            int rank = match.Rank;
            if (frequentUsage) {
                if (!match.UpperName)
                    UpperCaseInto(match.Food->Name, upperName);
                if (const std::optional<int> uses = frequentUsage(match.UpperName ? *match.UpperName : upperName))
                    rank = -*uses;
            }
            results.push_back(std::make_unique<TSFoodItem>(*match.Food));
            results.back()->SearchIndex = rank;
        }
    }
    if (tooMany)
        warning = kTooManyFoodsFound.toString();
    else if (results.empty())
        warning = kNoFoodsFound.toString();
    SortFoods(results, TFoodSortKey::SearchIndex, false);
    return warning;
}

bool FoundByBarcode(const TSFoodList& results, const QString& text)
{
    const std::vector<quint64> keys = BarcodeSearchKeys(text);
    return !results.empty() && std::all_of(results.begin(), results.end(), [&](const auto& hit) {
        return !hit->Barcode.IsEmpty() && std::find(keys.begin(), keys.end(), hit->Barcode.Gtin()) != keys.end();
    });
}

void ListRecipes(const TFoodTree& tree, TSFoodList& results)
{
    results.clear();
    if (tree.Categories.empty())
        return;
    const TFoodItemList& recipes = tree.Categories.back()->FList;
    if (int(recipes.size()) > kMaxSearchHits)
        return;
    results.reserve(recipes.size());
    for (std::size_t i = 0; i < recipes.size(); ++i) {
        results.push_back(std::make_unique<TSFoodItem>(*recipes[i]));
        results.back()->SearchIndex = int(i);
    }
}
