// Not a test: grabs, offscreen at 800 x 600, the workout editor's note of new bests after a save
// and the "Estimated 1RM" training graph, for a look at their layout.
//   BRELVANE_SHOTS=folder build/tests/reports/graphs/bests_screenshots   (default /tmp/brelvane-shots/bests)
#include "TrainFixture.h"

#include "reports/graphs/ui/FTrainGraphs.h"
#include "reports/period/ui/PeriodPicker.h"
#include "training/PersonalRecords.h"
#include "training/TrainUtils.h"
#include "training/WorkoutTemplates.h"
#include "training/ui/FTrain.h"
#include "training/ui/WorkoutBestsNote.h"
#include "training/ui/WorkoutGrid.h"

#include "energy/EnergyStatKinds.h"
#include "shell/UsersData.h"

#include <QApplication>
#include <QDir>
#include <QTest>

namespace {

// Drill ids run from 1 in order: kSquat 1, kBench 2, kRow 3, kCurl 4. The same ids are given to
// AddDrill in SetUp and to Row and Set when building sets.
enum : qint32 { kSquat = 1, kBench, kRow, kCurl };

class BestsShots : public TrainFixture {
protected:
    void SetUp() override
    {
        // The energy stat kinds are registered before the base SetUp runs, and that order is kept
        // here.
        RegisterEnergyStatKinds();
        TrainFixture::SetUp();
        QDir().mkpath(GetDataFolder());
        AddDrill(kSquat, QStringLiteral("Barbell Back Squat"), tdmWeight);
        AddDrill(kBench, QStringLiteral("Barbell Bench Press"), tdmWeight);
        AddDrill(kRow, QStringLiteral("Bent-over Barbell Row"), tdmWeight);
        // The curl is the only drill declared unilateral, which lets the first test give one of
        // its sets a limb.
        AddDrill(kCurl, QStringLiteral("Dumbbell Curl"), tdmWeight, tlUnilateral);
        // Eight weeks of twice-weekly training, a little heavier each time.
        for (int week = 0; week < 8; ++week) {
            for (int session = 0; session < 2; ++session) {
                // Sessions fall on days 0 and 3 of each week. Week 0 session 0 is kToday - 60, and
                // week 7 session 1 is kToday - 60 + 49 + 3 = kToday - 8, so all this history ends
                // before the stored bests and today's workout.
                const double day = kToday - 60 + week * 7 + session * 3;
                TWorkout w;
                w.Name = QStringLiteral("Strength");
                w.WDate = day;
                w.Duration = 60;
                // This is the load added on top of each base weight. For example, week 3 session 1
                // gives step 8.5: squat 108.5, bench 78.5 and row 60 + 4.25 = 64.25.
                const double step = week * 2.5 + session;
                TDrillSet warm = Row(kSquat, QStringLiteral("5"), QStringLiteral("60"), 2);
                warm.WWarmUp = true;
                w.WSets.push_back(std::make_unique<TDrillSet>(warm));
                w.WSets.push_back(Set(kSquat, 5, 100 + step, 3));
                // Bench alternates between 8 reps in even weeks and 3 reps in odd weeks.
                w.WSets.push_back(Set(kBench, week % 2 ? 3 : 8, 70 + step, 3));
                w.WSets.push_back(Set(kRow, 8, 60 + step / 2, 3));
                Log(w);
            }
        }
        // These bests are stored apart from the workouts. The 127.5 kg x 3 squat at kToday - 14 is
        // the mark that the 130 kg x 3 in the first test beats.
        Record(kSquat, 120, 3, kToday - 45);
        Record(kSquat, 127.5, 3, kToday - 14);
        Record(kBench, 90, 1, kToday - 30);
        // BRELVANE_SHOTS names the output folder; without it the default path is used. The folder
        // is created either way.
        shots = qEnvironmentVariable("BRELVANE_SHOTS", QStringLiteral("/tmp/brelvane-shots/bests"));
        QDir().mkpath(shots);
    }

    void TearDown() override
    {
        FreeTemplates();
        TrainFixture::TearDown();
    }

    static std::unique_ptr<TDrillSet> Set(qint32 drill, int reps, double kg, int sets)
    {
        // The weight is formatted with one decimal, and any ".0" is then removed. So 102.5 stays
        // "102.5", while 100 becomes "100.0" and then "100".
        return std::make_unique<TDrillSet>(
            Row(drill, QString::number(reps), QString::number(kg, 'f', 1).remove(QStringLiteral(".0")), sets));
    }

