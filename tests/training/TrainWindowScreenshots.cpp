// Not a test: grabs the workout editor offscreen into PNG files, with a realistic workout for
// a metric and an imperial user, and at a small window size, and the preview of a workout
// import, for a look at their layout.
//   build/tests/training/train_window_screenshots  ->  /tmp/brelvane-shots/training/*.png
#include "TrainFixture.h"

#include "energy/EnergyStatKinds.h"
#include "shell/UsersData.h"
#include "training/TrainUtils.h"
#include "training/WorkoutTemplates.h"
#include "training/ui/FOpenW.h"
#include "training/ui/FTrain.h"
#include "training/ui/WorkoutImportDialog.h"
#include "training/import/RememberedExerciseMap.h"
#include "training/ui/WorkoutGrid.h"
#include "training/ui/WorkoutPanels.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QTest>
#include <QTreeWidget>

namespace {

enum : qint32 { kRun = 1, kSquat, kBench, kRow, kCurl, kPlank, kPushUp };

class TrainWindowShots : public TrainFixture {
protected:
    void SetUp() override
    {
        RegisterEnergyStatKinds();
        TrainFixture::SetUp();
        QDir().mkpath(GetDataFolder());
        AddDrill(kRun, QStringLiteral("Running"), tdmDistanceTime);
        AddDrill(kSquat, QStringLiteral("Barbell Back Squat"), tdmWeight).ShorterName = QStringLiteral("Squat");
        AddDrill(kBench, QStringLiteral("Barbell Bench Press"), tdmWeight).ShorterName = QStringLiteral("BP");
        AddDrill(kRow, QStringLiteral("Bent-over Barbell Row"), tdmWeight);
        AddDrill(kCurl, QStringLiteral("Dumbbell Curl"), tdmWeight, tlUnilateral);
        AddDrill(kPlank, QStringLiteral("Plank"), tdmTime);
        AddDrill(kPushUp, QStringLiteral("Push-up"), tdmReps);
        TDBC* c = GetStat(TPRWrapper::Kind, kToday - 30);
        c->Load();
        auto pr = std::make_unique<TDrillPR>(Record(kSquat, "140", 3, kToday - 30));
        dynamic_cast<TPRWrapper&>(*c->DBData).PRList.push_back(std::move(pr));
        c->Save();
    }
    void TearDown() override
    {
        FreeTemplates();
        TrainFixture::TearDown();
    }

    static void Section(TWorkout& W, const char* name, int reps, int rest)
    {
        auto s = std::make_unique<TWSection>();
        s->Name = QString::fromLatin1(name);
        s->Reps = reps;
        s->Rest = rest;
        W.WSets.push_back(std::move(s));
    }

    static TDrillSet& Add(TWorkout& W, qint32 drill, int sets, const QString& reps, const QString& weight)
    {
        auto row = std::make_unique<TDrillSet>(Row(drill, reps, weight, sets));
        W.WSets.push_back(std::move(row));
        return dynamic_cast<TDrillSet&>(*W.WSets.back());
    }

    // A strength session as a lifter would log it, in the user's units.
    static void FillWorkout(TWorkout& W, bool metric)
    {
        const TWeightType unit = metric ? tdtKG : tdtLBS;
        Section(W, "Warm-up", -1, 60);
        TDrillSet& run = Add(W, kRun, 1, {}, {});
        run.WDist = metric ? TDistWrap(2, tdtKM) : TDistWrap(1.25, tdtMiles);
        run.WDuration = 720;
        Section(W, "Strength", 1, 180);
        TDrillSet& squat = Add(W, kSquat, 5, QStringLiteral("5"), QStringLiteral("80%1RM"));
        squat.WTempo = QStringLiteral("3010");
        squat.WRest = 180;
        squat.WNotes = QStringLiteral("belt on the last two sets");
        TDrillSet& bench = Add(W, kBench, 4, QStringLiteral("6"), metric ? QStringLiteral("85") : QStringLiteral("185"));
        bench.WWeight.WMetric = unit;
        bench.WRest = 150;
        TDrillSet& row = Add(W, kRow, 3, QStringLiteral("8+2"), metric ? QStringLiteral("60+2.5") : QStringLiteral("135"));
        row.WWeight.WMetric = unit;
        row.WRest = 90;
        Section(W, "Finisher circuit", 3, 120);
        TDrillSet& curl = Add(W, kCurl, 2, QStringLiteral("12"), metric ? QStringLiteral("14") : QStringLiteral("30"));
        curl.WWeight.WMetric = unit;
        curl.WLimb = lRight;
        TDrillSet& curlLeft = Add(W, kCurl, 2, QStringLiteral("12"), metric ? QStringLiteral("14") : QStringLiteral("30"));
        curlLeft.WWeight.WMetric = unit;
        curlLeft.WLimb = lLeft;
        TDrillSet& plank = Add(W, kPlank, 1, {}, {});
        plank.WDuration = 75;
        Add(W, kPushUp, 1, QStringLiteral("25"), {}).WNotes = QStringLiteral("to failure");
    }

