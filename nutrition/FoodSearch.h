#pragma once

#include "nutrition/FoodData.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// The word search over the food tree.

// The two warnings of a search, for the screen to show (Prompt::Warning).
inline constexpr QStringView kNoFoodsFound = u"Your search found no foods";
inline constexpr QStringView kTooManyFoodsFound = u"Too many search results. Please be more specific in your search.";
// A search stops at this many hits and returns none.
inline constexpr int kMaxSearchHits = 3000;
inline constexpr int kMaxSearchWords = 50;

// How often the user logged the food of this name (the frequent-food list ranks hits): the
// usage count, or nothing when the food is not a frequent food. The name comes upper-cased.
using TFrequentFoodUsage = std::function<std::optional<int>(const QString& upperName)>;

// The upper-cased words of a search text: split at spaces (U+0020), at most kMaxSearchWords
// (further words are ignored).
QStringList SearchWords(const QString& text);

// Fills results (emptied first) with a hit for every food whose name holds every word of text
// at a word start, ranked: frequent foods first, most used first, then by the earliest word
// start. A text of 8 to 14 digits is first taken for a barcode (BarcodeSearchKeys): the foods
// of that barcode, in any category, are then the results, frequent ones first; only when no
// food has it are the digits searched as a word. category is an index into tree.Categories or -1 for all; the user-food category is
// always searched, and with a category only its foods filed under that category match.
// Returns the warning to show (kNoFoodsFound, kTooManyFoodsFound) or an empty text.
QString SearchFoods(const TFoodTree& tree, TSFoodList& results, const QString& text, int category,
                    const TFrequentFoodUsage& frequentUsage = {});

// The results are the foods of the barcode that text is (as SearchFoods found them).
bool FoundByBarcode(const TSFoodList& results, const QString& text);

// One hit per recipe of the recipe category, SearchIndex = its position; none when the
// category holds more than kMaxSearchHits recipes.
void ListRecipes(const TFoodTree& tree, TSFoodList& results);
