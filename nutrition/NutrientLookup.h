#pragma once

#include "nutrition/FoodData.h"

#include <QHash>
#include <QString>
#include <optional>

// Fills in the extended nutrients of stored foods from the food database by name (the
// one-time upgrades of foods logged before the database had them).
class TNutrientLookup {
public:
    static constexpr int kMaxCacheEntries = 1000;

    explicit TNutrientLookup(const TFoodTree& tree) : m_tree(tree) {}

    // Finds the database food matching food's name (equal ignoring the case of A-Z, or one
    // name is the other followed by " - ...") outside the recipes and copies its extended
    // nutrients and fibre, with copyMacros also its energy and macronutrients. Returns whether
    // a match was found.
    bool Lookup(TFoodItem& food, bool copyMacros);

private:
    // The values of a match are kept, not the matched object: foods can leave the tree
    // (a deleted user food) while the cache lives on.
    struct Match {
        double Energy, Proteins, Fats, Carbs, Alcohol, Fiber;
        TExtendedNutrients EN;
    };
    std::optional<Match> Find(const QString& name) const;

    const TFoodTree& m_tree;
    QHash<QString, std::optional<Match>> m_cache; // by name with a-z folded to A-Z
};

// The lookup over the food tree of this run, its cache kept for the whole run.
bool LookupExtendedNutrients(TFoodItem& food, bool copyMacros);
// Forgets the cache (the food tree is being replaced or freed).
void ResetNutrientLookup();

// The one-time upgrades of stored foods: a food lacking extended nutrients takes them from the
// database food of its name (LookupExtendedNutrients); a recipe has every ingredient looked up
// and its totals recomputed when any matched. Returns whether anything matched; nothing is
// done for a food that has extended nutrients.
bool UpgradeFoodNutrients(TFoodItem& food, bool copyMacros);
