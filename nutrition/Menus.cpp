/*
 * Holds the menu list shared by all users and its record file in two module-level pointers.
 * LoadMenus reads each record into a TDaysMeals whose MID is the record ID. List operations find a
 * menu by object address, not by MID or name, so callers pass the list's own objects.
 */
#include "Menus.h"

#include "FoodRecordFiles.h"
#include "FoodXML.h"
#include "NutrientLookup.h"

#include "shell/UpgradeData.h"
#include "storage/Exceptions.h"
#include "storage/RecordFileScope.h"
#include "storage/XMLData.h"
#include "storage/XMLUtil.h"

#include <algorithm>

namespace {

constexpr const char* kWhat = "menu";

std::unique_ptr<XMLDB> g_file;
std::unique_ptr<TMenuList> g_menus;

// The menu stays null unless the reader's callback ran; LoadMenus skips a null and ReloadMenu
// treats it as having no stored version.
std::unique_ptr<TDaysMeals> ReadMenu(XMLDB& file, qint32 id)
{
    std::unique_ptr<TDaysMeals> menu;
    ReadFoodRecord(file, id, 0, QStringLiteral("The menu of record %1").arg(id),
                   [&](const XMLNode& node) { menu = FoodLogFromXML(node); });
    if (menu)
        menu->MID = id;
    return menu;
}

// Compares addresses: an equal copy of a menu is not found.
TMenuList::iterator Find(const TDaysMeals& menu)
{
    TMenuList& list = Menus();
    return std::find_if(list.begin(), list.end(), [&](const auto& m) { return m.get() == &menu; });
}

} // namespace

void OpenMenuFile(const QString& dataFolder)
{
    OpenFoodRecordFile(g_file, TRecordFileKind::Menus, dataFolder, kWhat);
}

void CloseMenuFile() { CloseFoodRecordFile(g_file); }

bool IsMenuFileOpen() { return g_file != nullptr; }

void LoadMenus()
{
    if (g_menus)
        return;
    XMLDB& file = OpenedFile(g_file, kWhat);
    const std::vector<qint32> ids = FoodRecordIDs(file);
    auto menus = std::make_unique<TMenuList>();
    menus->reserve(ids.size());
    for (const qint32 id : ids) {
        if (auto menu = ReadMenu(file, id))
            menus->push_back(std::move(menu));
    }
    // Set only after every record read, so a damaged record leaves the list unloaded.
    g_menus = std::move(menus);
}

void FreeMenus() { g_menus.reset(); }

bool MenusLoaded() { return g_menus != nullptr; }

TMenuList& Menus()
{
    if (!g_menus)
        throw EInternalError(QStringLiteral("The menus are not loaded."));
    return *g_menus;
}

void LoadMenuDictionary(const QString& dataFolder, TUpgradeInfo* upgrades)
{
    OpenMenuFile(dataFolder);
    // The scope holds g_file until Close below, covering the load and upgrade.
    TRecordFileScope file(g_file);
    LoadMenus();
    // The upgraded menus are committed before the flag records the upgrade as done.
    if (upgrades)
        upgrades->UpgradeMenusOnce([] {
            UpgradeMenus();
            g_file->Commit();
        });
    file.Close();
}

void SaveMenu(TDaysMeals& Menu)
{
    XMLDB& file = OpenedFile(g_file, kWhat);
    if (Menu.MID == -1)
        Menu.MID = NewFoodRecordID(file);
    file.Save(FoodLogToXML(Menu), Menu.MID, 0, GetDataPassword());
}

void DeleteMenu(TDaysMeals& Menu)
{
    if (Menu.MID == -1)
        return;
    OpenedFile(g_file, kWhat).Delete(Menu.MID, 0);
    Menu.MID = -1;
}

TDaysMeals& AddMenu(std::unique_ptr<TDaysMeals> Menu)
{
    Menus().push_back(std::move(Menu));
    // Returns the element now owned by the list, not the moved-from pointer.
    return *Menus().back();
}

std::unique_ptr<TDaysMeals> TakeMenu(const TDaysMeals& Menu)
{
    const auto it = Find(Menu);
    if (it == Menus().end())
        return nullptr;
    // Moved out before the erase, so the menu survives its removal from the list.
    auto taken = std::move(*it);
    Menus().erase(it);
    return taken;
}

TDaysMeals* ReloadMenu(const TDaysMeals& Menu)
{
    const auto it = Find(Menu);
    if (it == Menus().end())
        return nullptr;
    // A menu with MID -1 was never stored, so it has no version to read and is erased below,
    // freeing the object Menu refers to.
    auto stored = Menu.MID == -1 ? nullptr : ReadMenu(OpenedFile(g_file, kWhat), Menu.MID);
    if (!stored) {
        Menus().erase(it);
        return nullptr;
    }
    *it = std::move(stored);
    return it->get();
}

void UpgradeMenus()
{
    for (const auto& menu : Menus()) {
        bool matched = false;
        for (const auto& meal : menu->Meals) {
            for (const auto& food : meal->WFL)
                matched = UpgradeFoodNutrients(*food, true) || matched;
        }
        if (matched)
            SaveMenu(*menu);
    }
}
