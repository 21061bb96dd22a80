/*
 * Holds the current user's default meals in one list that every function here shares:
 * LoadDefaultMeals fills it from the user's meals file or from the built-in list, SaveDefaultMeals
 * writes it back, and FreeDefaultMeals empties it. The file is read and written with the data
 * password as one Meal node per meal, holding its name and time of day. MergeDefaultMeals fits a
 * food log's meals to whatever list it is given.
 */
#include "DefaultMeals.h"

#include "FoodSort.h"

#include "storage/Exceptions.h"
#include "storage/XMLData.h"
#include "storage/XMLUtil.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <new>

namespace {

TMealList g_meals;

QString FilePath(const QString& userFolder) { return QDir(userFolder).filePath(kDefaultMealsFileName.toString()); }

bool HasMealNamed(const TMealList& meals, const QString& name)
{
    return std::any_of(meals.begin(), meals.end(), [&](const auto& m) { return m->MealName == name; });
}

} // namespace

TMealList& DefaultMeals() { return g_meals; }

TMealList BuiltInDefaultMeals()
{
    const struct {
        const char* name;
        int minutes;
    } builtIn[] = {{"Breakfast", 7 * 60 + 30}, {"Snack 1", 10 * 60}, {"Lunch", 12 * 60},
                   {"Snack 2", 15 * 60},       {"Supper", 18 * 60},  {"Snack 3", 21 * 60}};
    TMealList list;
    for (const auto& m : builtIn)
        list.push_back(std::make_unique<TMeal>(QString::fromLatin1(m.name), m.minutes / (24.0 * 60)));
    return list;
}

void LoadDefaultMeals(const QString& userFolder)
{
    const QString path = FilePath(userFolder);
    // The list is built in full before g_meals is replaced, so a throw while reading leaves the
    // former list in place.
    TMealList list;
    if (QFile::exists(path)) {
        const auto root = LoadXMLFromFile(path, GetDataPassword());
        if (!root)
            throw EInvalidXMLFile(path);
        // Every child node is taken as a meal, whatever its tag, with TOD read back as the
        // fraction of a day that SaveDefaultMeals wrote.
        for (const auto& meal : root->Children)
            list.push_back(std::make_unique<TMeal>(meal->GetAttrSL(u"Name"), meal->GetAttrF(u"TOD")));
    } else {
        list = BuiltInDefaultMeals();
    }
    g_meals = std::move(list);
}

void SaveDefaultMeals(const QString& userFolder)
{
    // Only storage errors and running out of memory are swallowed here; any other exception still
    // reaches the caller.
    try {
        XMLNode root(QStringLiteral("MealInformation"));
        for (const auto& meal : g_meals) {
            XMLNode* m = root.AddNode(QStringLiteral("Meal"));
            m->AddAttr(QStringLiteral("Name"), meal->MealName);
            m->AddAttrF(QStringLiteral("TOD"), meal->TOD);
        }
        SaveXMLToFile(root, FilePath(userFolder), GetDataPassword());
    } catch (const EBrelvaneError&) {
        // The list stays as it is in memory; the next save tries again.
    } catch (const std::bad_alloc&) {
    }
}

void FreeDefaultMeals() { g_meals.clear(); }

void MergeDefaultMeals(TDaysMeals& log, const TMealList& defaults)
{
    // A meal is dropped only when it holds no foods and no default shares its name. The defaults
    // still missing are then added without foods, and the sort puts them in time order among the
    // rest.
    std::erase_if(log.Meals, [&](const auto& m) { return m->WFL.empty() && !HasMealNamed(defaults, m->MealName); });
    for (const auto& d : defaults)
        if (!HasMealNamed(log.Meals, d->MealName))
            log.Meals.push_back(std::make_unique<TMeal>(d->MealName, d->TOD));
    SortMeals(log.Meals);
}
