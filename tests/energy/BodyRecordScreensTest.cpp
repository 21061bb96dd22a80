/*
 * Drives the measurement, recovery and fitness-phase screens, and the phase selector, through
 * their widgets inside EnergyFixture. RecordingPrompts records every message box the screens raise
 * and answers from its queue. Records are seeded through GetStat and Save, and a screen is built
 * for a day. Widgets are found by object name with Part and pressed with Click. After OK, Reopen
 * and the Copy helpers read back what was stored. The date texts show kToday as 1 June 2016, so
 * kToday - 30 is 2 May and kToday - 10 is 22 May.
 */
#include "EnergyFixture.h"
#include "RecordingPrompts.h"
#include "ScreenDriving.h"

#include "energy/MeasureStat.h"
#include "energy/PhasesStat.h"
#include "energy/RecoveryStat.h"
#include "energy/ui/FFitnessPhases.h"
#include "energy/ui/FRecovery.h"
#include "energy/ui/MeasrForm.h"
#include "shell/NumberText.h"
#include "shell/ui/HelpForm.h"
#include "shell/ui/MyDate.h"
#include "shell/ui/MyGrid.h"
#include "shell/ui/TimeOfDay.h"
#include "storage/XMLData.h"
#include "storage/XMLDatabase.h"

#include <QApplication>
#include <algorithm>
#include <functional>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// The signal is emitted after SetDate so the screen runs its date-change handling as if the user
// had picked the day. The refusal checks rely on the screen then putting the old date back.
void PickDate(TMyDate* field, double day)
{
    field->SetDate(DayNumber::ToDate(day));
    emit field->UserOnDateChange();
}

QDate Date(double day) { return DayNumber::ToDate(day); }

class BodyRecordScreensTest : public EnergyFixture {
protected:
    // A measurement stored for the day: site -> cm.
    static void Measure(double day, std::initializer_list<std::pair<int, double>> sites)
    {
        TDBC* c = GetStat(TMeasureStat::Kind, day);
        c->Load();
        auto& stat = dynamic_cast<TMeasureStat&>(*c->DBData);
        for (const auto& [site, cm] : sites)
            stat.Site(site) = cm;
        c->Save();
    }

    static QTableWidgetItem* Cell(const QWidget& screen, const char* grid, int row, int column)
    {
        return Part<TMyGrid>(screen, grid)->item(row, column);
    }

    // The texts of the entry list in display order, which these tests show to be oldest first.
    static QStringList PastDays(const QWidget& screen)
    {
        QStringList days;
        const auto* list = Part<QListWidget>(screen, "pastList");
        for (int i = 0; i < list->count(); ++i)
            days << list->item(i)->text();
        return days;
    }

    // Collects every prompt shown, and answers questions in order from its answers queue.
    RecordingPrompts prompts;
};

