#pragma once

#include <QString>

class QLineEdit;
class QWidget;

// A password field of the account screens: hidden text, disabled until its screen's check
// box asks for a password.
QLineEdit* PasswordField(const QString& objectName, QWidget* parent);
