/*
 * Builds the login dialog around the global UserList(), whose order the combo box mirrors entry
 * for entry. FillUserList rebuilds the box after any change to the list and disables login and
 * delete while it is empty. Logging in and deleting both need the typed password to match the
 * selected account. Login then hands over to RunLoginSequence and new users go to the new-user
 * dialog, and the dialog is accepted only once a user is logged in.
 */
#include "FLoginForm.h"

#include "AccountInput.h"
#include "AccountSession.h"
#include "BackupRestoreOpener.h"
#include "FAddUserForm.h"
#include "shell/UsersData.h"
#include "shell/ui/Prompt.h"
#include "shell/ui/ScreenParts.h"
#include "storage/Exceptions.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFLoginForm::TFLoginForm(QWidget* parent)
    : QDialog(parent),
      m_userList(new QComboBox(this)),
      m_password(new QLineEdit(this)),
      m_loginButton(MakeButton(QStringLiteral("Login User"), QStringLiteral("loginButton"), this)),
      m_deleteButton(MakeButton(QStringLiteral("Delete User"), QStringLiteral("deleteButton"), this))
{
    setObjectName(QStringLiteral("loginForm"));
    setWindowTitle(QStringLiteral("Brelvane Login"));

    auto* heading = new QLabel(QStringLiteral("Who is using Brelvane?"), this);
    QFont headingFont = heading->font();
    headingFont.setBold(true);
    headingFont.setPointSizeF(headingFont.pointSizeF() * 1.2);
    heading->setFont(headingFont);

    m_userList->setObjectName(QStringLiteral("userList"));
    m_userList->setMinimumContentsLength(24);
    m_password->setObjectName(QStringLiteral("passwordEdit"));
    m_password->setEchoMode(QLineEdit::Password);

    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("User:"), m_userList);
    fields->addRow(QStringLiteral("Password:"), m_password);

    QPushButton* newButton = MakeButton(QStringLiteral("New User"), QStringLiteral("newUserButton"), this);
    QPushButton* backupButton = MakeButton(QStringLiteral("Backup / Restore"), QStringLiteral("backupButton"), this);
    QPushButton* exitButton = MakeButton(QStringLiteral("Exit"), QStringLiteral("exitButton"), this);
    // Enabled only when an opener has been registered; an empty std::function converts to false.
    backupButton->setEnabled(bool(BackupRestoreOpener()));
    m_loginButton->setDefault(true);

    auto* accountButtons = new QHBoxLayout;
    accountButtons->addWidget(m_loginButton);
    accountButtons->addWidget(newButton);
    accountButtons->addWidget(m_deleteButton);
    auto* otherButtons = new QHBoxLayout;
    otherButtons->addWidget(backupButton);
    otherButtons->addStretch();
    otherButtons->addWidget(exitButton);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addLayout(fields);
    layout->addSpacing(8);
    layout->addLayout(accountButtons);
    layout->addLayout(otherButtons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(m_loginButton, &QPushButton::clicked, this, &TFLoginForm::LoginUser);
    connect(newButton, &QPushButton::clicked, this, &TFLoginForm::NewUser);
    connect(m_deleteButton, &QPushButton::clicked, this, &TFLoginForm::DeleteUser);
    connect(exitButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(backupButton, &QPushButton::clicked, this, [this] {
        // After a restore the program ends: leaving without a user ends it.
        if (BackupRestoreOpener()(this))
            reject();
        else
            FillUserList();
    });

    FillUserList();
}

void TFLoginForm::FillUserList()
{
    m_userList->clear();
    for (const auto& user : UserList())
        m_userList->addItem(user->UName);
    const bool any = UserList().Count() > 0;
    m_userList->setEnabled(any);
    m_loginButton->setEnabled(any);
    m_deleteButton->setEnabled(any);
    // Selecting the first entry gives LoginUser and DeleteUser an index; with no users the index
    // stays -1.
    if (any)
        m_userList->setCurrentIndex(0);
    m_password->setFocus();
}

void TFLoginForm::LoginUser()
{
    const int index = m_userList->currentIndex();
    // Rejects the -1 of an empty box and any index past the end of the user list.
    if (index < 0 || index >= UserList().Count())
        return;
    TUser& user = *UserList().At(index);
    // A wrong password is left selected, so the next typing replaces it.
    if (!user.PasswordMatches(m_password->text())) {
        Prompt::Warning(this, AccountWarnings::InvalidPassword);
        m_password->setFocus();
        m_password->selectAll();
        return;
    }
    // A failed login has already reported why; the dialog stays open.
    if (RunLoginSequence(this, user))
        accept();
}

void TFLoginForm::NewUser()
{
    TFAddUserForm form(this);
    form.exec();
    // CurrentUser tells whether the new-user dialog created and logged in an account; it is
    // checked instead of the dialog's result.
    if (CurrentUser())
        accept();
    else
        FillUserList();
}

void TFLoginForm::DeleteUser()
{
    const int index = m_userList->currentIndex();
    if (index < 0 || index >= UserList().Count())
        return;
    const TUser& user = *UserList().At(index);
    // The name is copied because the error message after Delete still needs it.
    const QString name = user.UName;
    // Whoever sits at the screen must not destroy another person's diary: a protected account
    // goes only with its password typed in, and never on a stray Enter.
    if (!user.PasswordMatches(m_password->text())) {
        Prompt::Warning(this, AccountWarnings::InvalidPassword);
        m_password->setFocus();
        m_password->selectAll();
        return;
    }
    // Only an explicit Yes deletes; any other answer returns.
    if (Prompt::Question(this, QStringLiteral("Do you really want to delete ") + name + QStringLiteral("?"),
                         Prompt::Buttons::YesNo, Prompt::Answer::No) != Prompt::Answer::Yes)
        return;
    try {
        UserList().Delete(index);
    } catch (const EBrelvaneError& e) {
        // A failed delete is reported, and the list is still refilled to show what remains.
        Prompt::Error(this, QStringLiteral("The account of %1 could not be deleted.\n\n%2").arg(name, e.Message()));
    }
    FillUserList();
}