TEST_F(BodyRecordScreensTest, MeasurementsShowDifferencesAndValidateInRowOrder)
{
    Measure(kToday - 30, {{TMeasureStat::Neck, 40}, {TMeasureStat::Waist, 90}, {TMeasureStat::LBiceps, 35}});
    TMeasrForm screen(Date(kToday));
    EXPECT_EQ(HelpNumberOf(&screen), 73);
    EXPECT_EQ(screen.windowTitle(), QStringLiteral("Track body measurements"));
    EXPECT_EQ(Part<TMyGrid>(screen, "unilateralGrid")->horizontalHeaderItem(1)->text(),
              QStringLiteral("Measurement (cm)"));
    // A new, empty entry for the calendar day, after the older one.
    EXPECT_EQ(PastDays(screen), QStringList({"2 May 2016", "1 Jun 2016"}));
    // Index 1 is the new entry for kToday, after the older day in the list.
    EXPECT_EQ(screen.Current(), 1);
    EXPECT_EQ(Cell(screen, "unilateralGrid", 0, 1)->text(), QString());

    // Typing shows the change against the previous entry at once.
    Cell(screen, "unilateralGrid", 0, 1)->setText(QStringLiteral("41.5"));
    EXPECT_EQ(Cell(screen, "unilateralGrid", 0, 2)->text(), QStringLiteral("+1.5"));
    Cell(screen, "unilateralGrid", 3, 1)->setText(QStringLiteral("88"));
    EXPECT_EQ(Cell(screen, "unilateralGrid", 3, 2)->text(), QStringLiteral("-2"));
    Cell(screen, "unilateralGrid", 1, 1)->setText(QStringLiteral("100")); // the chest was not measured before
    EXPECT_EQ(Cell(screen, "unilateralGrid", 1, 2)->text(), QString());
    // 254 cm is a value, but shows no difference.
    Cell(screen, "unilateralGrid", 3, 1)->setText(QStringLiteral("254"));
    EXPECT_EQ(Cell(screen, "unilateralGrid", 3, 2)->text(), QString());
    // Bilateral column 1 is the left value and column 2 its difference against the earlier 35.
    // Columns 3 and 4 are the right side.
    Cell(screen, "bilateralGrid", 0, 1)->setText(QStringLiteral("36"));
    EXPECT_EQ(Cell(screen, "bilateralGrid", 0, 2)->text(), QStringLiteral("+1"));

    // Validation stops at the first bad cell in row order.
    Cell(screen, "bilateralGrid", 3, 3)->setText(QStringLiteral("300"));
    Cell(screen, "unilateralGrid", 4, 1)->setText(QStringLiteral("abc"));
    EXPECT_FALSE(screen.ValidateCurrent());
    EXPECT_EQ(prompts.LastText(), QStringLiteral("Please, enter a valid Hips measurement!"));
    Cell(screen, "unilateralGrid", 4, 1)->setText(QStringLiteral("0"));
    EXPECT_FALSE(screen.ValidateCurrent());
    EXPECT_EQ(prompts.LastText(), QStringLiteral("Please, enter a valid Hips measurement!"));
    Cell(screen, "unilateralGrid", 4, 1)->setText(QString());
    EXPECT_FALSE(screen.ValidateCurrent());
    EXPECT_EQ(prompts.LastText(), QStringLiteral("Please, enter a valid Right Calf measurement!"));
    // Another entry cannot be chosen meanwhile.
    Part<QListWidget>(screen, "pastList")->setCurrentRow(0);
    EXPECT_EQ(screen.Current(), 1);
    Cell(screen, "bilateralGrid", 3, 3)->setText(QStringLiteral("299.9"));

    // Moving the entry onto the older one's day is refused.
    const std::size_t before = prompts.shown.size();
    PickDate(Part<TMyDate>(screen, "dateEdit"), kToday - 30);
    ASSERT_EQ(prompts.shown.size(), before + 1);
    EXPECT_EQ(prompts.LastText(),
              QStringLiteral("You have already taken measurements on 2 May 2016!\r\nPlease select another date!"));
    EXPECT_EQ(Part<TMyDate>(screen, "dateEdit")->Date(), Date(kToday));

    // New twice: today is taken, so yesterday, then the day before.
    Click(screen, "newButton");
    Click(screen, "newButton");
    EXPECT_EQ(PastDays(screen), QStringList({"2 May 2016", "30 May 2016", "31 May 2016", "1 Jun 2016"}));
    EXPECT_EQ(screen.Current(), 1);
    // Deleting 30 May leaves the selection on the oldest entry.
    Click(screen, "deleteButton");
    EXPECT_EQ(screen.Current(), 0); // the oldest
    EXPECT_EQ(PastDays(screen), QStringList({"2 May 2016", "31 May 2016", "1 Jun 2016"}));

    Click(screen, "okButton");
    EXPECT_EQ(screen.result(), QDialog::Accepted);
    Reopen();
    // The empty entry of 31 May is not stored.
    const TMeasureList stored = CopyMeasurements();
    // Only today and 2 May are stored, and stored[1] is today. The 299.9 in the right calf passed,
    // and a site left blank reads back as -1.
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[1]->MDate, kToday);
    EXPECT_EQ(stored[1]->Site(TMeasureStat::Neck), 41.5);
    EXPECT_EQ(stored[1]->Site(TMeasureStat::Waist), 254);
    EXPECT_EQ(stored[1]->Site(TMeasureStat::RCalf), 299.9);
    EXPECT_EQ(stored[1]->Site(TMeasureStat::Hips), -1);
}

