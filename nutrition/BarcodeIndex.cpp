#include "BarcodeIndex.h"

#include <algorithm>
#include <bit>

namespace {

std::size_t SlotOf(quint64 gtin, std::size_t mask)
{
    const quint64 h = gtin * 0x9E3779B97F4A7C15ull;
    return std::size_t(h ^ (h >> 29)) & mask;
}

// The foods of the categories the database is made of: every one but user foods and recipes.
std::size_t DatabaseCategoryCount(const TFoodTree& tree)
{
    return tree.Categories.size() >= 2 ? tree.Categories.size() - 2 : 0;
}

std::size_t FoodCount(const TFoodCategories& categories, std::size_t count)
{
    std::size_t foods = 0;
    for (std::size_t i = 0; i < count; ++i)
        foods += categories[i]->FList.size();
    return foods;
}

} // namespace

TBarcodeIndex::TBarcodeIndex(const TFoodCategories& categories, std::size_t count)
    : m_foods(FoodCount(categories, count))
{
    std::size_t withBarcode = 0;
    for (std::size_t i = 0; i < count; ++i)
        withBarcode += std::size_t(std::count_if(categories[i]->FList.begin(), categories[i]->FList.end(),
                                                 [](const auto& f) { return !f->Barcode.IsEmpty(); }));
    if (withBarcode == 0)
        return;
    // At most two thirds full, so that a probe ends after a slot or two.
    m_slots.resize(std::bit_ceil(withBarcode + withBarcode / 2 + 1));
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t i = 0; i < count; ++i) {
        for (const auto& food : categories[i]->FList) {
            if (food->Barcode.IsEmpty())
                continue;
            std::size_t slot = SlotOf(food->Barcode.Gtin(), mask);
            while (m_slots[slot])
                slot = (slot + 1) & mask;
            m_slots[slot] = food.get();
        }
    }
}

void TBarcodeIndex::Find(quint64 gtin, std::vector<const TFoodItem*>& found) const
{
    if (m_slots.empty())
        return;
    const std::size_t mask = m_slots.size() - 1;
    // Foods of one barcode were put in tree order, each in the next free slot of the run.
    for (std::size_t slot = SlotOf(gtin, mask); m_slots[slot]; slot = (slot + 1) & mask) {
        if (m_slots[slot]->Barcode.Gtin() == gtin)
            found.push_back(m_slots[slot]);
    }
}

std::vector<const TFoodItem*> FindFoodsByBarcode(const TFoodTree& tree, const std::vector<quint64>& gtins)
{
    std::vector<const TFoodItem*> found;
    if (gtins.empty())
        return found;
    const std::size_t databaseCategories = DatabaseCategoryCount(tree);
    if (databaseCategories < tree.Categories.size()) {
        for (const auto& food : tree.Categories[databaseCategories]->FList) {
            if (!food->Barcode.IsEmpty() && std::find(gtins.begin(), gtins.end(), food->Barcode.Gtin()) != gtins.end())
                found.push_back(food.get());
        }
    }
    if (!found.empty())
        return found;
    if (!tree.Barcodes || !tree.Barcodes->Covers(FoodCount(tree.Categories, databaseCategories)))
        tree.Barcodes = std::make_shared<const TBarcodeIndex>(tree.Categories, databaseCategories);
    for (const quint64 gtin : gtins)
        tree.Barcodes->Find(gtin, found);
    return found;
}
