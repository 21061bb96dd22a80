#pragma once

#include <QStringList>

class QWidget;

// Everything a person can type, pick or tick in a screen, as texts in a fixed order. Two
// readings differ exactly when a field was changed in between, so an editor that keeps no
// modified flag of its own can tell whether closing it would throw work away. Read-only
// fields are left out: what a screen works out for itself is not work.
QStringList FieldValues(const QWidget& screen);