TEST_F(BodyRecordScreensTest, MeasurementsInInchesAndEmptiedDays)
{
    AppConfigurator().SetMetricSystem(msUS_Imperial);
    // Values are stored in cm and shown in inches: 40.64 cm is 16 in, 41.91 cm is 16.5 in, so the
    // difference is +0.5.
    Measure(kToday - 30, {{TMeasureStat::Neck, 40.64}, {TMeasureStat::RBiceps, 35.5}});
    Measure(kToday, {{TMeasureStat::Neck, 41.91}, {TMeasureStat::RBiceps, 36}});
    TMeasrForm screen(Date(kToday));
    EXPECT_EQ(Part<TMyGrid>(screen, "bilateralGrid")->horizontalHeaderItem(1)->text(), QStringLiteral("Left (inch)"));
    EXPECT_EQ(Cell(screen, "unilateralGrid", 0, 1)->text(), QStringLiteral("16.5"));
    EXPECT_EQ(Cell(screen, "unilateralGrid", 0, 2)->text(), QStringLiteral("+0.5"));
    // 0.5 cm is 0.197 inches: the difference of the values, not of their rounded texts (14.17 - 13.98).
    EXPECT_EQ(Cell(screen, "bilateralGrid", 0, 3)->text(), QStringLiteral("14.17"));
    EXPECT_EQ(Cell(screen, "bilateralGrid", 0, 4)->text(), QStringLiteral("+0.2"));
    // Today's right biceps is cleared, leaving only neck and waist.
    Cell(screen, "bilateralGrid", 0, 3)->setText(QString());
    // 100 inches are 254 cm: accepted, with no difference shown.
    Cell(screen, "unilateralGrid", 3, 1)->setText(QStringLiteral("100"));
    EXPECT_EQ(Cell(screen, "unilateralGrid", 3, 2)->text(), QString());
    // 118.2 in is 300.2 cm, over the limit, so validation refuses the waist.
    Cell(screen, "unilateralGrid", 3, 1)->setText(QStringLiteral("118.2")); // 300.2 cm
    EXPECT_FALSE(screen.ValidateCurrent());
    EXPECT_EQ(prompts.LastText(), QStringLiteral("Please, enter a valid Waist measurement!"));
    // Clearing the day removes its record.
    Cell(screen, "unilateralGrid", 3, 1)->setText(QString());
    Cell(screen, "unilateralGrid", 0, 1)->setText(QString());
    Click(screen, "okButton");
    Reopen();
    ASSERT_EQ(CopyMeasurements().size(), 1u);
    EXPECT_EQ(CopyMeasurements()[0]->MDate, kToday - 30);

    // Deleting the last entry disables the screen; OK then stores nothing at all.
    TMeasrForm again(Date(kToday - 30));
    Click(again, "deleteButton");
    EXPECT_FALSE(Part<TMyGrid>(again, "unilateralGrid")->isEnabled());
    EXPECT_FALSE(Part<QPushButton>(again, "deleteButton")->isEnabled());
    Click(again, "okButton");
    EXPECT_EQ(again.result(), QDialog::Accepted);
    Reopen();
    EXPECT_TRUE(StatLists(TMeasureStat::Kind).empty());
}

