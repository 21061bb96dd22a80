#include "FoodSearch.h"

#include "FoodSort.h"
#include "UserFoods.h"

#include <QLocale>

QString UpperCaseText(const QString& text) { return QLocale::system().toUpper(text); }

// Occurrences that start inside a word are skipped and the search goes on from the next
// character, so an occurrence overlapping a skipped one still counts when it starts a word.
int FindWordStart(QStringView word, QStringView text)
{
    if (word.isEmpty())
        return 0;
    qsizetype from = 0;
    for (;;) {
        const qsizetype i = text.indexOf(word, from);
        if (i < 0)
            return 0;
        if (i == 0 || !text[i - 1].isLetter())
            return int(i + 1);
        from = i + 1;
    }
}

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

// The smallest word start of all words in the upper-cased name, or 0 when a word is missing.
int BestWordStart(const QStringList& words, const QString& upperName)
{
    int best = 1000;
    for (const QString& word : words) {
        const int pos = FindWordStart(word, upperName);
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
    QString warning;
    const QStringList words = SearchWords(text);
    const int userFoods = tree.UserFoodCategoryIndex();
    bool tooMany = false;
    for (int index = 0; index < int(tree.Categories.size()) && !words.isEmpty() && !tooMany; ++index) {
        if (category != -1 && index != category && index != userFoods)
            continue;
        const bool filedOnly = index == userFoods && category != -1;
        for (const auto& food : tree.Categories[std::size_t(index)]->FList) {
            if (filedOnly) {
                const auto* userFood = dynamic_cast<const TUserFood*>(food.get());
                if (!userFood || userFood->CategoryID != category)
                    continue;
            }
            const QString upperName = UpperCaseText(food->Name);
            int rank = BestWordStart(words, upperName);
            if (rank == 0)
                continue;
            if (frequentUsage) {
                if (const std::optional<int> uses = frequentUsage(upperName))
                    rank = -*uses;
            }
            results.push_back(std::make_unique<TSFoodItem>(*food));
            results.back()->SearchIndex = rank;
            if (int(results.size()) >= kMaxSearchHits) {
                results.clear();
                tooMany = true;
                break;
            }
        }
    }
    if (tooMany)
        warning = kTooManyFoodsFound.toString();
    else if (results.empty())
        warning = kNoFoodsFound.toString();
    SortFoods(results, TFoodSortKey::SearchIndex, false);
    return warning;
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
