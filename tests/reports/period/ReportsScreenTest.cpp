// The reports screen, and the report command giving the page the screen shows.
#include "DataToolRun.h"
#include "FolderSnapshot.h"
#include "RecordingPrompts.h"
#include "SavedUser.h"
#include "ScreenDriving.h"
#include "TestDataFolder.h"

#include "energy/CalorieStat.h"
#include "energy/EnergyRecords.h"
#include "energy/EnergyStatKinds.h"
#include "energy/WeightStat.h"
#include "reports/period/ui/FReports.h"
#include "reports/period/ui/PeriodPicker.h"
#include "shell/ui/ReportForm.h"
#include "shell/ConfData.h"
#include "shell/Configurator.h"
#include "shell/UsersData.h"
#include "shell/ui/MyDate.h"
#include "storage/DayNumber.h"
#include "storage/PData.h"
#include "training/DrillDB.h"
#include "training/TrainDB.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTemporaryDir>

namespace {

// SetUp fixes the clock at noon on this day and fills the 30 days before it, 2 to 31 May.
constexpr double kToday = 42522; // 1 June 2016, a Wednesday

// Reads the whole file; a failed open is recorded as a test failure but still returns empty bytes,
// which callers check with isEmpty().
QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

} // namespace

// Ann, logged in with a store holding a month of eating and weigh-ins; kilojoules and pounds.
class ReportsScreenTest : public ::testing::Test {
protected:
    // Shows the chosen report and exports it from the report screen to `file`; false when the
    // report screen never came up.
    bool ShowAndExport(TFReports& screen, const QString& file)
    {
        // The export's file dialog takes its answer from the recorded prompts, so the path is
        // queued before any click.
        prompts.files.push_back(file);
        bool shown = false;
        // Registered before the click, since the report screen comes up inside it; the handler
        // exports and closes it so the click returns.
        WhenShown<TFReportForm>([&shown](TFReportForm& form) {
            shown = true;
            Click(form, "exportButton");
            form.accept();
        });
        Click(screen, "showReportButton");
        return shown;
    }

    void SetUp() override
    {
        // Each test starts from an empty data folder, freshly registered stat kinds and no loaded
        // exercises.
        ResetDataFolder();
        RegisterEnergyStatKinds();
        RegisterTrainStatKinds();
        FreeDrills();
        DayNumber::SetNow(QDateTime(DayNumber::ToDate(kToday), QTime(12, 0)));
        // These settings are saved into Ann's own config file below, then the process-wide ones
        // are set back to metric, calories and a dot, so every test can tell which of the two a
        // screen or command reads.
        AppConfigurator().SetMetricSystem(msUS_Imperial);
        AppConfigurator().SetEnergySystem(eKJ);
        AppConfigurator().SetFloatingChar(u',');
        AppConfigurator().SetFirstDOW(Monday);
        user = SavedUser({.born = QDate(1985, 3, 1), .height = 168, .sex = sexFemale});
        TConfigData(user.UDir).SaveToXML(kConfigFileName);
        // The screen and the command must both follow the user's file, not this process.
        AppConfigurator().SetMetricSystem(msMetric);
        AppConfigurator().SetEnergySystem(eCalories);
        AppConfigurator().SetFloatingChar(u'.');
        // Ann's settings are read back from her file and kept open for the test; TearDown drops
        // them before clearing the user.
        settings = std::make_unique<TConfigData>(user.UDir, kConfigFileName);
        user.Login();
        OpenStatStore(user.UDir);
        // Day i is kToday - 30 + i: i = 0 is 2 May with 1800 energy, 90 protein and 210 carbs; i =
        // 29 is 31 May with 2090, 91 and 181.
        for (int i = 0; i < 30; ++i) {
            const double day = kToday - 30 + i;
            TCalStat& record = GetCalStat(day);
            record.E = 1800 + 10 * i;
            record.P = 90 + i % 7;
            record.F = 60.5;
            record.C = 210 - i;
            record.PW = 65 - 0.05 * i;
            record.AC = 1.45f;
            record.Parent->Save();
            // Weigh-ins fall on i = 0, 6, 12, 18 and 24, that is 2, 8, 14, 20 and 26 May, dropping
            // from 65.2 by 0.36 each time to 63.76.
            if (i % 6 == 0) {
                TDBC* w = GetStat(TWeightStat::Kind, day);
                w->Load();
                dynamic_cast<TWeightStat&>(*w->DBData).Weight = 65.2 - 0.06 * i;
                dynamic_cast<TWeightStat&>(*w->DBData).BodyFatPerc = 27.5f;
                w->Save();
            }
        }
        // Closing and reopening leaves the records committed before any screen or command reads
        // them.
        CloseStatStore();
        OpenStatStore(user.UDir);
    }

