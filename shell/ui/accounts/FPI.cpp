/*
 * Builds the personal-information dialog for the logged-in user, fills it from the current TUser
 * and writes name, height, birth date and, if chosen, a new password back into that same object.
 * CheckName warns when the name field is left empty and records this in m_nameWarned, so accept
 * does not warn a second time. accept validates in order name, birth date, height and passwords,
 * then saves the log file and puts the old values back if the save throws. HasUnsavedWork reports
 * typed edits, a changed or invalid birth date and a ticked password box.
 */
#include "FPI.h"

#include "AccountInput.h"
#include "BirthDateFields.h"
#include "HeightFields.h"
#include "PasswordField.h"
#include "shell/SessionSteps.h"
#include "shell/ResStrings.h"
#include "shell/UsersData.h"
#include "shell/ui/DialogButtonRow.h"
#include "shell/ui/Prompt.h"
#include "storage/DayNumber.h"
#include "storage/Exceptions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <utility>

namespace {

constexpr int kFirstBirthYear = 1900;
constexpr int kYoungestAge = 10;

// Every use goes through here, so opening or accepting the dialog with nobody logged in throws
// EInternalError instead of dereferencing null.
TUser& User()
{
    TUser* user = CurrentUser();
    if (!user)
        throw EInternalError(QStringLiteral("Personal information: nobody is logged in"));
    return *user;
}

} // namespace

TFPI::TFPI(QWidget* parent)
    : TEditorDialog(parent),
      m_name(new QLineEdit(this)),
      m_birthDate(new TBirthDateFields(kFirstBirthYear, DayNumber::TodayDate().year() - kYoungestAge, this)),
      m_height(new THeightFields(this)),
      m_changePassword(new QCheckBox(QStringLiteral("I want to change my password"), this)),
      m_currentPassword(PasswordField(QStringLiteral("currentPasswordEdit"), this)),
      m_newPassword(PasswordField(QStringLiteral("newPasswordEdit"), this)),
      m_repeatPassword(PasswordField(QStringLiteral("repeatPasswordEdit"), this))
{
    setObjectName(QStringLiteral("personalInformationForm"));
    setWindowTitle(QStringLiteral("View/Change Personal Information"));
    const TUser& user = User();

    auto* heading = new QLabel(QStringLiteral("View/Change Personal Information"), this);
    QFont headingFont = heading->font();
    headingFont.setBold(true);
    headingFont.setPointSizeF(headingFont.pointSizeF() * 1.2);
    heading->setFont(headingFont);

    m_name->setObjectName(QStringLiteral("nameEdit"));
    m_name->setText(user.UName);
    m_birthDate->SetDate(user.UBirthDate);
    m_height->SetHeight(user.UHeight);
    connect(m_name, &QLineEdit::editingFinished, this, &TFPI::CheckName);
    // Any new typing clears the flag, so a later empty name at OK is warned about again.
    connect(m_name, &QLineEdit::textEdited, this, [this] { m_nameWarned = false; });

    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Name:"), m_name);
    fields->addRow(QStringLiteral("Birth date:"), m_birthDate);
    fields->addRow(QStringLiteral("Height:"), m_height);

    m_changePassword->setObjectName(QStringLiteral("changePasswordCheck"));
    // The three password fields follow the check box together on each toggle.
    for (QLineEdit* field : {m_currentPassword, m_newPassword, m_repeatPassword})
        connect(m_changePassword, &QCheckBox::toggled, field, &QWidget::setEnabled);
    auto* passwords = new QFormLayout;
    passwords->addRow(GetResString(17), m_currentPassword);
    passwords->addRow(GetResString(18), m_newPassword);
    passwords->addRow(GetResString(19), m_repeatPassword);

    const TDialogButtonRow buttons = MakeOkCancelRow(this);
    buttons.Accept->setDefault(true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addLayout(fields);
    layout->addWidget(m_changePassword);
    layout->addLayout(passwords);
    layout->addWidget(buttons.Box);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

// Leaving the name empty sends the user back to it (after the focus change has settled).
void TFPI::CheckName()
{
    if (!m_name->text().trimmed().isEmpty() || !isVisible())
        return;
    Prompt::Warning(this, AccountWarnings::EnterUserName);
    m_nameWarned = true;
    QTimer::singleShot(0, m_name, qOverload<>(&QWidget::setFocus));
}

bool TFPI::CheckPasswords()
{
    if (!m_changePassword->isChecked())
        return true;
    // The current password is checked first, so a mismatched new pair is reported only after the
    // old one matches.
    if (!User().PasswordMatches(m_currentPassword->text())) {
        Prompt::Warning(this, GetResString(20));
        m_currentPassword->setFocus();
        return false;
    }
    if (m_newPassword->text() != m_repeatPassword->text()) {
        Prompt::Warning(this, GetResString(21));
        m_newPassword->setFocus();
        return false;
    }
    return true;
}

bool TFPI::HasUnsavedWork() const
{
    double birthDate = 0;
    // An invalid date counts as changed; otherwise the dates compare by whole day, so a fraction
    // of a day in the stored value does not count.
    const bool birthDateChanged = !m_birthDate->Check(birthDate).isEmpty() ||
                                  DayNumber::WholeDay(birthDate) != DayNumber::WholeDay(User().UBirthDate);
    // Only what the person typed counts as modified, not what the screen filled in.
    const bool typed = m_name->isModified() || m_height->CentimetresField()->isModified() ||
                       m_height->FeetField()->isModified() || m_height->InchesField()->isModified();
    // A ticked password box counts as unsaved work even with empty fields.
    return typed || birthDateChanged || m_changePassword->isChecked();
}

void TFPI::accept()
{
    if (m_name->text().trimmed().isEmpty()) {
        // Leaving the field for the OK button has just said so.
        if (!std::exchange(m_nameWarned, false))
            Prompt::Warning(this, AccountWarnings::EnterUserName);
        m_name->setFocus();
        return;
    }
    double birthDate = 0;
    if (const QString warning = m_birthDate->Check(birthDate); !warning.isEmpty()) {
        Prompt::Warning(this, warning);
        m_birthDate->DayList()->setFocus();
        return;
    }
    double height = 0;
    if (const THeightCheck check = m_height->Check(height); !check.Warning.isEmpty()) {
        Prompt::Warning(this, check.Warning);
        return;
    }
    if (!CheckPasswords())
        return;

    TUser& user = User();
    // A full copy taken before editing lets a failed save restore every field at once.
    const TUser before = user;
    if (m_changePassword->isChecked())
        user.UPass = m_newPassword->text();
    user.UName = m_name->text();
    user.UHeight = height;
    user.UBirthDate = birthDate;
    try {
        user.SaveLogFile();
    } catch (const EBrelvaneError& e) {
        // Restoring the copy leaves the in-memory user as it was before this dialog, and the
        // dialog stays open.
        user = before;
        Prompt::Error(this, QStringLiteral("Your personal information could not be saved.\n\n%1").arg(e.Message()));
        return;
    }
    // Called only after a successful save, before the dialog closes.
    PersonalInfoChanged();
    QDialog::accept();
}
