// The activity screens driven as a person would: the dictionary with its editor, the MET
// picker, the activity log and the calories burned calculator.
#include "ActivityScreenFixture.h"

#include "activity/ActivityEnergy.h"
#include "activity/ui/AESportForm.h"
#include "activity/ui/ActivityScreens.h"
#include "activity/ui/FCalBurn.h"
#include "activity/ui/FSelectMET.h"
#include "activity/ui/FSports.h"
#include "activity/ui/FSportsLog.h"
#include "shell/DateText.h"
#include "shell/NumberText.h"
#include "shell/ui/MyCalendar.h"
#include "shell/ui/WeightEdit.h"
#include "storage/XMLDatabase.h"
#include "TestDataFolder.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

namespace {

// Texts of one column, top to bottom. Every row must have an item in that column.
QStringList Column(const QTableWidget& list, int column = 0)
{
    QStringList texts;
    for (int row = 0; row < list.rowCount(); ++row)
        texts << list.item(row, column)->text();
    return texts;
}

// The first column's text of the selected row, or empty unless exactly one row is selected.
QString SelectedText(const QTableWidget& list)
{
    const QModelIndexList rows = list.selectionModel()->selectedRows();
    return rows.size() == 1 ? list.item(rows.first().row(), 0)->text() : QString();
}

// Clears the field and types the text key by key, so the screen gets the same edit events as from
// a person rather than a single setText.
void SetText(QLineEdit* field, const QString& text)
{
    field->setFocus();
    field->selectAll();
    field->del();
    QTest::keyClicks(field, text);
}

using Dictionary = ActivityScreenFixture;
using Editor = ActivityScreenFixture;
using SelectMET = ActivityScreenFixture;
using SportsLog = ActivityScreenFixture;
using CalBurn = ActivityScreenFixture;

} // namespace

TEST_F(Dictionary, ListsFiguresAndFindsByWordsAsShown)
{
    AppConfigurator().SetMetricSystem(msMetric);
    // The screen opens the dictionary in the fixture's folder, which holds seven activities.
    TFSports screen(dataFolder.path());
    EXPECT_EQ(screen.windowTitle(), QStringLiteral("Physical Activities Dictionary"));
    auto* list = Part<QTableWidget>(screen, "activityList");
    auto* search = Part<QLineEdit>(screen, "searchEdit");
    ASSERT_EQ(list->rowCount(), 7);
    EXPECT_EQ(search->text(), QString());
    EXPECT_EQ(search->placeholderText(), QStringLiteral("Type here the Activity I look for"));
    // Names in metric units; figures at the profile's resting rate for the default duration.
    EXPECT_TRUE(Column(*list).contains(QStringLiteral("Running, 9.7 km/h (6:13 min/km)"))) << Column(*list).join(u'|').toStdString();
    const int sitting = Column(*list).indexOf(QStringLiteral("Sitting quietly"));
    ASSERT_GE(sitting, 0);
    const double rmr = ProfileRMR();
    EXPECT_EQ(list->item(sitting, 1)->text(), QStringLiteral("60 min"));
    // 1 MET for 60 minutes burns 60 × rate / 1440, shown with no decimals.
    EXPECT_EQ(list->item(sitting, 2)->text(), FormatNumber(0, 60 * rmr / 1440) + QStringLiteral(" cal"));
    // At 1 MET nothing is added.
    EXPECT_EQ(list->item(sitting, 3)->text(), QStringLiteral("0 cal"));

    // Shown, so focus and key presses behave as on screen.
    screen.show();
    // Typing only moves the selection; the best match starts a word earliest.
    QTest::keyClicks(search, QStringLiteral("run"));
    EXPECT_EQ(list->rowCount(), 7);
    EXPECT_EQ(SelectedText(*list), QStringLiteral("Running, 9.7 km/h (6:13 min/km)"));
    // Find filters: "Rerun" holds "run" but not at the start of a word.
    QTest::keyClick(search, Qt::Key_Return);
    EXPECT_TRUE(screen.isVisible()); // Enter finds; it does not close the screen
    // Cross-country running comes first although the dictionary holds it after Running, so the
    // list's order is not the stored one.
    EXPECT_EQ(Column(*list), (QStringList{QStringLiteral("Cross-country running"), QStringLiteral("Running, 9.7 km/h (6:13 min/km)")}));
    // The metric words are searched as shown.
    SetText(search, QStringLiteral("km/h"));
    Part<QPushButton>(screen, "findButton")->click();
    // Running and Walking both show km/h in metric.
    EXPECT_EQ(list->rowCount(), 2);
    // A letter typed in the list starts a new search with it.
    Part<QAction>(screen, "showAllAction")->trigger();
    EXPECT_EQ(list->rowCount(), 7);
    list->setFocus();
    // W is typed into the list itself.
    QTest::keyClick(list, Qt::Key_W);
    EXPECT_EQ(search->text(), QStringLiteral("w"));
    EXPECT_EQ(screen.focusWidget(), search);
    // 3.5 mph is 5.6 km/h in the shown name.
    EXPECT_EQ(SelectedText(*list), QStringLiteral("Walking, 5.6 km/h, brisk"));
    // Editing needs exactly one selected row.
    EXPECT_TRUE(Part<QAction>(screen, "editAction")->isEnabled());
    list->selectAll();
    // With every row selected, edit and delete are off.
    EXPECT_FALSE(Part<QAction>(screen, "editAction")->isEnabled());
    EXPECT_FALSE(Part<QPushButton>(screen, "deleteActionButton")->isEnabled());
    // accept closes the screen.
    screen.accept();
}