    static void Save(QWidget& widget, const QString& name)
    {
        QApplication::processEvents();
        const QString folder = QStringLiteral("/tmp/brelvane-shots/training");
        QDir().mkpath(folder);
        EXPECT_TRUE(widget.grab().save(folder + u'/' + name + QStringLiteral(".png"))) << name.toStdString();
    }
};

} // namespace

TEST_F(TrainWindowShots, WorkoutEditor)
{
    for (const bool metric : {true, false}) {
        AppConfigurator().SetMetricSystem(metric ? msMetric : msUS_Imperial);
        // Kilojoules take longer captions than calories: the metric user counts in them.
        AppConfigurator().SetEnergySystem(metric ? eKJ : eCalories);
        TFTrain screen(DayNumber::ToDate(kToday));
        screen.NewTemplate();
        screen.CurrentWorkout()->Name = QStringLiteral("Upper body A");
        screen.SetTabCaption(1, QStringLiteral("Upper body A"));
        screen.ShowTab(0);
        FillWorkout(*screen.CurrentWorkout(), metric);
        screen.CurrentWorkout()->Duration = 65;
        screen.CurrentWorkout()->MET = 6;
        screen.CurrentWorkout()->METName = QStringLiteral("Weightlifting, heavy, vigorous effort - 6");
        screen.CurrentWorkout()->Notes = QStringLiteral("Felt strong; squat depth checked on video.");
        // The header shows what the workout now holds (it is taken back when the tab is left).
        screen.Header()->ShowWorkout(screen.CurrentWorkout());
        screen.ShowTab(1);
        screen.ShowTab(0);
        screen.show();
        screen.Grid()->setCurrentCell(4, screen.Grid()->ColumnOf(col_weight));
        screen.Grid()->setFocus();
        const QString units = metric ? QStringLiteral("metric") : QStringLiteral("imperial");
        Save(screen, QStringLiteral("editor-") + units);
        // An open weight editor over its cell.
        QTest::keyClick(screen.Grid(), Qt::Key_F2);
        Save(screen, QStringLiteral("editor-editing-") + units);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        // The exercise editor with its picker button, and the time editor.
        screen.Grid()->setCurrentCell(7, screen.Grid()->ColumnOf(col_section_drill));
        QTest::keyClick(screen.Grid(), Qt::Key_F2);
        Save(screen, QStringLiteral("editor-exercise-") + units);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        screen.Grid()->setCurrentCell(1, screen.Grid()->ColumnOf(col_duration));
        QTest::keyClick(screen.Grid(), Qt::Key_F2);
        Save(screen, QStringLiteral("editor-time-") + units);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        // The smallest screen the program is made for and a large one, on a line of the
        // section with the longest heading.
        screen.Grid()->setCurrentCell(9, screen.Grid()->ColumnOf(col_weight));
        screen.resize(800, 600);
        Save(screen, QStringLiteral("editor-800x600-") + units);
        screen.resize(1600, 1000);
        Save(screen, QStringLiteral("editor-1600x1000-") + units);
        if (!metric) {
            // The window's own minimum, and a template (no date) at the small size.
            screen.resize(screen.minimumSizeHint());
            Save(screen, QStringLiteral("editor-small"));
            screen.ShowTab(1);
            screen.resize(800, 600);
            Save(screen, QStringLiteral("editor-template-800x600"));
            screen.ShowTab(0);
        }
        // The open dialog on a day with two saved logs (last: a new editor would ask which).
        if (!metric) {
            screen.SaveWorkout();
            screen.NewWorkout();
            screen.CurrentWorkout()->Name = QStringLiteral("Evening run");
            screen.Header()->ShowWorkout(screen.CurrentWorkout());
            screen.SaveWorkout();
            TFOpenW chooser(kToday, &screen);
            chooser.show();
            chooser.List()->topLevelItem(0)->setSelected(true);
            Save(chooser, QStringLiteral("open-dialog"));
            chooser.reject();
        }
        // The pictures' workouts are thrown away unasked, as the Cancel button does.
        screen.done(QDialog::Rejected);
    }
}

