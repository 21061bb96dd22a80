#pragma once

#include "nutrition/Barcode.h"

#include <QString>

#include <array>
#include <memory>
#include <vector>

// The in-memory food model every nutrition feature works on. Nutrient values of a food are
// per 100 g; energy is always in kilocalories.

class TDatabaseFoods;
class TRecepta;
class TWFoodItem;
class TMeal;

// Indexes into the six extended nutrients (TFoodItem::EN, TDietComp::EN). Every stored form
// of a food keeps them in this order.
enum ExtendedNutrient : int {
    ENSugars = 0,        // g
    ENCalcium = 1,       // mg
    ENPotassium = 2,     // mg
    ENSodium = 3,        // mg
    ENSaturatedFats = 4, // g
    ENCholesterol = 5,   // mg
    ENCount = 6
};
using TExtendedNutrients = std::array<double, ENCount>;

// One named serving measure: Quant units of it weigh Grams.
struct TWeightItem {
    QString Name;
    double Quant = 1;
    double Grams = 0;

    TWeightItem() = default;
    TWeightItem(QString N, double Q, double G) : Name(std::move(N)), Quant(Q), Grams(G) {}
    bool operator==(const TWeightItem&) const = default;
};
using TWeightList = std::vector<TWeightItem>;

// The summed composition of a logged food, a meal or a day.
struct TDietComp {
    double P = 0;
    double F = 0;
    double C = 0;
    double A = 0;
    double G = 0; // grams of food
    TExtendedNutrients EN{};
    double Fi = 0;
    double Calories = 0;

    TDietComp& operator+=(const TDietComp& other);
};

// A food with its nutrient values, its serving measures and, for a recipe, the recipe.
class TFoodItem {
public:
    QString Name;
    double Energy = 0;
    double Proteins = 0;
    double Fats = 0;
    double Carbs = 0;
    double Alcohol = 0;
    TExtendedNutrients EN{};
    double Fiber = 0;
    TBarcode Barcode;                  // of a packaged product; empty for others
    TWeightList Weights;               // owned
    std::unique_ptr<TRecepta> Recepta; // owned; non-null makes the food a recipe

    TFoodItem();
    explicit TFoodItem(QString name);
    // A full copy: values, measures and recipe. Copying a search hit copies the measures and
    // the recipe of the food it stands for.
    TFoodItem(const TFoodItem& other);
    TFoodItem& operator=(const TFoodItem&) = delete;
    virtual ~TFoodItem();

    double GetCalories() const { return Energy; }
    // Recomputes a recipe's totals from its ingredients; nothing for a food without recipe.
    void DietCompRecalc();
    // All six extended nutrients are exactly 0 (fibre does not count).
    bool LacksExtendedNutrients() const;

    // The measures and recipe seen through this object. A search hit holds none of its own
    // and answers with those of its Original, so code that may be handed a hit reads these.
    virtual const TWeightList& Measures() const { return Weights; }
    virtual const TRecepta* Recipe() const { return Recepta.get(); }
    bool IsRecipe() const { return Recipe() != nullptr; }

    // Copies the name, the barcode and every nutrient value, nothing else.
    void CopyValues(const TFoodItem& from);

    // The name as searches compare it, worked out from Name.
    struct TSearchKey {
        QString UpperName;
        quint64 Characters = 0; // bit (c % 64) for every character c of UpperName
    };
    TSearchKey SearchKey() const;

protected:
    struct ValuesOnly {};
    TFoodItem(ValuesOnly, const TFoodItem& from);
};
using TFoodItemList = std::vector<std::unique_ptr<TFoodItem>>;

// A search hit: the name and values of a food plus its rank. It shares the measures and
// recipe of Original (see Measures(), Recipe()) and must not outlive it, unless Original was
// made for it.
class TSFoodItem : public TFoodItem {
public:
    const TFoodItem* Original = nullptr; // not owned, unless made for the hit
    int SearchIndex = 0;                 // smaller ranks first
    // The category of the database food a hit was made for; -1 for a hit of a food object.
    int DatabaseCategory = -1;

    explicit TSFoodItem(const TFoodItem& original);
    // A hit of a food object made for it (a database food's), which the hit and its copies keep.
    TSFoodItem(std::shared_ptr<const TFoodItem> made, int databaseCategory);
    TSFoodItem(const TSFoodItem& other);

