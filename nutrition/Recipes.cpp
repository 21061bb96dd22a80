/*
 * Keeps the recipe record file in the file-scoped handle g_file and converts recipes to and from
 * "Food" XML records. LoadRecipes, SaveRecipe and DeleteRecipe reach the file through OpenedFile,
 * so OpenRecipeFile must run before them. On load each record is checked to be a recipe and its
 * record ID becomes the recipe's RID; an RID of -1 marks a recipe that is not stored, which makes
 * saving draw a new ID and is what deleting leaves behind.
 */
#include "nutrition/Recipes.h"

#include "FoodRecordFiles.h"
#include "FoodXML.h"
#include "NutrientLookup.h"

#include "shell/UpgradeData.h"
#include "storage/Exceptions.h"
#include "storage/RecordFileScope.h"
#include "storage/XMLData.h"
#include "storage/XMLUtil.h"

#include <cmath>

namespace {

constexpr const char* kWhat = "recipe";
constexpr double kMaxServings = 100000;

// Null while closed; IsRecipeFileOpen tests exactly this.
std::unique_ptr<XMLDB> g_file;

} // namespace

void OpenRecipeFile(const QString& dataFolder)
{
    OpenFoodRecordFile(g_file, TRecordFileKind::Recipes, dataFolder, kWhat);
}

void CloseRecipeFile() { CloseFoodRecordFile(g_file); }

bool IsRecipeFileOpen() { return g_file != nullptr; }

std::unique_ptr<XMLNode> RecipeFoodToXML(const TFoodItem& recipe)
{
    return FoodToXML(recipe, QStringLiteral("Food"));
}

std::unique_ptr<TFoodItem> RecipeFoodFromXML(const XMLNode& node)
{
    // The help file shares this file's signature: its topics open without a complaint from the
    // record layer, so the element itself must say it is a recipe.
    if (node.Name != u"Food" || !node.FindAttr(u"R"))
        throw EInvalidXMLFile(QStringLiteral("the record holds a \"%1\" element, not a recipe; the file may be "
                                             "another file renamed, such as the help file")
                                  .arg(node.Name));
    auto recipe = std::make_unique<TFoodItem>();
    FoodFromXML(node, *recipe);
    if (!recipe->Recepta)
        throw EInvalidXMLFile(QStringLiteral("the recipe has no ingredients element"));
    // NaN and infinity are refused as well as 0 and negative values.
    const double servings = recipe->Recepta->NumServings;
    if (!std::isfinite(servings) || servings <= 0)
        throw EInvalidXMLFile(QStringLiteral("the recipe's number of servings is not above 0"));
    return recipe;
}

void LoadRecipes(TFoodList& category)
{
    XMLDB& file = OpenedFile(g_file, kWhat);
    const std::vector<qint32> ids = FoodRecordIDs(file);
    // Appends to what the category already holds and does not clear it.
    category.FList.reserve(category.FList.size() + ids.size());
    for (const qint32 id : ids) {
        ReadFoodRecord(file, id, 0, QStringLiteral("The recipe of record %1").arg(id), [&](const XMLNode& node) {
            auto recipe = RecipeFoodFromXML(node);
            // The RID comes from the record's ID, not from the XML, so it always names the record
            // that was read.
            recipe->Recepta->RID = id;
            category.FList.push_back(std::move(recipe));
        });
    }
}

void LoadRecipeDictionary(const QString& dataFolder, TFoodList& category, TUpgradeInfo* upgrades)
{
    OpenRecipeFile(dataFolder);
    // On success the file is closed explicitly at the end, after any upgrade has been committed.
    TRecordFileScope file(g_file);
    LoadRecipes(category);
    // The upgraded recipes are committed before the flag records the upgrade as done.
    if (upgrades)
        upgrades->UpgradeRecipesOnce([&category] {
            UpgradeRecipes(category);
            g_file->Commit();
        });
    file.Close();
}

void SaveRecipe(TFoodItem& Recipe)
{
    if (!Recipe.Recepta)
        throw EInternalError(QStringLiteral("%1 is not a recipe.").arg(Recipe.Name));
    XMLDB& file = OpenedFile(g_file, kWhat);
    // An ID is drawn only for an unsaved recipe; a stored one overwrites its own record.
    if (Recipe.Recepta->RID == -1)
        Recipe.Recepta->RID = NewFoodRecordID(file);
    file.Save(RecipeFoodToXML(Recipe), Recipe.Recepta->RID, 0, GetDataPassword());
}

void DeleteRecipe(TFoodItem& Recipe)
{
    // A food without a recipe part, or one never stored, leaves the file untouched.
    if (!Recipe.Recepta || Recipe.Recepta->RID == -1)
        return;
    OpenedFile(g_file, kWhat).Delete(Recipe.Recepta->RID, 0);
    Recipe.Recepta->RID = -1;
}

void UpgradeRecipes(TFoodList& category)
{
    for (const auto& recipe : category.FList) {
        // Each upgraded recipe is saved as it changes, which needs the file open, as it is during
        // LoadRecipeDictionary.
        if (recipe->Recepta && UpgradeFoodNutrients(*recipe, true))
            SaveRecipe(*recipe);
    }
}

std::unique_ptr<TFoodItem> NewRecipe(const QString& name)
{
    auto recipe = std::make_unique<TFoodItem>(name);
    recipe->Recepta = std::make_unique<TRecepta>();
    // A single measure: "serving(s)" with quantity 1 and 100 as its third field.
    recipe->Weights = {{kServingsMeasureName.toString(), 1, 100}};
    return recipe;
}

// Upper bound is exclusive: 0.5 and 99999 pass, while 100000, 0 and NaN fail.
bool ValidRecipeServings(double servings) { return std::isfinite(servings) && servings > 0 && servings < kMaxServings; }

// A food without a recipe part is left unchanged. Otherwise only the first measure's quantity
// changes, on the assumption that it is "serving(s)"; a recipe with no measures gets that measure
// added.
void SetRecipeServings(TFoodItem& recipe, const QString& text, double servings)
{
    if (!recipe.Recepta)
        return;
    recipe.Recepta->ServingsStr = text;
    recipe.Recepta->NumServings = servings;
    if (recipe.Weights.empty())
        recipe.Weights.emplace_back(kServingsMeasureName.toString(), servings, 100);
    else
        recipe.Weights.front().Quant = servings;
}
