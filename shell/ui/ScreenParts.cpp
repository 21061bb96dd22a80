/*
 * Builds the push buttons and the right-aligned number fields that the screens share, giving each
 * the object name it is looked up by.
 */
#include "ScreenParts.h"

#include <QLineEdit>
#include <QPushButton>

QPushButton* MakeButton(const QString& caption, const QString& objectName, QWidget* parent)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(objectName);
    // Otherwise a focused button in a dialog would become the default and take Enter.
    button->setAutoDefault(false);
    return button;
}

QLineEdit* MakeNumberField(const QString& objectName, QWidget* parent, int digits)
{
    auto* field = new QLineEdit(parent);
    field->setObjectName(objectName);
    field->setAlignment(Qt::AlignRight);
    // The frame and the text margins come on top of the digits.
    field->setMaximumWidth(field->fontMetrics().horizontalAdvance(QString(digits, u'0')) + 12);
    return field;
}
