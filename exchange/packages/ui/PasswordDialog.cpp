/*
 * Builds and runs a modal one-field password dialog. The constructor stacks an optional wrapped
 * note, a form row with the caller's label and the line edit, and OK and Cancel buttons wired to
 * accept and reject. AskPassword runs the dialog with exec and turns its outcome into a string in
 * which null, not empty, marks a cancel.
 */
#include "PasswordDialog.h"

#include "shell/ui/ScreenParts.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TPasswordDialog::TPasswordDialog(const QString& caption, const QString& label, Echo echo, const QString& note,
                                 QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(caption);
    setObjectName(QStringLiteral("passwordDialog"));
    m_edit = new QLineEdit(this);
    m_edit->setObjectName(QStringLiteral("passwordEdit"));
    // Hidden masks what is typed; Shown echoes it, so the user can check a new password as it is
    // typed.
    m_edit->setEchoMode(echo == Echo::Hidden ? QLineEdit::Password : QLineEdit::Normal);
    m_edit->setMinimumWidth(240);
    auto* form = new QFormLayout;
    form->addRow(label, m_edit);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("okButton"));
    // Being the default button, OK accepts the dialog when the user presses Enter in the field.
    ok->setDefault(true);
    QPushButton* cancel = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    // With no note, no label is made and the form row sits directly at the top.
    if (!note.isEmpty()) {
        auto* noteLabel = new QLabel(note, this);
        noteLabel->setObjectName(QStringLiteral("noteLabel"));
        noteLabel->setWordWrap(true);
        noteLabel->setMaximumWidth(360);
        layout->addWidget(noteLabel);
    }
    layout->addLayout(form);
    layout->addWidget(buttons);
}

QString TPasswordDialog::Text() const { return m_edit->text(); }

QString AskPassword(QWidget* parent, const QString& caption, const QString& label, TPasswordDialog::Echo echo,
                    const QString& note)
{
    TPasswordDialog dialog(caption, label, echo, note, parent);
    // Cancel, Escape or closing the window all leave exec without Accepted, and the
    // default-constructed QString returned here is null.
    if (dialog.exec() != QDialog::Accepted)
        return {};
    // Never null once confirmed, even when empty: null means cancelled.
    return dialog.Text().isNull() ? QStringLiteral("") : dialog.Text();
}
