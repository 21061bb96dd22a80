/*
 * Drives the training screens end to end under GoogleTest: the exercise dictionary, the
 * classification selector, the exercise picker, the personal-record editor and history, and the
 * strength calculators. Each test builds a real dialog on the fixture's folder and sets its named
 * child widgets directly. Modal dialogs are handled by callbacks queued with OnNextDialog before
 * the click that opens them. Message boxes go through the fixture's RecordingPrompts, which
 * records each text and hands back queued answers. The fixture's drill file is closed when each
 * test starts, so screens that open it themselves are not refused.
 */
#include "RecordingPrompts.h"
#include "ScreenDriving.h"
#include "TrainFixture.h"

#include "training/PersonalRecords.h"
#include "training/ui/AEDrillForm.h"
#include "training/ui/DrillListPanel.h"
#include "training/ui/FDrills.h"
#include "training/ui/FEditPR.h"
#include "training/ui/FPRs.h"
#include "training/ui/FSelectDrill.h"
#include "training/ui/Selector.h"
#include "training/ui/StrengthCalcForms.h"

#include "shell/ui/WeightEdit.h"
#include "storage/XMLUtil.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QTimeEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimer>
#include <QTreeWidget>

#include <cmath>
#include <functional>

namespace {

// Fills a weight field the way typing would. QLineEdit::setText clears the modified flag, so it is
// set again afterwards.
void Type(TWeightEdit* field, const QString& text)
{
    field->Edit()->setText(text);
    field->Edit()->setModified(true);
}

// Runs `act` on the modal dialog of type T the next action opens.
template <class T>
void OnNextDialog(std::function<void(T&)> act)
{
    // A zero-delay single shot runs only once the event loop spins, which happens inside the
    // exec() of the modal dialog the next click opens, so the callback sees that dialog as the
    // active modal widget.
    QTimer::singleShot(0, [act] {
        auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
        // If the wrong dialog, or none, is up, the failure is recorded and any modal window is
        // closed, so the pending exec() returns instead of hanging the test.
        if (!dialog) {
            ADD_FAILURE() << "no dialog opened";
            if (QApplication::activeModalWidget())
                QApplication::activeModalWidget()->close();
            return;
        }
        act(*dialog);
    });
}

// Collects one column of the top-level rows in display order; child rows are ignored.
QStringList Column(const QTreeWidget& list, int column)
{
    QStringList texts;
    for (int i = 0; i < list.topLevelItemCount(); ++i)
        texts << list.topLevelItem(i)->text(column);
    return texts;
}

// Shows the widget and lets pending events run so it is laid out and painted, then saves a picture
// named training-<name>.png in the system temp directory.
void Shot(QWidget& screen, const char* name)
{
    screen.show();
    QApplication::processEvents();
    screen.grab().save(QDir::temp().filePath(QStringLiteral("training-%1.png").arg(QString::fromLatin1(name))));
}

// The fixture's drill dictionary holds four exercises, one for each measurement kind the tests use
// (weight twice, reps, distance plus time), with Lunge as the only unilateral one.
class TrainingScreens : public TrainFixture {
protected:
    void SetUp() override
    {
        // The drill file is opened and closed here, so each test starts with it closed. TFDrills
        // and the selector tests open it again themselves.
        TrainFixture::SetUp();
        OpenDrillFile(folder.path());
        LoadDrills();
        for (auto [name, muscles, tdm, lat] : {std::tuple{"Bench Press", "Chest, Triceps", tdmWeight, tlBilateral},
                                               std::tuple{"Lunge", "Quadriceps", tdmWeight, tlUnilateral},
                                               std::tuple{"Pull-up", "Lats", tdmReps, tlBilateral},
                                               std::tuple{"Run", "Legs", tdmDistanceTime, tlBilateral}}) {
            auto d = std::make_unique<TDrill>();
            d->Name = QString::fromUtf8(name);
            d->Muscles = QString::fromUtf8(muscles);
            d->DrillTDM = tdm;
            d->Lat = lat;
            SaveDrill(*d);
            ActiveDrills().push_back(std::move(d));
        }
        // The muscles classification gets three values, which the selector test reorders and
        // expects back in this order.
        TDClass& muscles = *FindDClass(kClassMuscles);
        muscles.SubS = {QStringLiteral("Chest"), QStringLiteral("Upper Chest"), QStringLiteral("Triceps")};
        SaveDClass(muscles);
        CloseDrillFile();
    }