    void TearDown() override
    {
        // A test may already have closed the store to let the report command run against it.
        if (IsStatStoreOpen())
            CloseStatStore();
        settings.reset();
        ClearCurrentUser();
        // Restores the process settings and the real clock for the tests that follow.
        AppConfigurator().SetMetricSystem(msMetric);
        AppConfigurator().SetEnergySystem(eCalories);
        AppConfigurator().SetFloatingChar(u'.');
        DayNumber::SetNow(QDateTime());
    }

    TUser user;
    std::unique_ptr<TConfigData> settings;
    RecordingPrompts prompts;
};

TEST_F(ReportsScreenTest, OpensOnThisWeekWithEveryTabAndItsCheckBoxes)
{
    TFReports screen;
    EXPECT_EQ(screen.windowTitle(), "Reports");
    EXPECT_EQ(screen.Picker()->title(), "Select Period");
    EXPECT_EQ(screen.Picker()->PresetList()->currentText(), "This week");
    // Wednesday 1 June, with Monday as Ann's first day of the week, gives 30 May to 5 June.
    EXPECT_EQ(screen.Picker()->Period(), (TReportPeriod{QDate(2016, 5, 30), QDate(2016, 6, 5)}));
    EXPECT_FALSE(screen.Picker()->PhaseButton()->isEnabled()); // Ann has no phases
    auto* tabs = Part<QTabWidget>(screen, "reportTabs");
    ASSERT_EQ(tabs->count(), 5);
    QStringList names;
    for (int i = 0; i < tabs->count(); ++i)
        names << tabs->tabText(i);
    EXPECT_EQ(names, QStringList({"Nutrition", "Bodyweight", "Training", "Recovery", "Measurements"}));
    // Kilojoules and pounds show that the labels follow Ann's file, not the process's calories and
    // kilograms.
    EXPECT_EQ(screen.CheckBoxes(TPeriodReportKind::Nutrition)[0]->text(), "Kilojoules Eaten");
    EXPECT_EQ(screen.CheckBoxes(TPeriodReportKind::Nutrition)[10]->text(), "Carb Grams per lbs");
    // The trend and the energy model's columns (in a box of their own) start unchecked.
    const std::vector<QCheckBox*>& body = screen.CheckBoxes(TPeriodReportKind::Bodyweight);
    // Fourteen boxes: by the rule below, indices 0 to 6 are report columns and 7 to 13 energy
    // model columns.
    ASSERT_EQ(body.size(), 14u);
    EXPECT_EQ(body[11]->text(), "Kilojoules per lbs Gained or Lost, before the Weigh-in");
    // For every kind, only the Bodyweight boxes from index 7 on sit in the energy model box, and
    // every box is checked except Trend Bodyweight and those model ones.
    for (int kind = 0; kind < kPeriodReportKindCount; ++kind) {
        const std::vector<QCheckBox*>& boxes = screen.CheckBoxes(TPeriodReportKind(kind));
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            const auto* group = qobject_cast<const QGroupBox*>(boxes[i]->parentWidget());
            const bool model = kind == int(TPeriodReportKind::Bodyweight) && i >= 7;
            EXPECT_EQ(group && group->title() == "Energy Model, on Weigh-in Days", model) << boxes[i]->text().toStdString();
            EXPECT_EQ(boxes[i]->isChecked(), boxes[i]->text() != "Trend Bodyweight" && !model)
                << boxes[i]->text().toStdString();
        }
    }
    // Miles comes from Ann's imperial setting.
    EXPECT_EQ(Part<QComboBox>(screen, "distanceUnitList")->currentText(), "miles");
    EXPECT_TRUE(Part<QRadioButton>(screen, "allExercisesRadio")->isChecked());
}

