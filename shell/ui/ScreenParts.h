#pragma once

#include <QString>

class QLineEdit;
class QPushButton;
class QWidget;

// Small builders of the controls the screens share, each with the object name tests and the
// member holding it go by.

// A push button that Enter in a field does not press: only a dialog's default button takes
// Enter.
QPushButton* MakeButton(const QString& caption, const QString& objectName, QWidget* parent);

// A number field, right-aligned and as wide as `digits` digits.
QLineEdit* MakeNumberField(const QString& objectName, QWidget* parent, int digits = 8);
