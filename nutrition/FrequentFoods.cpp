/*
 * Keeps the logged-in user's frequent-food list and its record file in two module-level pointers.
 * The file must be opened before loading or saving, and LoadFrequentFoods must run before any list
 * operation, which otherwise throws through FrequentFoods. Foods are matched by the upper-cased
 * name of their search key, the first match winning. Each change is saved as that food's record,
 * and uses re-sort the list, so indices into it go stale after AddUse.
 */
#include "FrequentFoods.h"

#include "FoodRecordFiles.h"
#include "FoodSort.h"
#include "FoodXML.h"
#include "NutrientLookup.h"

#include "storage/Exceptions.h"
#include "storage/XMLData.h"
#include "storage/XMLUtil.h"

#include <QHash>

#include <algorithm>

namespace {

constexpr const char* kWhat = "frequent-food";

// Null while no user file is open.
std::unique_ptr<XMLDB> g_file;
// Null until LoadFrequentFoods succeeds and after FreeFrequentFoods.
std::unique_ptr<TFrequentFoodList> g_list;

// The frequent food standing for the food a hit was made from.
TFrequentFood* FrequentFoodOf(const TFoodItem& food)
{
    // Throws through FrequentFoods when the list is not loaded.
    const int index = FindFrequentFood(food);
    return index < 0 ? nullptr : FrequentFoods()[std::size_t(index)].get();
}

// A hit that points at an original food stands for that food, so the frequent food copies the
// original rather than the hit.
const TFoodItem& FoodOfHit(const TSFoodItem& hit) { return hit.Original ? *hit.Original : hit; }

// Appends at the end without sorting, used once; callers set Showed and save.
TFrequentFood& AddFrequentFood(const TFoodItem& food)
{
    TFrequentFoodList& list = FrequentFoods();
    list.push_back(std::make_unique<TFrequentFood>(food));
    return *list.back();
}

// SortFrequentFoods has already rejected keys above 4, so the default branch only sees 4.
double SortValue(const TFrequentFood& food, int key)
{
    switch (key) {
    case 1:
        return food.Proteins;
    case 2:
        return food.Fats;
    case 3:
        return food.Carbs;
    default: // 4
        return food.GetCalories();
    }
}

} // namespace

// ---- TFrequentFood ------------------------------------------------------------------------

TFrequentFood::TFrequentFood() = default;

// Starts with UsageCount 1, FID -1 and Showed false.
TFrequentFood::TFrequentFood(const TFoodItem& food) : TFoodItem(food), UsageCount(1) {}

void TFrequentFood::Update(const TFoodItem& Food)
{
    CopyValues(Food);
    Weights = Food.Measures();
    // A deep copy, so this food owns its recipe apart from the edited food; null when the edited
    // food has none.
    Recepta = Food.Recipe() ? std::make_unique<TRecepta>(*Food.Recipe()) : nullptr;
    Save();
}

void TFrequentFood::Save()
{
    XMLDB& file = OpenedFile(g_file, kWhat);
    // The FID is drawn once; later saves overwrite the same record.
    if (FID == -1)
        FID = NewFoodRecordID(file);
    file.Save(FrequentFoodToXML(*this), FID, 0, GetDataPassword());
}

void TFrequentFood::AddUse()
{
    ++UsageCount;
    // With 10 uses before shown, the 11th use sets Showed; nothing here clears it again.
    if (UsageCount > kUsesBeforeShown)
        Showed = true;
    Save();
    // Stable sort: foods with equal counts keep their relative order.
    SortFrequentFoodsByUsage();
}

// ---- stored form --------------------------------------------------------------------------

std::unique_ptr<XMLNode> FrequentFoodToXML(const TFrequentFood& food)
{
    // measuresOnly stays false, so a recipe is stored with the food.
    auto node = FoodToXML(food, QStringLiteral("FFood"));
    node->AddAttrI(QStringLiteral("UsageCount"), food.UsageCount);
    node->AddAttrB(QStringLiteral("Showed"), food.Showed);
    return node;
}

std::unique_ptr<TFrequentFood> FrequentFoodFromXML(const XMLNode& node)
{
    auto food = std::make_unique<TFrequentFood>();
    FoodFromXML(node, *food);
    food->UsageCount = node.GetAttrI(u"UsageCount");
    food->Showed = node.GetAttrB(u"Showed");
    return food;
}

// ---- file and list ------------------------------------------------------------------------

void OpenFrequentFoodFile(const QString& userFolder)
{
    OpenFoodRecordFile(g_file, TRecordFileKind::FrequentFoods, userFolder, kWhat);
}

void CommitFrequentFoodFile()
{
    // Nothing to commit when no file is open.
    if (g_file)
        g_file->Commit();
}

void CloseFrequentFoodFile() { CloseFoodRecordFile(g_file); }

bool IsFrequentFoodFileOpen() { return g_file != nullptr; }

