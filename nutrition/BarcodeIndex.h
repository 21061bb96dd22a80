#pragma once

#include "nutrition/DatabaseFoods.h"

#include <vector>

// The foods of the food database by barcode, so that finding a scanned product is one lookup
// whatever the size of the database: an open-addressed table of food numbers, probed by their
// GTIN-14 (a few bytes a food).
class TBarcodeIndex {
public:
    // Indexes the foods with a barcode; `foods` must outlive the index.
    explicit TBarcodeIndex(const TDatabaseFoods& foods);

    // The foods whose barcode has this GTIN-14, in database order.
    void Find(quint64 gtin, std::vector<TDatabaseFoods::TNumber>& found) const;
    std::size_t Bytes() const { return m_slots.size() * sizeof(m_slots[0]); }

private:
    const TDatabaseFoods& m_foods;
    std::vector<std::uint32_t> m_slots; // a power of two; a food's number + 1, 0: free
};

// Hits for the foods of the tree with one of the barcodes `gtins` (BarcodeSearchKeys): the user
// foods that have it, else those of the database. A user food with a product's barcode is the
// user's own version of it (as "Edit a Copy" makes), so it stands in for the product. The keys
// are different numbers, so a food is listed once.
TSFoodList FindFoodsByBarcode(const TFoodTree& tree, const std::vector<quint64>& gtins);
