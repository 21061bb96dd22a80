/*
 * Holds a food database compactly. Foods live in fixed-size blocks of records with their nutrient
 * values, barcode, a pointer into shared blocks of name text, and the index of their first
 * measure. Measures live in separate blocks and refer to measure names stored once each. A
 * category must come before its foods, and a food before its measures and its ounce flag. Finish
 * runs once and builds the word index on another thread; Words waits for it and the destructor
 * joins it. Categories keep only their first food number, and the barcode index is built on first
 * use.
 */
#include "DatabaseFoods.h"

#include "BarcodeIndex.h"
#include "FoodDatabase.h"
#include "FoodWordIndex.h"

#include "storage/Exceptions.h"
#include "storage/XMLPullReader.h"

#include <algorithm>

TDatabaseFoods::TValues TDatabaseFoods::TValues::Of(const TFoodItem& food)
{
    return {food.Energy, food.Proteins, food.Fats, food.Carbs, food.Alcohol, food.Fiber, food.EN};
}

void TDatabaseFoods::TValues::SetInto(TFoodItem& food) const
{
    food.Energy = Energy;
    food.Proteins = Proteins;
    food.Fats = Fats;
    food.Carbs = Carbs;
    food.Alcohol = Alcohol;
    food.Fiber = Fiber;
    food.EN = EN;
}

TDatabaseFoods::TDatabaseFoods() = default;

TDatabaseFoods::TDatabaseFoods(const TFoodCategories& categories)
{
    // A name's place in this list is its id. Ids are handed out in first-seen order, so each new
    // id is exactly the next one, as AddMeasure requires.
    std::vector<QString> names; // the measure names given ids so far
    for (const auto& category : categories) {
        AddCategory(category->Category);
        for (const auto& food : category->FList) {
            AddFood(food->Name, TValues::Of(*food), food->Barcode);
            for (const TWeightItem& measure : food->Measures()) {
                auto id = std::find(names.begin(), names.end(), measure.Name);
                if (id == names.end())
                    id = names.insert(names.end(), measure.Name);
                AddMeasure(std::uint32_t(id - names.begin()), measure.Name, measure.Quant, measure.Grams);
            }
        }
    }
    Finish();
}

TDatabaseFoods::~TDatabaseFoods()
{
    // The index's thread reads the names.
    if (m_words.valid())
        m_words.wait();
}

// A category starts at the current size. An empty category shares its start with the next one, so
// CategoryOf picks the later category for that number.
void TDatabaseFoods::AddCategory(QString name) { m_categories.push_back({std::move(name), Size()}); }

TDatabaseFoods::FoodRecord& TDatabaseFoods::NewRecord(const TValues& values, TBarcode barcode)
{
    if (m_categories.empty())
        throw EInternalError(QStringLiteral("A database food was added before its category."));
    // Numbers run to UINT32_MAX - 1, so the barcode index's number + 1 still fits 32 bits.
    if (m_size == std::size_t(UINT32_MAX))
        throw EInternalError(QStringLiteral("The food database holds more foods than can be numbered."));
    // A block is added when the last one is full. Its records are left uninitialized, so every
    // field is set below.
    if (m_size % kFoodsPerBlock == 0)
        m_foods.push_back(std::make_unique_for_overwrite<FoodRecord[]>(kFoodsPerBlock));
    FoodRecord& record = m_foods.back()[m_size % kFoodsPerBlock];
    record.Values = values;
    record.Barcode = barcode;
    record.Name = nullptr;
    record.NameSize = 0;
    // A food's measures are the ones added after it and before the next food. MeasureCount reads
    // them from the next record's FirstMeasure.
    record.FirstMeasure = std::uint32_t(m_measureCount);
    ++m_size;
    return record;
}

char16_t* TDatabaseFoods::NameRoom(qsizetype units)
{
    // A name that does not fit starts a new block, and the rest of the old block stays unused.
    if (m_nameEnd - m_nameFree < units) {
        // A name longer than a block gets a block of its own size.
        const qsizetype size = std::max(units, kNameBlockUnits);
        m_names.push_back(std::make_unique_for_overwrite<char16_t[]>(std::size_t(size)));
        m_nameFree = m_names.back().get();
        m_nameEnd = m_nameFree + size;
    }
    return m_nameFree;
}

void TDatabaseFoods::AddFood(QStringView name, const TValues& values, TBarcode barcode)
{
    // The length shares NameSize with the ounce flag, so it must stay below that bit.
    if (name.size() >= qsizetype(kOunceBit))
        throw EInternalError(QStringLiteral("A food name is too long for the food database."));
    FoodRecord& record = NewRecord(values, barcode);
    char16_t* to = NameRoom(name.size());
    std::copy(name.utf16(), name.utf16() + name.size(), to);
    record.Name = to;
    record.NameSize = std::uint32_t(name.size());
    m_nameFree = to + name.size();
}

void TDatabaseFoods::AddFood(const XMLRawText& name, const TValues& values, TBarcode barcode)
{
    if (name.MaxUnits() >= qsizetype(kOunceBit))
        throw EInternalError(QStringLiteral("A food name is too long for the food database."));
    FoodRecord& record = NewRecord(values, barcode);
    // Room is reserved for the largest decoded size, but only the units actually written are taken
    // from the block.
    char16_t* to = NameRoom(name.MaxUnits());
    char16_t* end = name.DecodeInto(to);
    record.Name = to;
    record.NameSize = std::uint32_t(end - to);
    m_nameFree = end;
}

