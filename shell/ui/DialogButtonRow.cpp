/*
 * Builds a dialog's button box, wires each button to the dialog and returns the buttons, so the
 * screen can pick its default or reach them later. The box is parented to the dialog but still has
 * to be placed in the dialog's layout.
 */
#include "DialogButtonRow.h"

#include "EditorDialog.h"
#include "HelpForm.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>

TDialogButtonRow MakeDialogButtonRow(QDialog* dialog, const QString& acceptCaption, const char* acceptName,
                                     THelpButton help)
{
    TDialogButtonRow row;
    row.Box = new QDialogButtonBox(dialog);
    // With an empty caption Accept stays null and the box's accepted signal is left unconnected.
    if (!acceptCaption.isEmpty()) {
        row.Accept = row.Box->addButton(acceptCaption, QDialogButtonBox::AcceptRole);
        row.Accept->setObjectName(QString::fromLatin1(acceptName));
        QObject::connect(row.Box, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    }
    row.Cancel = row.Box->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    row.Cancel->setObjectName(QStringLiteral("cancelButton"));
    // An editor's Cancel button discards its work without the question its title bar asks.
    if (auto* editor = qobject_cast<TEditorDialog*>(dialog))
        QObject::connect(row.Box, &QDialogButtonBox::rejected, editor, &TEditorDialog::CancelPressed);
    else
        QObject::connect(row.Box, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    // The topic is looked up through HelpNumberOf on each click, so the dialog's class decides
    // which topic opens.
    if (help == THelpButton::With) {
        row.Help = row.Box->addButton(QStringLiteral("Help"), QDialogButtonBox::HelpRole);
        row.Help->setObjectName(QStringLiteral("helpButton"));
        QObject::connect(row.Box, &QDialogButtonBox::helpRequested, dialog, [dialog] { ShowScreenHelp(dialog); });
    }
    return row;
}
