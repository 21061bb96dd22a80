// The program-wide handler of errors no screen handled. Runs its own application object (the
// program's), so this test has its own entry point.
#include "shell/ui/mainwindow/BrelvaneApplication.h"
#include "shell/ui/mainwindow/FErrorScreen.h"
#include "storage/Exceptions.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// Set by main before the tests run; every test uses this one application object.
TBrelvaneApplication* g_app = nullptr;

TEST(ErrorScreenTest, AnErrorNoScreenHandledIsReportedOnceAndEndsTheProgram)
{
    QStringList reports;
    // The reporter stands in for showing the error screen and records each report as
    // message|sender.
    g_app->SetReporter([&](const QString& message, const QString& sender) { reports << message + u'|' + sender; });
    QPushButton button(QStringLiteral("Log"));
    int clicks = 0;
    QObject::connect(&button, &QPushButton::clicked, [&] {
        ++clicks;
        throw EInternalError(QStringLiteral("bad sid10"));
    });
    button.show();
    // Posted before exec, so both clicks happen inside the application's event loop. The uncaught
    // exception ends that loop with kUnexpectedErrorExitCode. Both clicks reach the slot, yet only
    // one report is made, and its sender is QPushButton, the button's class.
    QTimer::singleShot(0, [&] {
        QTest::mouseClick(&button, Qt::LeftButton);
        QTest::mouseClick(&button, Qt::LeftButton); // while the program ends: not shown again
    });
    EXPECT_EQ(g_app->exec(), TBrelvaneApplication::kUnexpectedErrorExitCode);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(reports, QStringList{QStringLiteral("bad sid10|QPushButton")});
}

TEST(ErrorScreenTest, ScreenShowsTheReportWithItsMessageAndSender)
{
    TFErrorScreen screen(QStringLiteral("Disk full"), QStringLiteral("TFPI"));
    EXPECT_EQ(screen.windowTitle(), QStringLiteral("Unexpected Program Behavior!"));
    EXPECT_EQ(screen.ReportText(),
              QStringLiteral("An unexpected event occurred within Brelvane! These kinds of events usually happen due "
                             "to errors with the program. We apologize for the inconvenience and hope to resolve the "
                             "problem as soon as possible with your help. \r\nPlease, copy the message below and "
                             "describe what you did to trigger this behavior and send it to the Support Team at "
                             "support@brelvane.org\r\nEvent Message: Disk full\r\nEvent Sender: TFPI\r\nThank you, "
                             "for helping us improve Brelvane"));
    auto* text = screen.findChild<QPlainTextEdit*>(QStringLiteral("reportText"));
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(text->isReadOnly());
    // The read-only text shows each report line on a line of its own, although ReportText
    // separates them with CR LF.
    EXPECT_TRUE(text->toPlainText().contains(QStringLiteral("\nEvent Sender: TFPI\n")));
    // Posted so it runs inside the dialog's own loop. Pressing the terminate button accepts the
    // dialog, which lets exec return.
    QTimer::singleShot(0, &screen, [&] { screen.findChild<QPushButton*>(QStringLiteral("terminateButton"))->click(); });
    EXPECT_EQ(screen.exec(), QDialog::Accepted);
}

} // namespace

// The temporary home is declared first so it outlives the application. Pointing HOME and
// XDG_DATA_HOME into it keeps the program's data and settings out of the real ones. The offscreen
// platform is used unless the caller chose another. InitGoogleTest runs first, so Google Test's
// own flags are already taken out of argv when the application sees it.
int main(int argc, char** argv)
{
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("share")).toLocal8Bit());
    qputenv("HOME", home.path().toLocal8Bit());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    TBrelvaneApplication app(argc, argv);
    g_app = &app;
    return RUN_ALL_TESTS();
}