TEST_F(ReportsScreenTest, FromAfterToIsRefusedWithTheFromFieldFocused)
{
    TFReports screen;
    screen.show();
    // From, 10 May, is one day after To, 9 May.
    screen.Picker()->SetPeriod({QDate(2016, 5, 10), QDate(2016, 5, 9)});
    // Focus starts on the button, so the last check shows that the refusal moves it to the From
    // field.
    Part<QWidget>(screen, "showReportButton")->setFocus();
    screen.ShowChosenReport(); // a report screen would block here
    // The refusal is a single warning, and the call returns because no report screen opened.
    EXPECT_EQ(prompts.Texts(), QStringList({"Please, select a \"From Date\" that is before \"To Date\""}));
    EXPECT_EQ(prompts.shown.front().kind, Prompt::Kind::Warning);
    EXPECT_EQ(screen.focusWidget(), screen.Picker()->FromField());
}

TEST_F(ReportsScreenTest, ExercisesListedForTheChosenPeriod)
{
    // Exercise 7 goes into the shared dictionary and is used once on kToday - 2, 30 May, inside
    // this week.
    auto drill = std::make_unique<TDrill>();
    drill->DID = 7;
    drill->Name = QStringLiteral("Front Squat");
    drill->DrillTDM = tdmWeight;
    ActiveDrills().push_back(std::move(drill));
    TDBC* c = GetStat(TWWrapper::Kind, kToday - 2);
    c->Load();
    auto workout = std::make_unique<TWorkout>();
    workout->WDate = kToday - 2;
    auto row = std::make_unique<TDrillSet>();
    row->WDrillID = 7;
    workout->WSets.push_back(std::move(row));
    dynamic_cast<TWWrapper&>(*c->DBData).WList.push_back(std::move(workout));
    c->Save();

    TFReports screen;
    screen.ChooseKind(TPeriodReportKind::Training);
    // Choosing particular exercises fills the list with those done in the picker's period.
    Part<QRadioButton>(screen, "chosenExercisesRadio")->setChecked(true);
    auto* list = Part<QListWidget>(screen, "exerciseList");
    // Only one exercise was stored in the period.
    ASSERT_EQ(list->count(), 1);
    EXPECT_EQ(list->item(0)->text(), "Front Squat");
    EXPECT_EQ(Part<QLabel>(screen, "exerciseListTitle")->text(), "Exercises done from 30 May 2016 to 5 Jun 2016");
    list->item(0)->setSelected(true);
    // Selecting the item makes the request carry its id.
    EXPECT_EQ(screen.Request().Exercises, std::vector<qint32>{7});
    Part<QRadioButton>(screen, "allExercisesRadio")->setChecked(true);
    // Going back to all exercises empties the list, resets its title and leaves Exercises unset,
    // which the report reads as every exercise of the period.
    EXPECT_EQ(list->count(), 0);
    EXPECT_EQ(Part<QLabel>(screen, "exerciseListTitle")->text(), "Exercises");
    EXPECT_FALSE(screen.Request().Exercises.has_value());
    // The dictionary is shared, so the exercise is removed before the next test.
    FreeDrills();
}

