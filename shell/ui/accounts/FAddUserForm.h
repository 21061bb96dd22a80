#pragma once

#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QLineEdit;
class TBirthDateFields;
class THeightFields;
class TWeightEdit;

// "Quick User Setup": the new-user screen. Its unit and energy choices change the settings at
// once (the new user's settings file is written from them). "OK" checks the input in a fixed
// order, stopping at the first warning, then creates the account and logs it in.
class TFAddUserForm : public QDialog {
    Q_OBJECT
public:
    explicit TFAddUserForm(QWidget* parent = nullptr);

    void accept() override;

private:
    QString CheckInput();

    QLineEdit* m_name;
    TBirthDateFields* m_birthDate;
    TWeightEdit* m_weight;
    THeightFields* m_height;
    QButtonGroup* m_activity;
    QButtonGroup* m_sex;
    QButtonGroup* m_metricSystem;
    QButtonGroup* m_energySystem;
    QCheckBox* m_protect;
    QLineEdit* m_password;
    QLineEdit* m_confirmPassword;
};
