#pragma once

#include "nutrition/FoodData.h"

// A food the user created or copied and edited; the category "User-Added Foods" holds them.
// Its nutrient values are per 100 g like every food's.
class TUserFood : public TFoodItem {
public:
    int FID = -1;           // record ID in the user-food file; -1 while not stored
    int CategoryID = -1;    // the food-tree category it is filed under; -1 when unset
    double ServingSize = 100; // grams the user entered the values for in the editor

    TUserFood();
    explicit TUserFood(QString name);
    // A copy of a database food, filed under categoryID (its category in the food tree).
    TUserFood(const TFoodItem& food, int categoryID);
    TUserFood(const TUserFood& other);

    // Takes every value, the measures, FID and CategoryID from another user food (undoing a
    // cancelled edit).
    void Overwrite(const TUserFood& from);
};
