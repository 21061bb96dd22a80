/*
 * Holds the food model's value arithmetic and deep copies. A day's log owns meals, a meal owns
 * logged foods, and a recipe owns ingredient foods. Composition is added up bottom-up: each logged
 * food scales its per-100 g values by its grams, and meals and days sum their parts with
 * TDietComp's operator+=. The copy constructors rebuild every owned list element by element, so a
 * copy never shares foods with its source. Search hits copy only values and read their measures
 * and recipe from the food they stand for.
 */
#include "FoodData.h"

#include "NameCase.h"

#include <cmath>

// ---- TDietComp --------------------------------------------------------------------------

TDietComp& TDietComp::operator+=(const TDietComp& other)
{
    P += other.P;
    F += other.F;
    C += other.C;
    A += other.A;
    G += other.G;
    // The six extended nutrients are added by index, so both sides must keep them in
    // ExtendedNutrient order.
    for (int i = 0; i < ENCount; ++i)
        EN[i] += other.EN[i];
    Fi += other.Fi;
    Calories += other.Calories;
    return *this;
}

// ---- TFoodItem --------------------------------------------------------------------------

TFoodItem::TFoodItem() = default;

TFoodItem::TFoodItem(QString name) : Name(std::move(name)) {}

// Copies values only and leaves Weights and Recepta empty; search hits are built this way.
TFoodItem::TFoodItem(ValuesOnly, const TFoodItem& from) { CopyValues(from); }

TFoodItem::TFoodItem(const TFoodItem& other) : TFoodItem(ValuesOnly{}, other)
{
    // Reads through the virtual Measures() rather than other.Weights, so copying a search hit gets
    // its Original's measures; a hit's own Weights would give an empty list.
    Weights = other.Measures();
    if (const TRecepta* recipe = other.Recipe())
        Recepta = std::make_unique<TRecepta>(*recipe);
}

TFoodItem::~TFoodItem() = default;

// Weights and Recepta are left as they are, so a caller can refresh the values of a food that
// keeps its own measures.
void TFoodItem::CopyValues(const TFoodItem& from)
{
    Name = from.Name;
    Energy = from.Energy;
    Proteins = from.Proteins;
    Fats = from.Fats;
    Carbs = from.Carbs;
    Alcohol = from.Alcohol;
    EN = from.EN;
    Fiber = from.Fiber;
    Barcode = from.Barcode;
}

TFoodItem::TSearchKey TFoodItem::SearchKey() const
{
    TSearchKey key;
    UpperCaseInto(Name, key.UpperName);
    // Computed from the upper-cased name, so the character bits match case-insensitively.
    key.Characters = CharacterBits(key.UpperName);
    return key;
}

void TFoodItem::DietCompRecalc()
{
    if (!Recepta)
        return;
    // Zeroed first so that calling this again does not add the ingredients twice; the fields end
    // as plain sums of the ingredients' compositions.
    Energy = Proteins = Fats = Carbs = Alcohol = Fiber = 0;
    EN.fill(0);
    for (const auto& ingredient : Recepta->Ingredients) {
        const TDietComp d = ingredient->GetDietComp();
        Energy += d.Calories;
        Proteins += d.P;
        Fats += d.F;
        Carbs += d.C;
        Alcohol += d.A;
        Fiber += d.Fi;
        for (int i = 0; i < ENCount; ++i)
            EN[i] += d.EN[i];
    }
}

bool TFoodItem::LacksExtendedNutrients() const
{
    // Exact comparison: a value such as 0.0001 counts as present.
    for (double v : EN)
        if (v != 0)
            return false;
    return true;
}

// ---- TSFoodItem -------------------------------------------------------------------------

TSFoodItem::TSFoodItem(const TFoodItem& original) : TFoodItem(ValuesOnly{}, original), Original(&original) {}

// m_made keeps the made food alive, so Original stays valid for as long as this hit or any copy of
// it exists.
TSFoodItem::TSFoodItem(std::shared_ptr<const TFoodItem> made, int databaseCategory)
    : TFoodItem(ValuesOnly{}, *made), Original(made.get()), DatabaseCategory(databaseCategory), m_made(std::move(made))
{
}

// Copies values only; Original and m_made are shared, so the copy answers with the same measures
// and recipe.
TSFoodItem::TSFoodItem(const TSFoodItem& other)
    : TFoodItem(ValuesOnly{}, other), Original(other.Original), SearchIndex(other.SearchIndex),
      DatabaseCategory(other.DatabaseCategory), m_made(other.m_made)
{
}

