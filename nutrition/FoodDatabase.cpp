/*
 * Owns the single food tree of a run, held in g_tree. LoadFoodDatabase reads foods.dat into that
 * tree and then fills in the user-food category. It then publishes the tree and loads recipes,
 * food weights and menus, which may look foods up in it. A failure in any of those later steps
 * frees everything loaded so far. The accessors throw until a load has succeeded, and
 * FreeFoodDatabase returns the module to that state.
 */
#include "FoodDatabase.h"

#include "DatabaseFoods.h"
#include "FoodDatabaseReader.h"
#include "FoodDatabaseWriter.h"
#include "FoodWeights.h"
#include "Menus.h"
#include "NutrientLookup.h"
#include "Recipes.h"
#include "UserFoods.h"

#include "storage/XMLFileText.h"
#include "storage/XMLUtil.h"

#include <QDir>
#include <QFile>

#include <algorithm>

namespace {

// Null before LoadFoodDatabase, after FreeFoodDatabase and after a failed load; FoodTree() checks
// it.
std::unique_ptr<TFoodTree> g_tree;

QString RestoreAdvice()
{
    return QStringLiteral("Brelvane cannot run without it. Reinstall Brelvane to restore it, restore the data folder "
                          "from a backup, or rebuild the file with \"brelvane-data foods\".");
}

} // namespace

// The largest file of all is read straight into foods: building its tree first took most of the
// start-up load.
TFoodCategories ReadFoodDatabaseFile(const QString& fileName)
{
    XMLFileText text(fileName, GetDataPassword(), 0, -1);
    return ReadFoodCategories(text, fileName);
}

std::shared_ptr<const TDatabaseFoods> ReadDatabaseFoodsFile(const QString& fileName)
{
    XMLFileText text(fileName, GetDataPassword(), 0, -1);
    return ReadDatabaseFoods(text, fileName);
}

// Writes the categories in order with each food inside its category; Commit comes only after all
// of them have been written.
void WriteFoodDatabaseFile(const TFoodCategories& categories, const QString& fileName)
{
    TFoodDatabaseWriter writer(fileName);
    for (const auto& category : categories) {
        writer.StartCategory(category->Category);
        for (const auto& food : category->FList)
            writer.WriteFood(*food);
        writer.EndCategory();
    }
    writer.Commit();
}

void LoadFoodDatabase(const QString& dataFolder, TUpgradeInfo* upgrades)
{
    const QString path = QDir(dataFolder).filePath(kFoodDatabaseFileName.toString());
    // Checked first: reading a missing file could recover a leftover temporary copy, and
    // this start-up must not write anything.
    if (!QFile::exists(path))
        throw EFoodDatabaseUnavailable(
            QStringLiteral("The food database \"%1\" is missing from the data folder %2.\n\n")
                .arg(kFoodDatabaseFileName, QDir::toNativeSeparators(QDir(dataFolder).absolutePath())) +
            RestoreAdvice());
    // Kept local until the database and user foods are both in place, so a read failure leaves
    // g_tree untouched.
    std::unique_ptr<TFoodTree> tree;
    try {
        tree = std::make_unique<TFoodTree>(FoodTreeOf(ReadDatabaseFoodsFile(path)));
    } catch (const EXMLIOError& e) {
        throw EFoodDatabaseUnavailable(QStringLiteral("The food database \"%1\" cannot be read (%2).\n\n")
                                           .arg(QDir::toNativeSeparators(path), e.Message()) +
                                       RestoreAdvice());
    } catch (const EInvalidXMLFile&) {
        throw EFoodDatabaseUnavailable(
            QStringLiteral("The food database \"%1\" is damaged.\n\n").arg(QDir::toNativeSeparators(path)) +
            RestoreAdvice());
    }

    // The second-to-last slot is user-added foods; it is replaced with the loaded list.
    tree->Categories[std::size_t(tree->UserFoodCategoryIndex())] = LoadUserFoods(dataFolder);

    // The upgrades below look foods up in the tree of this run.
    ResetNutrientLookup();
    // The tree is published before the loads below because they reach it through FoodTree().
    g_tree = std::move(tree);
    try {
        LoadRecipeDictionary(dataFolder, *g_tree->Categories.back(), upgrades);
        if (!FoodWeightsLoaded())
            LoadFoodWeights(dataFolder);
        LoadMenuDictionary(dataFolder, upgrades);
    } catch (...) {
        FreeFoodDatabase();
        throw;
    }
}

void FreeFoodDatabase()
{
    // The lookup is reset before the tree is freed.
    ResetNutrientLookup();
    g_tree.reset();
    FreeFoodWeights();
    FreeMenus();
}

bool FoodTreeLoaded() { return g_tree != nullptr; }

TFoodTree& FoodTree()
{
    if (!g_tree)
        throw EInternalError(QStringLiteral("The food database is not loaded."));
    return *g_tree;
}

TFoodList& RecipeCategory() { return *FoodTree().Categories.back(); }

TFoodList& UserFoodCategory()
{
    TFoodTree& tree = FoodTree();
    return *tree.Categories[std::size_t(tree.UserFoodCategoryIndex())];
}

int FoodCategoryIndex(const TFoodTree& tree, const TFoodItem& food)
{
    for (std::size_t i = 0; i < tree.Categories.size(); ++i) {
        const TFoodItemList& list = tree.Categories[i]->FList;
        // Compares addresses, not names, so a copy of a food is not found; categories are searched
        // in order and the first match wins.
        if (std::any_of(list.begin(), list.end(), [&](const auto& f) { return f.get() == &food; }))
            return int(i);
    }
    return -1;
}