TEST_F(BodyRecordScreensTest, AFailedSaveKeepsTheOldSetOnDiskAndTheScreenOpen)
{
    Measure(kToday - 30, {{TMeasureStat::Neck, 40}});
    Measure(kToday, {{TMeasureStat::Neck, 41}});
    // The seeded records are committed to disk first, so the check below can show they survive the
    // failed save.
    StatManager().CommitAll();
    TMeasrForm screen(Date(kToday));
    Cell(screen, "unilateralGrid", 0, 1)->setText(QStringLiteral("42"));
    Click(screen, "newButton"); // 31 May, with a value
    Cell(screen, "unilateralGrid", 1, 1)->setText(QStringLiteral("101"));
    // The period file cannot be written: its temporary name is taken by a folder.
    const QString obstacle = QDir(folder.path()).filePath(QStringLiteral("PS22016tmp"));
    // A folder under this name stops the period file from being written, so OK must fail.
    ASSERT_TRUE(QDir().mkdir(obstacle));
    Click(screen, "okButton");
    EXPECT_NE(screen.result(), QDialog::Accepted);
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(prompts.shown[0].kind, Prompt::Kind::Error);
    EXPECT_TRUE(prompts.LastText().startsWith(QStringLiteral("Your measurements could not be saved.")));
    // On disk: the old set, whole.
    std::vector<double> days;
    // The period file is read directly and only the measurement entries are kept, as days relative
    // to kToday. Sorting makes the check independent of file order.
    for (const XMLHandle& e : ReadRecordDirectory(QDir(folder.path()).filePath(QStringLiteral("PS22016.dat"))).Entries) {
        if (e.hXMLID == TMeasureStat::Kind)
            days.push_back(e.hXMLDate - kToday);
    }
    std::sort(days.begin(), days.end());
    EXPECT_EQ(days, (std::vector<double>{-30, 0}));
    // Nothing typed is lost: once the file can be written, OK stores the new set.
    ASSERT_TRUE(QDir().rmdir(obstacle));
    // The screen kept its typed entries after the failure, so the same OK now stores all three.
    // Index 1 is 31 May with its chest value and index 2 is today.
    Click(screen, "okButton");
    EXPECT_EQ(screen.result(), QDialog::Accepted);
    Reopen();
    const TMeasureList stored = CopyMeasurements();
    ASSERT_EQ(stored.size(), 3u);
    EXPECT_EQ(stored[1]->Site(TMeasureStat::Chest), 101);
    EXPECT_EQ(stored[2]->Site(TMeasureStat::Neck), 42);
}

