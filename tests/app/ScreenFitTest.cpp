// Every screen of the main window fits the smallest screen the program is made for, 800 x 600,
// with every text whole: on a half-year sample diary, in metric and calories and in imperial
// and kilojoules, at the screen's own size and at 800 x 600.
#include "DataToolRun.h"
#include "ProgramFixture.h"
#include "TextFit.h"

#include "reports/period/ui/FReports.h"
#include "shell/Configurator.h"
#include "shell/UsersData.h"
#include "shell/ui/MyBigCalendar.h"
#include "shell/ui/MyCalendar.h"
#include "shell/ui/MyDate.h"
#include "shell/ui/mainwindow/MainActions.h"
#include "shell/ui/mainwindow/ScreenOpeners.h"
#include "shell/ui/ReportForm.h"

#include <QDialog>
#include <QDir>
#include <QTabBar>

namespace {

// The smallest window size every screen must fit.
const QSize kSmallest(800, 600);

struct TUnits {
    TMetricSystem Metric;
    TEnergySystem Energy;
    const char* Name;
};
// Two unit setups that change the texts and their widths: metric with calories, and US imperial
// with kilojoules.
constexpr TUnits kUnits[] = {{msMetric, eCalories, "metric kcal"}, {msUS_Imperial, eKJ, "imperial kJ"}};

// A picture of the screen as it is now, for a look at it, when BRELVANE_SHOTS_DIR names a folder.
void Shoot(QWidget& screen, const QString& name)
{
    const QString shots = qEnvironmentVariable("BRELVANE_SHOTS_DIR");
    if (shots.isEmpty())
        return;
    QDir().mkpath(shots);
    // Files are named fit-<name>.png, for example fit-metric-kcal-main-window.png.
    EXPECT_TRUE(screen.grab().save(QDir(shots).filePath(QStringLiteral("fit-") + name + QStringLiteral(".png"))));
}

QString ShotName(const TUnits& units, const QString& screen)
{
    // "metric kcal" and "main-window" give "metric-kcal-main-window".
    return QString::fromLatin1(units.Name).replace(u' ', u'-') + u'-' + screen;
}

std::string Joined(const QStringList& cut) { return cut.join(QStringLiteral(" | ")).toStdString(); }

// The cut texts of the screen on each page of each of its tab bars.
QStringList CutTextsOnEveryTab(QWidget& screen)
{
    // Lets the layout settle before the texts are measured.
    QApplication::processEvents();
    QStringList cut = CutTexts(screen);
    for (QTabBar* tabs : screen.findChildren<QTabBar*>()) {
        // Remembered so the screen is left on the page it showed.
        const int shown = tabs->currentIndex();
        for (int i = 0; i < tabs->count(); ++i) {
            tabs->setCurrentIndex(i);
            QApplication::processEvents();
            // A tab bar on a page not currently shown is skipped, since its texts are not on
            // screen.
            if (tabs->isVisibleTo(&screen))
                cut << CutTexts(screen);
        }
        tabs->setCurrentIndex(shown);
    }
    // A cut label seen on every page would otherwise be listed once per page.
    cut.removeDuplicates();
    return cut;
}

// The date fields whose drop-down calendar opens past the edge of the screen's window.
QStringList DropDownsPastTheEdge(QWidget& screen)
{
    QStringList past;
    // The screen's rectangle in global coordinates, against which each calendar's geometry is
    // compared.
    const QRect window(screen.mapToGlobal(QPoint(0, 0)), screen.size());
    for (TMyDate* field : screen.findChildren<TMyDate*>()) {
        if (!field->isVisibleTo(&screen))
            continue;
        // Opens the drop-down so its calendar gets a real position. It is closed again before the
        // next field.
        field->showPopup();
        QApplication::processEvents();
        if (!window.contains(field->Calendar()->geometry()))
            past << field->objectName();
        field->hidePopup();
    }
    return past;
}

// The screen at its own size and at 800 x 600.
void CheckScreen(QWidget& screen, const std::string& where)
{
    // The screen must already open no larger than 800 × 600.
    EXPECT_LE(screen.width(), kSmallest.width()) << where << ": opens " << screen.width() << " wide";
    EXPECT_LE(screen.height(), kSmallest.height()) << where << ": opens " << screen.height() << " tall";
    // Takes the larger of the minimum size and the size hint in each dimension. That is how small
    // the layout can really go.
    const QSize least = screen.minimumSize().expandedTo(screen.minimumSizeHint());
    EXPECT_TRUE(least.width() <= kSmallest.width() && least.height() <= kSmallest.height())
        << where << ": needs at least " << least.width() << " x " << least.height();
    QStringList cut = CutTextsOnEveryTab(screen) + DropDownsPastTheEdge(screen);
    EXPECT_TRUE(cut.isEmpty()) << where << " at its own size: " << Joined(cut);
    // Checks the same things again after forcing the smallest size, since texts that fit at the
    // screen's own size may be cut at 800 × 600.
    screen.resize(kSmallest);
    cut = CutTextsOnEveryTab(screen) + DropDownsPastTheEdge(screen);
    EXPECT_TRUE(cut.isEmpty()) << where << " at 800 x 600: " << Joined(cut);
}

class ScreenFitTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        // A half-year sample, so the screens have data to show.
        const ToolRun sample = RunDataTool(QStringLiteral("sample"), {QStringLiteral("--user"), QStringLiteral("Sam"),
                                                                      QStringLiteral("--weeks"), QStringLiteral("26")});
        ASSERT_EQ(sample.exitCode, 0) << sample.err.toStdString();
        m_started = StartProgram(Options());
        ASSERT_TRUE(m_started.Program);
        // The sample must be the only account.
        ASSERT_EQ(UserList().Count(), 1);
        ASSERT_TRUE(RunLoginSequence(nullptr, *UserList().At(0))) << m_prompts.LastText().toStdString();
        Main().resize(kSmallest);
        Main().show();
        // Waits up to 20 s for the status panels, as the login finishes before they appear.
        ASSERT_TRUE(QTest::qWaitFor([&] { return Main().StatusPanelArea()->isVisible(); }, 20000));
    }

    void TearDown() override
    {
        // Logs off only if the program started, then destroys it before the next test.
        if (m_started.Program)
            RunLogOffSequence();
        m_started.Program.reset();
    }

    TFMainForm& Main() { return m_started.Program->MainForm(); }

    RecordingPrompts m_prompts;
    TStartup m_started;
};

