/*
 * Makes a hidden-text password field under the given name, disabled until its screen enables it.
 */
#include "PasswordField.h"

#include <QLineEdit>

QLineEdit* PasswordField(const QString& objectName, QWidget* parent)
{
    auto* field = new QLineEdit(parent);
    field->setObjectName(objectName);
    field->setEchoMode(QLineEdit::Password);
    field->setEnabled(false);
    return field;
}