TEST_F(BodyRecordScreensTest, RecoveryScoresTheDayAndStoresWhatCanBeUsed)
{
    TDBC* c = GetStat(TRecoveryStat::Kind, kToday - 5);
    auto& old = dynamic_cast<TRecoveryStat&>(*c->DBData);
    old.HoursSlept = 7;
    // 05:45 written as a fraction of a day.
    old.RWakeUpTime = 5.75 / 24;
    c->Save();

    TFRecovery screen(Date(kToday));
    EXPECT_EQ(HelpNumberOf(&screen), 79);
    auto* hours = Part<QLineEdit>(screen, "hoursEdit");
    auto* score = Part<QLineEdit>(screen, "scoreEdit");
    auto* wakeUp = Part<TTimeOfDay>(screen, "wakeUpEdit");
    // A new day takes the wake-up time of the latest earlier entry.
    EXPECT_EQ(wakeUp->time(), QTime(5, 45));
    EXPECT_EQ(score->text(), QString());
    const char* answers[] = {"sleepCombo", "appetiteCombo", "pulseCombo", "energyCombo", "performanceCombo",
                             "desireCombo"};
    hours->setText(QStringLiteral("8"));
    // The score stays empty until hours and all six answers are given. With 8 hours and every
    // first answer it is 4.62.
    for (const char* name : answers) {
        EXPECT_EQ(score->text(), QString()) << name; // not all answered yet
        Part<QComboBox>(screen, name)->setCurrentIndex(0);
    }
    EXPECT_EQ(score->text(), QStringLiteral("4.62"));
    Part<QComboBox>(screen, "pulseCombo")->setCurrentIndex(1);
    EXPECT_EQ(score->text(), QStringLiteral("4.65"));
    hours->setText(QStringLiteral("12")); // as 9.5: nothing lost to sleep
    EXPECT_EQ(score->text(), QStringLiteral("5"));
    Part<QCheckBox>(screen, "coldsCheck")->setChecked(true);
    // Checking colds lowers 5 to 5 - √(4/8), which is 4.29.
    EXPECT_EQ(score->text(), FormatNumber(2, 5 - std::sqrt(4.0 / 8)));
    hours->setText(QStringLiteral("lots"));
    EXPECT_EQ(score->text(), QString());
    // 49 hours is more than a day. Leaving the day drops it, as the empty field and the stored -1
    // show.
    hours->setText(QStringLiteral("49"));
    wakeUp->setTime(QTime(7, 15));

    // Another day: today's fields are kept in its entry.
    PickDate(Part<TMyDate>(screen, "dateEdit"), kToday - 5);
    EXPECT_EQ(hours->text(), QStringLiteral("7"));
    EXPECT_EQ(wakeUp->time(), QTime(5, 45));
    EXPECT_EQ(Part<QComboBox>(screen, "sleepCombo")->currentIndex(), -1);
    hours->clear();
    // An empty day: nothing is stored for it.
    PickDate(Part<TMyDate>(screen, "dateEdit"), kToday - 1);
    PickDate(Part<TMyDate>(screen, "dateEdit"), kToday);
    EXPECT_EQ(hours->text(), QString()); // 49 hours were no sleep
    EXPECT_TRUE(Part<QCheckBox>(screen, "coldsCheck")->isChecked());
    Click(screen, "okButton");
    EXPECT_EQ(screen.result(), QDialog::Accepted);
    EXPECT_TRUE(prompts.shown.empty());

    Reopen();
    const TRecoveryList stored = CopyRecoveries();
    ASSERT_EQ(stored.size(), 1u); // 5 days ago was emptied but for its wake-up time, which goes too
    const TRecoveryStat& today = *stored[0];
    EXPECT_EQ(today.RDate, kToday);
    EXPECT_EQ(today.HoursSlept, -1);
    // A checked colds box is stored as 2. Pulse 1 and desire 0 are the answers given above.
    EXPECT_EQ(today.RColds, 2);
    EXPECT_EQ(today.RPulse, 1);
    EXPECT_EQ(today.RDesire, 0);
    EXPECT_NEAR(today.RWakeUpTime, 7.25 / 24, 1e-9);
    // The score is -1 because the hours were dropped.
    EXPECT_EQ(GetRecScore(today), -1);
}

TEST_F(BodyRecordScreensTest, AWakeUpTimeOfItsOwnIsKeptWithNothingElseGiven)
{
    // The energy balance keeps a day's wake-up time in that day's recovery record, alone.
    StoreWakeUpTime(kToday - 2, 5.5 / 24);
    StatManager().CommitAll();
    const struct {
        const char* name;
        double day;
        QTime typed; // null: the field is left as it shows
        double stored;
    } cases[] = {
        {"held alone, left as it is", kToday - 2, QTime(), 5.5 / 24},
        {"typed alone on an empty day", kToday - 3, QTime(7, 40), 7.0 / 24 + 40.0 / 1440},
        {"inherited only", kToday - 4, QTime(), -1},
    };
    // Each case opens a fresh screen and presses OK. A stored time is kept, a time typed alone is
    // stored (7:40 is 0.3194 of a day), and a time that was only shown as inherited stores nothing
    // (-1).
    for (const auto& c : cases) {
        TFRecovery screen(Date(c.day));
        if (c.typed.isValid())
            Part<TTimeOfDay>(screen, "wakeUpEdit")->setTime(c.typed);
        Click(screen, "okButton");
        EXPECT_EQ(screen.result(), QDialog::Accepted) << c.name;
        EXPECT_NEAR(StoredWakeUpTime(c.day), c.stored, 1e-9) << c.name;
    }
    EXPECT_TRUE(prompts.shown.empty());
}

// Each body record screen with one change made, and where that change shows once stored.
struct TBodyScreenCase {
    const char* name;
    std::function<std::unique_ptr<TEditorDialog>()> open;
    std::function<void(TEditorDialog&)> change;
    std::function<bool()> stored;
};

