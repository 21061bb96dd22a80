#pragma once

#include "nutrition/Barcode.h"
#include "nutrition/FoodData.h"

#include <QString>
#include <QStringView>

#include <cstdint>
#include <future>
#include <memory>
#include <optional>
#include <vector>

class TBarcodeIndex;
class TFoodWordIndex;
struct XMLRawText;

// The foods of the food database, kept compact: a country's packaged products are hundreds of
// thousands of foods, and a food object with its own name, measure list and allocations costs
// about three times what its values do. Here a food is one fixed-size record (its values,
// barcode, name and first measure), its name lies side by side with the others and its
// measures in one shared list; a food object is made only for a food a screen takes (a search
// hit). The foods never change once read.
class TDatabaseFoods {
public:
    using TNumber = std::uint32_t;

    // The nutrient values of a food, as TFoodItem holds them.
    struct TValues {
        double Energy = 0;
        double Proteins = 0;
        double Fats = 0;
        double Carbs = 0;
        double Alcohol = 0;
        double Fiber = 0;
        TExtendedNutrients EN{};

        static TValues Of(const TFoodItem& food);
        void SetInto(TFoodItem& food) const;
    };

    TDatabaseFoods();
    // The foods of categories as they are (measures included; no measure is added).
    explicit TDatabaseFoods(const TFoodCategories& categories);
    TDatabaseFoods(const TDatabaseFoods&) = delete;
    TDatabaseFoods& operator=(const TDatabaseFoods&) = delete;
    ~TDatabaseFoods();

    // ---- reading: foods are numbered in the order they are added, category by category ----
    void AddCategory(QString name);
    // A food of the last category, named by units it copies; its measures follow.
    void AddFood(QStringView name, const TValues& values, TBarcode barcode);
    // A food named by a stored value (decoded into the names as it is copied).
    void AddFood(const XMLRawText& name, const TValues& values, TBarcode barcode);
    // A measure of the last food. A name id stands for the same name every time it is given:
    // ids are handed out from 0 in order, the text comes with the first use of each.
    void AddMeasure(std::uint32_t nameId, const QString& name, double quant, double grams);
    // The last food has an "oz" measure of 28.35 g after its own.
    void AddOunce();
    // The foods are all there: the word index starts being made on a thread of its own, so
    // that start-up goes on meanwhile (the login screen comes long before the first search).
    void Finish();

    // ---- reading the foods back -----------------------------------------------------------
    TNumber Size() const { return TNumber(m_size); }
    std::size_t CategoryCount() const { return m_categories.size(); }
    const QString& CategoryName(std::size_t category) const { return m_categories[category].Name; }
    TNumber CategoryBegin(std::size_t category) const { return m_categories[category].First; }
    TNumber CategoryEnd(std::size_t category) const;
    std::size_t CategoryOf(TNumber food) const;

    QStringView Name(TNumber food) const
    {
        const FoodRecord& record = Record(food);
        return QStringView(record.Name, qsizetype(record.NameSize & ~kOunceBit));
    }
    const TValues& Values(TNumber food) const { return Record(food).Values; }
    TBarcode Barcode(TNumber food) const { return Record(food).Barcode; }
    // The food's measures, "oz" included when it was added.
    TWeightList Measures(TNumber food) const;
    // A food object with the food's name, values, barcode and measures.
    std::unique_ptr<TFoodItem> Food(TNumber food) const;
    // The first food of exactly this name.
    std::optional<TNumber> Find(QStringView name) const;

    // The word index of the names, waiting for it when it is still being made.
    const TFoodWordIndex& Words() const;
    // The foods by barcode, made at the first call: start-up does not pay for it.
    const TBarcodeIndex& Barcodes() const;

private:
    struct FoodRecord {
        TValues Values;
        TBarcode Barcode;
        const char16_t* Name;
        std::uint32_t NameSize; // the top bit: an "oz" measure follows the food's own
        std::uint32_t FirstMeasure;
    };
    struct MeasureRecord {
        double Quant;
        double Grams;
        std::uint32_t Name;
    };
    struct Category {
        QString Name;
        TNumber First;
    };
    static constexpr std::uint32_t kOunceBit = 0x80000000u;
    static constexpr std::size_t kFoodsPerBlock = 4096;
    static constexpr std::size_t kMeasuresPerBlock = 8192;
    static constexpr qsizetype kNameBlockUnits = qsizetype(1) << 20;

    const FoodRecord& Record(TNumber food) const { return m_foods[food / kFoodsPerBlock][food % kFoodsPerBlock]; }
    FoodRecord& NewRecord(const TValues& values, TBarcode barcode);
    // Room for a name of at most `units` units, where the next name starts.
    char16_t* NameRoom(qsizetype units);
    std::uint32_t MeasureCount(TNumber food) const;

    std::vector<Category> m_categories;
    // Fixed-size blocks, so that growing never copies what was read or holds two copies.
    std::vector<std::unique_ptr<FoodRecord[]>> m_foods;
    std::size_t m_size = 0;
    std::vector<std::unique_ptr<MeasureRecord[]>> m_measures;
    std::size_t m_measureCount = 0;
    std::vector<QString> m_measureNames;
    std::vector<std::unique_ptr<char16_t[]>> m_names;
    char16_t* m_nameFree = nullptr;
    char16_t* m_nameEnd = nullptr;
    std::shared_future<std::unique_ptr<TFoodWordIndex>> m_words;
    mutable std::unique_ptr<TBarcodeIndex> m_barcodes;
};

// A search hit for a database food: it owns the food object it stands for.
std::unique_ptr<TSFoodItem> MakeDatabaseHit(const TDatabaseFoods& foods, TDatabaseFoods::TNumber food);

// The tree of a run whose database is `foods`: a category per database category (holding no
// food objects; its foods are those of `foods`), then empty "User-Added Foods" and "Recipes".
TFoodTree FoodTreeOf(std::shared_ptr<const TDatabaseFoods> foods);
