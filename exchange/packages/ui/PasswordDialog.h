#pragma once

#include <QDialog>

class QLineEdit;

// A small dialog asking for one password: "Please, enter password" when a package is opened,
// "Set New Password..." for "Set File Password...".
class TPasswordDialog : public QDialog {
    Q_OBJECT
public:
    enum class Echo { Hidden, Shown };
    // `note`, when given, is shown above the field.
    TPasswordDialog(const QString& caption, const QString& label, Echo echo, const QString& note = {},
                    QWidget* parent = nullptr);

    QString Text() const;

private:
    QLineEdit* m_edit;
};

// The entered text, or a null string when the user cancelled.
QString AskPassword(QWidget* parent, const QString& caption, const QString& label, TPasswordDialog::Echo echo,
                    const QString& note = {});