TEST_F(Dictionary, NewEditCopyAndDeleteAreStoredAndLeaveLoggedActivities)
{
    AppConfigurator().SetMetricSystem(msUS_Imperial);
    // A day that logged the activity before it is edited.
    TCalStat& logged = GetCalStat(kToday - 2);
    TSECERec entry;
    entry.secName = QStringLiteral("Zumba");
    entry.secMET = 6.5f;
    entry.secDUR = 45;
    // A logged entry keeps its own name and MET, so editing the dictionary later must not change
    // it.
    logged.SECE.push_back(entry);
    logged.Parent->Save();
    StatManager().CommitAll();

    TFSports screen(dataFolder.path());
    auto* list = Part<QTableWidget>(screen, "activityList");
    screen.show();

    // The handler is set up before the action that opens the editor, and it fills the editor once
    // the editor is shown.
    WhenShown<TAESportForm>([](TAESportForm& editor) {
        EXPECT_EQ(editor.windowTitle(), QStringLiteral("New Physical Activity"));
        EXPECT_EQ(Part<QLineEdit>(editor, "nameEdit")->text(), QStringLiteral("New Activity..."));
        // Typed with spaces, but the list shows the name trimmed.
        Part<QLineEdit>(editor, "nameEdit")->setText(QStringLiteral("  Zumba "));
        Part<QLineEdit>(editor, "durationEdit")->setText(QStringLiteral("45"));
        Part<QLineEdit>(editor, "metEdit")->setText(QStringLiteral("6.5"));
        Part<QPushButton>(editor, "okButton")->click();
    });
    Part<QAction>(screen, "newAction")->trigger();
    // The seven activities plus the new one, which is selected.
    ASSERT_EQ(list->rowCount(), 8);
    EXPECT_EQ(SelectedText(*list), QStringLiteral("Zumba"));
    const int zumba = IndexOf(QStringLiteral("Zumba"));
    ASSERT_GE(zumba, 0);
    const qint32 firstSID = ActivityList()[std::size_t(zumba)]->SID;
    EXPECT_GE(firstSID, 10);

    WhenShown<TAESportForm>([](TAESportForm& editor) {
        EXPECT_EQ(editor.windowTitle(), QStringLiteral("Edit Physical Activity "));
        EXPECT_EQ(Part<QLineEdit>(editor, "metEdit")->text(), QStringLiteral("6.5"));
        EXPECT_EQ(Part<QLineEdit>(editor, "durationEdit")->text(), QStringLiteral("45"));
        Part<QLineEdit>(editor, "metEdit")->setText(QStringLiteral("7.25"));
        editor.accept();
    });
    // Zumba is still the selected row, so Edit opens it.
    Part<QAction>(screen, "editAction")->trigger();
    ASSERT_EQ(list->rowCount(), 8);
    const TSport& edited = *ActivityList()[std::size_t(IndexOf(QStringLiteral("Zumba")))];
    EXPECT_DOUBLE_EQ(edited.METValue, 7.25);
    EXPECT_NE(edited.SID, firstSID); // stored as a new record

    WhenShown<TAESportForm>([](TAESportForm& editor) {
        // Copy prefills the selected activity's name with A Copy of in front.
        EXPECT_EQ(Part<QLineEdit>(editor, "nameEdit")->text(), QStringLiteral("A Copy of Zumba"));
        editor.accept();
    });
    Part<QAction>(screen, "copyAction")->trigger();
    // Accepting the copy adds a ninth row.
    EXPECT_EQ(list->rowCount(), 9);

    // Cancelling the editor changes nothing.
    WhenShown<TAESportForm>([](TAESportForm& editor) {
        Part<QLineEdit>(editor, "metEdit")->setText(QStringLiteral("2"));
        editor.reject();
    });
    // An edit rejected after a change adds nothing. The MET stays 7.25, as checked after
    // reloading.
    Part<QAction>(screen, "editAction")->trigger();
    EXPECT_EQ(list->rowCount(), 9);

    // Delete, after the question; "No" keeps it.
    const int rerunRow = Column(*list).indexOf(QStringLiteral("Rerun"));
    list->selectRow(rerunRow);
    // Answers are used in order: No to the first question keeps Rerun, and Yes to the second
    // deletes it.
    prompts.answers = {Prompt::Answer::No, Prompt::Answer::Yes};
    Part<QAction>(screen, "deleteAction")->trigger();
    EXPECT_EQ(list->rowCount(), 9);
    // The row is selected again before the second delete.
    list->selectRow(rerunRow);
    Part<QAction>(screen, "deleteAction")->trigger();
    EXPECT_EQ(prompts.LastText(), QStringLiteral("Do you really want to delete Rerun?"));
    EXPECT_EQ(list->rowCount(), 8);
    screen.accept();
    // Closing the screen closes the dictionary file.
    EXPECT_FALSE(IsActivityFileOpen());

    // What was stored is what the next start loads.
    LoadActivities(dataFolder.path());
    QStringList names;
    for (const auto& sport : ActivityList())
        names << sport->Activity;
    EXPECT_TRUE(names.contains(QStringLiteral("A Copy of Zumba")));
    EXPECT_FALSE(names.contains(QStringLiteral("Rerun")));
    // The edit replaced Zumba rather than adding a second one.
    EXPECT_EQ(names.count(QStringLiteral("Zumba")), 1);
    EXPECT_DOUBLE_EQ(ActivityList()[std::size_t(IndexOf(QStringLiteral("Zumba")))]->METValue, 7.25);

    // The logged activity kept its own name and MET.
    Reopen();
    const TCalStat* record = FindCalStat(kToday - 2);
    ASSERT_NE(record, nullptr);
    ASSERT_EQ(record->SECE.size(), 1u);
    // Still the 6.5 that was logged, not the 7.25 of the edited dictionary entry.
    EXPECT_FLOAT_EQ(record->SECE[0].secMET, 6.5f);
}

