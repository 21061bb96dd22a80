#pragma once

#include <QStringView>
#include <span>

// Every screen's help number: F1 and the screens' "Help" buttons open the topic with that
// number. Screens are named by their class.
struct TScreenHelp {
    const char* ScreenClass;
    int HelpNumber;
};

// The whole table, one row per screen that has help.
std::span<const TScreenHelp> ScreenHelpNumbers();

// The help number of a screen class; 0 for a screen without help.
int ScreenHelpNumber(QStringView screenClass);