TEST_F(TrainWindowShots, PastedBlockAndEditMenu)
{
    AppConfigurator().SetMetricSystem(msMetric);
    TFTrain screen(DayNumber::ToDate(kToday));
    FillWorkout(*screen.CurrentWorkout(), true);
    screen.ShowTab(0);
    screen.resize(800, 600);
    screen.show();
    TWorkoutGrid& grid = *screen.Grid();
    // A lifter's plan from a spreadsheet, pasted under the workout and left selected.
    QGuiApplication::clipboard()->setText(QStringLiteral("Exercise\tSets\tReps\tWeight\tNotes\n"
                                                         "Barbell Back Squat\t3\t5\t100 kg\tback-off sets\n"
                                                         "Bent-over Barbell Row\t3\t10\t50\t\n"));
    const int line = int(screen.CurrentWorkout()->WSets.size());
    grid.setFocus();
    grid.setCurrentCell(line, 0);
    grid.PasteFromClipboard();
    grid.setRangeSelected(QTableWidgetSelectionRange(line, 0, line + 1, grid.ColumnOf(col_weight)), true);
    grid.scrollTo(grid.model()->index(line - 5, 0), QAbstractItemView::PositionAtTop);
    Save(screen, QStringLiteral("editor-pasted-block"));

    // The Edit menu over the window, naming the change it would undo.
    QMenu* edit = nullptr;
    for (QAction* a : screen.findChild<QMenuBar*>(QStringLiteral("menuBar"))->actions()) {
        if (a->text() == QStringLiteral("Edit"))
            edit = a->menu();
    }
    ASSERT_NE(edit, nullptr);
    QMenuBar* bar = screen.findChild<QMenuBar*>(QStringLiteral("menuBar"));
    const QPoint at = bar->mapTo(&screen, bar->actionGeometry(edit->menuAction()).bottomLeft());
    edit->popup(screen.mapToGlobal(at));
    QApplication::processEvents();
    QPixmap picture = screen.grab();
    {
        QPainter painter(&picture);
        painter.drawPixmap(at, edit->grab());
    }
    edit->close();
    const QString folder = QStringLiteral("/tmp/brelvane-shots/training");
    QDir().mkpath(folder);
    EXPECT_TRUE(picture.save(folder + QStringLiteral("/editor-edit-menu.png")));
    screen.done(QDialog::Rejected);
}

TEST_F(TrainWindowShots, WorkoutImportPreview)
{
    TUser user;
    user.UName = QStringLiteral("Ann");
    user.UDir = folder.path();
    user.Login();
    QFile file(QStringLiteral(BRELVANE_TEST_DATA "/workouts/strong.csv"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    for (const bool metric : {true, false}) {
        AppConfigurator().SetMetricSystem(metric ? msMetric : msUS_Imperial);
        // The imperial user chose the squat in an earlier import.
        if (!metric)
            RememberExerciseChoices(TWorkoutFormat::Strong, {{QStringLiteral("Squat (Barbell)"), kSquat}});
        TWorkoutImportDialog preview(QStringLiteral("/home/ann/Downloads/strong.csv"), text);
        preview.resize(800, 600);
        preview.show();
        Save(preview, metric ? QStringLiteral("import-preview-kg") : QStringLiteral("import-preview-lb"));
    }
    ClearCurrentUser();
}