TEST_F(ScreenFitTest, MainWindowAndItsDayCellsAt800By600)
{
    TMyBigCalendar& calendar = *Main().Calendar();
    QStringList overflowing;
    // Connected after the main window's own drawing, so it sees the cell's markers drawn.
    const QMetaObject::Connection seeing =
        QObject::connect(&calendar, &TMyBigCalendar::DrawFlags, [&](const QDate& day, const QRect& cell) {
            for (int icon = 0; icon < calendar.IconCount(); ++icon) {
                if (!cell.contains(TMyBigCalendar::IconRect(icon, cell, calendar.MarkerScale())))
                    overflowing << day.toString(Qt::ISODate) + QStringLiteral(" icon ") + QString::number(icon + 1);
            }
        });
    for (const TUnits& units : kUnits) {
        AppConfigurator().SetMetricSystem(units.Metric);
        AppConfigurator().SetEnergySystem(units.Energy);
        const QDate today = Main().SelectedDay();
        // Selects yesterday, then today, so the selection really changes and the day view is
        // redrawn even if today was already selected.
        for (const QDate& day : {today.addDays(-1), today}) {
            Main().Calendar()->setSelectedDate(day);
            QApplication::processEvents();
        }
        EXPECT_EQ(Main().size(), kSmallest);
        const QStringList cut = CutTexts(Main());
        EXPECT_TRUE(cut.isEmpty()) << units.Name << ": " << Joined(cut);
        overflowing.clear();
        // Grabbing paints the calendar, which fires DrawFlags for its cells. The list is cleared
        // just before, so it holds only this paint's overflow.
        Main().Calendar()->grab();
        EXPECT_TRUE(overflowing.isEmpty()) << units.Name << ": " << Joined(overflowing);
        Shoot(Main(), ShotName(units, QStringLiteral("main-window")));
    }
    // Disconnected because the lambda refers to locals of this test.
    QObject::disconnect(seeing);
}

TEST_F(ScreenFitTest, EveryScreenOfTheMainWindowFits800By600)
{
    for (const TUnits& units : kUnits) {
        AppConfigurator().SetMetricSystem(units.Metric);
        AppConfigurator().SetEnergySystem(units.Energy);
        for (const TMainAction& action : MainActions()) {
            const QString name = QString::fromLatin1(action.Name);
            // Skips actions that open no screen, and log off and exit, which would end the session
            // the test needs.
            if (!ScreenOpenerFor(name) || name == QLatin1String("LogOffAction") || name == QLatin1String("ExitAction"))
                continue;
            const std::string where = std::string(action.Name) + " in " + units.Name;
            // The handler is set up before the action fires. It checks the screen and then rejects
            // it, so the trigger returns and the next action can run.
            WhenShown<QDialog>([&](QDialog& screen) {
                CheckScreen(screen, where);
                Shoot(screen, ShotName(units, name));
                // The reports screen's pages: each report as it opens.
                if (auto* reports = qobject_cast<TFReports*>(&screen)) {
                    // Opens every report kind in turn and checks each report page the same way.
                    for (int kind = 0; kind < kPeriodReportKindCount; ++kind) {
                        reports->ChooseKind(TPeriodReportKind(kind));
                        WhenShown<TFReportForm>([&](TFReportForm& page) {
                            CheckScreen(page, where + " report " + std::to_string(kind));
                            Shoot(page, ShotName(units, QStringLiteral("report-%1").arg(kind)));
                            page.reject();
                        });
                        reports->ShowChosenReport();
                    }
                }
                screen.reject();
            });
            // Fires the menu action found by its object name in the main window.
            Part<QAction>(Main(), action.Name)->trigger();
        }
    }
}

} // namespace
