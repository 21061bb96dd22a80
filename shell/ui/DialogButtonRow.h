#pragma once

#include <QDialogButtonBox>
#include <QPushButton>
#include <QString>

class QDialog;

// The button row a modal screen ends with: an accepting button, "Cancel" and "Help", each
// with the object name tests find it by. The accepting button accepts the dialog, "Cancel"
// rejects it (an editor's discards its work, see TEditorDialog) and "Help" opens the screen's
// help topic. Which button is the default is the screen's own choice.
struct TDialogButtonRow {
    QDialogButtonBox* Box = nullptr;
    QPushButton* Accept = nullptr; // null when the screen has none
    QPushButton* Cancel = nullptr;
    QPushButton* Help = nullptr; // null when the screen has no help topic
};

enum class THelpButton { Without, With };

// An empty caption leaves the accepting button out.
TDialogButtonRow MakeDialogButtonRow(QDialog* dialog, const QString& acceptCaption, const char* acceptName,
                                     THelpButton help = THelpButton::With);
// "OK" ("okButton"), "Cancel" and, with a help topic, "Help".
inline TDialogButtonRow MakeOkCancelRow(QDialog* dialog, THelpButton help = THelpButton::With)
{
    return MakeDialogButtonRow(dialog, QStringLiteral("OK"), "okButton", help);
}
