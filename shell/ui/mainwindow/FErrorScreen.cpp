/*
 * Builds the text of an unexpected-error report and the dialog that shows it. The constructor
 * stores the text once in m_text and shows a copy, with CR LF turned into plain newlines, in a
 * read-only editor. One button opens a new mail to the support address through the desktop's mail
 * handler; the other accepts the dialog, leaving what follows to whoever ran it.
 */
#include "FErrorScreen.h"

#include <QDesktopServices>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QUrl>
#include <QUrlQuery>
#include <QVBoxLayout>

namespace {

const QString kCaption = QStringLiteral("Unexpected Program Behavior!");
const QString kCRLF = QStringLiteral("\r\n");

void SendReport()
{
    QUrl mail(QStringLiteral("mailto:") + kSupportAddress);
    QUrlQuery query;
    // The subject is added as a query item so QUrlQuery encodes its spaces; no body is set, so the
    // user pastes the report into the mail.
    query.addQueryItem(QStringLiteral("subject"), QStringLiteral("Unexpected Brelvane Behavior"));
    mail.setQuery(query);
    QDesktopServices::openUrl(mail);
}

} // namespace

QString UnexpectedErrorText(const QString& message, const QString& senderClass)
{
    // Paragraphs are joined with kCRLF; the message and sender go in as given, so an empty one
    // leaves its label with nothing after it.
    return QStringLiteral("An unexpected event occurred within Brelvane! These kinds of events usually happen due to "
                          "errors with the program. We apologize for the inconvenience and hope to resolve the "
                          "problem as soon as possible with your help. ") +
           kCRLF +
           QStringLiteral("Please, copy the message below and describe what you did to trigger this behavior and "
                          "send it to the Support Team at ") +
           kSupportAddress + kCRLF + QStringLiteral("Event Message: ") + message + kCRLF +
           QStringLiteral("Event Sender: ") + senderClass + kCRLF +
           QStringLiteral("Thank you, for helping us improve Brelvane");
}

TFErrorScreen::TFErrorScreen(const QString& message, const QString& senderClass, QWidget* parent)
    : QDialog(parent), m_text(UnexpectedErrorText(message, senderClass))
{
    setObjectName(QStringLiteral("errorScreen"));
    setWindowTitle(kCaption);

    auto* heading = new QLabel(kCaption, this);
    QFont headingFont = heading->font();
    headingFont.setBold(true);
    headingFont.setPointSizeF(headingFont.pointSizeF() * 1.3);
    heading->setFont(headingFont);

    auto* report = new QPlainTextEdit(this);
    report->setObjectName(QStringLiteral("reportText"));
    report->setReadOnly(true);
    // The editor wraps lines at its own width, so a horizontal bar is never needed.
    report->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // replace acts on a temporary copy: the editor gets plain newlines while m_text keeps CR LF
    // for ReportText.
    report->setPlainText(QString(m_text).replace(kCRLF, QStringLiteral("\n")));
    report->setMinimumSize(520, 220);

    auto* send = new QPushButton(QStringLiteral("Send Report to the Support Team"), this);
    auto* terminate = new QPushButton(QStringLiteral("Terminate Brelvane"), this);
    send->setObjectName(QStringLiteral("sendReportButton"));
    terminate->setObjectName(QStringLiteral("terminateButton"));
    // Terminate is the default button, so Enter closes the screen rather than starting a mail.
    terminate->setDefault(true);
    connect(send, &QPushButton::clicked, this, SendReport);
    connect(terminate, &QPushButton::clicked, this, &QDialog::accept);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(send);
    buttons->addStretch();
    buttons->addWidget(terminate);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(report);
    layout->addLayout(buttons);
}
