#pragma once

#include <QDate>
#include <QString>
#include <functional>

class QWidget;

// The screens behind the main window's actions. Each opener shows its screen modally on the
// given day (screens without a date ignore it) and returns when it has closed.
using TScreenOpener = std::function<void(QWidget* parent, const QDate& day)>;

// The opener of an action, or an empty one while the program has no screen for it (its
// action stays disabled). Log off and exit are the main window's own.
TScreenOpener ScreenOpenerFor(const QString& actionName);
