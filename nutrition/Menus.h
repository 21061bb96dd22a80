#pragma once

#include "nutrition/FoodData.h"

#include <QString>
#include <memory>
#include <vector>

class TUpgradeInfo;

// Menus: named plans of meals shared by every user of the installation, one "FoodLog" record
// each in "FM.DAT" in the data folder, keyed by (MID, 0). The menu list is loaded at start-up
// and kept for the run; open menus on the food log screen are its very objects.

using TMenuList = std::vector<std::unique_ptr<TDaysMeals>>;

// Throws EXMLIOError when the file cannot be opened.
void OpenMenuFile(const QString& dataFolder);
// Commits and closes. When the commit fails the error propagates and the file is closed all the
// same, its pending changes dropped.
void CloseMenuFile();
bool IsMenuFileOpen();

// Fills the menu list from the open file (records with IDs of 10 or more, MID = record ID);
// nothing when the list exists. Throws EInvalidXMLFile, naming the record, when one is
// damaged; the list then stays unloaded.
void LoadMenus();
// At program exit.
void FreeMenus();
bool MenusLoaded();
// EInternalError before LoadMenus.
TMenuList& Menus();

// The start-up step: opens the file, loads the menus, runs the one-time menu upgrade unless
// `upgrades` records it (no upgrade without flags), and closes the file.
void LoadMenuDictionary(const QString& dataFolder, TUpgradeInfo* upgrades);

// Writes the menu into the open file under its MID, drawing one first when it has none.
void SaveMenu(TDaysMeals& Menu);
// Removes the menu's record and sets its MID to -1; nothing when it is not stored.
void DeleteMenu(TDaysMeals& Menu);
// A new menu joins the list when it is first saved; returns it.
TDaysMeals& AddMenu(std::unique_ptr<TDaysMeals> Menu);
// Takes the menu out of the list (after DeleteMenu, or to discard a never-saved one); null
// when it is not in the list.
std::unique_ptr<TDaysMeals> TakeMenu(const TDaysMeals& Menu);
// Discards the unsaved changes of a menu of the list: the stored version replaces the object
// at the same position and the old object is freed. Returns the new object; null when the menu
// is not in the list (nothing happens) or has no stored version (it is taken out and freed).
TDaysMeals* ReloadMenu(const TDaysMeals& Menu);

// The one-time upgrade of the stored menus (file open): every food lacking extended nutrients
// takes them, with its energy and macronutrients, from the database food of its name (a recipe
// through its ingredients, its totals recomputed). Changed menus are saved.
void UpgradeMenus();
