#pragma once

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

// The login screen: pick an account, type its password, log in. "New User" opens the
// new-user screen, "Delete User" erases an account, "Exit" leaves without a user (which ends
// the program). Accepted only when a user has logged in.
class TFLoginForm : public QDialog {
    Q_OBJECT
public:
    explicit TFLoginForm(QWidget* parent = nullptr);

private:
    void FillUserList();
    void LoginUser();
    void NewUser();
    void DeleteUser();

    QComboBox* m_userList;
    QLineEdit* m_password;
    QPushButton* m_loginButton;
    QPushButton* m_deleteButton;
};
