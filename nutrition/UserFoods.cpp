#include "UserFoods.h"

TUserFood::TUserFood() = default;

TUserFood::TUserFood(QString name) : TFoodItem(std::move(name)) {}

TUserFood::TUserFood(const TFoodItem& food, int categoryID) : TFoodItem(food), CategoryID(categoryID) {}

TUserFood::TUserFood(const TUserFood& other)
    : TFoodItem(other), FID(other.FID), CategoryID(other.CategoryID), ServingSize(other.ServingSize)
{
}

void TUserFood::Overwrite(const TUserFood& from)
{
    CopyValues(from);
    ServingSize = from.ServingSize;
    Weights = from.Weights;
    FID = from.FID;
    CategoryID = from.CategoryID;
}
