/*
 * Provides three-way comparisons (<0, 0 or >0) and sorts for search hits, logged foods and meals.
 * CompareFoods and CompareLoggedFoods choose a name, a search index or a nutrient value by key,
 * and the sort functions use them as less-than tests for std::sort. Meals are ordered by time of
 * day with a stable sort.
 */
#include "FoodSort.h"

#include <algorithm>
#include <cmath>

namespace {

// Only ASCII a-z is folded; other letters compare by their raw codes.
inline char16_t FoldAsciiCase(char16_t c) { return (c >= u'a' && c <= u'z') ? char16_t(c - 32) : c; }

template <typename T>
int Compare(T a, T b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

// Values from a damaged file may be NaN; they sort last so the order stays a total one.
int Compare(double a, double b)
{
    const bool nanA = std::isnan(a);
    const bool nanB = std::isnan(b);
    // A NaN against 5 gives 1 - 0 = 1, so the NaN sorts after; two NaNs are equal.
    if (nanA || nanB)
        return int(nanA) - int(nanB);
    return a < b ? -1 : (b < a ? 1 : 0);
}

// Name and SearchIndex give 0 here; CompareFoods never asks for them.
double FoodValue(const TFoodItem& f, TFoodSortKey key)
{
    switch (key) {
    case TFoodSortKey::Proteins: return f.Proteins;
    case TFoodSortKey::Fats: return f.Fats;
    case TFoodSortKey::Carbs: return f.Carbs;
    case TFoodSortKey::Alcohol: return f.Alcohol;
    case TFoodSortKey::Calories: return f.GetCalories();
    case TFoodSortKey::Fiber: return f.Fiber;
    case TFoodSortKey::Name:
    case TFoodSortKey::SearchIndex: break;
    }
    return 0;
}

double CompValue(const TDietComp& d, TFoodSortKey key)
{
    switch (key) {
    case TFoodSortKey::Proteins: return d.P;
    case TFoodSortKey::Fats: return d.F;
    case TFoodSortKey::Carbs: return d.C;
    case TFoodSortKey::Alcohol: return d.A;
    case TFoodSortKey::Calories: return d.Calories;
    case TFoodSortKey::Fiber: return d.Fi;
    case TFoodSortKey::Name:
    case TFoodSortKey::SearchIndex: break;
    }
    return 0;
}

} // namespace

// "apple" and "APPLES" match in their first five folded characters, so the shorter name comes
// first and the result is -1.
int CompareFoodNames(QStringView a, QStringView b)
{
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t x = FoldAsciiCase(a[i].unicode());
        const char16_t y = FoldAsciiCase(b[i].unicode());
        if (x != y)
            return x < y ? -1 : 1;
    }
    return Compare(a.size(), b.size());
}

int CompareFoods(const TSFoodItem& a, const TSFoodItem& b, TFoodSortKey key, bool descending)
{
    int r = 0;
    if (key == TFoodSortKey::Name)
        r = CompareFoodNames(a.Name, b.Name);
    else if (key == TFoodSortKey::SearchIndex)
        r = Compare(a.SearchIndex, b.SearchIndex);
    else
        r = Compare(FoodValue(a, key), FoodValue(b, key));
    // Negation also moves NaN values to the front when sorting descending.
    return descending ? -r : r;
}

int CompareLoggedFoods(const TWFoodItem& a, const TWFoodItem& b, TFoodSortKey key, bool descending)
{
    int r = 0;
    if (key == TFoodSortKey::Name)
        r = CompareFoodNames(a.Name, b.Name);
    else if (key != TFoodSortKey::SearchIndex)
        r = Compare(CompValue(a.GetDietComp(), key), CompValue(b.GetDietComp(), key));
    return descending ? -r : r;
}

int CompareMeals(const TMeal& a, const TMeal& b) { return Compare(a.TOD, b.TOD); }

void SortFoods(TSFoodList& foods, TFoodSortKey key, bool descending)
{
    std::sort(foods.begin(), foods.end(),
              [&](const auto& a, const auto& b) { return CompareFoods(*a, *b, key, descending) < 0; });
}

void SortLoggedFoods(TWFoodList& foods, TFoodSortKey key, bool descending)
{
    std::sort(foods.begin(), foods.end(),
              [&](const auto& a, const auto& b) { return CompareLoggedFoods(*a, *b, key, descending) < 0; });
}

void SortMeals(TMealList& meals)
{
    // Meals at the same time keep their current order.
    std::stable_sort(meals.begin(), meals.end(), [](const auto& a, const auto& b) { return CompareMeals(*a, *b) < 0; });
}
