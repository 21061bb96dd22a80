// The workout editor's import of another program's export, driven as a person would: the file
// chosen from the Workouts menu, its preview with one exercise chosen otherwise, the logs stored;
// the choice proposed again by the next import of the program; Cancel and Esc writing nothing;
// a file of an unknown shape refused with its reason.
#include "FolderSnapshot.h"
#include "RecordingPrompts.h"
#include "SavedUser.h"
#include "ScreenDriving.h"
#include "TrainFixture.h"

#include "training/import/RememberedExerciseMap.h"
#include "training/ui/FTrain.h"
#include "training/ui/WorkoutImportDialog.h"

#include "energy/CalorieStat.h"
#include "energy/EnergyStatKinds.h"
#include "shell/UsersData.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTableWidget>
#include <QTest>

namespace {

// Drill IDs registered in SetUp; Logs reports rows by these IDs, so an expectation such as "5 5 5"
// means three Front Squat rows.
constexpr qint32 kBench = 1, kRunning = 2, kPushUp = 3, kSquat = 4, kFrontSquat = 5, kPullUp = 6;

QString Fixture(const char* name)
{
    // BRELVANE_TEST_DATA must be a string literal, since it is joined to "/workouts/" by literal
    // concatenation before the fixture name is appended.
    return QStringLiteral(BRELVANE_TEST_DATA "/workouts/") + QString::fromLatin1(name);
}

class WorkoutImportScreenTest : public TrainFixture {
protected:
    void SetUp() override
    {
        // The data folder is reset and the energy stat kinds registered before the base fixture is
        // set up; the registration is what lets the first test find a TCalStat record for an
        // imported day.
        ResetDataFolder();
        RegisterEnergyStatKinds();
        TrainFixture::SetUp();
        // The user's folder is the fixture's folder, the same one Files snapshots to show whether
        // an import wrote anything.
        user = TestUser({.folder = folder.path(), .born = QDate(1980, 1, 1), .height = 175});
        user.Login();
        // The import matches file exercise names against these six names: "Running" by the same
        // name, "Squat", "Bench Press" and "Push-up" as similar names, "Front Squat" and "Pull-up"
        // only when chosen.
        AddDrill(kBench, QStringLiteral("Bench Press"), tdmWeight);
        AddDrill(kRunning, QStringLiteral("Running"), tdmDistanceTime);
        AddDrill(kPushUp, QStringLiteral("Push-up"), tdmReps);
        AddDrill(kSquat, QStringLiteral("Squat"), tdmWeight);
        AddDrill(kFrontSquat, QStringLiteral("Front Squat"), tdmWeight);
        AddDrill(kPullUp, QStringLiteral("Pull-up"), tdmReps);
        // The screen is built only after login and the dictionary are ready, so it opens on today
        // with all six drills known.
        screen = std::make_unique<TFTrain>(DayNumber::ToDate(kToday));
        screen->show();
        // Lets the shown screen handle its pending events before a test triggers its actions.
        QApplication::processEvents();
    }

    void TearDown() override
    {
        // The screen is destroyed while its user is still current, before the current user is
        // cleared.
        screen.reset();
        ClearCurrentUser();
        TrainFixture::TearDown();
    }

    // Everything the import could write: the user's folder and the data folder's dictionary.
    QMap<QString, QByteArray> Files() const
    {
        // Committing first makes the snapshot include stats the stat manager still holds in
        // memory.
        StatManager().CommitAll();
        QMap<QString, QByteArray> files = Snapshot(folder.path());
        // Merging the data folder's snapshot into the user folder's one gives a single map to
        // compare before and after.
        files.insert(Snapshot(TestDataFolder()));
        return files;
    }

    // "Import workouts from another program..." on the file, `act` on its preview.
    void Import(const QString& file, std::function<void(TWorkoutImportDialog&)> act)
    {
        // The queued path is what the recording prompts hand back when the screen asks for a file,
        // so it has to be queued before the trigger.
        prompts.files.push_back(file);
        // The handler is registered before the trigger because the preview appears while the
        // action runs; `act` must close the dialog, by import or cancel, for the trigger to
        // return.
        WhenShown<TWorkoutImportDialog>(std::move(act));
        screen->Action(QStringLiteral("importWorkoutsAction"))->trigger();
        QApplication::processEvents();
    }

    // Cells holding a widget are read as combo boxes by their current text; any other cell must
    // have an item, or the call dereferences null.
    static QStringList Column(const QTableWidget& grid, int column)
    {
        QStringList texts;
        for (int r = 0; r < grid.rowCount(); ++r) {
            if (const QWidget* cell = grid.cellWidget(r, column))
                texts << static_cast<const QComboBox*>(cell)->currentText();
            else
                texts << grid.item(r, column)->text();
        }
        return texts;
    }

