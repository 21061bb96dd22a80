#pragma once

#include "nutrition/FoodData.h"

#include <QString>
#include <memory>

class XMLNode;

// A food the user created or copied and edited; the category "User-Added Foods" holds them.
// Its nutrient values are per 100 g like every food's. User foods are shared by every user of
// the installation and kept in "UA.DAT" in the data folder, one "UFood" record each.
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

// "UFood": the stored food element with "CategoryID" and, when not 100, "ServingSize".
std::unique_ptr<XMLNode> UserFoodToXML(const TUserFood& food);
std::unique_ptr<TUserFood> UserFoodFromXML(const XMLNode& node);

// "UA.DAT" is open only while the start-up load reads it and around each single change:
// open, save or delete, close (which commits). StoreUserFood and RemoveUserFood make one such
// change.
void OpenUserFoodFile(const QString& dataFolder);
// Commits and closes; when the commit fails the error propagates and the file is closed all the
// same, its pending changes dropped.
void CloseUserFoodFile();
bool IsUserFoodFileOpen();

// The start-up load: the category "User-Added Foods" holding every stored user food (records
// with IDs of 10 or more), each with FID = its record ID. Opens and closes "UA.DAT". Throws
// EInvalidXMLFile, naming the record, when one is damaged.
std::unique_ptr<TFoodList> LoadUserFoods(const QString& dataFolder);
// Writes the food into the open file, drawing its FID first when it has none.
void SaveUserFood(TUserFood& Food);
// Removes the food's record from the open file and sets its FID to -1; nothing when it is
// not stored. The caller takes it out of the category.
void DeleteUserFood(TUserFood& Food);

// Opens "UA.DAT", saves the food and closes the file again. When anything fails the file is
// closed without the change, so that a later change can open it again, and the error
// propagates (a new food may have drawn an FID that is not stored).
void StoreUserFood(const QString& dataFolder, TUserFood& Food);
// Opens "UA.DAT", deletes the food's record and closes the file again. When anything fails the
// file is closed without the change, the food keeps its FID and the error propagates.
void RemoveUserFood(const QString& dataFolder, TUserFood& Food);