// The day is captured by value for the two dated screens. The phases screen takes no day, and its
// edit is adding one phase.
std::vector<TBodyScreenCase> BodyScreenCases(double day)
{
    return {
        {"measurements", [day] { return std::make_unique<TMeasrForm>(Date(day)); },
         [](TEditorDialog& screen) {
             Part<TMyGrid>(screen, "unilateralGrid")->item(0, 1)->setText(QStringLiteral("42"));
         },
         [] {
             const TMeasureList stored = CopyMeasurements();
             return stored.size() == 1 && stored[0]->Site(TMeasureStat::Neck) == 42;
         }},
        {"recovery", [day] { return std::make_unique<TFRecovery>(Date(day)); },
         [](TEditorDialog& screen) { Part<QLineEdit>(screen, "hoursEdit")->setText(QStringLiteral("8")); },
         [] {
             const TRecoveryList stored = CopyRecoveries();
             return stored.size() == 1 && stored[0]->HoursSlept == 8;
         }},
        {"phases", [] { return std::make_unique<TFFitnessPhases>(); },
         [](TEditorDialog& screen) { Click(screen, "newButton"); }, [] { return CopyPhases().size() == 1; }},
    };
}

TEST_F(BodyRecordScreensTest, ClosingWithChangesAsksToSaveThemAndCancelStays)
{
    // prompts.shown is cleared at the end of each case because the size checks count from empty.
    for (const TBodyScreenCase& c : BodyScreenCases(kToday)) {
        SCOPED_TRACE(c.name);
        {
            // Unchanged: the title bar closes without a question.
            auto screen = c.open();
            screen->show();
            screen->close();
            EXPECT_FALSE(screen->isVisible());
            EXPECT_TRUE(prompts.shown.empty());
        }
        auto screen = c.open();
        screen->show();
        c.change(*screen);
        // A Cancel answer to "Save changes?" keeps the screen open and stores nothing.
        prompts.answers = {Prompt::Answer::Cancel};
        screen->close();
        ASSERT_EQ(prompts.shown.size(), 1u);
        EXPECT_EQ(prompts.shown[0].text, QStringLiteral("Save changes?"));
        EXPECT_EQ(prompts.shown[0].buttons, Prompt::Buttons::SaveDiscardCancel);
        EXPECT_TRUE(screen->isVisible());
        EXPECT_FALSE(c.stored());

        // Esc also asks. A Save answer stores the change, closes the screen and sets the result to
        // Accepted.
        prompts.answers = {Prompt::Answer::Save};
        screen->reject(); // Esc
        EXPECT_FALSE(screen->isVisible());
        EXPECT_EQ(screen->result(), QDialog::Accepted);
        EXPECT_TRUE(c.stored());
        prompts.shown.clear();
    }
}

TEST_F(BodyRecordScreensTest, DiscardAndTheCancelButtonThrowTheChangesAway)
{
    for (const TBodyScreenCase& c : BodyScreenCases(kToday)) {
        SCOPED_TRACE(c.name);
        auto screen = c.open();
        screen->show();
        c.change(*screen);
        prompts.answers = {Prompt::Answer::Discard};
        screen->close();
        EXPECT_EQ(prompts.Texts(), QStringList{QStringLiteral("Save changes?")});
        EXPECT_FALSE(screen->isVisible());

        screen = c.open();
        screen->show();
        c.change(*screen);
        Click(*screen, "cancelButton");
        // Still the one question from the Discard close: the cancel button throws changes away
        // without asking.
        EXPECT_EQ(prompts.shown.size(), 1u); // no question for the button
        EXPECT_FALSE(screen->isVisible());
        EXPECT_FALSE(c.stored());
        prompts.shown.clear();
    }
}