    static void Log(const TWorkout& w)
    {
        // The day's record is loaded before the workout is appended, so the append adds to the
        // record's list and then saves the whole record.
        TDBC* c = GetStat(TWWrapper::Kind, w.WDate);
        c->Load();
        dynamic_cast<TWWrapper&>(*c->DBData).WList.push_back(std::make_unique<TWorkout>(w));
        c->Save();
    }

    static void Record(qint32 drill, double kg, int reps, double day)
    {
        // This wraps the base fixture's Record in a unique_ptr and hands it to StorePR.
        StorePR(std::make_unique<TDrillPR>(TrainFixture::Record(drill, QString::number(kg), reps, day)));
    }

    void Save(QWidget& widget, const QString& name)
    {
        // Pending events are processed first, so layout and painting have happened before the
        // widget is grabbed.
        QApplication::processEvents();
        // grab().save() returns false when the PNG can't be written. The shot's name is attached
        // to the failure message.
        EXPECT_TRUE(widget.grab().save(shots + u'/' + name + QStringLiteral(".png"))) << name.toStdString();
    }

    QString shots;
};

} // namespace

TEST_F(BestsShots, NewBestsNoteAfterASave)
{
    TFTrain screen(DayNumber::ToDate(kToday));
    screen.resize(800, 600);
    screen.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&screen));
    TWorkout& W = *screen.CurrentWorkout();
    TDrillSet warm = Row(kSquat, QStringLiteral("5"), QStringLiteral("60"), 2);
    warm.WWarmUp = true;
    W.WSets.push_back(std::make_unique<TDrillSet>(warm));
    // 130 kg x 3 beats the stored squat best of 127.5 kg x 3.
    W.WSets.push_back(Set(kSquat, 3, 130, 3));
    W.WSets.push_back(Set(kBench, 10, 80, 2));
    // The row set keeps the value 165 and only switches its unit to pounds, so the note has a
    // non-kilogram entry to show.
    TDrillSet pounds = Row(kRow, QStringLiteral("8"), QStringLiteral("165"), 3);
    pounds.WWeight.WMetric = tdtLBS;
    W.WSets.push_back(std::make_unique<TDrillSet>(pounds));
    TDrillSet curl = Row(kCurl, QStringLiteral("12"), QStringLiteral("14"), 2);
    curl.WLimb = lLeft;
    W.WSets.push_back(std::make_unique<TDrillSet>(curl));
    // The grid is redrawn from the edited sets, and the screen is marked modified, before
    // SaveWorkout is called.
    screen.Grid()->Redraw();
    screen.MarkModified();
    ASSERT_TRUE(screen.SaveWorkout());
    Save(screen, QStringLiteral("new-bests-metric"));
    // MakeRecord(0) is called on the note's first entry, and a second shot is taken of the result.
    screen.BestsNote()->MakeRecord(0);
    Save(screen, QStringLiteral("new-bests-record-made"));

    // After switching the app to imperial units, the same workout is saved again so the note is
    // shot in pounds.
    AppConfigurator().SetMetricSystem(msUS_Imperial);
    ASSERT_TRUE(screen.SaveWorkout());
    Save(screen, QStringLiteral("new-bests-imperial"));
}

TEST_F(BestsShots, EstimatedOneRMGraph)
{
    TFTrainGraphs screen;
    screen.resize(800, 600);
    screen.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&screen));
    // The period kToday - 62 to kToday covers every logged workout, the first of which is at
    // kToday - 60. PeriodChanged is emitted explicitly after SetPeriod.
    screen.Period()->SetPeriod({DayNumber::ToDate(kToday - 62), DayNumber::ToDate(kToday)});
    emit screen.Period()->PeriodChanged();
    screen.SelectGraph(TTrainGraph::EstimatedOneRM);
    ASSERT_TRUE(screen.DrawGraph());
    Save(screen, QStringLiteral("estimated-1rm-all"));
    // This restricts the graph to exercise index 0; the shot is named after the squat.
    screen.SpecifyExercises({0});
    ASSERT_TRUE(screen.DrawGraph());
    Save(screen, QStringLiteral("estimated-1rm-squat"));
}
