#pragma once

#include <QDate>
#include <QString>
#include <functional>

class QWidget;

// The screens behind the main window's actions. Each opener shows its screen modally on the
// given day (screens without a date ignore it) and returns when it has closed. The subsystems'
// screens are registered at start-up; the main window knows them only by action name.
using TScreenOpener = std::function<void(QWidget* parent, const QDate& day)>;

// Registers (or replaces) the opener of an action, by the action's object name.
void RegisterScreenOpener(const QString& actionName, TScreenOpener opener);

// The shell's own screens: personal information, international options, asking for help and
// the about box.
void RegisterShellScreens();

// The opener of an action, or an empty one while the program has no screen for it (its
// action stays disabled). Log off and exit are the main window's own.
TScreenOpener ScreenOpenerFor(const QString& actionName);

// Shows a screen class that takes only its parent, modally.
template <class Screen>
TScreenOpener ModalScreen()
{
    return [](QWidget* parent, const QDate&) {
        Screen screen(parent);
        screen.exec();
    };
}