TEST_F(ReportsScreenTest, ReportCommandWritesThePageTheScreenExports)
{
    QTemporaryDir out;
    const QString screenFile = out.filePath("screen.html");
    TFReports screen;
    // 5 to 31 May covers 27 of the 30 stored days.
    screen.Picker()->SetPeriod({QDate(2016, 5, 5), QDate(2016, 5, 31)});
    screen.ChooseKind(TPeriodReportKind::Nutrition);
    // Ten of the eleven nutrition columns remain, the same ten that the command is given below by
    // name.
    screen.CheckBoxes(TPeriodReportKind::Nutrition)[2]->setChecked(false); // PAL
    ASSERT_TRUE(ShowAndExport(screen, screenFile));
    EXPECT_EQ(prompts.captions, QStringList({"Export report to HTML file"}));
    const QByteArray page = FileBytes(screenFile);
    ASSERT_FALSE(page.isEmpty());
    // Ann's own settings: pounds, kilojoules and a decimal comma.
    EXPECT_TRUE(QString::fromUtf8(page).contains(QRegularExpression(QStringLiteral(">[0-9]+,[0-9]\\(gr\\. per lbs\\)</td>"))));
    EXPECT_TRUE(page.contains("(kj), "));
    EXPECT_FALSE(page.contains(">PAL<"));

    // The command runs as its own process against the committed store: close ours first.
    CloseStatStore();
    // A snapshot of every file in the data folder; comparing it after the runs shows the command
    // changed nothing there.
    const auto before = Snapshot(TestDataFolder());
    const QString commandFile = out.filePath("command.html");
    const QStringList args = {"--user",  "Ann",        "--kind",    "nutrition",
                              "--from",  "2016-05-05", "--to",      "2016-05-31",
                              "--columns", "eaten,RMR,TDEE,Balance,Protein,Fat,Carbs,Protein per BW,Fat per BW,Carbs per BW"};
    const ToolRun written = RunDataTool("report", args + QStringList{"--output", commandFile});
    EXPECT_EQ(written.exitCode, 0) << written.err.toStdString();
    // The command's file must match the screen's export byte for byte, and so must its standard
    // output when no --output is given.
    EXPECT_EQ(FileBytes(commandFile), page);
    const ToolRun printed = RunDataTool("report", args);
    EXPECT_EQ(printed.exitCode, 0) << printed.err.toStdString();
    EXPECT_EQ(printed.out.toUtf8(), page);
    EXPECT_EQ(Snapshot(TestDataFolder()), before);
}

TEST_F(ReportsScreenTest, ReportCommandWritesTheBodyweightPageWithTheEnergyModelColumns)
{
    QTemporaryDir out;
    const QString screenFile = out.filePath("screen.html");
    TFReports screen;
    screen.Picker()->SetPeriod({QDate(2016, 5, 10), QDate(2016, 5, 31)});
    screen.ChooseKind(TPeriodReportKind::Bodyweight);
    const std::vector<QCheckBox*>& boxes = screen.CheckBoxes(TPeriodReportKind::Bodyweight);
    // The request ends with twelve columns: the seven model ones switched on here, plus five of
    // the first seven, leaving out Goal and the trend box, which starts unchecked; the command
    // gets the same twelve by name.
    boxes[1]->setChecked(false); // Goal
    for (std::size_t i = 7; i < boxes.size(); ++i)
        boxes[i]->setChecked(true);
    ASSERT_TRUE(ShowAndExport(screen, screenFile));
    const QByteArray page = FileBytes(screenFile);
    ASSERT_FALSE(page.isEmpty());
    // Ann's pounds and kilojoules on the weigh-in days.
    EXPECT_TRUE(page.contains("<td class=\"trc\">Model TDEE</td>"));
    EXPECT_TRUE(QString::fromUtf8(page).contains(QRegularExpression(QStringLiteral(">[0-9]+ \\(kj\\) per lbs</td>"))));
    EXPECT_TRUE(QString::fromUtf8(page).contains(QRegularExpression(QStringLiteral(">[+-]?[0-9]+(,[0-9]+)? lbs</td>"))));

    CloseStatStore();
    const auto before = Snapshot(TestDataFolder());
    const QStringList args = {"--user", "Ann", "--kind", "bodyweight", "--from", "2016-05-10", "--to", "2016-05-31",
                              "--columns",
                              "reported,projected,bf%,lean body mass,fat mass,model projected,model difference,"
                              "factor before,factor after,energy per weight before,energy per weight after,model tdee"};
    const ToolRun printed = RunDataTool("report", args);
    EXPECT_EQ(printed.exitCode, 0) << printed.err.toStdString();
    // Printed output equal to the screen's export shows that the command fills the model columns
    // the same way.
    EXPECT_EQ(printed.out.toUtf8(), page);
    EXPECT_EQ(Snapshot(TestDataFolder()), before);
}

