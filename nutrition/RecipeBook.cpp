/*
 * Turns recipes into the rows of the recipe book's three lists, makes the copies and ingredients
 * the book edits, reads typed names and servings, and stores or deletes recipes in a category
 * while keeping the recipe file in step. Every figure goes through FormatNumber with 1 decimal,
 * and energy is kcal, or kcal times Units::KJPerKcal when kilojoules are asked for. Storing and
 * deleting touch the recipe file before the category, so a throwing file call leaves the category
 * as it was.
 */
#include "nutrition/RecipeBook.h"

#include "nutrition/FrequentFoods.h"
#include "nutrition/Recipes.h"
#include "shell/NumberText.h"
#include "shell/Units.h"
#include "storage/Exceptions.h"

#include <algorithm>

namespace {

QString EnergyTitle(bool kilojoules) { return kilojoules ? QStringLiteral("Kj") : QStringLiteral("Calories"); }

QString Figure(double value) { return FormatNumber(1, value); }

// The conversion happens before formatting, so rounding applies to the kJ figure itself and not to
// the kcal one.
QString Energy(double kcal, bool kilojoules) { return Figure(kilojoules ? kcal * Units::KJPerKcal : kcal); }

// Matches by address, not by name, so two recipes with the same name are told apart; returns
// FList.end() when the recipe is not owned by this category.
TFoodItemList::iterator Find(TFoodList& category, const TFoodItem& recipe)
{
    return std::find_if(category.FList.begin(), category.FList.end(),
                        [&recipe](const auto& food) { return food.get() == &recipe; });
}

} // namespace

QStringList RecipeListTitles(bool kilojoules)
{
    return {QStringLiteral("Recipe"), QStringLiteral("Servings"), QStringLiteral("Protein"), QStringLiteral("Fats"),
            QStringLiteral("Carbs"), EnergyTitle(kilojoules)};
}

QStringList RecipeListCells(const TFoodItem& recipe, bool kilojoules)
{
    // A food without a recipe part gets a servings cell of " serving(s)" alone, with its leading
    // space.
    const TRecepta* r = recipe.Recipe();
    return {recipe.Name,
            (r ? r->ServingsStr : QString()) + QStringLiteral(" serving(s)"),
            Figure(recipe.Proteins),
            Figure(recipe.Fats),
            Figure(recipe.Carbs),
            Energy(recipe.Energy, kilojoules)};
}

QStringList IngredientListTitles(bool kilojoules)
{
    return {QStringLiteral("Ingredient"), QStringLiteral("Quantity"), QStringLiteral("Protein"), QStringLiteral("Fats"),
            QStringLiteral("Carbs"), EnergyTitle(kilojoules)};
}

QStringList IngredientListCells(const TWFoodItem& ingredient, bool kilojoules)
{
    const TDietComp d = ingredient.GetDietComp();
    return {ingredient.Name, ingredient.GetWeightString(), Figure(d.P), Figure(d.F), Figure(d.C),
            Energy(d.Calories, kilojoules)};
}

QStringList IngredientResultTitles(bool kilojoules)
{
    return {QStringLiteral("Ingredient"), QStringLiteral("Protein"), QStringLiteral("Fats"), QStringLiteral("Carbs"),
            EnergyTitle(kilojoules)};
}

QStringList IngredientResultCells(const TFoodItem& food, bool kilojoules)
{
    return {food.Name, Figure(food.Proteins), Figure(food.Fats), Figure(food.Carbs), Energy(food.Energy, kilojoules)};
}

std::unique_ptr<TFoodItem> EditedRecipeCopy(const TFoodItem& stored, bool asNewCopy)
{
    // The copy keeps the stored RID, so saving an ordinary edit overwrites the same record; for a
    // new copy the RID of -1 makes SaveRecipe draw a fresh record ID instead.
    auto edited = std::make_unique<TFoodItem>(stored);
    if (asNewCopy) {
        edited->Name = QStringLiteral("A copy of ") + edited->Name;
        if (edited->Recepta)
            edited->Recepta->RID = -1;
    }
    return edited;
}

std::unique_ptr<TWFoodItem> NewIngredient(const TFoodItem& food)
{
    auto ingredient = std::make_unique<TWFoodItem>(food);
    ingredient->WIndex = 0;
    // A food whose first measure has Quant 1 starts at 1 of that measure, at index 0; a food with
    // no measures starts at 100 with index 0.
    ingredient->WModifier = ingredient->Weights.empty() ? 100 : ingredient->Weights.front().Quant;
    ingredient->WModifierString = FormatNumber(2, ingredient->WModifier);
    return ingredient;
}

QStringList IngredientLines(const TFoodItem& recipe)
{
    QStringList lines;
    if (const TRecepta* r = recipe.Recipe())
        for (const auto& ingredient : r->Ingredients)
            lines << ingredient->GetWeightString() + QStringLiteral("   ") + ingredient->Name;
    return lines;
}

std::optional<QString> ReadRecipeName(const QString& typed)
{
    // Text of spaces only trims to empty and is refused.
    const QString name = typed.trimmed();
    if (name.isEmpty())
        return std::nullopt;
    return name;
}

std::optional<TQuantityInput> ReadRecipeServings(const QString& typed)
{
    // ReadPositiveQuantity rejects text that does not parse or is 0 or less; ValidRecipeServings
    // adds the upper bound, so "2 1/2" gives 2.5 and passes while "100000" is refused.
    std::optional<TQuantityInput> servings = ReadPositiveQuantity(typed);
    if (!servings || !ValidRecipeServings(servings->Value))
        return std::nullopt;
    return servings;
}

TFoodItem& StoreEditedRecipe(TFoodList& category, std::unique_ptr<TFoodItem> edited, const TFoodItem* stored,
                             TFrequentFood* frequent)
{
    // Checked before any change, so a food without a recipe part throws with the category
    // untouched.
    if (!edited || !edited->Recepta)
        throw EInternalError(QStringLiteral("Only a recipe can be stored in the recipe book."));
    // Totals are recomputed from the ingredients before the save, so the record and the list rows
    // show the same figures.
    edited->DietCompRecalc();
    // Written first: a failed save leaves the category and the frequent food as they were.
    SaveRecipe(*edited);
    // The reference stays valid after the move: the vector holds the unique_ptr, and the item
    // itself never moves while it stays in the category.
    TFoodItem& result = *edited;
    category.FList.push_back(std::move(edited));
    // The edited item is a distinct object, so Find can only match the old one. Erasing destroys
    // the stored recipe, so `stored` must not be used after this point; the frequent food is
    // updated from `result`. A `stored` that is not in the category is not erased, but the edited
    // recipe is still appended.
    if (stored) {
        const auto entry = Find(category, *stored);
        if (entry != category.FList.end())
            category.FList.erase(entry);
        if (frequent)
            frequent->Update(result);
    }
    return result;
}

void DeleteStoredRecipe(TFoodList& category, const TFoodItem& recipe)
{
    // A recipe not owned by the category is left alone, in the file as well.
    const auto entry = Find(category, recipe);
    if (entry == category.FList.end())
        return;
    // The file record goes first: if DeleteRecipe throws, the recipe stays in the category, and
    // erasing afterwards destroys the item DeleteRecipe was given.
    DeleteRecipe(**entry);
    category.FList.erase(entry);
}
