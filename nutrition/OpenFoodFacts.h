#pragma once

#include "nutrition/FoodData.h"

#include <QString>

#include <functional>
#include <memory>

// The public food-facts product export: one tab-separated text file (plain or gzip), a header
// line of column names (about 200 of them) and one line per product. Columns are found by name;
// those read are "code", "product_name", "brands", the countries ("countries_tags",
// "countries_en", "countries"), the categories ("categories_tags", "categories_en",
// "categories"), "serving_quantity", "serving_size" and the nutrients per 100 g: energy
// ("energy-kcal_100g", else "energy-kj_100g" or "energy_100g" in kJ), "fat_100g",
// "saturated-fat_100g", "carbohydrates_100g", "sugars_100g", "fiber_100g", "proteins_100g",
// "sodium_100g" (else "salt_100g" / 2.5), "calcium_100g", "potassium_100g" and
// "cholesterol_100g", all in grams, and "alcohol_100g" in % by volume.

// What became of the products of an export.
struct TOpenFoodFactsCounts {
    qint64 Products = 0; // lines after the header
    qint64 Kept = 0;
    qint64 KeptWithoutBarcode = 0; // kept, but their code is not a barcode of 8 to 14 digits
    qint64 OtherCountry = 0;       // not sold in the country asked for
    qint64 NoName = 0;
    qint64 NoEnergy = 0;         // every energy cell empty
    qint64 UnreadableEnergy = 0; // an energy that is not a number, or not one food can have
    qint64 RepeatedBarcode = 0;  // a product already kept under the same barcode

    qint64 Skipped() const { return OtherCountry + NoName + NoEnergy + UnreadableEnergy + RepeatedBarcode; }
};

struct TOpenFoodFactsProducts {
    TFoodCategories Categories; // the program's food groups that hold products, in their order
    TOpenFoodFactsCounts Counts;
};

// Receives each product kept, in file order, with the food group it is filed under.
using TKeepProduct = std::function<void(const QString& group, std::unique_ptr<TFoodItem> food)>;
// Called before each line is read, for a caller that may have to stop: it throws there.
using TBeforeLine = std::function<void()>;

// Reads the export a line at a time and hands each product kept to `keep`: memory holds only
// the codes kept so far, however large the file. Keeps the products sold in `country`
// (matched, ignoring case, against every country the product lists, as "France" or
// "en:france"; all when empty), each as a food named after the product and its first brand,
// with its barcode, its nutrients per 100 g (sodium and the minerals in mg), a "serving"
// measure when the serving's grams are known, in the food group its categories map to
// (PackagedFoodGroup). The first product kept with a barcode wins over later lines with the
// same one. Throws EFoodSourceError when the file cannot be read or its header is not an
// export's (no "code", "product_name" or energy column); what `keep` and `beforeLine` throw
// passes through.
TOpenFoodFactsCounts ReadOpenFoodFacts(const QString& fileName, const QString& country, const TKeepProduct& keep,
                                       const TBeforeLine& beforeLine = {});
// The same, the products kept held in their groups.
TOpenFoodFactsProducts ReadOpenFoodFacts(const QString& fileName, const QString& country = {});

// Energy per 100 g a food can have at most (pure fat has 900 kcal); above it a value is taken
// for a mistake.
inline constexpr double kMaxKcalPer100g = 1000;
