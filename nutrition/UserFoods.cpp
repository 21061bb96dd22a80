/*
 * Keeps user foods as "UFood" XML records in one record file held in g_file, open only between an
 * open and a close. LoadUserFoods, StoreUserFood and RemoveUserFood each open it, wrap it in a
 * TRecordFileScope, do their work and call Close; SaveUserFood and DeleteUserFood need it already
 * open, which OpenedFile checks under kWhat. The XML conversion adds CategoryID and ServingSize to
 * what FoodToXML and FoodFromXML handle.
 */
#include "UserFoods.h"

#include "FoodRecordFiles.h"
#include "FoodXML.h"

#include "storage/Exceptions.h"
#include "storage/RecordFileScope.h"
#include "storage/XMLData.h"
#include "storage/XMLUtil.h"

#include "nutrition/FoodDatabase.h"

namespace {

constexpr double kDefaultServingSize = 100;
constexpr const char* kWhat = "user-food";

// Null while the file is closed, which is what IsUserFoodFileOpen tests.
std::unique_ptr<XMLDB> g_file;

} // namespace

TUserFood::TUserFood() = default;

TUserFood::TUserFood(QString name) : TFoodItem(std::move(name)) {}

// ServingSize and FID keep their defaults, 100 and -1.
TUserFood::TUserFood(const TFoodItem& food, int categoryID) : TFoodItem(food), CategoryID(categoryID) {}

TUserFood::TUserFood(const TUserFood& other)
    : TFoodItem(other), FID(other.FID), CategoryID(other.CategoryID), ServingSize(other.ServingSize)
{
}

void TUserFood::Overwrite(const TUserFood& from)
{
    // Weights is assigned apart from CopyValues, so the measures are taken too.
    CopyValues(from);
    ServingSize = from.ServingSize;
    Weights = from.Weights;
    FID = from.FID;
    CategoryID = from.CategoryID;
}

std::unique_ptr<XMLNode> UserFoodToXML(const TUserFood& food)
{
    auto node = FoodToXML(food, QStringLiteral("UFood"), true);
    node->AddAttrI(QStringLiteral("CategoryID"), food.CategoryID);
    // Left out at exactly 100; reading falls back to 100, so the value comes back the same.
    if (food.ServingSize != kDefaultServingSize)
        node->AddAttrF(QStringLiteral("ServingSize"), food.ServingSize);
    return node;
}

std::unique_ptr<TUserFood> UserFoodFromXML(const XMLNode& node)
{
    auto food = std::make_unique<TUserFood>();
    FoodFromXML(node, *food, true);
    food->CategoryID = node.GetAttrI(u"CategoryID");
    food->ServingSize = node.GetAttrF(u"ServingSize", kDefaultServingSize);
    return food;
}

void OpenUserFoodFile(const QString& dataFolder)
{
    OpenFoodRecordFile(g_file, TRecordFileKind::UserFoods, dataFolder, kWhat);
}

void CloseUserFoodFile() { CloseFoodRecordFile(g_file); }

bool IsUserFoodFileOpen() { return g_file != nullptr; }

std::unique_ptr<TFoodList> LoadUserFoods(const QString& dataFolder)
{
    auto category = std::make_unique<TFoodList>(kUserFoodCategoryName.toString());
    OpenUserFoodFile(dataFolder);
    TRecordFileScope file(g_file);
    const std::vector<qint32> ids = FoodRecordIDs(*g_file);
    category->FList.reserve(ids.size());
    // Each food takes its record ID as its FID.
    for (const qint32 id : ids) {
        ReadFoodRecord(*g_file, id, 0, QStringLiteral("The user-added food of record %1").arg(id),
                       [&](const XMLNode& node) {
                           auto food = UserFoodFromXML(node);
                           food->FID = id;
                           category->FList.push_back(std::move(food));
                       });
    }
    // Nothing is pending: the trees read are only dropped.
    file.Close();
    return category;
}

void SaveUserFood(TUserFood& Food)
{
    XMLDB& file = OpenedFile(g_file, kWhat);
    // Only an unstored food draws an ID; saving it again overwrites the same record.
    if (Food.FID == -1)
        Food.FID = NewFoodRecordID(file);
    file.Save(UserFoodToXML(Food), Food.FID, 0, GetDataPassword());
}

void DeleteUserFood(TUserFood& Food)
{
    if (Food.FID == -1)
        return;
    OpenedFile(g_file, kWhat).Delete(Food.FID, 0);
    Food.FID = -1;
}

void StoreUserFood(const QString& dataFolder, TUserFood& Food)
{
    OpenUserFoodFile(dataFolder);
    TRecordFileScope file(g_file);
    SaveUserFood(Food);
    file.Close();
}

void RemoveUserFood(const QString& dataFolder, TUserFood& Food)
{
    // Kept before DeleteUserFood sets -1, so the catch below can put it back.
    const int stored = Food.FID;
    OpenUserFoodFile(dataFolder);
    TRecordFileScope file(g_file);
    DeleteUserFood(Food);
    try {
        file.Close();
    } catch (...) {
        // The record is still in the file: the food keeps its identifier for another try.
        Food.FID = stored;
        throw;
    }
}