    // The day's logs as "name: exercise IDs of its rows".
    static QStringList Logs(const QDate& date)
    {
        QStringList logs;
        // No record for the day yields an empty list, which is how the Esc test shows no log was
        // stored.
        TDBC* record = FindStat(TWWrapper::Kind, DayNumber::FromDate(date));
        if (!record)
            return logs;
        // The record's data is read only after Load.
        record->Load();
        for (const auto& w : dynamic_cast<TWWrapper&>(*record->DBData).WList) {
            QStringList ids;
            for (const auto& row : w->WSets) {
                // Rows that are not drill sets add no ID, so a log's IDs list only its exercise
                // rows.
                if (const auto* set = dynamic_cast<const TDrillSet*>(row.get()))
                    ids << QString::number(set->WDrillID);
            }
            // For example the leg day gives "Leg Day: 5 5 5 7" if the new leg extension got ID 7.
            logs << w->Name + QStringLiteral(": ") + ids.join(u' ');
        }
        return logs;
    }

    static const TDrill* DrillNamed(const char* name)
    {
        // Returns the first active drill of exactly that name, or null when none, which lets tests
        // both find new exercises and prove one was not added.
        for (const auto& d : ActiveDrills()) {
            if (d->Name == QLatin1String(name))
                return d.get();
        }
        return nullptr;
    }