void LoadFrequentFoods()
{
    // An existing list is kept as is; records changed in the file since are not re-read.
    if (g_list)
        return;
    XMLDB& file = OpenedFile(g_file, kWhat);
    const std::vector<qint32> ids = FoodRecordIDs(file);
    auto list = std::make_unique<TFrequentFoodList>();
    list->reserve(ids.size());
    for (const qint32 id : ids) {
        ReadFoodRecord(file, id, 0, QStringLiteral("The frequent food of record %1").arg(id),
                       [&](const XMLNode& node) {
                           list->push_back(FrequentFoodFromXML(node));
                           // The record ID becomes the FID, so saving the food overwrites this
                           // record.
                           list->back()->FID = id;
                       });
    }
    // The trees stay cached in the file otherwise; every record is now an object.
    file.FreeComitted();
    // Assigned only after every record read, so a damaged record throws before the list is set.
    g_list = std::move(list);
    SortFrequentFoodsByUsage();
}

void FreeFrequentFoods() { g_list.reset(); }

bool FrequentFoodsLoaded() { return g_list != nullptr; }

TFrequentFoodList& FrequentFoods()
{
    if (!g_list)
        throw EInternalError(QStringLiteral("The frequent foods are not loaded."));
    return *g_list;
}

// ---- operations ---------------------------------------------------------------------------

int FindFrequentFood(const TFoodItem& Food)
{
    // Linear scan in list order; the first match is returned even if later foods share the name.
    const QString name = Food.SearchKey().UpperName;
    const TFrequentFoodList& list = FrequentFoods();
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i]->SearchKey().UpperName == name)
            return int(i);
    }
    return -1;
}

void CountFoodUse(const TSFoodItem& Hit)
{
    const TFoodItem& food = FoodOfHit(Hit);
    // A known food gets AddUse (saved and re-sorted); a new one is appended, saved and left
    // unsorted.
    if (TFrequentFood* frequent = FrequentFoodOf(food))
        frequent->AddUse();
    else
        AddFrequentFood(food).Save();
}

void ShowAsFavorite(const TSFoodItem& Hit)
{
    const TFoodItem& food = FoodOfHit(Hit);
    // Showing changes no count, yet the list is re-sorted after saving.
    if (TFrequentFood* frequent = FrequentFoodOf(food)) {
        frequent->Showed = true;
        frequent->Save();
        SortFrequentFoodsByUsage();
    } else {
        TFrequentFood& added = AddFrequentFood(food);
        added.Showed = true;
        added.Save();
    }
}

// Only the record goes; the object stays in the list.
void DeleteFrequentFood(TFrequentFood& Food)
{
    if (Food.FID == -1)
        return;
    OpenedFile(g_file, kWhat).Delete(Food.FID, 0);
    Food.FID = -1;
}

void SortFrequentFoodsByUsage()
{
    TFrequentFoodList& list = FrequentFoods();
    std::stable_sort(list.begin(), list.end(),
                     [](const auto& a, const auto& b) { return a->UsageCount > b->UsageCount; });
}

// Key -2 sorts by fat, highest first; 5 or -5 throws; 0 sorts by name with CompareFoodNames.
void SortFrequentFoods(int Key)
{
    TFrequentFoodList& list = FrequentFoods();
    if (Key == 0) {
        std::stable_sort(list.begin(), list.end(),
                         [](const auto& a, const auto& b) { return CompareFoodNames(a->Name, b->Name) < 0; });
        return;
    }
    const int key = std::abs(Key);
    if (key > 4)
        throw EInternalError(QStringLiteral("No frequent-food sort key %1.").arg(Key));
    const bool descending = Key < 0;
    std::stable_sort(list.begin(), list.end(), [&](const auto& a, const auto& b) {
        const double x = SortValue(*a, key);
        const double y = SortValue(*b, key);
        return descending ? x > y : x < y;
    });
}

TFrequentFoodUsage FrequentFoodUsage()
{
    // An empty usage object means no ranking.
    if (!g_list)
        return {};
    // A search asks for every hit: one table by name, the first entry of a name winning as in
    // FindFrequentFood.
    QHash<QString, int> uses;
    uses.reserve(qsizetype(g_list->size()));
    for (const auto& food : *g_list) {
        const QString name = food->SearchKey().UpperName;
        if (!uses.contains(name))
            uses.insert(name, food->UsageCount);
    }
    // The closure owns its own table, so uses counted after this call do not change its answers.
    return [uses = std::move(uses)](const QString& upperName) -> std::optional<int> {
        const auto it = uses.constFind(upperName);
        if (it == uses.constEnd())
            return std::nullopt;
        return *it;
    };
}

void UpgradeFrequentFoods()
{
    for (const auto& food : FrequentFoods()) {
        // Only foods the upgrade changed are written back.
        if (UpgradeFoodNutrients(*food, true))
            food->Save();
    }
}
