// Not a test: a new user's first day with the food log screen, on the program as it starts,
// with the shipped food list. Logs a breakfast and a lunch, saves, closes and reads the main
// window's panels; grabs the screens and prints how long each step took.
//   build/tests/nutrition/ui/foodlog_tryout  ->  /tmp/brelvane-shots/foodlog/*.png
#include "ProgramFixture.h"

#include "nutrition/ui/FFoodLogForm.h"
#include "nutrition/ui/FLogFoodItem.h"
#include "shell/ui/ReportForm.h"
#include "shell/Configurator.h"
#include "shell/ui/WeightEdit.h"
#include "shell/ui/accounts/FAddUserForm.h"
#include "shell/ui/mainwindow/FMainForm.h"

#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <cstdio>

namespace {

void Save(QWidget& widget, const QString& name)
{
    // Every screenshot goes to this one folder; mkpath also makes missing parent folders and
    // succeeds when the folder already exists, so each run overwrites the PNG files of the run
    // before.
    const QString folder = QStringLiteral("/tmp/brelvane-shots/foodlog");
    QDir().mkpath(folder);
    // grab() paints the widget into a pixmap. A failed save is only an expectation, naming the
    // file, so the session goes on to its later steps.
    EXPECT_TRUE(widget.grab().save(folder + u'/' + name + QStringLiteral(".png"))) << name.toStdString();
}

void Report(const char* step, const QElapsedTimer& timer)
{
    // The step name is left-aligned in 44 columns and the milliseconds right-aligned in 6. The
    // timer is only read, never restarted, so each caller decides where its step begins.
    std::printf("%-44s %6lld ms\n", step, static_cast<long long>(timer.elapsed()));
}

QStringList FirstColumn(const QTableView& list)
{
    // Reads column 0 through the model, whatever the view shows; a model with no rows gives an
    // empty list.
    QStringList texts;
    for (int row = 0; row < list.model()->rowCount(); ++row)
        texts << list.model()->index(row, 0).data().toString();
    return texts;
}

// Searches, picks the first hit starting with `name`, and logs it with the quantity and
// the measure named `measure`.
void LogFood(TFFoodLogForm& form, const QString& search, const QString& name, const QString& quantity,
             const QString& measure)
{
    auto* box = Part<QLineEdit>(form, "searchEdit");
    box->setText(search);
    QElapsedTimer timer;
    timer.start();
    // The timer starts just before Find, so the printed time covers the search.
    Click(form, "findButton");
    // The hit count is an argument, so it is counted before Report reads the timer, and the
    // printed time also includes reading the list.
    Report(qPrintable(QStringLiteral("Find \"%1\" (%2 hits)").arg(search).arg(FirstColumn(*Part<QTableView>(form, "foodList")).size())),
           timer);
    auto* list = Part<QTableView>(form, "foodList");
    const QStringList hits = FirstColumn(*list);
    int row = -1;
    // The first hit whose text starts with `name` wins, and the loop stops there. For example, the
    // search "coffee brewed" needs a hit that begins with "Coffee, brewed".
    for (int i = 0; i < hits.size() && row < 0; ++i)
        if (hits[i].startsWith(name))
            row = i;
    // A failed ASSERT returns from LogFood itself, listing the hits joined by '|'. No dialog
    // handler is then set up and the log action is not triggered.
    ASSERT_GE(row, 0) << name.toStdString() << " among " << hits.join(u'|').toStdString();
    list->selectRow(row);
    // The handler is set up before logFoodAction triggers the dialog, so it is ready when the
    // dialog appears; quantity and measure are captured by value for that later call.
    WhenShown<TFLogFoodItem>([quantity, measure](TFLogFoodItem& dialog) {
        auto* picker = Part<QComboBox>(dialog, "measureCombo");
        // findText needs the exact text and gives -1 when it is missing. The failure is only an
        // EXPECT, so the dialog is still filled and confirmed.
        const int index = picker->findText(measure);
        QStringList measures;
        for (int i = 0; i < picker->count(); ++i)
            measures << picker->itemText(i);
        EXPECT_GE(index, 0) << measure.toStdString() << " among " << measures.join(u'|').toStdString();
        picker->setCurrentIndex(index);
        // setCurrentIndex does not emit activated(), which Qt sends only for a user's choice, so
        // the signal is emitted by hand to run the dialog's own reaction to a picked measure.
        emit picker->activated(index);
        auto* field = Part<QLineEdit>(dialog, "quantityEdit");
        // Selecting all first makes the typed quantity, such as "1 1/2", replace the field's
        // default instead of being added to it.
        field->selectAll();
        QTest::keyClicks(field, quantity);
        Click(dialog, "okButton");
    });
    Part<QAction>(form, "logFoodAction")->trigger();
}

void ChooseDefaultMeal(TFFoodLogForm& form, const QString& meal)
{
    auto* picker = Part<QComboBox>(form, "defaultMealCombo");
    const int index = picker->findText(meal);
    // The same hand-emitted activated() as for the measure; a meal that is not listed gives index
    // -1.
    picker->setCurrentIndex(index);
    emit picker->activated(index);
}

void PrintPanels(const QWidget& widget)
{
    // Only labels that are visible and not empty are printed, each by its objectName, so hidden or
    // blank panels leave no line.
    for (const QLabel* label : widget.findChildren<QLabel*>())
        if (label->isVisible() && !label->text().isEmpty())
            std::printf("  %-22s %s\n", qPrintable(label->objectName()), qPrintable(label->text()));
}

TEST_F(ProgramTest, ANewUsersFirstDay)
{
    // Set before StartProgram, so the setting is in place as the program starts.
    AppConfigurator().SetMetricSystem(msMetric);
    TStartup started = StartProgram(Options());
    ASSERT_TRUE(started.Program);
    // Prompts are recorded from here on; their texts are printed once the window is up and again
    // at the end.
    RecordingPrompts prompts;
    WhenShown<TFAddUserForm>([](TFAddUserForm& form) {
        Part<QLineEdit>(form, "nameEdit")->setText(QStringLiteral("Ann"));
        Part<TWeightEdit>(form, "weightEdit")->SetWeight(68);
        Part<QLineEdit>(form, "heightCmField")->setText(QStringLiteral("170"));
        Part<QLineEdit>(form, "heightFeetField")->setText(QStringLiteral("5"));
        Part<QLineEdit>(form, "heightInchesField")->setText(QStringLiteral("7"));
        Part<QRadioButton>(form, "femaleRadio")->setChecked(true);
        Click(form, "okButton");
    });
    TFMainForm& main = started.Program->MainForm();
    main.resize(1280, 800);
    main.show();
    // Waits up to 20 s until the status panel area is visible, which is the sign that start-up,
    // including the new-user form, is over.
    ASSERT_TRUE(QTest::qWaitFor([&] { return main.StatusPanelArea()->isVisible(); }, 20000));
    std::printf("messages so far: %s\n", qPrintable(prompts.Texts().join(QStringLiteral(" | "))));

    // The whole session runs inside this handler, set up before the main window's FoodLog action
    // opens the screen.
    WhenShown<TFFoodLogForm>(
        [](TFFoodLogForm& form) {
            form.resize(1180, 720);
            // Started only around saving the log; each LogFood call times its own search.
            QElapsedTimer timer;
            Save(form, QStringLiteral("01-empty-day"));
            ChooseDefaultMeal(form, QStringLiteral("Breakfast"));
            LogFood(form, QStringLiteral("egg whole boiled"), QStringLiteral("Egg"), QStringLiteral("2"), QStringLiteral("large"));
            LogFood(form, QStringLiteral("bread whole wheat"), QStringLiteral("Bread"), QStringLiteral("2"), QStringLiteral("slice"));
            LogFood(form, QStringLiteral("coffee brewed"), QStringLiteral("Coffee, brewed"), QStringLiteral("1"), QStringLiteral("cup"));
            LogFood(form, QStringLiteral("orange juice"), QStringLiteral("Orange juice"), QStringLiteral("1"), QStringLiteral("cup"));
            form.ShowTab(TFFoodLogForm::kResultsTab);
            Save(form, QStringLiteral("02-search-results"));
            ChooseDefaultMeal(form, QStringLiteral("Lunch"));
            LogFood(form, QStringLiteral("chicken breast roasted"), QStringLiteral("Chicken"), QStringLiteral("150"), QStringLiteral("grams"));
            LogFood(form, QStringLiteral("rice white cooked"), QStringLiteral("Rice"), QStringLiteral("1 1/2"), QStringLiteral("cup"));
            LogFood(form, QStringLiteral("broccoli cooked"), QStringLiteral("Broccoli"), QStringLiteral("1"), QStringLiteral("serving"));
            LogFood(form, QStringLiteral("apple raw"), QStringLiteral("Apple"), QStringLiteral("1"), QStringLiteral("medium"));
            form.ShowTab(2);
            Save(form, QStringLiteral("03-day-logged"));
            timer.start();
            Part<QAction>(form, "logsSaveAction")->trigger();
            Report("Save the day's log", timer);
            Save(form, QStringLiteral("04-day-saved"));
            std::printf("food log screen panels:\n");
            PrintPanels(*form.findChild<QWidget*>(QStringLiteral("panels")));
            // The printout handler must be in place before printAction runs; it saves a picture
            // and rejects the report, so the session goes on.
            WhenShown<TFReportForm>([](TFReportForm& report) {
                report.resize(900, 700);
                Save(report, QStringLiteral("05-printout"));
                report.reject();
            });
            Part<QAction>(form, "printAction")->trigger();
            timer.start();
            Click(form, "okButton");
            Report("Close the screen with OK", timer);
        },
        60000);
    QElapsedTimer opening;
    opening.start();
    Part<QAction>(main, "FoodLog")->trigger();
    // The time runs from triggering the action until it returns, so it covers every step inside
    // the handler above.
    Report("Food log screen open to closed (all steps)", opening);
    // A short wait lets pending events run before the main window is grabbed.
    QTest::qWait(50);
    Save(main, QStringLiteral("06-main-window-after"));
    std::printf("main window panels:\n");
    PrintPanels(*main.StatusPanelArea());

    // The second opening only grabs what the screen shows for the saved day, then rejects it.
    WhenShown<TFFoodLogForm>([](TFFoodLogForm& form) {
        form.resize(1180, 720);
        Save(form, QStringLiteral("07-day-reopened"));
        form.reject();
    });
    QElapsedTimer reopening;
    reopening.start();
    Part<QAction>(main, "FoodLog")->trigger();
    Report("Reopen and close the food log screen", reopening);
    std::printf("messages: %s\n", qPrintable(prompts.Texts().join(QStringLiteral(" | "))));
}

} // namespace
