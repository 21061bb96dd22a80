// The main window's "Reports..." action opens the reports screen, whose "Show Report" shows the
// chosen report on the report screen.
#include "ProgramFixture.h"

#include "reports/period/ui/FReports.h"
#include "reports/period/ui/PeriodPicker.h"
#include "shell/ui/ReportForm.h"
#include "shell/ui/mainwindow/FMainForm.h"
#include "storage/DayNumber.h"

#include <QAction>
#include <QTextBrowser>

namespace {

// A Friday; the test expects the picker to open on the Monday-to-Sunday week around it, 11 to 17
// March 2024.
const QDate kToday(2024, 3, 15);

class ReportsProgramTest : public NewUserProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        // The clock is fixed at 18:30 on kToday, so the default period and the report's date are
        // known in advance.
        StartWithNewUser(QDateTime(kToday, QTime(18, 30)));
    }
};

TEST_F(ReportsProgramTest, ReportsActionOpensTheScreenAndShowsTheChosenReport)
{
    TFMainForm& main = m_started.Program->MainForm();
    QAction* reports = Part<QAction>(main, "ReportsAction");
    ASSERT_TRUE(reports->isEnabled());
    bool reportShown = false;
    // Handlers are registered before trigger() and Click() because the screens come up inside
    // those calls; each handler closes its screen with accept() so the call can return.
    WhenShown<TFReports>([&reportShown](TFReports& screen) {
        EXPECT_EQ(screen.Picker()->Period(), (TReportPeriod{QDate(2024, 3, 11), QDate(2024, 3, 17)}));
        screen.ChooseKind(TPeriodReportKind::Bodyweight);
        WhenShown<TFReportForm>([&reportShown](TFReportForm& form) {
            const QString text = Part<QTextBrowser>(form, "reportView")->toPlainText();
            EXPECT_TRUE(text.contains(QStringLiteral("Bodyweight Report"))) << text.toStdString();
            EXPECT_TRUE(text.contains(QStringLiteral("15 March 2024"))) << text.toStdString();
            reportShown = true;
            form.accept();
        });
        Click(screen, "showReportButton");
        screen.accept();
    });
    reports->trigger();
    // Only the nested handler sets this, so it proves the report screen opened from the reports
    // screen.
    EXPECT_TRUE(reportShown);
}

} // namespace
