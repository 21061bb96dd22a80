#pragma once

#include <QString>
#include <span>

// The main window's actions: what each is called, where it sits and what the main window
// does once the screen it opens has closed.

enum class TAfterScreen {
    Nothing,
    Refresh,        // recompute the status panels
    RefreshRepaint, // ... and redraw the calendar's day markers
};

struct TMainAction {
    const char* Name;    // the action's object name, e.g. "FoodLog"
    const char* Caption; // menu caption
    const char* Hint;    // tool bar hint; empty when the action has none
    bool TakesDate;      // the screen opens on the calendar's selected day
    TAfterScreen After;
};

// Every action, in the order of the table the program is described by.
std::span<const TMainAction> MainActions();
// The action of that name; throws EInternalError for an unknown name.
const TMainAction& MainAction(const QString& name);

// The menu bar: each menu with the names of its actions, or its sub-menus.
struct TMenuEntry {
    const char* Title;
    std::span<const char* const> Actions;
};
struct TMenuGroup {
    const char* Title;
    std::span<const char* const> Actions;  // empty for a menu of sub-menus
    std::span<const TMenuEntry> SubMenus;
};
std::span<const TMenuGroup> MenuBar();
// The tool bar's actions, left to right.
std::span<const char* const> ToolBarActions();

// The FAQ menu: each entry opens one help topic.
struct TFaqEntry {
    const char* Caption;
    int Topic;
};
std::span<const TFaqEntry> FaqEntries();
