// The workout editor's bests and warm-up rows, driven through the real window: a set typed into
// the grid and saved with Ctrl+S is told as a new best under the panels and made a record from
// there; a row marked warm-up from the "Rows" menu looks apart and leaves the volume.
#include "RecordingPrompts.h"
#include "TrainWindowFixture.h"

#include "training/ColMap.h"
#include "training/GridCells.h"
#include "training/TrainUtils.h"
#include "training/WorkoutTemplates.h"
#include "training/ui/FTrain.h"
#include "training/ui/WorkoutBestsNote.h"
#include "training/ui/WorkoutGrid.h"
#include "training/ui/WorkoutPanels.h"

#include "energy/EnergyStatKinds.h"
#include "shell/UsersData.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

namespace {

constexpr qint32 kBench = 1, kSquat = 2;

class WorkoutBestsWindow : public TrainWindowFixture {
protected:
    void SetUp() override
    {
        RegisterEnergyStatKinds();
        TrainFixture::SetUp();
        QDir().mkpath(GetDataFolder());
        AddDrill(kBench, QStringLiteral("Bench Press"), tdmWeight);
        AddDrill(kSquat, QStringLiteral("Squat"), tdmWeight);
        TrainOptions().UseShortNames = false;
        // Last week: bench 5 x 100 kg, squat 5 x 140 kg.
        TDBC* day = GetStat(TWWrapper::Kind, kToday - 7);
        day->Load();
        auto w = std::make_unique<TWorkout>();
        w->Name = QStringLiteral("Last week");
        w->WDate = kToday - 7;
        w->WSets.push_back(std::make_unique<TDrillSet>(Row(kBench, "5", "100", 3)));
        w->WSets.push_back(std::make_unique<TDrillSet>(Row(kSquat, "5", "140", 3)));
        dynamic_cast<TWWrapper&>(*day->DBData).WList.push_back(std::move(w));
        day->Save();

        OpenScreen(QSize(800, 600));
    }

    // A row typed as a person would: exercise, sets, reps, weight.
    void TypeRow(int line, const QString& drill, const QString& sets, const QString& reps, const QString& weight)
    {
        Go(line, col_section_drill);
        TypeCell(drill);
        Go(line, col_sets);
        TypeCell(sets, Qt::Key_Tab);
        TypeCell(reps, Qt::Key_Tab);
        TypeCell(weight);
    }

    QLabel* BestsLabel() { return screen->findChild<QLabel*>(QStringLiteral("newBestsNote")); }

    RecordingPrompts prompts;
};

} // namespace