    // Linear search by exact, case-sensitive name over the active drills. It returns nullptr when
    // none matches, which the deletion checks rely on.
    TDrill* Named(const char* name)
    {
        for (const auto& d : ActiveDrills())
            if (d->Name == QString::fromUtf8(name))
                return d.get();
        return nullptr;
    }

    // Records every prompt text and returns the answers queued in it, so confirmations never block
    // a test.
    RecordingPrompts prompts;
};

TEST_F(TrainingScreens, DictionaryAddsEditsAndDeletesExercises)
{
    {
        TFDrills screen(folder.path());
        auto* list = Part<QTreeWidget>(screen, "drillList");
        // New exercises are appended at the end, not sorted in: Dip shows up after Run further
        // down.
        EXPECT_EQ(Column(*list, 0), QStringList({"Bench Press", "Lunge", "Pull-up", "Run"}));
        EXPECT_FALSE(Part<QPushButton>(screen, "editButton")->isEnabled());
        // Each word must match the muscles text: only Bench Press lists both "Chest" and
        // "Triceps", so Lunge is filtered out.
        Part<QLineEdit>(screen, "musclesFilter")->setText(QStringLiteral("chest tri"));
        EXPECT_EQ(Column(*list, 0), QStringList({"Bench Press"}));
        Part<QLineEdit>(screen, "musclesFilter")->clear();

        // A new exercise: first without a measurement, then under a taken name, then accepted.
        OnNextDialog<TAEDrillForm>([this](TAEDrillForm& editor) {
            EXPECT_EQ(Part<QLineEdit>(editor, "nameEdit")->text(), "A new exercise");
            editor.accept();
            EXPECT_EQ(prompts.LastText(), "Please, classify the exercise according to how it is measured");
            Part<QRadioButton>(editor, "measure2")->setChecked(true);
            // The duplicate check trims the name and ignores case, so " pull-UP " collides with
            // Pull-up, and the editor stays open after the message.
            Part<QLineEdit>(editor, "nameEdit")->setText(QStringLiteral(" pull-UP "));
            editor.accept();
            EXPECT_EQ(prompts.LastText(), "This exercise has been already added to the dictionary!");
            EXPECT_TRUE(editor.isVisible());
            Part<QLineEdit>(editor, "nameEdit")->setText(QStringLiteral("  Dip "));
            Part<QLineEdit>(editor, "musclesEdit")->setText(QStringLiteral(" Triceps "));
            Part<QCheckBox>(editor, "unilateralCheck")->setChecked(true);
            editor.accept();
        });
        Click(screen, "newButton");
        EXPECT_EQ(Column(*list, 0), QStringList({"Bench Press", "Lunge", "Pull-up", "Run", "Dip"}));
        const TDrill* dip = Named("Dip");
        ASSERT_NE(dip, nullptr);
        // Name and muscles are stored trimmed; the second measurement radio maps to tdmReps and
        // the checkbox to tlUnilateral.
        EXPECT_EQ(dip->Muscles, "Triceps");
        EXPECT_EQ(dip->DrillTDM, tdmReps);
        EXPECT_EQ(dip->Lat, tlUnilateral);
        EXPECT_GE(dip->DID, 21);

        // Edit keeps the ID; deleting asks first and keeps the exercise for old workouts.
        const qint32 benchID = Named("Bench Press")->DID;
        list->setCurrentItem(list->topLevelItem(0));
        OnNextDialog<TAEDrillForm>([](TAEDrillForm& editor) {
            Part<QLineEdit>(editor, "nameEdit")->setText(QStringLiteral("Bench Press"));
            Part<QLineEdit>(editor, "shortNameEdit")->setText(QStringLiteral("BP"));
            editor.accept();
        });
        Click(screen, "editButton");
        EXPECT_EQ(Named("Bench Press")->DID, benchID);
        EXPECT_EQ(Named("Bench Press")->ShorterName, "BP");
        list->setCurrentItem(list->topLevelItem(0));
        // The first delete is answered No and keeps the exercise. The second finds no queued
        // answer and goes ahead.
        prompts.answers.push_back(Prompt::Answer::No);
        Click(screen, "deleteButton");
        EXPECT_EQ(prompts.LastText(), "Do you really want to delete Bench Press?");
        EXPECT_NE(Named("Bench Press"), nullptr);
        Click(screen, "deleteButton");
        EXPECT_EQ(Named("Bench Press"), nullptr);
        // A deleted exercise leaves the active list but can still be looked up by ID, so older
        // records keep their name.
        EXPECT_EQ(FindDrill(benchID)->Name, "Bench Press");
        Shot(screen, "dictionary");
    }
    // Everything reached the file when the screen closed.
    FreeDrills();
    // Destroying the screen wrote the dictionary out. Reloading from disk shows Dip active and the
    // renamed Bench Press among the deleted drills, with its short name kept.
    LoadDrillDictionary(folder.path());
    EXPECT_NE(Named("Dip"), nullptr);
    EXPECT_EQ(Named("Bench Press"), nullptr);
    ASSERT_EQ(DeletedDrills().size(), 1u);
    EXPECT_EQ(DeletedDrills()[0]->ShorterName, "BP");
}

TEST_F(TrainingScreens, DictionaryThatCannotBeWrittenSaysSoClosesAndOpensAgain)
{
    // A directory created at the file's temporary name makes the save fail when the screen closes.
    const QString blocker = TemporaryFileName(QDir(folder.path()).filePath(QStringLiteral("GDDB.DAT")));
    {
        TFDrills screen(folder.path());
        auto drill = std::make_unique<TDrill>();
        drill->Name = QStringLiteral("Dip");
        drill->DrillTDM = tdmReps;
        SaveDrill(*drill);
        ASSERT_TRUE(QDir().mkpath(blocker));
        // Accepting the screen tries to save. The failure message starts with a fixed sentence and
        // a blank line, and the drill file is closed anyway.
        screen.done(QDialog::Accepted);
        EXPECT_TRUE(prompts.LastText().startsWith(
            QStringLiteral("The changes to the exercise dictionary could not be saved.\n\n")))
            << prompts.LastText().toStdString();
        EXPECT_FALSE(IsDrillFileOpen());
    }
    ASSERT_TRUE(QDir(blocker).removeRecursively());
    // With the blocker removed, a new screen opens the file again, which shows the failed close
    // did not leave it marked as open.
    TFDrills again(folder.path()); // not refused as "already open"
    EXPECT_TRUE(IsDrillFileOpen());
}

TEST_F(TrainingScreens, SelectorBuildsTheResultFromWholeValues)
{
    OpenDrillFile(folder.path());
    TDClass& muscles = *FindDClass(kClassMuscles);
    TSelector selector(muscles);
    auto* items = Part<QListWidget>(selector, "itemList");
    auto* result = Part<QLineEdit>(selector, "resultEdit");
    EXPECT_TRUE(Part<QLineEdit>(selector, "classNameEdit")->isReadOnly());
    EXPECT_FALSE(Part<QPushButton>(selector, "upButton")->isEnabled());
    // The result text follows the order items were selected in, not list order: row 1 then row 0
    // gives "Upper Chest, Chest".
    items->item(1)->setSelected(true); // Upper Chest
    items->item(0)->setSelected(true); // Chest
    EXPECT_EQ(result->text(), "Upper Chest, Chest");
    // Edit needs exactly one selected item; delete works with several.
    EXPECT_FALSE(Part<QPushButton>(selector, "editButton")->isEnabled());
    EXPECT_TRUE(Part<QPushButton>(selector, "deleteButton")->isEnabled());
    items->item(0)->setSelected(false);
    EXPECT_EQ(result->text(), "Upper Chest");
    // Up moves the selection with it; the topmost stays.
    Click(selector, "upButton");
    // The second Up is a no-op because Upper Chest is already at the top; one Down then puts it
    // back at row 1.
    Click(selector, "upButton");
    EXPECT_EQ(items->item(0)->text(), "Upper Chest");
    EXPECT_TRUE(items->item(0)->isSelected());
    Click(selector, "downButton");
    EXPECT_EQ(items->item(1)->text(), "Upper Chest");
    selector.accept();
    // The net movement is zero, so the accepted order equals the one the fixture saved.
    EXPECT_EQ(muscles.SubS, QStringList({"Chest", "Upper Chest", "Triceps"}));
    CloseDrillFile();

    OpenDrillFile(folder.path());
    // Unlike muscles, classification 14 has an editable name, which accept() checks after
    // trimming.
    TDClass& user = *FindDClass(14);
    TSelector renaming(user);
    auto* name = Part<QLineEdit>(renaming, "classNameEdit");
    EXPECT_FALSE(name->isReadOnly());
    name->setText(QStringLiteral("  "));
    renaming.accept();
    EXPECT_EQ(prompts.LastText(), "Please, provide a classification name");
    name->setText(QStringLiteral("Grip"));
    renaming.accept();
    CloseDrillFile();
    FreeDrills();
    // The rename reached the file: after a reload, classification 14 carries the new name and
    // labels a field in the exercise picker.
    LoadDrillDictionary(folder.path());
    EXPECT_EQ(FindDClass(14)->Name, "Grip");
    TFSelectDrill picker; // the renamed classification labels the picker's field
    EXPECT_EQ(picker.findChildren<QLabel*>().size() > 0, true);
    bool labelled = false;
    for (const QLabel* l : picker.findChildren<QLabel*>())
        labelled = labelled || l->text() == "Grip";
    EXPECT_TRUE(labelled);
}

TEST_F(TrainingScreens, PickerReturnsTheOneSelectedExercise)
{
    TFSelectDrill picker;
    auto* ok = Part<QPushButton>(picker, "okButton");
    // OK stays disabled until a row is current.
    EXPECT_FALSE(ok->isEnabled());
    // The name filter matches "lun" anywhere in the name, leaving Lunge as the only row.
    Part<QLineEdit>(picker, "nameFilter")->setText(QStringLiteral("lun"));
    auto* list = Part<QTreeWidget>(picker, "drillList");
    ASSERT_EQ(list->topLevelItemCount(), 1);
    list->setCurrentItem(list->topLevelItem(0));
    EXPECT_TRUE(ok->isEnabled());
    ok->click();
    EXPECT_EQ(picker.SelectedID(), Named("Lunge")->DID);
    Shot(picker, "picker");
}

TEST_F(TrainingScreens, RecordDialogValidatesByMeasurementAndSide)
{
    TDrillPR record;
    TFEditPR dialog(record);
    dialog.show();
    // Before a drill is chosen the per-measurement fields are hidden. Lunge is weighed and
    // unilateral, so the weight and limb fields appear and distance stays hidden.
    EXPECT_FALSE(Part<QWidget>(dialog, "dateEdit")->isVisible());
    dialog.SetDrill(Named("Lunge")->DID);
    EXPECT_TRUE(Part<QWidget>(dialog, "weightEdit")->isVisible());
    EXPECT_TRUE(Part<QWidget>(dialog, "limbBox")->isVisible());
    EXPECT_FALSE(Part<QWidget>(dialog, "distanceEdit")->isVisible());
    Part<QLineEdit>(dialog, "weightEdit")->setText(QStringLiteral("heavy"));
    dialog.accept();
    EXPECT_EQ(prompts.LastText(), "Please, enter a valid Weight");
    // Surrounding spaces are trimmed: " 60 " is stored as "60".
    Part<QLineEdit>(dialog, "weightEdit")->setText(QStringLiteral(" 60 "));
    Part<QLineEdit>(dialog, "repsEdit")->setText(QStringLiteral("0"));
    dialog.accept();
    EXPECT_EQ(prompts.LastText(), "Please, enter a valid number of repetitions");
    // Zero repetitions is rejected, but no upper limit applies in this dialog, unlike the goals
    // calculator's 1 to 20.
    Part<QLineEdit>(dialog, "repsEdit")->setText(QStringLiteral("25")); // no upper bound here
    // Limb index 1 becomes lRight and unit index 1 becomes tdtKG; the chosen side is added to the
    // drill name in parentheses.
    Part<QComboBox>(dialog, "limbBox")->setCurrentIndex(1);
    Part<QComboBox>(dialog, "weightUnitBox")->setCurrentIndex(1);
    Shot(dialog, "record");
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(record.PRWeight.Quant, "60");
    EXPECT_EQ(record.PRWeight.WMetric, tdtKG);
    EXPECT_EQ(record.PRReps, 25);
    EXPECT_EQ(record.PRLimb, lRight);
    EXPECT_EQ(record.GetDrillName(), "Lunge(Right)");
    // With 25 repetitions no maximum can be derived.
    EXPECT_EQ(record.Get1RM(tdtKG), -1);

    TDrillPR run;
    TFEditPR runDialog(run);
    runDialog.SetDrill(Named("Run")->DID);
    Part<QLineEdit>(runDialog, "distanceEdit")->setText(QStringLiteral("5"));
    // The unit combo's indexes match the unit enum, so tdtKM can serve as the index.
    Part<QComboBox>(runDialog, "distanceUnitBox")->setCurrentIndex(tdtKM);
    runDialog.accept();
    EXPECT_EQ(prompts.LastText(), "Please, enter a valid time(duration)");
    Part<QTimeEdit>(runDialog, "timeEdit")->setTime(QTime(0, 25, 0));
    runDialog.accept();
    // Distance and a time of 0:25:00 format as "5 km in 25:00". A bilateral drill gets lBiLateral
    // without a limb being chosen.
    EXPECT_EQ(run.GetRecordStr(), "5 km in 25:00");
    EXPECT_EQ(run.PRLimb, lBiLateral);
}

TEST_F(TrainingScreens, EditorsClosedWithTypedFieldsAskSaveDiscardOrCancel)
{
    // The title bar's close and Esc both come to reject().
    const struct {
        Prompt::Answer Answer;
        bool StaysOpen;
        bool Saved;
    } answers[] = {
        {Prompt::Answer::Cancel, true, false},
        {Prompt::Answer::Discard, false, false},
        {Prompt::Answer::Save, false, true},
    };
    TFDrills screen(folder.path());
    OnNextDialog<TAEDrillForm>([this](TAEDrillForm& editor) {
        // Closing a form with nothing typed shows no prompt.
        editor.reject(); // nothing typed: closes without a word
        EXPECT_TRUE(prompts.shown.empty());
        EXPECT_FALSE(editor.isVisible());
    });
    Click(screen, "newButton");
    for (const auto& a : answers) {
        OnNextDialog<TAEDrillForm>([this, a](TAEDrillForm& editor) {
            Part<QLineEdit>(editor, "nameEdit")->setText(QStringLiteral("Dip"));
            Part<QRadioButton>(editor, "measure2")->setChecked(true);
            // The prompt log is cleared first so exactly one prompt can be counted for this close.
            prompts.shown.clear();
            prompts.answers = {a.Answer};
            editor.reject();
            ASSERT_EQ(prompts.shown.size(), 1u);
            EXPECT_EQ(prompts.shown[0].text, "Save changes?");
            EXPECT_EQ(prompts.shown[0].buttons, Prompt::Buttons::SaveDiscardCancel);
            EXPECT_EQ(editor.isVisible(), a.StaysOpen) << int(a.Answer);
            // After Cancel the form is still open, and the Cancel button closes it without a
            // prompt so the click on newButton can return.
            if (editor.isVisible())
                Click(editor, "cancelButton"); // the button throws the work away without asking
        });
        Click(screen, "newButton");
        EXPECT_EQ(Named("Dip") != nullptr, a.Saved) << int(a.Answer);

        TDrillPR record;
        TFEditPR recordEditor(record);
        recordEditor.show();
        recordEditor.SetDrill(Named("Lunge")->DID);
        Part<QLineEdit>(recordEditor, "weightEdit")->setText(QStringLiteral("60"));
        Part<QLineEdit>(recordEditor, "repsEdit")->setText(QStringLiteral("5"));
        prompts.shown.clear();
        prompts.answers = {a.Answer};
        recordEditor.reject();
        ASSERT_EQ(prompts.shown.size(), 1u);
        EXPECT_EQ(prompts.shown[0].text, "Save changes?");
        EXPECT_EQ(recordEditor.isVisible(), a.StaysOpen) << int(a.Answer);
        // The record editor follows the same rule: only Save stores the 5 repetitions in the
        // record.
        EXPECT_EQ(record.PRReps == 5, a.Saved) << int(a.Answer);
    }
}

TEST_F(TrainingScreens, HistoryListsEditsAndDeletesRecords)
{
    // Builds a record in kilograms for a fixture drill; the date is a day number, so kToday - 30
    // is thirty days earlier.
    auto pr = [&](const char* drill, const char* weight, int reps, double date) {
        auto r = std::make_unique<TDrillPR>();
        r->DrillID = Named(drill)->DID;
        r->PRWeight = TWeightWrap(QString::fromUtf8(weight), tdtKG);
        r->PRReps = reps;
        r->PRDate = date;
        return r;
    };
    TFPRs screen;
    auto* list = Part<QTreeWidget>(screen, "recordList");
    screen.AddRecord(pr("Bench Press", "100", 5, kToday));
    screen.AddRecord(pr("Bench Press", "90", 5, kToday - 30));
    Part<QLineEdit>(screen, "filterEdit")->setText(QStringLiteral("pull"));
    EXPECT_EQ(list->topLevelItemCount(), 0);
    // Adding a record clears the filter, so all three rows show again. An empty weight gives the
    // plain "12 repetitions" text.
    screen.AddRecord(pr("Pull-up", "", 12, kToday)); // clears the filter
    // The thirty-day-old bench record is listed first.
    EXPECT_EQ(Column(*list, 2), QStringList({"5 reps x 90 kg", "5 reps x 100 kg", "12 repetitions"}));
    EXPECT_FALSE(Part<QPushButton>(screen, "editButton")->isEnabled());

    // Editing the old record onto today replaces today's bench record.
    list->setCurrentItem(list->topLevelItem(0));
    EXPECT_TRUE(Part<QPushButton>(screen, "editButton")->isEnabled());
    // The replacement moves the old bench record onto today, where a bench record already exists.
    // Both are replaced by the single 95 kg record, and nothing is left stored at the old date.
    screen.ReplaceSelected(pr("Bench Press", "95", 5, kToday));
    EXPECT_EQ(Column(*list, 2), QStringList({"12 repetitions", "5 reps x 95 kg"}));
    EXPECT_EQ(FindStat(TPRWrapper::Kind, kToday - 30), nullptr);

    list->setCurrentItem(list->topLevelItem(1));
    // With no queued answer, the confirmation goes ahead and only the Pull-up row is left.
    Click(screen, "deleteButton");
    EXPECT_EQ(prompts.LastText(), "Do you really want to delete the Bench Press Record?");
    EXPECT_EQ(Column(*list, 0), QStringList({"Pull-up"}));
    Shot(screen, "history");
}

TEST_F(TrainingScreens, MaximalStrengthProfile)
{
    TFRMCalc calc;
    auto* grid = Part<QTableWidget>(calc, "profileGrid");
    // The percentage column is filled when the form is built, before any calculation.
    EXPECT_EQ(grid->item(0, 2)->text(), "100%");
    EXPECT_EQ(grid->item(4, 2)->text(), "88.88%");
    Type(Part<TWeightEdit>(calc, "weightEdit"), QStringLiteral("100"));
    // Without a repetition count the calculation stops at a prompt and the result cells stay
    // empty.
    Click(calc, "calculateButton");
    EXPECT_EQ(prompts.LastText(), "Please, provide the number of repetitions");
    EXPECT_EQ(grid->item(0, 0)->text(), "");
    Part<QComboBox>(calc, "repsBox")->setCurrentIndex(9);
    Click(calc, "calculateButton");
    // Reps index 9 with 100 kg gives 129.08 kg in row 0 and 96.75 kg in row 11.
    EXPECT_EQ(grid->item(0, 0)->text(), "129.08 kg");
    EXPECT_EQ(grid->item(11, 0)->text(), "96.75 kg");
    Shot(calc, "rmcalc");

    // Under the imperial setting the entry and the results are in pounds.
    AppConfigurator().SetMetricSystem(msUS_Imperial);
    TFRMCalc imperial;
    Type(Part<TWeightEdit>(imperial, "weightEdit"), QStringLiteral("220")); // 100 kg
    Part<QComboBox>(imperial, "repsBox")->setCurrentIndex(9);
    Click(imperial, "calculateButton");
    EXPECT_EQ(Part<QTableWidget>(imperial, "profileGrid")->item(0, 0)->text(), "283.97 lbs");
}

TEST_F(TrainingScreens, StrengthGoalsCheckEveryFieldInTurn)
{
    TFMuscleGainCalcForm calc;
    // Fields are checked one at a time in form order: gain, squat weight, squat reps, bench
    // weight, bench reps, deadlift weight, deadlift reps. Each click reports only the first
    // problem.
    Click(calc, "calculateButton");
    EXPECT_EQ(prompts.LastText(), "Please, enter the amount of muscle you would like to gain");
    Type(Part<TWeightEdit>(calc, "gainEdit"), QStringLiteral("5"));
    Click(calc, "calculateButton");
    EXPECT_EQ(prompts.LastText(), "Please, enter squat weight");
    Type(Part<TWeightEdit>(calc, "squatWeightEdit"), QStringLiteral("100"));
    // 21 is just past the allowed 1 to 20 repetitions.
    Part<QLineEdit>(calc, "squatRepsEdit")->setText(QStringLiteral("21"));
    Click(calc, "calculateButton");
    EXPECT_EQ(prompts.LastText(), "Please, provide a valid number of Squat repetitions (1 to 20)");
    Part<QLineEdit>(calc, "squatRepsEdit")->setText(QStringLiteral("5"));
    Click(calc, "calculateButton");
    EXPECT_EQ(prompts.LastText(), "Please, enter bench weight");
    Type(Part<TWeightEdit>(calc, "benchWeightEdit"), QStringLiteral("80"));
    Part<QLineEdit>(calc, "benchRepsEdit")->setText(QStringLiteral("8"));
    Type(Part<TWeightEdit>(calc, "deadliftWeightEdit"), QStringLiteral("140"));
    Click(calc, "calculateButton");
    EXPECT_EQ(prompts.LastText(), "Please, provide a valid number of Deadlift repetitions (1 to 20)");
    Part<QLineEdit>(calc, "deadliftRepsEdit")->setText(QStringLiteral("3"));
    const auto before = prompts.shown.size();
    Click(calc, "calculateButton");
    // The prompt count is unchanged, so a complete form calculates without any message.
    EXPECT_EQ(prompts.shown.size(), before);
    EXPECT_EQ(Part<TWeightEdit>(calc, "squatGoalEdit")->Weight(), 118);
    EXPECT_EQ(Part<QLabel>(calc, "squatGoalReps")->text(), "5");
    // The bench goal works out to 80 + 15 × 0.802851 ≈ 92.04, which rounds to 92.
    EXPECT_EQ(Part<TWeightEdit>(calc, "benchGoalEdit")->Weight(), std::nearbyint((80 / 0.802851 + 15) * 0.802851));
    Shot(calc, "goals");
}

TEST_F(TrainingScreens, PrilepinTableIsOneWindow)
{
    // A second call returns the window already open instead of making another, and it is not
    // modal.
    TFPrilepin* first = ShowPrilepin(nullptr);
    TFPrilepin* second = ShowPrilepin(nullptr);
    EXPECT_EQ(first, second);
    EXPECT_FALSE(first->isModal());
    auto* grid = Part<QTableWidget>(*first, "prilepinGrid");
    EXPECT_EQ(grid->horizontalHeaderItem(0)->text(), "% 1RM Range");
    // The cell text keeps its leading space.
    EXPECT_EQ(grid->item(3, 3)->text(), " 4 - 10");
    Shot(*first, "prilepin");
    // Closing and letting events run deals with the window before the fixture is torn down.
    first->close();
    QApplication::processEvents();
}

} // namespace
