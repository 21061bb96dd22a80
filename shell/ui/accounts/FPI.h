#pragma once

#include "shell/ui/EditorDialog.h"

class QCheckBox;
class QLineEdit;
class TBirthDateFields;
class THeightFields;

// "View/Change Personal Information": the logged-in user's name, birth date, height and
// password. "OK" checks them as the new-user screen does, saves the login file and
// recalculates the energy estimates, which depend on age and height. Closing it otherwise
// with changes made asks first.
class TFPI : public TEditorDialog {
    Q_OBJECT
public:
    explicit TFPI(QWidget* parent = nullptr);

    void accept() override;

protected:
    bool HasUnsavedWork() const override;

private:
    bool CheckPasswords();
    void CheckName();

    QLineEdit* m_name;
    TBirthDateFields* m_birthDate;
    THeightFields* m_height;
    QCheckBox* m_changePassword;
    QLineEdit* m_currentPassword;
    QLineEdit* m_newPassword;
    QLineEdit* m_repeatPassword;
    bool m_nameWarned = false;
};