TEST_F(ReportsScreenTest, ReportCommandRefusesBadRequestsWithAClearMessage)
{
    CloseStatStore();
    struct Case {
        QStringList args;
        int exitCode;
        QString message;
    };
    // Request errors exit with 2, while an unknown user or a refused output path exits with 1; in
    // every case the message goes to standard error and nothing goes to standard output.
    const Case cases[] = {
        {{"--user", "Ann", "--kind", "sleep", "--from", "2016-05-01", "--to", "2016-05-31"}, 2, "there is no kind \"sleep\""},
        {{"--user", "Ann", "--kind", "recovery", "--from", "2016-05-31", "--to", "2016-05-01"}, 2, "lies after --to"},
        {{"--user", "Ann", "--kind", "recovery", "--from", "31/05/2016", "--to", "2016-06-01"}, 2,
         "\"31/05/2016\" is not a date of the form YYYY-MM-DD"},
        {{"--user", "Ann", "--kind", "bodyweight", "--from", "2016-05-01", "--to", "2016-05-31", "--columns", "Goal,Sleep"},
         2, "the bodyweight report has no column \"Sleep\""},
        {{"--user", "Ann", "--kind", "training", "--from", "2016-05-01", "--to", "2016-05-31", "--distance", "leagues"},
         2, "there is no distance unit \"leagues\""},
        {{"--user", "Bob", "--kind", "recovery", "--from", "2016-05-01", "--to", "2016-05-31"}, 1, "Bob"},
        {{"--user", "Ann", "--kind", "recovery", "--from", "2016-05-01"}, 2, "usage: brelvane-data report"},
        {{"--user", "Ann", "--kind", "recovery", "--from", "2016-05-01", "--to", "2016-05-31", "--output",
          TestDataFolder() + "usr1/CI.DAT"},
         1, "the report would be written among the data files"},
    };
    // Taken after the store is closed, so no run, including the refused write into the data
    // folder, may alter a file.
    const auto before = Snapshot(TestDataFolder());
    for (const Case& c : cases) {
        const ToolRun run = RunDataTool("report", c.args);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.args.join(' ').toStdString();
        EXPECT_TRUE(run.err.contains(c.message)) << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
    }
    EXPECT_EQ(Snapshot(TestDataFolder()), before);

    // The bodyweight report with its trend column, in the user's pounds.
    const ToolRun trend = RunDataTool("report", {"--user", "Ann", "--kind", "bodyweight", "--from", "2016-05-02",
                                                 "--to", "2016-05-03", "--columns", "reported,trend"});
    // 2 to 3 May holds one weigh-in, on 2 May; the cells show Ann's pounds with her decimal comma.
    EXPECT_EQ(trend.exitCode, 0) << trend.err.toStdString();
    EXPECT_TRUE(trend.out.contains("<td class=\"trc\">Trend</td>"));
    EXPECT_TRUE(trend.out.contains("<td class=\"trc\">143,4 lbs</td>")) << trend.out.toStdString(); // 65.2 kg
}

TEST_F(ReportsScreenTest, ReportCommandKeepsThePasswordRuleAndTakesAFolder)
{
    CloseStatStore();
    // A second user in usr2 whose login needs a password; Ann's runs above needed none.
    SavedUser({.name = QStringLiteral("Cid"), .folder = QStringLiteral("usr2"), .password = QStringLiteral("secret")});
    const QStringList period = {"--kind", "measurements", "--from", "2016-05-01", "--to", "2016-05-31"};

    // Without --password the command refuses with exit code 1 and names the password in its error.
    const ToolRun refused = RunDataTool("report", QStringList{"--user", "Cid"} + period);
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(refused.out.isEmpty());
    EXPECT_TRUE(refused.err.contains("password")) << refused.err.toStdString();
    const ToolRun wrong = RunDataTool("report", QStringList{"--user", "Cid", "--password", "guess"} + period);
    EXPECT_EQ(wrong.exitCode, 1);
    EXPECT_TRUE(wrong.out.isEmpty());

    const ToolRun opened = RunDataTool("report", QStringList{"--user", "Cid", "--password", "secret"} + period);
    EXPECT_EQ(opened.exitCode, 0) << opened.err.toStdString();
    EXPECT_TRUE(opened.out.contains("<h1>Measurements Report</h1>"));
    // --folder reaches Ann's store by its folder, with no user name.
    const ToolRun byFolder = RunDataTool("report", QStringList{"--folder", user.UDir} + period);
    EXPECT_EQ(byFolder.exitCode, 0) << byFolder.err.toStdString();
    EXPECT_TRUE(byFolder.out.contains("<h2>From: 1 May 2016</h2>"));
}