    TUser user;
    RecordingPrompts prompts;
    std::unique_ptr<TFTrain> screen;
};

TEST_F(WorkoutImportScreenTest, ImportedWithAChosenExerciseWhichTheNextImportProposesAgain)
{
    QStringList menu;
    // Takes the first menu of the menu bar as the Workouts menu and collects its entries' texts.
    for (QAction* a : Part<QMenuBar>(*screen, "menuBar")->actions().front()->menu()->actions())
        menu << a->text();
    EXPECT_TRUE(menu.contains(QStringLiteral("Import workouts from another program..."))) << menu.join(u'|').toStdString();

    Import(Fixture("strong.csv"), [this](TWorkoutImportDialog& preview) {
        EXPECT_EQ(Part<QLabel>(preview, "fileLabel")->text(), QStringLiteral("File: strong.csv, a Strong export"));
        // The file does not name its unit: the user's, kg.
        EXPECT_EQ(Part<QComboBox>(preview, "unitCombo")->currentText(), QStringLiteral("kg"));
        EXPECT_EQ(Part<QLabel>(preview, "summaryLabel")->text(),
                  QStringLiteral("To add: 3 workout(s) with 11 set(s) on 3 day(s), each a new workout log of its "
                                 "day.\n2 row(s) cannot be read and are left out."));
        const auto* problems = Part<QTableWidget>(preview, "problemsGrid");
        // Column 0 holds the file's line numbers of the unreadable rows, column 1 the reason for
        // each.
        EXPECT_EQ(Column(*problems, 0), (QStringList{"6", "13"}));
        EXPECT_EQ(Column(*problems, 1),
                  (QStringList{"\"abc\" is not a weight", "\"2024-02-31 07:00:00\" is not a date"}));
        auto* exercises = Part<QTableWidget>(preview, "exercisesGrid");
        // Columns are: the file's exercise name, how it was matched, the proposed exercise, and
        // the measure the file's rows carry.
        EXPECT_EQ(Column(*exercises, 0), (QStringList{"Squat (Barbell)", "Leg Extension (Machine)",
                                                      "Bench Press (Barbell)", "Push Up", "Plank", "Running"}));
        EXPECT_EQ(Column(*exercises, 1), (QStringList{"similar name", "not found: new", "similar name",
                                                      "similar name", "not found: new", "same name"}));
        EXPECT_EQ(Column(*exercises, 2),
                  (QStringList{"Squat", "Add as a new exercise", "Bench Press", "Push-up", "Add as a new exercise",
                               "Running"}));
        EXPECT_EQ(Column(*exercises, 3), (QStringList{"weight and reps", "weight and reps", "weight and reps", "reps",
                                                      "time", "distance and time"}));
        // The person knows better: the file is in lb.
        auto* unit = Part<QComboBox>(preview, "unitCombo");
        unit->setCurrentIndex(unit->findText(QStringLiteral("lb")));
        // Changing the unit leaves the counts unchanged; only how weights are stored differs.
        EXPECT_TRUE(Part<QLabel>(preview, "summaryLabel")->text().startsWith(QStringLiteral("To add: 3 workout(s)")));
        // The squats were front squats; the leg extension is counted in reps here.
        auto* squat = Part<QComboBox>(preview, "exerciseCombo0");
        // Choosing an existing exercise marks the row as the person's choice and locks its measure
        // to the dictionary's, while the new leg extension keeps an editable measure.
        squat->setCurrentIndex(squat->findText(QStringLiteral("Front Squat")));
        EXPECT_EQ(exercises->item(0, 1)->text(), QStringLiteral("your choice"));
        EXPECT_FALSE(Part<QComboBox>(preview, "measureCombo0")->isEnabled());
        auto* measure = Part<QComboBox>(preview, "measureCombo1");
        ASSERT_TRUE(measure->isEnabled());
        measure->setCurrentIndex(measure->findText(QStringLiteral("reps")));
        // A second "Running" in the dictionary is refused.
        auto* running = Part<QComboBox>(preview, "exerciseCombo5");
        // Index 0 turns Running into a new exercise, which would clash with the existing
        // "Running".
        running->setCurrentIndex(0);
        Click(preview, "importButton");
        // The refusal keeps the preview open so the choice can be corrected, after which the
        // second click imports.
        EXPECT_TRUE(preview.isVisible());
        EXPECT_EQ(prompts.LastText(), QStringLiteral("Your dictionary has an exercise named \"Running\" already: "
                                                     "choose it, or another exercise, for that name of the file."));
        running->setCurrentIndex(running->findText(QStringLiteral("Running")));
        Click(preview, "importButton");
    });
    // The two new exercises are the leg extension and the plank, the rows proposed as "Add as a
    // new exercise".
    EXPECT_EQ(prompts.LastText(), QStringLiteral("3 workout(s) with 11 set(s) imported, 2 new exercise(s) added to "
                                                 "your dictionary. Open them with \"Open a Workout/Template...\"."));
    const TDrill* legExtension = DrillNamed("Leg Extension (Machine)");
    const TDrill* plank = DrillNamed("Plank");
    ASSERT_NE(legExtension, nullptr);
    ASSERT_NE(plank, nullptr);
    // The leg extension keeps the measure chosen in the preview; the plank keeps the proposed
    // time.
    EXPECT_EQ(legExtension->DrillTDM, tdmReps);
    EXPECT_EQ(plank->DrillTDM, tdmTime);
    const QString ext = QString::number(legExtension->DID);
    // The squat rows carry Front Squat's ID, the bench rows Bench Press, the push-ups Push-up, and
    // the run Running.
    EXPECT_EQ(Logs(QDate(2024, 3, 4)), QStringList{QStringLiteral("Leg Day: 5 5 5 %1").arg(ext)});
    EXPECT_EQ(Logs(QDate(2024, 3, 6)), QStringList{QStringLiteral("Push: 1 1 1 3 %1").arg(plank->DID)});
    EXPECT_EQ(Logs(QDate(2024, 3, 8)), QStringList{QStringLiteral("Morning Run: 2")});
    TDBC* legDay = FindStat(TWWrapper::Kind, DayNumber::FromDate(QDate(2024, 3, 4)));
    ASSERT_NE(legDay, nullptr);
    // The second row of the leg day's first workout is read directly; the file's 40 is stored as
    // written with pounds as its unit, not converted.
    const auto& rows = dynamic_cast<TWWrapper&>(*legDay->DBData).WList.front()->WSets;
    const auto& warmUp = dynamic_cast<const TDrillSet&>(*rows[1]);
    EXPECT_EQ(warmUp.WWeight.Quant, QStringLiteral("40"));
    EXPECT_EQ(warmUp.WWeight.WMetric, tdtLBS);
    // The energy model counted the workout.
    TDBC* energy = FindStat(TCalStat::Kind, DayNumber::FromDate(QDate(2024, 3, 4)));
    ASSERT_NE(energy, nullptr);
    energy->Load();
    const auto& entries = dynamic_cast<TCalStat&>(*energy->DBData).SECE;
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].secName, QStringLiteral("Leg Day"));
    // Only the choice made is remembered; the new exercises are found by their names.
    EXPECT_EQ(RememberedExerciseMap(TWorkoutFormat::Strong),
              (std::map<QString, qint32>{{QStringLiteral("squat (barbell)"), kFrontSquat}}));

    // Another Strong export, in lb with its unit column, with the squats and a chin-up.
    QTemporaryDir files;
    // This file separates by semicolons and names its unit per row, so the preview hides the unit
    // choice.
    const QString next = files.filePath(QStringLiteral("next.csv"));
    {
        QFile f(next);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("Date;Workout Name;Duration;Exercise Name;Set Order;Weight;Weight Unit;Reps;Distance;Distance Unit;"
                "Seconds;Notes;Workout Notes;RPE\n"
                "2024-04-01 07:00:00;Legs again;2400;Squat (Barbell);1;225;lbs;5;;;;;;\n"
                "2024-04-01 07:00:00;Legs again;2400;Chin Up;1;;;8;;;;;;\n");
    }
    Import(next, [](TWorkoutImportDialog& preview) {
        EXPECT_FALSE(Part<QComboBox>(preview, "unitCombo")->isVisible());
        auto* exercises = Part<QTableWidget>(preview, "exercisesGrid");
        // The remembered map turns the squat row into "your earlier choice" of Front Squat.
        EXPECT_EQ(Column(*exercises, 1), (QStringList{"your earlier choice", "not found: new"}));
        EXPECT_EQ(Column(*exercises, 2), (QStringList{"Front Squat", "Add as a new exercise"}));
        auto* chin = Part<QComboBox>(preview, "exerciseCombo1");
        chin->setCurrentIndex(chin->findText(QStringLiteral("Pull-up")));
        Click(preview, "importButton");
    });
    // 5 and 6 are Front Squat and Pull-up, the remembered and the newly chosen exercise.
    EXPECT_EQ(Logs(QDate(2024, 4, 1)), QStringList{QStringLiteral("Legs again: 5 6")});
    EXPECT_EQ(RememberedExerciseMap(TWorkoutFormat::Strong),
              (std::map<QString, qint32>{{QStringLiteral("squat (barbell)"), kFrontSquat},
                                         {QStringLiteral("chin up"), kPullUp}}));
    // Nor does another program's import see Strong's choices.
    EXPECT_TRUE(RememberedExerciseMap(TWorkoutFormat::Hevy).empty());
}