TEST_F(Editor, ChecksNameDurationAndMETInOrder)
{
    struct Case {
        const char* name;
        const char* minutes;
        const char* met;
        const char* warning; // null when accepted
        const char* focus;
    };
    // The editor checks the name first, then the duration, then the MET, and reports only the
    // first failure. An empty duration is reported even though MET 0.5 is also out of range.
    const Case cases[] = {
        {"   ", "30", "5", "Please, provide a Name for the acitivity!", "nameEdit"},
        {"Climb", "0", "5", "Invalid duration!", "durationEdit"},
        {"Climb", "1441", "5", "Invalid duration!", "durationEdit"},
        {"Climb", "", "0.5", "Invalid duration!", "durationEdit"},
        {"Climb", "1440", "0.89", "Invalid MET value!", "metEdit"},
        {"Climb", "1440", "23.01", "Invalid MET value!", "metEdit"},
        {"Climb", "1440", "23", nullptr, nullptr},
        {" Climb ", "1", "0.9", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        TSport entry;
        TAESportForm editor(entry, true, 1440);
        editor.show();
        Part<QLineEdit>(editor, "nameEdit")->setText(QLatin1String(c.name));
        Part<QLineEdit>(editor, "durationEdit")->setText(QLatin1String(c.minutes));
        Part<QLineEdit>(editor, "metEdit")->setText(QLatin1String(c.met));
        // Only this case's messages are compared.
        prompts.shown.clear();
        editor.accept();
        if (c.warning) {
            EXPECT_EQ(prompts.Texts(), QStringList{QLatin1String(c.warning)}) << c.minutes << ' ' << c.met;
            EXPECT_EQ(editor.focusWidget(), Part<QLineEdit>(editor, c.focus)) << c.focus;
            EXPECT_TRUE(editor.isVisible());
            EXPECT_EQ(entry.METValue, 0); // the entry is untouched
            // The burned field is empty exactly when the MET or the duration cannot be read,
            // whatever the name.
            EXPECT_EQ(Part<QLineEdit>(editor, "burnedEdit")->text().isEmpty(),
                      !ReadMET(QLatin1String(c.met)) || !ReadDuration(QLatin1String(c.minutes)));
        } else {
            EXPECT_TRUE(prompts.shown.empty()) << prompts.LastText().toStdString();
            EXPECT_EQ(editor.result(), QDialog::Accepted);
            // The name is stored trimmed, and the duration becomes the default period.
            EXPECT_EQ(entry.Activity, QStringLiteral("Climb"));
            EXPECT_EQ(entry.DefaultPeriod, QString::fromLatin1(c.minutes).toInt());
        }
    }
}

TEST_F(Editor, KeepsTheStoredNameUnlessTheNameFieldWasChanged)
{
    // The metric display converts the name's units; the shared dictionary keeps its own wording.
    AppConfigurator().SetMetricSystem(msMetric);
    const QString stored = QStringLiteral("Running, 6 mph (10 min/mile)");
    const struct {
        const char* typed; // null: the name field is left as it shows
        QString kept;
    } cases[] = {
        {nullptr, stored},
        {"Running, 10 km/h", QStringLiteral("Running, 10 km/h")},
    };
    for (const auto& c : cases) {
        // Edits go to this separate TSport, not to the dictionary's own entry.
        TSport entry(*ActivityList()[std::size_t(IndexOf(stored))]);
        TAESportForm editor(entry, false, 1440);
        auto* name = Part<QLineEdit>(editor, "nameEdit");
        EXPECT_NE(name->text(), stored); // shown in km/h
        if (c.typed)
            name->setText(QLatin1String(c.typed));
        // Only the MET is changed; the duration stays the stored 30.
        Part<QLineEdit>(editor, "metEdit")->setText(QStringLiteral("10"));
        editor.accept();
        ASSERT_EQ(editor.result(), QDialog::Accepted);
        // Left untouched, the shown km/h wording is not written back, while a typed name is kept
        // as typed.
        EXPECT_EQ(entry.Activity, c.kept);
        EXPECT_DOUBLE_EQ(entry.METValue, 10);
    }
}

TEST_F(Editor, ClosingAfterTypingAsksAndSaveTakesTheOKChecks)
{
    TSport entry;
    TAESportForm editor(entry, true, 1440);
    editor.show();
    // Typed as a person would, so the editor has a change to ask about.
    SetText(Part<QLineEdit>(editor, "metEdit"), QStringLiteral("6.5"));
    prompts.answers = {Prompt::Answer::Cancel};
    editor.close();
    // Cancel on the question keeps the editor open with what was typed.
    ASSERT_EQ(prompts.Texts(), QStringList{QStringLiteral("Save changes?")});
    EXPECT_TRUE(editor.isVisible());

    // Save checks as OK does: a refused field keeps the editor open.
    prompts.answers = {Prompt::Answer::Save};
    // Esc answered with Save runs the OK checks. A new entry has no duration yet, so it is refused
    // and the editor stays open.
    editor.reject(); // Esc
    EXPECT_EQ(prompts.LastText(), QStringLiteral("Invalid duration!"));
    EXPECT_TRUE(editor.isVisible());
    SetText(Part<QLineEdit>(editor, "durationEdit"), QStringLiteral("45"));
    prompts.answers = {Prompt::Answer::Save};
    editor.close();
    // Save now passes every check and accepts, writing 45 minutes and 6.5 MET.
    EXPECT_EQ(editor.result(), QDialog::Accepted);
    EXPECT_EQ(entry.DefaultPeriod, 45);
    EXPECT_DOUBLE_EQ(entry.METValue, 6.5);

    // The Cancel button asks nothing.
    TSport other;
    TAESportForm cancelled(other, true, 1440);
    cancelled.show();
    SetText(Part<QLineEdit>(cancelled, "metEdit"), QStringLiteral("3"));
    prompts.shown.clear();
    // Even after typing, the Cancel button closes without a question and leaves the entry's MET at
    // 0.
    Click(cancelled, "cancelButton");
    EXPECT_FALSE(cancelled.isVisible());
    EXPECT_TRUE(prompts.shown.empty());
    EXPECT_EQ(other.METValue, 0);
}

TEST_F(Editor, ShowsContributionAndCalculatesMET)
{
    TSport entry(QStringLiteral("Resting"), 1.0, 60);
    // At a rate of 1440 a day, 1 MET for 60 minutes burns 60 and adds nothing.
    TAESportForm editor(entry, false, 1440);
    editor.show();
    EXPECT_EQ(Part<QLineEdit>(editor, "burnedEdit")->text(), QStringLiteral("60"));
    EXPECT_EQ(Part<QLineEdit>(editor, "addedEdit")->text(), QStringLiteral("0"));
    Part<QLineEdit>(editor, "metEdit")->setText(QStringLiteral("8"));
    Part<QLineEdit>(editor, "durationEdit")->setText(QStringLiteral("30"));
    // Both figures change as the fields change: (8 − 1.2) × 30 = 204.
    EXPECT_EQ(Part<QLineEdit>(editor, "addedEdit")->text(), QStringLiteral("204"));
    // The duration takes digits only.
    QTest::keyClicks(Part<QLineEdit>(editor, "durationEdit"), QStringLiteral("a-1"));
    // Only the 1 is taken, appended to 30.
    EXPECT_EQ(Part<QLineEdit>(editor, "durationEdit")->text(), QStringLiteral("301"));

    Part<QLineEdit>(editor, "calcBurnedEdit")->setText(QStringLiteral("300"));
    Part<QLineEdit>(editor, "calcMinutesEdit")->setText(QStringLiteral("30"));
    Part<QPushButton>(editor, "calculateButton")->click();
    // 300 over 30 minutes is 10 MET.
    EXPECT_EQ(Part<QLineEdit>(editor, "resultingMetEdit")->text(), QStringLiteral("10"));
    Part<QLineEdit>(editor, "calcBurnedEdit")->setText(QStringLiteral("0"));
    Part<QPushButton>(editor, "calculateButton")->click();
    EXPECT_EQ(prompts.LastText(), QStringLiteral("Invalid Calories Burned Number!"));
    // A zero burned number is refused with a message, and the cursor goes to that field.
    EXPECT_EQ(editor.focusWidget(), Part<QLineEdit>(editor, "calcBurnedEdit"));

    AppConfigurator().SetEnergySystem(eKJ);
    // Another editor, made after the switch to kilojoules.
    TAESportForm kilojoules(entry, false, 1440);
    kilojoules.show();
    EXPECT_EQ(Part<QLabel>(kilojoules, "burnedEditUnit")->text(), QStringLiteral("kilojoules"));
    // The stored 1 MET for 60 minutes is now 60 × 4.184 = 251 kJ.
    EXPECT_EQ(Part<QLineEdit>(kilojoules, "burnedEdit")->text(), QStringLiteral("251"));
    Part<QLineEdit>(kilojoules, "calcBurnedEdit")->setText(QStringLiteral("300"));
    Part<QLineEdit>(kilojoules, "calcMinutesEdit")->setText(QStringLiteral("30"));
    Part<QPushButton>(kilojoules, "calculateButton")->click();
    // 300 kJ over 30 minutes is 2.39 MET.
    EXPECT_EQ(Part<QLineEdit>(kilojoules, "resultingMetEdit")->text(), QStringLiteral("2.39"));
}

TEST_F(SelectMET, FiltersAndHandsBackTheChosenActivity)
{
    TFSelectMET picker;
    picker.show();
    auto* list = Part<QTableWidget>(picker, "metList");
    auto* ok = Part<QPushButton>(picker, "okButton");
    EXPECT_EQ(picker.windowTitle(), QStringLiteral("Select MET"));
    EXPECT_EQ(list->rowCount(), 7);
    // OK is off until an activity is selected.
    EXPECT_FALSE(ok->isEnabled());
    QTest::keyClicks(Part<QLineEdit>(picker, "filterEdit"), QStringLiteral("run"));
    // Names appear as stored, in mph. The best match is selected and fills the fields below.
    EXPECT_EQ(Column(*list), (QStringList{QStringLiteral("Cross-country running"), QStringLiteral("Running, 6 mph (10 min/mile)")}));
    EXPECT_EQ(SelectedText(*list), QStringLiteral("Running, 6 mph (10 min/mile)"));
    EXPECT_EQ(Part<QLineEdit>(picker, "selectedActivityEdit")->text(), QStringLiteral("Running, 6 mph (10 min/mile)"));
    EXPECT_EQ(Part<QLineEdit>(picker, "selectedMetEdit")->text(), QStringLiteral("9.8"));
    EXPECT_TRUE(ok->isEnabled());
    // Appended, the filter becomes run zzz, which nothing matches, so the list empties and OK goes
    // off.
    QTest::keyClicks(Part<QLineEdit>(picker, "filterEdit"), QStringLiteral(" zzz"));
    EXPECT_EQ(list->rowCount(), 0);
    EXPECT_FALSE(ok->isEnabled());
    Part<QLineEdit>(picker, "filterEdit")->clear();
    // Clearing the filter lists all seven again.
    ASSERT_EQ(list->rowCount(), 7);
    // A double click is OK.
    const int row = Column(*list).indexOf(QStringLiteral("Speed sprinting"));
    list->selectRow(row);
    // The signal is sent directly, as a double click would send it.
    emit list->cellDoubleClicked(row, 0);
    EXPECT_EQ(picker.result(), QDialog::Accepted);
    EXPECT_EQ(picker.SelectedActivity(), QStringLiteral("Speed sprinting"));
    EXPECT_DOUBLE_EQ(picker.SelectedMET(), 23);
}

TEST_F(SportsLog, LogsTwoDaysAndOKStoresBoth)
{
    // Days ahead, which have no energy record yet.
    constexpr double kFirst = kToday + 6;
    const QDate first = DayNumber::ToDate(kFirst);
    TFSportsLog screen(first);
    screen.show();
    auto* logged = Part<QTableWidget>(screen, "loggedList");
    auto* logButton = Part<QPushButton>(screen, "logButton");
    auto* saveButton = Part<QPushButton>(screen, "saveButton");
    EXPECT_EQ(screen.windowTitle(), QStringLiteral("Log Physical Activities"));
    // The list's header names the selected day.
    EXPECT_EQ(logged->horizontalHeaderItem(0)->text(), QStringLiteral("Logged Activities ") + ShortDateText(kFirst));
    EXPECT_FALSE(saveButton->isEnabled());
    EXPECT_EQ(logged->rowCount(), 0);

    QTest::keyClicks(Part<QLineEdit>(screen, "filterEdit"), QStringLiteral("swim"));
    // Typing into the filter fills the form from the best match: MET, default duration and name.
    EXPECT_EQ(Part<QLineEdit>(screen, "metEdit")->text(), QStringLiteral("5.8"));
    EXPECT_EQ(Part<QLineEdit>(screen, "durationEdit")->text(), QStringLiteral("30"));
    EXPECT_EQ(Part<QLineEdit>(screen, "activityEdit")->text(), QStringLiteral("Swimming laps, front crawl, slow"));
    const double rmr = screen.CurRMR();
    // 5.8 × 30 × rate / 1440 burned and (5.8 − 1.2) × 30 × rate / 1440 added, at the screen's rate
    // for the day.
    EXPECT_EQ(Part<QLineEdit>(screen, "burnedEdit")->text(), FormatNumber(0, 5.8 * 30 * rmr / 1440));
    EXPECT_EQ(Part<QLineEdit>(screen, "additionalEdit")->text(), FormatNumber(0, 4.6 * 30 * rmr / 1440));
    ASSERT_TRUE(logButton->isEnabled());
    logButton->click();
    EXPECT_EQ(logged->rowCount(), 1);
    // Logging makes Save available.
    EXPECT_TRUE(saveButton->isEnabled());

    // Changing the day shows that day's list, empty so far, while the form keeps the swimming
    // activity.
    Part<TMyCalendar>(screen, "calendar")->SetSelectedDate(first.addDays(-1));
    EXPECT_EQ(logged->rowCount(), 0);
    Part<QLineEdit>(screen, "durationEdit")->setText(QStringLiteral("50"));
    logButton->click();
    ASSERT_EQ(logged->rowCount(), 1);
    // The row starts with the time, then the name.
    EXPECT_TRUE(logged->item(0, 0)->text().endsWith(QStringLiteral(" Swimming laps, front crawl, slow")));
    EXPECT_EQ(logged->item(0, 1)->text(), QStringLiteral("50 min"));
    // Nothing reaches the store before saving.
    EXPECT_EQ(FindStat(TCalStat::Kind, kFirst), nullptr);
    EXPECT_EQ(FindStat(TCalStat::Kind, kFirst - 1), nullptr);

    // OK saves both days without asking.
    Part<QPushButton>(screen, "okButton")->click();
    EXPECT_EQ(screen.result(), QDialog::Accepted);
    EXPECT_TRUE(prompts.shown.empty());
    Reopen();
    ASSERT_NE(FindCalStat(kFirst), nullptr);
    ASSERT_NE(FindCalStat(kFirst - 1), nullptr);
    // The new entries are the last of each day's list.
    EXPECT_EQ(FindCalStat(kFirst)->SECE.back().secDUR, 30);
    EXPECT_EQ(FindCalStat(kFirst - 1)->SECE.back().secDUR, 50);
}

TEST_F(SportsLog, InvalidNumbersDisableLoggingWithoutAMessage)
{
    TFSportsLog screen(DayNumber::ToDate(kToday));
    screen.show();
    auto* logButton = Part<QPushButton>(screen, "logButton");
    auto* name = Part<QLineEdit>(screen, "activityEdit");
    auto* met = Part<QLineEdit>(screen, "metEdit");
    auto* duration = Part<QLineEdit>(screen, "durationEdit");
    struct Case {
        const char* name;
        const char* met;
        const char* minutes;
        bool enabled;
    };
    // Logging needs a non-blank name and both a MET and a duration in range. The figures depend
    // only on the two numbers.
    const Case cases[] = {
        {"Hike", "6", "1440", true}, {"Hike", "6", "0", false},      {"Hike", "6", "1441", false},
        {"Hike", "0.9", "1", true},  {"Hike", "23.01", "30", false}, {"Hike", "0.89", "30", false},
        {"  ", "6", "30", false},    {"Hike", "x", "30", false},
    };
    for (const Case& c : cases) {
        name->setText(QLatin1String(c.name));
        met->setText(QLatin1String(c.met));
        duration->setText(QLatin1String(c.minutes));
        EXPECT_EQ(logButton->isEnabled(), c.enabled) << c.name << ' ' << c.met << ' ' << c.minutes;
        EXPECT_EQ(Part<QLineEdit>(screen, "burnedEdit")->text().isEmpty(), !ReadMET(QLatin1String(c.met)) || !ReadDuration(QLatin1String(c.minutes)));
    }
    // A bad value only turns the button off; no message is shown.
    EXPECT_TRUE(prompts.shown.empty());
}

TEST_F(SportsLog, ClosingAsksOnlyAboutUnsavedLogging)
{
    // One workout entry and one logged walk on the day before today.
    TCalStat& record = GetCalStat(kToday - 1);
    TSECERec workout;
    workout.secName = QStringLiteral("Workout");
    workout.secMET = 6;
    workout.secDUR = 60;
    workout.secType = 1;
    TSECERec walk = workout;
    walk.secName = QStringLiteral("Evening walk");
    walk.secType = 0;
    record.SECE = {workout, walk};
    record.Parent->Save();
    StatManager().CommitAll();

    {
        // Deleting, then cancelling, discards without a question.
        TFSportsLog screen(DayNumber::ToDate(kToday - 1));
        screen.show();
        auto* logged = Part<QTableWidget>(screen, "loggedList");
        ASSERT_EQ(logged->rowCount(), 1); // the workout entry is not listed
        logged->setFocus();
        logged->selectRow(0);
        EXPECT_EQ(Part<QLineEdit>(screen, "activityEdit")->text(), QStringLiteral("Evening walk"));
        auto* deleteButton = Part<QPushButton>(screen, "deleteButton");
        ASSERT_TRUE(deleteButton->isEnabled());
        // Deleting asks first.
        deleteButton->click();
        EXPECT_EQ(prompts.LastText(), QStringLiteral("Do you really want to delete(unlog)  Evening walk ?"));
        EXPECT_EQ(logged->rowCount(), 0);
        // A delete alone does not enable Save.
        EXPECT_FALSE(Part<QPushButton>(screen, "saveButton")->isEnabled());
        prompts.shown.clear();
        // Cancelling then closes with no question and discards the delete, as the reopened store
        // shows with both entries.
        screen.reject();
        EXPECT_TRUE(prompts.shown.empty());
    }
    Reopen();
    ASSERT_EQ(FindCalStat(kToday - 1)->SECE.size(), 2u);

    {
        // Logging, then closing: Discard discards.
        TFSportsLog screen(DayNumber::ToDate(kToday - 1));
        screen.show();
        Part<QLineEdit>(screen, "activityEdit")->setText(QStringLiteral("Kayaking"));
        Part<QLineEdit>(screen, "metEdit")->setText(QStringLiteral("5"));
        Part<QLineEdit>(screen, "durationEdit")->setText(QStringLiteral("60"));
        // The new Kayaking row is listed with the walk.
        Part<QPushButton>(screen, "logButton")->click();
        // Cancel is the way back: the screen stays with what was logged.
        prompts.answers = {Prompt::Answer::Cancel};
        screen.close();
        ASSERT_EQ(prompts.Texts(), QStringList{QStringLiteral("Would you like to save the logged activities?")});
        EXPECT_EQ(prompts.shown[0].buttons, Prompt::Buttons::SaveDiscardCancel);
        EXPECT_TRUE(screen.isVisible());
        // Cancel keeps both rows: the walk and the unsaved Kayaking.
        EXPECT_EQ(Part<QTableWidget>(screen, "loggedList")->rowCount(), 2);
        prompts.answers = {Prompt::Answer::Discard};
        // Discard closes, and nothing is stored.
        screen.close();
        EXPECT_FALSE(screen.isVisible());
    }
    Reopen();
    ASSERT_EQ(FindCalStat(kToday - 1)->SECE.size(), 2u);

    {
        // ... and Save stores, keeping the workout entry.
        TFSportsLog screen(DayNumber::ToDate(kToday - 1));
        screen.show();
        Part<QLineEdit>(screen, "activityEdit")->setText(QStringLiteral("Kayaking"));
        Part<QLineEdit>(screen, "metEdit")->setText(QStringLiteral("5"));
        Part<QLineEdit>(screen, "durationEdit")->setText(QStringLiteral("60"));
        Part<QPushButton>(screen, "logButton")->click();
        prompts.answers = {Prompt::Answer::Save};
        // Save on closing stores the working copy.
        screen.reject();
    }
    Reopen();
    const std::vector<TSECERec>& stored = FindCalStat(kToday - 1)->SECE;
    ASSERT_EQ(stored.size(), 3u);
    // The hidden workout entry stays first, and the new one goes last.
    EXPECT_EQ(stored[0].secType, 1);
    EXPECT_EQ(stored[2].secName, QStringLiteral("Kayaking"));
}

TEST_F(CalBurn, AveragePersonAndSearch)
{
    TFCalBurn screen;
    screen.show();
    EXPECT_EQ(screen.windowTitle(), QStringLiteral("How many calories does a person burn doing..?"));
    EXPECT_TRUE(Part<QRadioButton>(screen, "averageRadio")->isChecked());
    // The average person needs no weight, so the person's fields start off.
    EXPECT_FALSE(Part<TWeightEdit>(screen, "weightEdit")->isEnabled());
    auto* met = Part<QLineEdit>(screen, "metEdit");
    auto* duration = Part<QLineEdit>(screen, "durationEdit");
    auto* burned = Part<QLineEdit>(screen, "burnedEdit");
    auto* additional = Part<QLineEdit>(screen, "additionalEdit");
    auto* list = Part<QTableWidget>(screen, "activityList");
    EXPECT_EQ(list->rowCount(), 7);
    EXPECT_EQ(Part<QLabel>(screen, "burnedCaption")->text(), QStringLiteral("Total calories burned *while doing* the activity"));

    // Names as stored; the best match fills MET and duration.
    QTest::keyClicks(Part<QLineEdit>(screen, "searchEdit"), QStringLiteral("run"));
    EXPECT_EQ(Column(*list), (QStringList{QStringLiteral("Cross-country running"), QStringLiteral("Running, 6 mph (10 min/mile)")}));
    // The best match, Running, gives MET 9.8 and 30 minutes.
    EXPECT_EQ(met->text(), QStringLiteral("9.8"));
    EXPECT_EQ(duration->text(), QStringLiteral("30"));
    // At 1 kcal a minute: 9.8 × 30 = 294 burned and (9.8 − 1.2) × 30 = 258 additional.
    EXPECT_EQ(burned->text(), QStringLiteral("294"));
    EXPECT_EQ(additional->text(), QStringLiteral("258"));
    // A search without a match leaves them empty.
    QTest::keyClicks(Part<QLineEdit>(screen, "searchEdit"), QStringLiteral("zz"));
    // zz is appended, so the search is runzz.
    EXPECT_TRUE(met->text().isEmpty() && duration->text().isEmpty() && burned->text().isEmpty());

    struct Case {
        const char* met;
        const char* minutes;
        const char* burned; // empty: no result
        const char* additional;
    };
    // Worked examples: 0.9 × 30 = 27 with nothing additional; 20 × 1440 = 28800 and 18.8 × 1440 =
    // 27072. A MET over 20, or a duration outside 1 to 1440, empties both.
    const Case cases[] = {
        {"8", "30", "240", "204"},   {"0.9", "30", "27", "0"},  {"20", "1440", "28800", "27072"},
        {"0.89", "30", "", ""},      {"20.01", "30", "", ""},    {"8", "0", "", ""},
        {"8", "1441", "", ""},       {"1.2", "60", "72", "0"},
    };
    for (const Case& c : cases) {
        met->setText(QLatin1String(c.met));
        duration->setText(QLatin1String(c.minutes));
        EXPECT_EQ(burned->text(), QLatin1String(c.burned)) << c.met << ' ' << c.minutes;
        EXPECT_EQ(additional->text(), QLatin1String(c.additional)) << c.met << ' ' << c.minutes;
    }
    // A dictionary MET above 20 gives no result until lowered here.
    Part<QLineEdit>(screen, "searchEdit")->setText(QStringLiteral("speed"));
    // Speed sprinting's 23 MET is filled in, but it is over this calculator's limit of 20.
    EXPECT_EQ(met->text(), QStringLiteral("23"));
    EXPECT_TRUE(burned->text().isEmpty());
    // No message is shown for any of these.
    EXPECT_TRUE(prompts.shown.empty());

    AppConfigurator().SetEnergySystem(eKJ);
    // A screen made after the switch shows kilojoules: 240 × 4.184 = 1004 and 204 × 4.184 = 854.
    TFCalBurn kilojoules;
    Part<QLineEdit>(kilojoules, "metEdit")->setText(QStringLiteral("8"));
    Part<QLineEdit>(kilojoules, "durationEdit")->setText(QStringLiteral("30"));
    EXPECT_EQ(Part<QLineEdit>(kilojoules, "burnedEdit")->text(), QStringLiteral("1004"));
    EXPECT_EQ(Part<QLineEdit>(kilojoules, "additionalEdit")->text(), QStringLiteral("854"));
    EXPECT_EQ(Part<QLabel>(kilojoules, "additionalCaption")->text(),
              QStringLiteral("Extra (compared to normal activities) kilojoules burned"));
}

TEST_F(CalBurn, GivenPersonWithBoundedBodyFatAndOneHeightWarning)
{
    AppConfigurator().SetMetricSystem(msMetric);
    TFCalBurn screen;
    screen.show();
    auto* burned = Part<QLineEdit>(screen, "burnedEdit");
    auto* additional = Part<QLineEdit>(screen, "additionalEdit");
    auto* age = Part<QLineEdit>(screen, "ageEdit");
    auto* height = Part<QLineEdit>(screen, "heightEdit");
    auto* bodyFat = Part<QComboBox>(screen, "bodyFatCombo");
    // Preset from the profile and the latest weigh-in.
    EXPECT_EQ(Part<TWeightEdit>(screen, "weightEdit")->Weight(), 80);
    EXPECT_EQ(height->text(), QStringLiteral("180"));
    EXPECT_EQ(age->text(), QStringLiteral("36"));
    EXPECT_EQ(Part<QComboBox>(screen, "sexCombo")->currentText(), QStringLiteral("Male"));
    EXPECT_EQ(bodyFat->currentText(), QStringLiteral("Don't know"));

    // Choosing a given person turns the person's fields on.
    Part<QRadioButton>(screen, "specifyRadio")->setChecked(true);
    EXPECT_TRUE(age->isEnabled());
    age->setText(QStringLiteral("30"));
    Part<QLineEdit>(screen, "metEdit")->setText(QStringLiteral("8"));
    Part<QLineEdit>(screen, "durationEdit")->setText(QStringLiteral("30"));
    // For a man of 30, 80 kg and 180 cm, the rate is 1781.6 a day. So 8 × 30 × 1781.6 / 1440 = 297
    // and 6.8 × 30 × 1781.6 / 1440 = 252.
    EXPECT_EQ(burned->text(), QStringLiteral("297"));
    EXPECT_EQ(additional->text(), QStringLiteral("252"));

    for (const char* outside : {"9", "101"}) {
        age->setText(QLatin1String(outside));
        // Ages outside 10 to 100 give no result.
        EXPECT_TRUE(burned->text().isEmpty()) << outside;
    }
    age->setText(QStringLiteral("30"));
    // A typed body fat is bounded: out of range leaves the results empty, silently.
    for (const char* bad : {"-1000", "0", "61", "abc"}) {
        bodyFat->setEditText(QLatin1String(bad));
        EXPECT_TRUE(burned->text().isEmpty()) << bad;
    }
    bodyFat->setEditText(QStringLiteral("20"));
    // With 20 % body fat the rate is 1767 a day: 8 × 30 × 1767 / 1440 = 235.6, shown as 236.
    EXPECT_EQ(burned->text(), FormatNumber(0, 8 * 30 * 1767.0 / 1440));
    EXPECT_TRUE(prompts.shown.empty());

    // A height out of range is told once, however often the fields are left again.
    height->setText(QStringLiteral("49"));
    // Leaving the field twice, and then editing another field, still shows only one warning.
    emit height->editingFinished();
    emit height->editingFinished();
    Part<QLineEdit>(screen, "durationEdit")->setText(QStringLiteral("31"));
    EXPECT_EQ(prompts.Texts(), QStringList{QStringLiteral("Please, enter a valid height")});
    // The cursor is put back in the height field.
    EXPECT_EQ(screen.focusWidget(), height);
    EXPECT_TRUE(burned->text().isEmpty());
    height->setText(QStringLiteral("50"));
    emit height->editingFinished();
    // 50 and 250 are the ends of the range and are accepted without another message.
    EXPECT_FALSE(burned->text().isEmpty());
    height->setText(QStringLiteral("250"));
    emit height->editingFinished();
    EXPECT_FALSE(burned->text().isEmpty());
    EXPECT_EQ(prompts.shown.size(), 1u);

    // Back to the average person: the person's fields are off and the rate is 1 kcal a minute.
    Part<QRadioButton>(screen, "averageRadio")->setChecked(true);
    EXPECT_FALSE(age->isEnabled());
    // The duration has been 31 since the height check: 8 × 31 × 1 = 248.
    EXPECT_EQ(burned->text(), QStringLiteral("248"));
}

TEST_F(CalBurn, ImperialHeightInFeetAndInches)
{
    AppConfigurator().SetMetricSystem(msUS_Imperial);
    TFCalBurn screen;
    screen.show();
    auto* feet = Part<QLineEdit>(screen, "feetEdit");
    auto* inches = Part<QLineEdit>(screen, "inchesEdit");
    // 180 cm is shown as 5 feet and 10.87 inches.
    EXPECT_EQ(feet->text(), QStringLiteral("5"));
    EXPECT_EQ(inches->text(), QStringLiteral("10.87"));
    EXPECT_EQ(Part<QLabel>(screen, "heightUnitLabel")->text(), QStringLiteral("ft"));
    Part<QRadioButton>(screen, "specifyRadio")->setChecked(true);
    Part<QLineEdit>(screen, "ageEdit")->setText(QStringLiteral("30"));
    Part<QLineEdit>(screen, "metEdit")->setText(QStringLiteral("8"));
    Part<QLineEdit>(screen, "durationEdit")->setText(QStringLiteral("30"));
    // 5 ft 10.87 in is 70.87 × 2.54 = 180.0 cm, so the result matches the metric 297.
    EXPECT_EQ(Part<QLineEdit>(screen, "burnedEdit")->text(), QStringLiteral("297"));
    inches->clear();
    // An empty inches field warns on leaving it and keeps the cursor there.
    emit inches->editingFinished();
    EXPECT_EQ(prompts.Texts(), QStringList{QStringLiteral("Please, enter the height in feet and inches")});
    EXPECT_EQ(screen.focusWidget(), inches);
}

TEST_F(Dictionary, AFailedCommitIsReportedAndTheScreenClosesWithTheFileAsItWas)
{
    const QString path = dataFolder.filePath(kActivityFileName.toString());
    TFSports screen(dataFolder.path());
    screen.show();
    WhenShown<TAESportForm>([](TAESportForm& editor) {
        Part<QLineEdit>(editor, "nameEdit")->setText(QStringLiteral("Zumba"));
        Part<QLineEdit>(editor, "durationEdit")->setText(QStringLiteral("45"));
        Part<QLineEdit>(editor, "metEdit")->setText(QStringLiteral("6.5"));
        editor.accept();
    });
    // The new activity is in the list before any commit.
    Part<QAction>(screen, "newAction")->trigger();
    ASSERT_GE(IndexOf(QStringLiteral("Zumba")), 0);
    // The file cannot be written: its temporary name is taken by a folder.
    ASSERT_TRUE(QDir().mkdir(dataFolder.filePath(QStringLiteral("SAAtmp"))));
    // Closing commits. The failure is reported as one error, and the screen still closes.
    Click(screen, "closeButton");
    EXPECT_FALSE(screen.isVisible());
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(prompts.shown[0].kind, Prompt::Kind::Error);
    EXPECT_TRUE(prompts.LastText().startsWith(QStringLiteral("The changes to the activities could not be saved.")));
    // The file is closed after the failure.
    EXPECT_FALSE(IsActivityFileOpen());
    // The file and the list hold what was committed before.
    EXPECT_EQ(ReadActivitiesFile(path).size(), 7u);
    // The list holds the seven committed activities again, without Zumba.
    EXPECT_EQ(ActivityList().size(), 7u);
    EXPECT_EQ(IndexOf(QStringLiteral("Zumba")), -1);
}

TEST_F(Dictionary, UnopenableFileIsReportedNotThrown)
{
    // Another kind of record file under the dictionary's name.
    const QString path = dataFolder.filePath(kActivityFileName.toString());
    QFile::remove(path);
    {
        XMLDB foreign(path, 1394257);
        foreign.Destroy();
    }
    const QString saved = GetDataFolder();
    // The data folder must be the test folder. Each is compared through a file path inside it, so
    // a trailing separator does not matter.
    ASSERT_EQ(QDir(saved).filePath(QStringLiteral("x")), QDir(TestDataFolder()).filePath(QStringLiteral("x")));
    QFile::remove(QDir(saved).filePath(kActivityFileName.toString()));
    QDir().mkpath(saved);
    // The foreign file is put where the dictionary is opened from.
    ASSERT_TRUE(QFile::copy(path, QDir(saved).filePath(kActivityFileName.toString())));
    // Opening reports a single error and leaves the dictionary file closed.
    OpenActivityDictionary(nullptr);
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(prompts.shown[0].kind, Prompt::Kind::Error);
    EXPECT_TRUE(prompts.LastText().startsWith(QStringLiteral("The dictionary of physical activities cannot be opened.")));
    EXPECT_FALSE(IsActivityFileOpen());
}