TEST_F(BodyRecordScreensTest, PhasesEditedInPlaceAndClashingStartsRefused)
{
    TFFitnessPhases screen;
    EXPECT_EQ(HelpNumberOf(&screen), 78);
    // No phase: the properties are disabled and show today.
    EXPECT_FALSE(Part<QPushButton>(screen, "deleteButton")->isEnabled());
    EXPECT_FALSE(Part<QComboBox>(screen, "nameCombo")->isEnabled());
    EXPECT_EQ(Part<TMyDate>(screen, "startEdit")->Date(), Date(kToday));

    // A new phase is named "A New Phase", starts today and has no colour.
    Click(screen, "newButton");
    ASSERT_EQ(screen.Phases().size(), 1u);
    EXPECT_EQ(screen.Phases()[0]->PhaseName, QStringLiteral("A New Phase"));
    EXPECT_EQ(screen.Phases()[0]->StartDate, kToday);
    EXPECT_FALSE(screen.Phases()[0]->HasColor());
    EXPECT_TRUE(Part<QPushButton>(screen, "deleteButton")->isEnabled());
    Part<QComboBox>(screen, "nameCombo")->setCurrentText(QStringLiteral("Cutting Phase"));
    Part<QPlainTextEdit>(screen, "notesEdit")->setPlainText(QStringLiteral("down to 75 kg"));
    // Colour index 1 paints the colour column red and leaves the notes column white. It is stored
    // as 0x0000FF, with red in the low byte.
    Part<QComboBox>(screen, "colorCombo")->setCurrentIndex(1);
    auto* table = Part<TMyGrid>(screen, "phaseGrid");
    EXPECT_EQ(table->item(0, 0)->text(), QStringLiteral("Cutting Phase"));
    EXPECT_EQ(table->CellLook(0, 3, QStyle::State_Enabled).Brush.color(), QColor(255, 0, 0));
    EXPECT_EQ(table->CellLook(0, 2, QStyle::State_Enabled).Brush.color(), QColor(Qt::white));

    auto* start = Part<TMyDate>(screen, "startEdit");
    auto* end = Part<TMyDate>(screen, "endEdit");
    // A refused date produces a message and the field returns to its previous value. The refused
    // end leaves the stored EndDate at +60.
    PickDate(start, kToday + 1);
    EXPECT_EQ(prompts.LastText(), QStringLiteral("Please, select a starting date that is before the ending date"));
    EXPECT_EQ(start->Date(), Date(kToday));
    PickDate(end, kToday + 60);
    PickDate(start, kToday - 10);
    PickDate(end, kToday - 11);
    EXPECT_EQ(prompts.LastText(), QStringLiteral("Please, select an ending date that is after the starting date"));
    EXPECT_EQ(screen.Phases()[0]->EndDate, kToday + 60);

    // A second phase on the same start day would overwrite the first: OK refuses it.
    Click(screen, "newButton");
    PickDate(Part<TMyDate>(screen, "endEdit"), kToday + 5);
    PickDate(Part<TMyDate>(screen, "startEdit"), kToday - 10);
    const std::size_t before = prompts.shown.size();
    Click(screen, "okButton");
    ASSERT_EQ(prompts.shown.size(), before + 1);
    EXPECT_EQ(prompts.LastText(), QStringLiteral("The phases \"Cutting Phase\" and \"A New Phase\" both start on 22 May "
                                                 "2016. Only one phase can start on a day: please, select another "
                                                 "starting date for one of them."));
    EXPECT_NE(screen.result(), QDialog::Accepted);
    EXPECT_EQ(screen.Selected(), 1);
    EXPECT_TRUE(StatLists(TPhaseStat::Kind).empty());
    PickDate(Part<TMyDate>(screen, "startEdit"), kToday - 9);

    // Sorting by start date; deleting asks first.
    Click(screen, "sortDownButton");
    EXPECT_EQ(table->item(0, 0)->text(), QStringLiteral("Cutting Phase"));
    Click(screen, "sortUpButton");
    EXPECT_EQ(table->item(0, 0)->text(), QStringLiteral("A New Phase"));
    screen.Select(0);
    // A No answer to the delete question keeps both phases.
    prompts.answers.push_back(Prompt::Answer::No);
    Click(screen, "deleteButton");
    EXPECT_EQ(prompts.LastText(), QStringLiteral("Do you really want to delete phase: A New Phase ?"));
    EXPECT_EQ(screen.Phases().size(), 2u);
    Click(screen, "okButton");
    EXPECT_EQ(screen.result(), QDialog::Accepted);
    Reopen();
    const TPhaseList stored = CopyPhases();
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[1]->PhaseName, QStringLiteral("Cutting Phase"));
    EXPECT_EQ(stored[1]->StartDate, kToday - 10);
    EXPECT_EQ(stored[1]->EndDate, kToday + 60);
    EXPECT_EQ(stored[1]->PhaseNotes, QStringLiteral("down to 75 kg"));
    EXPECT_EQ(stored[1]->PhaseColor, 0x0000FF);

    // The selector: newest first, the first row until another is chosen; OK without phases chooses nothing.
    TFSelectPhase selector;
    // OK with no row picked chooses the first row, the phase starting -9. After sortDown the first
    // row is the one starting -10.
    Click(selector, "okButton");
    ASSERT_TRUE(selector.Chosen());
    EXPECT_EQ(selector.Chosen()->Start, kToday - 9);
    EXPECT_EQ(selector.Chosen()->End, kToday + 5);
    TFSelectPhase older;
    Click(older, "sortDownButton");
    Click(older, "okButton");
    EXPECT_EQ(older.Chosen()->Start, kToday - 10);
    TFSelectPhase cancelled;
    Click(cancelled, "cancelButton");
    EXPECT_FALSE(cancelled.Chosen());
    // With every phase removed, OK has nothing to choose.
    ReplacePhases({});
    TFSelectPhase empty;
    Click(empty, "okButton");
    EXPECT_FALSE(empty.Chosen());
}