TEST_F(WorkoutImportScreenTest, CancelAndEscWriteNothing)
{
    // One snapshot serves both imports, since neither may write.
    const auto before = Files();
    // Cancel goes without a question, choices made or not.
    Import(Fixture("hevy.csv"), [](TWorkoutImportDialog& preview) {
        auto* combo = Part<QComboBox>(preview, "exerciseCombo0");
        combo->setCurrentIndex(combo->findText(QStringLiteral("Squat")));
        Click(preview, "cancelButton");
    });
    // Cancel raised no prompt at all, not even a question about the choice.
    EXPECT_TRUE(prompts.shown.empty()) << prompts.LastText().toStdString();
    // Esc after a choice asks; Discard closes.
    prompts.answers.push_back(Prompt::Answer::Discard);
    Import(Fixture("hevy.csv"), [](TWorkoutImportDialog& preview) {
        auto* combo = Part<QComboBox>(preview, "exerciseCombo0");
        combo->setCurrentIndex(combo->findText(QStringLiteral("Squat")));
        QTest::keyClick(&preview, Qt::Key_Escape);
    });
    // Esc raised exactly one prompt, offering Save, Discard and Cancel.
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(prompts.shown[0].buttons, Prompt::Buttons::SaveDiscardCancel);
    EXPECT_EQ(Files(), before);
    // An exercise of hevy.csv and its day's log are both absent after Discard.
    EXPECT_EQ(DrillNamed("Lat Pulldown (Cable)"), nullptr);
    EXPECT_TRUE(Logs(QDate(2025, 7, 26)).isEmpty());
}

TEST_F(WorkoutImportScreenTest, FileOfAnUnknownShapeIsRefusedWithItsReason)
{
    QTemporaryDir files;
    const QString path = files.filePath(QStringLiteral("weights.csv"));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // A comma-separated file with only Date and Weight columns, a header of none of the known
        // exports.
        f.write("Date,Weight (kg)\n2024-03-04,80\n");
    }
    const auto before = Files();
    // No preview handler is registered: the file is refused before any preview shows.
    prompts.files.push_back(path);
    screen->Action(QStringLiteral("importWorkoutsAction"))->trigger();
    // The refusal is a single warning naming the path, the known formats and the columns found.
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(prompts.shown[0].kind, Prompt::Kind::Warning);
    EXPECT_EQ(prompts.LastText(), path + QStringLiteral(" cannot be imported. The first line of the file is not that "
                                                        "of a Strong, Hevy or FitNotes export (its columns: Date, "
                                                        "Weight (kg)). Nothing was imported."));
    EXPECT_EQ(Files(), before);
}

} // namespace
