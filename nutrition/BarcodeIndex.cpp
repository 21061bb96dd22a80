#include "BarcodeIndex.h"

#include <algorithm>
#include <bit>

namespace {

std::size_t SlotOf(quint64 gtin, std::size_t mask)
{
    const quint64 h = gtin * 0x9E3779B97F4A7C15ull;
    return std::size_t(h ^ (h >> 29)) & mask;
}

bool HasOne(const TBarcode& barcode, const std::vector<quint64>& gtins)
{
    return !barcode.IsEmpty() && std::find(gtins.begin(), gtins.end(), barcode.Gtin()) != gtins.end();
}

// Hits for the food objects of the categories [from, to) with one of the barcodes.
void AddObjectHits(const TFoodTree& tree, int from, int to, const std::vector<quint64>& gtins, TSFoodList& hits)
{
    for (int c = std::max(from, 0); c < to && c < int(tree.Categories.size()); ++c) {
        for (const auto& food : tree.Categories[std::size_t(c)]->FList) {
            if (HasOne(food->Barcode, gtins))
                hits.push_back(std::make_unique<TSFoodItem>(*food));
        }
    }
}

} // namespace

TBarcodeIndex::TBarcodeIndex(const TDatabaseFoods& foods) : m_foods(foods)
{
    std::size_t withBarcode = 0;
    for (TDatabaseFoods::TNumber n = 0; n < foods.Size(); ++n)
        withBarcode += foods.Barcode(n).IsEmpty() ? 0 : 1;
    if (withBarcode == 0)
        return;
    // At most two thirds full, so that a probe ends after a slot or two.
    m_slots.resize(std::bit_ceil(withBarcode + withBarcode / 2 + 1));
    const std::size_t mask = m_slots.size() - 1;
    for (TDatabaseFoods::TNumber n = 0; n < foods.Size(); ++n) {
        const TBarcode barcode = foods.Barcode(n);
        if (barcode.IsEmpty())
            continue;
        std::size_t slot = SlotOf(barcode.Gtin(), mask);
        while (m_slots[slot] != 0)
            slot = (slot + 1) & mask;
        m_slots[slot] = n + 1;
    }
}

void TBarcodeIndex::Find(quint64 gtin, std::vector<TDatabaseFoods::TNumber>& found) const
{
    if (m_slots.empty())
        return;
    const std::size_t mask = m_slots.size() - 1;
    // Foods of one barcode were put in database order, each in the next free slot of the run.
    for (std::size_t slot = SlotOf(gtin, mask); m_slots[slot] != 0; slot = (slot + 1) & mask) {
        if (m_foods.Barcode(m_slots[slot] - 1).Gtin() == gtin)
            found.push_back(m_slots[slot] - 1);
    }
}

TSFoodList FindFoodsByBarcode(const TFoodTree& tree, const std::vector<quint64>& gtins)
{
    TSFoodList hits;
    if (gtins.empty())
        return hits;
    const int userFoods = tree.UserFoodCategoryIndex();
    AddObjectHits(tree, userFoods, userFoods + 1, gtins, hits);
    if (!hits.empty())
        return hits;
    if (tree.Database) {
        std::vector<TDatabaseFoods::TNumber> found;
        for (const quint64 gtin : gtins)
            tree.Database->Barcodes().Find(gtin, found);
        for (const TDatabaseFoods::TNumber n : found)
            hits.push_back(MakeDatabaseHit(*tree.Database, n));
    }
    // Food objects filed in the database's categories (a tree made of objects only).
    AddObjectHits(tree, 0, userFoods, gtins, hits);
    return hits;
}