void TDatabaseFoods::AddMeasure(std::uint32_t nameId, const QString& name, double quant, double grams)
{
    // The id may be one already known or exactly the next; any gap throws.
    if (m_size == 0 || nameId > m_measureNames.size())
        throw EInternalError(QStringLiteral("A database measure was added out of order."));
    if (nameId == m_measureNames.size())
        m_measureNames.push_back(name);
    if (m_measureCount % kMeasuresPerBlock == 0)
        m_measures.push_back(std::make_unique_for_overwrite<MeasureRecord[]>(kMeasuresPerBlock));
    m_measures.back()[m_measureCount % kMeasuresPerBlock] = {quant, grams, nameId};
    ++m_measureCount;
}

void TDatabaseFoods::AddOunce()
{
    if (m_size == 0)
        throw EInternalError(QStringLiteral("An \"oz\" measure was added before its food."));
    // The flag goes on the last food added. Measures then appends an "oz" measure after the stored
    // ones.
    m_foods.back()[(m_size - 1) % kFoodsPerBlock].NameSize |= kOunceBit;
}

void TDatabaseFoods::Finish()
{
    if (m_words.valid())
        throw EInternalError(QStringLiteral("The database foods were finished twice."));
    // The task uses this object, so the destructor waits for it before the names are freed.
    m_words = std::async(std::launch::async, [this] { return std::make_unique<TFoodWordIndex>(*this); }).share();
}

const TFoodWordIndex& TDatabaseFoods::Words() const
{
    if (!m_words.valid())
        throw EInternalError(QStringLiteral("The database foods were searched before they were finished."));
    // This blocks until the index thread has finished.
    return *m_words.get();
}

TDatabaseFoods::TNumber TDatabaseFoods::CategoryEnd(std::size_t category) const
{
    // With categories starting at 0, 5 and 9 and 12 foods, category 1 ends at 9 and category 2 at
    // 12.
    return category + 1 < m_categories.size() ? m_categories[category + 1].First : Size();
}

std::size_t TDatabaseFoods::CategoryOf(TNumber food) const
{
    const auto after = std::upper_bound(m_categories.begin(), m_categories.end(), food,
                                        [](TNumber n, const Category& c) { return n < c.First; });
    // Categories can only be added before their foods, so the first starts at 0 and the
    // subtraction cannot fall below it. With starts 0, 5 and 9, food 7 finds index 2 and belongs
    // to category 1.
    return std::size_t(after - m_categories.begin()) - 1;
}

std::uint32_t TDatabaseFoods::MeasureCount(TNumber food) const
{
    // The last food's measures end at the total measure count.
    const std::uint32_t end = food + 1 < Size() ? Record(food + 1).FirstMeasure : std::uint32_t(m_measureCount);
    return end - Record(food).FirstMeasure;
}

TWeightList TDatabaseFoods::Measures(TNumber food) const
{
    const FoodRecord& record = Record(food);
    TWeightList measures;
    const std::uint32_t count = MeasureCount(food);
    // The extra slot is for the ounce measure added below.
    measures.reserve(count + ((record.NameSize & kOunceBit) ? 1 : 0));
    for (std::uint32_t i = record.FirstMeasure; i < record.FirstMeasure + count; ++i) {
        const MeasureRecord& m = m_measures[i / kMeasuresPerBlock][i % kMeasuresPerBlock];
        measures.emplace_back(m_measureNames[m.Name], m.Quant, m.Grams);
    }
    if (record.NameSize & kOunceBit)
        measures.emplace_back(kOunceMeasureName.toString(), 1, kGramsPerOunce);
    return measures;
}

std::unique_ptr<TFoodItem> TDatabaseFoods::Food(TNumber food) const
{
    auto item = std::make_unique<TFoodItem>(Name(food).toString());
    Values(food).SetInto(*item);
    item->Barcode = Barcode(food);
    item->Weights = Measures(food);
    return item;
}

// A linear scan over all names that returns the first match.
std::optional<TDatabaseFoods::TNumber> TDatabaseFoods::Find(QStringView name) const
{
    for (TNumber n = 0; n < Size(); ++n) {
        if (Name(n) == name)
            return n;
    }
    return std::nullopt;
}

const TBarcodeIndex& TDatabaseFoods::Barcodes() const
{
    if (!m_barcodes)
        m_barcodes = std::make_unique<TBarcodeIndex>(*this);
    return *m_barcodes;
}

std::unique_ptr<TSFoodItem> MakeDatabaseHit(const TDatabaseFoods& foods, TDatabaseFoods::TNumber food)
{
    return std::make_unique<TSFoodItem>(std::shared_ptr<const TFoodItem>(foods.Food(food)),
                                        int(foods.CategoryOf(food)));
}

TFoodTree FoodTreeOf(std::shared_ptr<const TDatabaseFoods> foods)
{
    TFoodTree tree;
    for (std::size_t c = 0; c < foods->CategoryCount(); ++c)
        tree.Categories.push_back(std::make_unique<TFoodList>(foods->CategoryName(c)));
    // The user and recipe categories follow the database categories, so a database category index
    // is also its tree index, as MakeDatabaseHit relies on.
    tree.Categories.push_back(std::make_unique<TFoodList>(kUserFoodCategoryName.toString()));
    tree.Categories.push_back(std::make_unique<TFoodList>(kRecipeCategoryName.toString()));
    tree.Database = std::move(foods);
    return tree;
}
