// Not a test: grabs the program's screens offscreen into PNG files for a look at their layout.
//   build/tests/app/app_screenshots  ->  build/tests/app/shots/*.png and /tmp/brelvane-shots/app/
#include "ProgramFixture.h"
#include "app/sample/SampleDiary.h"
#include "energy/ui/FEnergyModelOptions.h"
#include "reports/graphs/ui/FGraphs.h"
#include "reports/period/ui/PeriodPicker.h"
#include "shell/Configurator.h"
#include "shell/ui/MyBigCalendar.h"
#include "shell/ui/WeightEdit.h"
#include "shell/ui/accounts/FAddUserForm.h"
#include "shell/ui/accounts/FLoginForm.h"
#include "shell/ui/accounts/FPI.h"
#include "shell/ui/mainwindow/FAskForHelp.h"
#include "shell/ui/mainwindow/FErrorScreen.h"
#include "shell/ui/mainwindow/FMainForm.h"
#include "shell/ui/mainwindow/SplashScreen.h"
#include "storage/DayNumber.h"
#include "storage/XMLUtil.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>

namespace {

// Grabs the widget's current rendering once and writes it as name.png into both the build's shots
// folder and a fixed folder under /tmp, making each folder first. A failed write is a failed
// expectation that names the picture, and the loop still tries the other folder.
void Save(QWidget& widget, const QString& name)
{
    const QPixmap picture = widget.grab();
    for (const QString& folder : {QStringLiteral(BRELVANE_SHOTS_DIR), QStringLiteral("/tmp/brelvane-shots/app")}) {
        QDir().mkpath(folder);
        EXPECT_TRUE(picture.save(folder + u'/' + name + QStringLiteral(".png"))) << name.toStdString();
    }
}

TEST_F(ProgramTest, Screenshots)
{
    // The splash screen is made with a count of 2 and one step is taken before the grab, so the
    // picture shows a message part way through loading.
    TSplashScreen splash(2);
    splash.Step(QStringLiteral("Loading the food database..."));
    Save(splash, QStringLiteral("splash"));
    {
        // The new-user form sits in its own block, so it is gone before the program starts. Its
        // fields are reached by object name, so renaming a widget in the form makes Part fail
        // here.
        TFAddUserForm form;
        Part<QLineEdit>(form, "nameEdit")->setText(QStringLiteral("Ann"));
        Part<TWeightEdit>(form, "weightEdit")->SetWeight(68);
        Part<QLineEdit>(form, "heightFeetField")->setText(QStringLiteral("5"));
        Part<QLineEdit>(form, "heightInchesField")->setText(QStringLiteral("6"));
        Part<QRadioButton>(form, "femaleRadio")->setChecked(true);
        form.show();
        Save(form, QStringLiteral("new-user"));
    }

    // The sample person's last half year: every panel and calendar marker has something to show.
    PrepareSampleDictionaries(Options().ShippedFolder, DataFolder());
    TDeferredSync sync;
    // The 26 here goes with the 26-week period the graph is set to further down; change both
    // together.
    MakeSampleUser(QStringLiteral("Sam"), QString(), 26, kDefaultSampleSeed);
    sync.Finish();
    TStartup started = StartProgram(Options());
    ASSERT_TRUE(started.Program);
    // Start-up reads the accounts afresh.
    ASSERT_EQ(UserList().Count(), 1);
    // Logs in the only account with no parent window. Imperial units are set afterwards, so the
    // first shots show pounds and calories.
    ASSERT_TRUE(RunLoginSequence(nullptr, *UserList().At(0)));
    AppConfigurator().SetMetricSystem(msUS_Imperial);
    TFMainForm& main = started.Program->MainForm();
    main.resize(1280, 800);
    main.show();
    // Waits up to 20 seconds for the status panels to become visible. Repainting the markers and
    // the short wait let the calendar markers draw before the grab.
    ASSERT_TRUE(QTest::qWaitFor([&] { return main.StatusPanelArea()->isVisible(); }, 20000));
    main.RepaintMarkers();
    QTest::qWait(50);
    Save(main, QStringLiteral("main-window"));
    // The smallest window the layout is made for, and a large one; then metric and kilojoules.
    auto shoot = [&](int width, int height, const QString& name) {
        main.resize(width, height);
        const QDate day = main.SelectedDay();
        main.Calendar()->setSelectedDate(day.addDays(-1));
        main.Calendar()->setSelectedDate(day);
        QTest::qWait(50);
        Save(main, name);
    };
    shoot(800, 600, QStringLiteral("main-window-800x600"));
    shoot(1600, 1000, QStringLiteral("main-window-1600x1000"));
    AppConfigurator().SetMetricSystem(msMetric);
    AppConfigurator().SetEnergySystem(eKJ);
    shoot(800, 600, QStringLiteral("main-window-800x600-metric-kj"));
    // The default units and the 1280x800 size are put back, so the dialogs below open over the
    // same window as the first shot.
    AppConfigurator().SetMetricSystem(msUS_Imperial);
    AppConfigurator().SetEnergySystem(eCalories);
    main.resize(1280, 800);

    // Each handler is set up before its action is triggered, since the dialog is handled while
    // trigger runs. It grabs the dialog and rejects it, which lets trigger return.
    WhenShown<TFPI>([](TFPI& pi) {
        Save(pi, QStringLiteral("personal-information"));
        pi.reject();
    });
    Part<QAction>(main, "PIAction")->trigger();
    WhenShown<TFAskForHelp>([](TFAskForHelp& ask) {
        Save(ask, QStringLiteral("ask-for-help"));
        ask.reject();
    });
    Part<QAction>(main, "AskQuest")->trigger();
    WhenShown<TFAbout>([](TFAbout& about) {
        Save(about, QStringLiteral("about"));
        about.reject();
    });
    Part<QAction>(main, "AboutAction")->trigger();
    // The learning choice, taken; then the graph with both learnings' lines.
    WhenShown<TFEnergyModelOptions>([](TFEnergyModelOptions& options) {
        // Unlike the other dialogs, this one is closed with its OK button, so the steady choice is
        // taken before the graph is opened.
        Part<QRadioButton>(options, "steadyRadio")->setChecked(true);
        Save(options, QStringLiteral("energy-model-settings"));
        Click(options, "okButton");
    });
    Part<QAction>(main, "EnergyModelAction")->trigger();
    WhenShown<TFGraphs>([](TFGraphs& graphs) {
        graphs.resize(800, 600);
        // The period ends today and starts 181 days earlier, so 26 * 7 = 182 days are shown, both
        // ends included.
        graphs.Period()->SetPeriod({QDate::currentDate().addDays(-26 * 7 + 1), QDate::currentDate()});
        graphs.SelectModelTab();
        Click(graphs, "graphButton");
        QTest::qWait(50);
        Save(graphs, QStringLiteral("energy-model-graph-800x600"));
        // The graph is drawn again in metric and kilojoules. The defaults are restored before the
        // dialog closes, so the screens after it show calories and imperial units.
        AppConfigurator().SetMetricSystem(msMetric);
        AppConfigurator().SetEnergySystem(eKJ);
        Click(graphs, "graphButton");
        QTest::qWait(50);
        Save(graphs, QStringLiteral("energy-model-graph-metric-kj"));
        AppConfigurator().SetMetricSystem(msUS_Imperial);
        AppConfigurator().SetEnergySystem(eCalories);
        graphs.reject();
    });
    Part<QAction>(main, "BuiltInGraphsAction")->trigger();

    // The error screen is built directly from its two texts rather than reached through a real
    // failure.
    TFErrorScreen error(QStringLiteral("bad sid10"), QStringLiteral("TFMainForm"));
    error.show();
    Save(error, QStringLiteral("error-screen"));

    WhenShown<TFLoginForm>([](TFLoginForm& login) {
        Save(login, QStringLiteral("login"));
        Click(login, "exitButton");
    });
    // Logging off comes last because it ends the session; the login form that follows is left
    // through its exit button.
    Part<QAction>(main, "LogOffAction")->trigger();
}

} // namespace