TEST_F(WorkoutBestsWindow, ASavedSetThatBeatsTheBestsIsToldAndMadeARecordInOneClick)
{
    TWorkoutBestsNote* note = screen->BestsNote();
    EXPECT_FALSE(note->isVisible()); // nothing to say yet

    // A heavy warm-up single would beat every bench best, but does not count. 3 x 108 kg beats
    // last week's estimate (112.5 kg) and weight; 225 lbs (102.27 kg) for 8 on the squat beats
    // its reps and set volume (700 kg), not its estimate (157.5 kg).
    TypeRow(0, QStringLiteral("bench"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("150"));
    Go(0, col_sets);
    Key(Qt::Key_W, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_TRUE(dynamic_cast<TDrillSet&>(*Current().WSets[0]).WWarmUp);
    TypeRow(1, QStringLiteral("bench"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("108"));
    TypeRow(2, QStringLiteral("squat"), QStringLiteral("3"), QStringLiteral("8"), QStringLiteral("225 lbs"));
    EXPECT_TRUE(note->NewBests().empty()); // told after a save only
    Key(Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(StoredWorkoutCount(kToday), 1);

    ASSERT_EQ(note->NewBests().size(), 4u);
    EXPECT_TRUE(note->isVisible());
    const QString on = QStringLiteral(" on 25 May 2016 \u2014 ");
    EXPECT_EQ(note->Text(),
              QStringLiteral("Volume and Avg. %1RM: working sets only, 1 warm-up set left out\n") +
                  QStringLiteral("New best Bench Press: estimated 1RM 114.4 kg (3 x 108 kg), before 112.5 kg") + on +
                  QStringLiteral("make it a record\n") +
                  QStringLiteral("New best Bench Press: heaviest weight 108 kg (3 x 108 kg), before 100 kg") + on +
                  QStringLiteral("make it a record\n") +
                  QStringLiteral("New best Squat: most reps 8 reps (8 x 102.27 kg), before 5 reps") + on +
                  QStringLiteral("make it a record\n") +
                  QStringLiteral("and 1 more new best (point here for all)"));
    // The lines past the third are in the tool tip, with the others.
    const QString fourth = QStringLiteral("Squat: best set volume 818 kg (8 x 102.27 kg), before 700 kg on 25 May 2016");
    EXPECT_EQ(NewBestText(note->NewBests()[3], tdtKG), fourth);
    EXPECT_EQ(BestsLabel()->toolTip().split(u'\n').size(), 4);
    EXPECT_TRUE(BestsLabel()->toolTip().endsWith(fourth));

    // The link of the second line: the set becomes today's bench record, which the relative
    // weights of the grid then use.
    Go(3, col_section_drill);
    TypeCell(QStringLiteral("bench"));
    Go(3, col_weight);
    TypeCell(QStringLiteral("100%1RM"));
    const QString before = Grid().item(3, Grid().ColumnOf(col_weight))->text();
    emit BestsLabel()->linkActivated(QStringLiteral("1"));
    const TDrillPR* pr = FindDrillPR(kBench, lBiLateral, kToday);
    ASSERT_NE(pr, nullptr);
    EXPECT_EQ(pr->GetRecordStr(), "3 reps x 108 kg");
    EXPECT_EQ(pr->PRDate, kToday);
    EXPECT_TRUE(note->Text().contains(QStringLiteral("before 100 kg") + on + QStringLiteral("made a record")));
    EXPECT_FALSE(note->MakeRecord(1)); // once
    EXPECT_EQ(before, QStringLiteral("100%1RM"));
    EXPECT_EQ(Grid().item(3, Grid().ColumnOf(col_weight))->text(), QStringLiteral("114.358 kg"));

    // Saved again, the sets still beat every other log; another tab forgets the note's bests.
    Key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(note->NewBests().size(), 4u);
    screen->Action(QStringLiteral("newWorkoutAction"))->trigger();
    EXPECT_TRUE(note->NewBests().empty());
    EXPECT_FALSE(note->isVisible());
}

TEST_F(WorkoutBestsWindow, AWarmUpRowFromTheRowsMenuLooksApartAndLeavesTheVolume)
{
    TypeRow(0, QStringLiteral("bench"), QStringLiteral("2"), QStringLiteral("5"), QStringLiteral("60"));
    TypeRow(1, QStringLiteral("bench"), QStringLiteral("3"), QStringLiteral("5"), QStringLiteral("100"));
    TWorkoutPanels* panels = screen->Panels();
    EXPECT_EQ(panels->Value(QStringLiteral("Workout:Total Volume")), "2100 kg");

    QMenu* rows = nullptr;
    for (QAction* menu : screen->findChild<QMenuBar*>(QStringLiteral("menuBar"))->actions()) {
        if (menu->text() == QStringLiteral("Rows"))
            rows = menu->menu();
    }
    ASSERT_NE(rows, nullptr);
    QAction* warmUp = screen->Action(QStringLiteral("warmUpAction"));
    ASSERT_TRUE(rows->actions().contains(warmUp));
    EXPECT_EQ(warmUp->text(), QStringLiteral("Warm-up Set On/Off"));
    EXPECT_EQ(warmUp->shortcut().toString(), QStringLiteral("Ctrl+Shift+W"));

    Go(0, col_reps);
    warmUp->trigger();
    EXPECT_TRUE(dynamic_cast<TDrillSet&>(*Current().WSets[0]).WWarmUp);
    EXPECT_TRUE(screen->Tab(0).Modified);
    EXPECT_EQ(panels->Value(QStringLiteral("Workout:Total Volume")), "1500 kg");
    EXPECT_EQ(screen->BestsNote()->Text(), "Volume and Avg. %1RM: working sets only, 2 warm-up sets left out");
    // One step of the workout's undo history, like any other row action.
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_FALSE(dynamic_cast<TDrillSet&>(*Current().WSets[0]).WWarmUp);
    EXPECT_EQ(panels->Value(QStringLiteral("Workout:Total Volume")), "2100 kg");
    Key(Qt::Key_Y, Qt::ControlModifier);
    ASSERT_TRUE(dynamic_cast<TDrillSet&>(*Current().WSets[0]).WWarmUp);
    EXPECT_EQ(panels->Value(QStringLiteral("Workout:Total Volume")), "1500 kg");
    // Drawn in grey italics, off the current line; a working row keeps the grid's look.
    Go(2, col_reps);
    const TCellLook warm = Grid().CellLook(0, Grid().ColumnOf(col_reps), QStyle::State_None);
    const TCellLook work = Grid().CellLook(1, Grid().ColumnOf(col_reps), QStyle::State_None);
    EXPECT_TRUE(warm.Font.italic());
    EXPECT_FALSE(work.Font.italic());
    EXPECT_NE(warm.TextColor, work.TextColor);

    // Saved and opened again it is still a warm-up row; the section or an empty line cannot be one.
    Key(Qt::Key_S, Qt::ControlModifier);
    TDBC* day = FindStat(TWWrapper::Kind, kToday);
    ASSERT_NE(day, nullptr);
    const auto& stored = dynamic_cast<TWWrapper&>(*day->DBData).WList.at(0);
    EXPECT_TRUE(dynamic_cast<TDrillSet&>(*stored->WSets[0]).WWarmUp);
    EXPECT_FALSE(dynamic_cast<TDrillSet&>(*stored->WSets[1]).WWarmUp);
    Go(5, col_reps);
    warmUp->trigger();
    EXPECT_FALSE(screen->Tab(0).Modified);

    Go(0, col_reps);
    warmUp->trigger();
    EXPECT_EQ(panels->Value(QStringLiteral("Workout:Total Volume")), "2100 kg");
    EXPECT_FALSE(screen->BestsNote()->isVisible());
}
