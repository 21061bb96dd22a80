/*
 * Finds a stored food's counterpart by name among the database foods and the food tree's own
 * lists, and copies its fibre and extended nutrients into the food, with copyMacros also its
 * energy and macronutrients. Results are cached under the name with a-z folded, and misses are
 * cached too. A single lookup, created on first use, holds a reference to FoodTree() for the run.
 * UpgradeFoodNutrients sends each recipe ingredient through the same lookup and then recomputes
 * the recipe.
 */
#include "NutrientLookup.h"

#include "DatabaseFoods.h"
#include "FoodDatabase.h"
#include "FoodSort.h"

namespace {

// Only a-z change, so the key does not depend on the locale: "Oat Bar" and "OAT BAR" share one
// cache entry.
QString FoldAsciiCase(const QString& name)
{
    QString key = name;
    for (QChar& c : key)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - 32);
    return key;
}

// The prefix must match exactly, case included, and be followed by " - ": "Milk - whole" starts
// with a dashed "Milk", but "Milk-whole" does not. The size test ensures that three characters
// follow the prefix.
bool StartsWithDashed(QStringView longer, QStringView shorter)
{
    return longer.size() >= shorter.size() + 3 && longer.startsWith(shorter) &&
           longer.mid(shorter.size(), 3) == u" - ";
}

bool SameFood(QStringView databaseName, const QString& name)
{
    return CompareFoodNames(databaseName, name) == 0 || StartsWithDashed(databaseName, name) ||
           StartsWithDashed(name, databaseName);
}

std::unique_ptr<TNutrientLookup> g_lookup;

} // namespace

std::optional<TNutrientLookup::Match> TNutrientLookup::Find(const QString& name) const
{
    // The last category is never searched, because of c + 1 < size. Within each category, the
    // database foods of the same index come before the tree's own list, and the first match wins.
    for (std::size_t c = 0; c + 1 < m_tree.Categories.size(); ++c) {
        if (const TDatabaseFoods* database = m_tree.Database.get(); database && c < database->CategoryCount()) {
            for (TDatabaseFoods::TNumber n = database->CategoryBegin(c); n < database->CategoryEnd(c); ++n) {
                if (SameFood(database->Name(n), name)) {
                    const TDatabaseFoods::TValues& d = database->Values(n);
                    return Match{d.Energy, d.Proteins, d.Fats, d.Carbs, d.Alcohol, d.Fiber, d.EN};
                }
            }
        }
        for (const auto& d : m_tree.Categories[c]->FList) {
            if (SameFood(d->Name, name))
                return Match{d->Energy, d->Proteins, d->Fats, d->Carbs, d->Alcohol, d->Fiber, d->EN};
        }
    }
    return std::nullopt;
}

bool TNutrientLookup::Lookup(TFoodItem& food, bool copyMacros)
{
    const QString key = FoldAsciiCase(food.Name);
    std::optional<Match> match;
    // A cached miss is returned without a new search. Find sees the name as given, so a name that
    // differs from a cached one only in the case of a-z gets the cached result. Once 1000 names
    // are held, new names are searched every time and not stored.
    if (const auto cached = m_cache.constFind(key); cached != m_cache.constEnd()) {
        match = *cached;
    } else {
        match = Find(food.Name);
        if (m_cache.size() < kMaxCacheEntries)
            m_cache.insert(key, match);
    }
    if (!match)
        return false;
    food.EN = match->EN;
    food.Fiber = match->Fiber;
    if (copyMacros) {
        food.Energy = match->Energy;
        food.Proteins = match->Proteins;
        food.Fats = match->Fats;
        food.Carbs = match->Carbs;
        food.Alcohol = match->Alcohol;
    }
    return true;
}

bool LookupExtendedNutrients(TFoodItem& food, bool copyMacros)
{
    if (!g_lookup)
        g_lookup = std::make_unique<TNutrientLookup>(FoodTree());
    return g_lookup->Lookup(food, copyMacros);
}

void ResetNutrientLookup() { g_lookup.reset(); }

bool UpgradeFoodNutrients(TFoodItem& food, bool copyMacros)
{
    if (!food.LacksExtendedNutrients())
        return false;
    if (!food.Recepta)
        return LookupExtendedNutrients(food, copyMacros);
    bool matched = false;
    // The lookup comes first in the expression so that every ingredient is still looked up after
    // one has matched.
    for (const auto& ingredient : food.Recepta->Ingredients)
        matched = LookupExtendedNutrients(*ingredient, copyMacros) || matched;
    if (matched)
        food.DietCompRecalc();
    return matched;
}
