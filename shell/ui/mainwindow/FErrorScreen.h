#pragma once

#include <QDialog>

// The support address the program names wherever it asks for help.
inline const QString kSupportAddress = QStringLiteral("support@brelvane.org");

// The report of an error that no screen handled: what happened and who raised it, with a
// request to send it to the support team. Lines end in CR LF.
QString UnexpectedErrorText(const QString& message, const QString& senderClass);

// "Unexpected Program Behavior!": shows the report read-only. "Send Report to the Support
// Team" opens a new mail to the support address; "Terminate Brelvane" closes the screen,
// after which the program ends.
class TFErrorScreen : public QDialog {
    Q_OBJECT
public:
    TFErrorScreen(const QString& message, const QString& senderClass, QWidget* parent = nullptr);

    const QString& ReportText() const { return m_text; }

private:
    QString m_text;
};