// Pictures of the record screens, metric and imperial; written only when BRELVANE_SHOT_DIR names
// a folder.
TEST_F(BodyRecordScreensTest, Screenshots)
{
    // Skipped unless the variable names a folder, and the folder is created if it is missing.
    const QString shots = qEnvironmentVariable("BRELVANE_SHOT_DIR");
    if (shots.isEmpty())
        GTEST_SKIP() << "BRELVANE_SHOT_DIR not set";
    QDir().mkpath(shots);
    const auto save = [&](QWidget& screen, const QString& name) {
        screen.show();
        // Events are processed after show so the screen is laid out before it is grabbed.
        QApplication::processEvents();
        EXPECT_TRUE(screen.grab().save(shots + u'/' + name + QStringLiteral(".png")));
    };
    Measure(kToday - 30, {{TMeasureStat::Neck, 40}, {TMeasureStat::Waist, 90}, {TMeasureStat::LBiceps, 35},
                          {TMeasureStat::RBiceps, 35.5}});
    Measure(kToday, {{TMeasureStat::Neck, 40.5}, {TMeasureStat::Waist, 87}, {TMeasureStat::LBiceps, 36},
                     {TMeasureStat::RBiceps, 36}, {TMeasureStat::Chest, 104}});
    for (const bool metric : {true, false}) {
        AppConfigurator().SetMetricSystem(metric ? msMetric : msUS_Imperial);
        TMeasrForm measures(Date(kToday));
        save(measures, metric ? QStringLiteral("measurements-metric") : QStringLiteral("measurements-imperial"));
    }
    TFRecovery recovery(Date(kToday));
    Part<QLineEdit>(recovery, "hoursEdit")->setText(QStringLiteral("7.5"));
    for (const char* name : {"sleepCombo", "appetiteCombo", "pulseCombo", "energyCombo", "performanceCombo",
                             "desireCombo"})
        Part<QComboBox>(recovery, name)->setCurrentIndex(1);
    save(recovery, QStringLiteral("recovery"));
    TFFitnessPhases phases;
    Click(phases, "newButton");
    Part<QComboBox>(phases, "colorCombo")->setCurrentIndex(2);
    Click(phases, "newButton");
    Part<QComboBox>(phases, "nameCombo")->setCurrentText(QStringLiteral("Strength Phase"));
    save(phases, QStringLiteral("phases"));
}

} // namespace
