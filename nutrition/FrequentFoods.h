#pragma once

#include "nutrition/FoodData.h"
#include "nutrition/FoodSearch.h"

#include <QString>
#include <memory>
#include <vector>

class XMLNode;

// Each user's record of the foods they log and how often: a full copy of each food with a
// usage count. The counts rank search hits; the foods marked shown form the favourite foods.
// Kept in "FF.DAT" in the user's folder, one "FFood" record per food, and matched to foods by
// name ignoring case.
class TFrequentFood : public TFoodItem {
public:
    // A food is shown among the favourites from its use after this many.
    static constexpr int kUsesBeforeShown = 10;

    int FID = -1;       // record ID in the frequent-food file; -1 while not stored
    int UsageCount = 0; // how often the user logged the food
    bool Showed = false;

    // Empty, for the reader.
    TFrequentFood();
    // A full copy of the food (values, measures, recipe) used once and not shown.
    explicit TFrequentFood(const TFoodItem& food);

    // Makes this copy equal to an edited food (name, values, measures, recipe) and saves it.
    void Update(const TFoodItem& Food);
    // Writes the food into the open file, drawing its FID first when it has none.
    void Save();
    // One more use: shown from the 11th on; saves and re-sorts the list by usage.
    void AddUse();
};
using TFrequentFoodList = std::vector<std::unique_ptr<TFrequentFood>>;

// "FFood": the stored food element with "UsageCount" and "Showed".
std::unique_ptr<XMLNode> FrequentFoodToXML(const TFrequentFood& food);
std::unique_ptr<TFrequentFood> FrequentFoodFromXML(const XMLNode& node);

// "FF.DAT" is open while a user is logged in. Throws EXMLIOError when it cannot be opened.
void OpenFrequentFoodFile(const QString& userFolder);
// Writes the pending changes (when the food log screen or the recipe book closes).
void CommitFrequentFoodFile();
// Commits and closes (at log-off). When the commit fails the error propagates and the file is
// closed all the same, its pending changes dropped.
void CloseFrequentFoodFile();
bool IsFrequentFoodFileOpen();

// Builds the list from every record of the open file (IDs of 10 or more), sorted by usage;
// nothing when the list exists already. Throws EInvalidXMLFile, naming the record, when one
// is damaged; the list then stays unloaded.
void LoadFrequentFoods();
// At log-off.
void FreeFrequentFoods();
bool FrequentFoodsLoaded();
// The list of the logged-in user; EInternalError before LoadFrequentFoods.
TFrequentFoodList& FrequentFoods();

// Index of the first frequent food whose name equals Food's ignoring case (locale-aware
// upper case), or -1.
int FindFrequentFood(const TFoodItem& Food);
// The user logged the food of a search hit: one more use of its frequent food, or a new
// frequent food (used once, appended unsorted) copied from the food the hit stands for.
void CountFoodUse(const TSFoodItem& Hit);
// "Add to favorite foods": shows the hit's frequent food, creating it (used once) when the
// food was never logged.
void ShowAsFavorite(const TSFoodItem& Hit);
// Removes the food's record and sets its FID to -1; the caller takes it out of the list.
void DeleteFrequentFood(TFrequentFood& Food);
// Sorts by usage, most used first.
void SortFrequentFoodsByUsage();
// Sorts by a signed key: 0 name (A to Z); 1 protein, 2 fat, 3 carbohydrate, 4 energy,
// ascending for the key and descending for its negation.
void SortFrequentFoods(int Key);

// The usage counts for the search ranking (by upper-cased name), taken from the list as it is
// now; no ranking while the list is not loaded.
TFrequentFoodUsage FrequentFoodUsage();

// The one-time upgrade of a user's frequent foods: every food lacking extended nutrients
// takes them, with its energy and macronutrients, from the database food of its name (for a
// recipe, its ingredients do and the totals are recomputed). Foods that changed are saved.
void UpgradeFrequentFoods();
