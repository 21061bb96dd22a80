#pragma once

#include "nutrition/FoodData.h"

#include <vector>

// The foods of the food database by barcode, so that finding a scanned product is one lookup
// whatever the size of the database: an open-addressed table of the foods themselves, probed by
// their GTIN-14 (a few bytes a food). The database categories do not change during a run; the
// index still notices when their number of foods has changed and is then built again.
class TBarcodeIndex {
public:
    // Indexes the foods with a barcode of the first `count` categories.
    TBarcodeIndex(const TFoodCategories& categories, std::size_t count);

    // The indexed foods whose barcode has this GTIN-14, in tree order.
    void Find(quint64 gtin, std::vector<const TFoodItem*>& found) const;
    // The index was built over exactly this many foods.
    bool Covers(std::size_t foods) const { return m_foods == foods; }
    std::size_t Bytes() const { return m_slots.size() * sizeof(m_slots[0]); }

private:
    std::vector<const TFoodItem*> m_slots; // a power of two; null: free
    std::size_t m_foods = 0;
};

// The foods of the tree with one of the barcodes `gtins` (BarcodeSearchKeys): the user foods
// that have it, else those of the database categories, found through the tree's index (built
// on first use). A user food with a product's barcode is the user's own version of it (as
// "Edit a Copy" makes), so it stands in for the product. The keys are different numbers, so a
// food is listed once.
std::vector<const TFoodItem*> FindFoodsByBarcode(const TFoodTree& tree, const std::vector<quint64>& gtins);