    const TWeightList& Measures() const override { return Original->Measures(); }
    const TRecepta* Recipe() const override { return Original->Recipe(); }

private:
    // A hit has no measures or recipe of its own; reading these would silently see nothing.
    using TFoodItem::Recepta;
    using TFoodItem::Weights;

    std::shared_ptr<const TFoodItem> m_made;
};
using TSFoodList = std::vector<std::unique_ptr<TSFoodItem>>;

// A food with a chosen measure and quantity: an entry of a meal or an ingredient of a recipe.
// It carries its own copy of the food's values, measures and recipe.
class TWFoodItem : public TFoodItem {
public:
    // Index into Weights of the chosen measure; Weights.size() means the quantity is in grams.
    int WIndex = 0;
    double WModifier = 0;     // units of the measure, or grams
    QString WModifierString;  // the quantity as typed, e.g. "1 1/2"

    // Empty, for readers that fill in every field.
    TWFoodItem();
    // A copy of the food with no quantity yet (WIndex and WModifier -1): set all three
    // quantity fields before the object is used.
    explicit TWFoodItem(const TFoodItem& food);
    TWFoodItem(const TWFoodItem& other);

    bool InGrams() const { return WIndex == int(Weights.size()); }
    // Grams of the chosen quantity. An index that names no measure counts as grams, so a
    // damaged stored index cannot reach outside the measure list.
    double Grams() const;
    // Grams of another quantity of the chosen measure.
    double GramsOf(double quantity) const;
    TDietComp GetDietComp() const;
    // "1 1/2 cup", or "150 grams".
    QString GetWeightString() const;
};
using TWFoodList = std::vector<std::unique_ptr<TWFoodItem>>;

class TRecepta {
public:
    int RID = -1;             // record ID in the recipe file; -1 while not stored
    QString Description;      // the directions, rich text
    QString ServingsStr = QStringLiteral("1");
    double NumServings = 1.0;
    TWFoodList Ingredients;   // owned

    TRecepta();
    TRecepta(const TRecepta& other);
    TRecepta& operator=(const TRecepta&) = delete;
    ~TRecepta();
};

class TMeal {
public:
    QString MealName;
    double TOD = 0; // time of day: a fraction of a day
    TWFoodList WFL; // owned

    // Keeps only the time-of-day part of timeOfDay.
    TMeal(QString name, double timeOfDay);
    // A deep copy: copies of every food.
    TMeal(const TMeal& other);
    TMeal& operator=(const TMeal&) = delete;
    ~TMeal();

    TDietComp GetDietComp() const;
};
using TMealList = std::vector<std::unique_ptr<TMeal>>;

// The food log of one day, or a named menu.
class TDaysMeals {
public:
    QString MenuName; // empty for a day's log
    QString MenuNotes;
    double ForDate = 0; // whole days; 0 for a menu
    TMealList Meals;    // owned
    int MID = -1;       // record ID of a stored menu; always -1 for a day's log

    // Empty, for readers.
    TDaysMeals();
    // A new log for a day with one empty meal per default meal (name and time of day).
    TDaysMeals(double forDate, const TMealList& defaultMeals);
    // A copy of the meals and their foods with its names; never dated or stored.
    TDaysMeals(const TDaysMeals& other);
    TDaysMeals& operator=(const TDaysMeals&) = delete;
    ~TDaysMeals();

    TDietComp GetDietComp() const;
};

// One category of the food tree.
class TFoodList {
public:
    QString Category;
    TFoodItemList FList; // owned

    explicit TFoodList(QString name) : Category(std::move(name)) {}
};
using TFoodCategories = std::vector<std::unique_ptr<TFoodList>>;

// The food database of a run: the categories of foods.dat, then "User-Added Foods", then
// "Recipes".
class TFoodTree {
public:
    TFoodCategories Categories; // owned
    // The foods of foods.dat, which never change once loaded: those of its first
    // Database->CategoryCount() categories (whose lists hold no food objects). Null for a tree
    // made only of food objects.
    std::shared_ptr<const TDatabaseFoods> Database;

    int UserFoodCategoryIndex() const { return int(Categories.size()) - 2; }
    int RecipeCategoryIndex() const { return int(Categories.size()) - 1; }
};