// ---- TWFoodItem -------------------------------------------------------------------------

TWFoodItem::TWFoodItem() = default;

// WIndex -1 names no measure, so until the caller sets the quantity, Grams() treats WModifier (-1)
// as grams.
TWFoodItem::TWFoodItem(const TFoodItem& food) : TFoodItem(food), WIndex(-1), WModifier(-1) {}

TWFoodItem::TWFoodItem(const TWFoodItem& other)
    : TFoodItem(other), WIndex(other.WIndex), WModifier(other.WModifier), WModifierString(other.WModifierString)
{
}

double TWFoodItem::Grams() const { return GramsOf(WModifier); }

double TWFoodItem::GramsOf(double quantity) const
{
    // Any index outside the list counts as grams, the in-grams value Weights.size() included.
    if (WIndex >= 0 && WIndex < int(Weights.size())) {
        const TWeightItem& w = Weights[std::size_t(WIndex)];
        // Quant units weigh Grams: for a measure of Quant 1, Grams 240, a quantity of 1.5 gives
        // 240 × 1.5 / 1 = 360 g.
        return w.Grams * quantity / w.Quant;
    }
    return quantity;
}

TDietComp TWFoodItem::GetDietComp() const
{
    TDietComp d;
    d.G = Grams();
    // Food values are per 100 g, so 150 g gives x = 1.5 and 10 g protein per 100 g becomes 15 g.
    const double x = d.G * 0.01;
    d.P = Proteins * x;
    d.F = Fats * x;
    d.C = Carbs * x;
    d.A = Alcohol * x;
    d.Fi = Fiber * x;
    d.Calories = Energy * x;
    for (int i = 0; i < ENCount; ++i)
        d.EN[i] = EN[i] * x;
    return d;
}

QString TWFoodItem::GetWeightString() const
{
    // Uses the same range test as GramsOf, so an index that names no measure prints as grams.
    const bool measure = WIndex >= 0 && WIndex < int(Weights.size());
    return WModifierString + QLatin1Char(' ') +
           (measure ? Weights[std::size_t(WIndex)].Name : QStringLiteral("grams"));
}

// ---- TRecepta ---------------------------------------------------------------------------

TRecepta::TRecepta() = default;

TRecepta::TRecepta(const TRecepta& other)
    : RID(other.RID), Description(other.Description), ServingsStr(other.ServingsStr),
      NumServings(other.NumServings)
{
    Ingredients.reserve(other.Ingredients.size());
    for (const auto& ingredient : other.Ingredients)
        Ingredients.push_back(std::make_unique<TWFoodItem>(*ingredient));
}

TRecepta::~TRecepta() = default;

// ---- TMeal ------------------------------------------------------------------------------

TMeal::TMeal(QString name, double timeOfDay) : MealName(std::move(name)), TOD(timeOfDay - std::trunc(timeOfDay)) {}

TMeal::TMeal(const TMeal& other) : MealName(other.MealName), TOD(other.TOD)
{
    WFL.reserve(other.WFL.size());
    for (const auto& food : other.WFL)
        WFL.push_back(std::make_unique<TWFoodItem>(*food));
}

TMeal::~TMeal() = default;

TDietComp TMeal::GetDietComp() const
{
    TDietComp sum;
    for (const auto& food : WFL)
        sum += food->GetDietComp();
    return sum;
}

// ---- TDaysMeals -------------------------------------------------------------------------

TDaysMeals::TDaysMeals() = default;

TDaysMeals::TDaysMeals(double forDate, const TMealList& defaultMeals) : ForDate(forDate)
{
    // Each meal is created empty from the default's name and time; the default's foods are not
    // copied.
    Meals.reserve(defaultMeals.size());
    for (const auto& meal : defaultMeals)
        Meals.push_back(std::make_unique<TMeal>(meal->MealName, meal->TOD));
}

// ForDate and MID keep their defaults (0 and -1), so the copy is an undated, unstored menu.
TDaysMeals::TDaysMeals(const TDaysMeals& other) : MenuName(other.MenuName), MenuNotes(other.MenuNotes)
{
    Meals.reserve(other.Meals.size());
    for (const auto& meal : other.Meals)
        Meals.push_back(std::make_unique<TMeal>(*meal));
}

TDaysMeals::~TDaysMeals() = default;

TDietComp TDaysMeals::GetDietComp() const
{
    TDietComp sum;
    for (const auto& meal : Meals)
        sum += meal->GetDietComp();
    return sum;
}
