#include "RecordingPrompts.h"
#include "TrainFixture.h"

#include "training/GridCells.h"
#include "training/TrainUtils.h"
#include "training/ui/WorkoutGrid.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QLineEdit>
#include <QTest>
#include <QTimeEdit>

#include <algorithm>
#include <cmath>

namespace {

constexpr qint32 kBench = 1, kCurl = 2, kRun = 3, kPushUp = 4;

class WorkoutGridTest : public TrainFixture {
protected:
    void SetUp() override
    {
        TrainFixture::SetUp();
        AddDrill(kBench, QStringLiteral("Bench Press"), tdmWeight);
        AddDrill(kCurl, QStringLiteral("Dumbbell Curl"), tdmWeight, tlUnilateral);
        AddDrill(kRun, QStringLiteral("Running"), tdmDistanceTime);
        AddDrill(kPushUp, QStringLiteral("Push-up"), tdmReps);
        TrainOptions().UseShortNames = false;
        workout.WDate = kToday;
        grid.resize(900, 500);
        grid.SetWorkout(&workout);
        QObject::connect(&grid, &TWorkoutGrid::Modified, [this] { ++modified; });
        grid.show();
        grid.activateWindow();
        grid.setFocus();
        QApplication::processEvents();
    }

    void TearDown() override
    {
        ClearRowClipboard();
        TrainFixture::TearDown();
    }

    void Go(int line, TPredefinedCols col)
    {
        grid.setCurrentCell(line, grid.ColumnOf(col));
        grid.setFocus();
    }

    // Types into the current cell as a person would: the first key opens the editor.
    void TypeCell(const QString& text, int finalKey = Qt::Key_Return)
    {
        // Each key goes where the keyboard focus is, as it would for a person.
        for (const QChar ch : text)
            QTest::keyClick(Focus(), ch.toLatin1());
        QTest::keyClick(Focus(), Qt::Key(finalKey));
        QApplication::processEvents();
    }

    QWidget* Focus()
    {
        QWidget* w = QApplication::focusWidget();
        return w ? w : &grid;
    }

    QString Text(int line, TPredefinedCols col) const
    {
        const auto* cell = grid.item(line, grid.ColumnOf(col));
        return cell ? cell->text() : QString();
    }

    TDrillSet& Set(int row) { return dynamic_cast<TDrillSet&>(*workout.WSets[row]); }

    void Press(QAction* action)
    {
        grid.setFocus();
        action->trigger();
    }

    TWorkout workout;
    TWorkoutGrid grid;
    int modified = 0;
};

TEST_F(WorkoutGridTest, AWholeSmallWorkoutTypedWithTheKeyboard)
{
    EXPECT_EQ(grid.columnCount(), 14);
    EXPECT_EQ(grid.rowCount(), TWorkoutGrid::StartLines);
    EXPECT_EQ(grid.horizontalHeaderItem(0)->text(), QStringLiteral("SECTION/EXERCISE (Limb)"));

    // A section on the first line, named by typing over it
    Go(0, col_section_drill);
    Press(grid.InsertSectionAction);
    EXPECT_EQ(Text(0, col_section_drill), QStringLiteral("A New Section"));
    Go(0, col_section_drill);
    TypeCell(QStringLiteral("Main"));
    EXPECT_EQ(Text(0, col_section_drill), QStringLiteral("Main"));
    EXPECT_EQ(grid.currentRow(), 1); // Enter goes on to the line below

    // An exercise picked by completion, then sets, reps and a weight in pounds
    TypeCell(QStringLiteral("ben"));
    EXPECT_EQ(Set(1).WDrillID, kBench);
    EXPECT_EQ(Text(1, col_section_drill), QStringLiteral("Bench Press"));
    EXPECT_EQ(Text(1, col_sets), QStringLiteral("1"));
    Go(1, col_sets);
    TypeCell(QStringLiteral("3"), Qt::Key_Tab);
    EXPECT_EQ(grid.currentColumn(), grid.ColumnOf(col_reps));
    TypeCell(QStringLiteral("8+2"), Qt::Key_Tab);
    TypeCell(QStringLiteral("225 lbs"));
    EXPECT_EQ(Text(1, col_sets), QStringLiteral("3"));
    EXPECT_EQ(Text(1, col_reps), QStringLiteral("10"));
    EXPECT_EQ(Set(1).WWeight.Quant, QStringLiteral("225"));
    EXPECT_EQ(Set(1).WWeight.WMetric, tdtLBS);
    EXPECT_EQ(Text(1, col_weight), QStringLiteral("225 lbs"));

    // The right arm's curl, and a share of the record as its weight
    TDBC* c = GetStat(TPRWrapper::Kind, kToday);
    c->Load();
    auto pr = std::make_unique<TDrillPR>(Record(kCurl, "20", 1));
    pr->PRLimb = lRight;
    dynamic_cast<TPRWrapper&>(*c->DBData).PRList.push_back(std::move(pr));
    c->Save();
    Go(2, col_section_drill);
    TypeCell(QStringLiteral("dumbbell curl (r"));
    EXPECT_EQ(Set(2).WDrillID, kCurl);
    EXPECT_EQ(Set(2).WLimb, lRight);
    EXPECT_EQ(Text(2, col_section_drill), QStringLiteral("Dumbbell Curl (Right)"));
    Go(2, col_weight);
    TypeCell(QStringLiteral("80%1RM"));
    EXPECT_EQ(Set(2).WWeight.Quant, QStringLiteral("16"));
    EXPECT_EQ(Text(2, col_weight), QStringLiteral("16 kg"));

    // Esc drops an edit; a cell that takes no input does not open
    Go(2, col_weight);
    TypeCell(QStringLiteral("99"), Qt::Key_Escape);
    EXPECT_EQ(Set(2).WWeight.Quant, QStringLiteral("16"));
    Go(2, col_1RM);
    QTest::keyClick(&grid, Qt::Key_F2);
    EXPECT_EQ(QApplication::focusWidget(), &grid); // no editor opened

    // Arrows move like a spreadsheet
    Go(2, col_sets);
    QTest::keyClick(&grid, Qt::Key_Up);
    EXPECT_EQ(grid.currentRow(), 1);
    QTest::keyClick(&grid, Qt::Key_Right);
    EXPECT_EQ(grid.currentColumn(), grid.ColumnOf(col_reps));

    // A run with its distance and a time typed into the time editor
    Go(3, col_section_drill);
    TypeCell(QStringLiteral("run"));
    Go(3, col_distance);
    TypeCell(QStringLiteral("5 km"));
    EXPECT_EQ(Text(3, col_distance), QStringLiteral("5 km"));
    Go(3, col_duration);
    QTest::keyClick(&grid, Qt::Key_F2);
    auto* time = qobject_cast<QTimeEdit*>(QApplication::focusWidget());
    ASSERT_NE(time, nullptr);
    EXPECT_GE(time->width(), 67);
    time->setTime(QTime(0, 25, 0));
    QTest::keyClick(time, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(Set(3).WDuration, 1500);
    EXPECT_EQ(Text(3, col_duration), QStringLiteral("00:25:00"));

    // Copy the section with its exercises and paste it below; delete a row
    Go(0, col_sets);
    Press(grid.CopyRowAction);
    EXPECT_EQ(RowClipboard().size(), 4u);
    Go(4, col_sets);
    Press(grid.PasteAction);
    ASSERT_EQ(workout.WSets.size(), 8u);
    EXPECT_EQ(Text(4, col_section_drill), QStringLiteral("Main"));
    EXPECT_EQ(Text(6, col_section_drill), QStringLiteral("Dumbbell Curl (Right)"));
    Go(5, col_sets);
    Press(grid.DeleteRowAction);
    EXPECT_EQ(workout.WSets.size(), 7u);
    EXPECT_EQ(Text(5, col_section_drill), QStringLiteral("Dumbbell Curl (Right)"));
    Go(5, col_sets);
    Press(grid.MoveUpAction);
    EXPECT_EQ(grid.currentRow(), 4);
    EXPECT_EQ(Text(4, col_section_drill), QStringLiteral("Dumbbell Curl (Right)"));
    EXPECT_GT(modified, 10);

    // Clearing the exercise cell removes the exercise (notes stay)
    Set(6).WNotes = QStringLiteral("easy");
    Go(6, col_section_drill);
    QTest::keyClick(&grid, Qt::Key_F2);
    auto* name = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(name, nullptr);
    name->setCursorPosition(name->text().size());
    for (int i = 0; i < 40 && !name->text().isEmpty(); ++i)
        QTest::keyClick(name, Qt::Key_Backspace);
    QTest::keyClick(name, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(Set(6).WDrillID, -1);
    EXPECT_EQ(Set(6).WNotes, QStringLiteral("easy"));
}

TEST_F(WorkoutGridTest, ColumnWidthsAreKeptInTheWorkoutsMap)
{
    grid.horizontalHeader()->resizeSection(grid.ColumnOf(col_notes), 250);
    EXPECT_EQ(workout.WCols.ColMap[col_notes].CurWidth, 250);
    workout.WCols.SetHidden(col_tut, true);
    grid.Redraw();
    EXPECT_EQ(grid.columnCount(), 13);
    EXPECT_EQ(grid.columnWidth(grid.ColumnOf(col_notes)), 250);
    EXPECT_EQ(grid.ColumnOf(col_tut), -1);
}

TEST_F(WorkoutGridTest, BenchmarkTwoHundredRowsAndOneCellEdit)
{
    TWorkout big;
    big.WDate = kToday;
    for (int i = 0; i < 200; ++i) {
        if (i % 10 == 0) {
            auto s = std::make_unique<TWSection>();
            s->Name = QStringLiteral("Block %1").arg(i / 10);
            big.WSets.push_back(std::move(s));
        } else {
            auto row = std::make_unique<TDrillSet>(Row(i % 2 ? kBench : kPushUp, "8", "100", 3));
            big.WSets.push_back(std::move(row));
        }
    }
    QElapsedTimer timer;
    timer.start();
    grid.SetWorkout(&big);
    QApplication::processEvents();
    const qint64 fillMs = timer.elapsed();
    EXPECT_EQ(grid.rowCount(), 201);
    EXPECT_EQ(grid.CellsComputed(), 201 * 14);

    timer.restart();
    Go(5, col_reps);
    TypeCell(QStringLiteral("12"));
    QApplication::processEvents();
    const qint64 editMs = timer.elapsed();
    EXPECT_EQ(Text(5, col_reps), QStringLiteral("12"));
    EXPECT_EQ(grid.CellsComputed(), 14); // one line, not the grid
    std::printf("[ bench ] fill 200 rows: %lld ms; one cell edit: %lld ms\n", (long long)fillMs, (long long)editMs);
}

TEST_F(WorkoutGridTest, CopyWorkoutChangesNothing)
{
    workout.WSets.push_back(std::make_unique<TDrillSet>(Row(kBench, "8", "100", 3)));
    workout.WSets.push_back(std::make_unique<TDrillSet>());
    grid.Redraw();
    Go(0, col_sets);
    Press(grid.CopyWorkoutAction);
    ASSERT_EQ(RowClipboard().size(), 1u);
    EXPECT_EQ(modified, 0); // no save question follows for a workout only copied from
}

TEST_F(WorkoutGridTest, ArrowsLeaveTheExerciseEditorForTheNeighbouringCell)
{
    // The exercise column in the middle, with a neighbour on either side.
    workout.WCols.MoveVisibleColumn(grid.ColumnOf(col_section_drill), 1);
    workout.WSets.push_back(std::make_unique<TDrillSet>(Row(kBench, "8", "100", 3)));
    workout.WSets.push_back(std::make_unique<TDrillSet>(Row(kPushUp, "20", "", 2)));
    workout.WSets.push_back(std::make_unique<TDrillSet>(Row(kBench, "5", "110", 5)));
    grid.Redraw();
    ASSERT_EQ(grid.ColumnOf(col_section_drill), 1);

    struct Case {
        Qt::Key key;
        int caret; // -1: at the end
        int line, column; // where the grid's current cell is afterwards
        bool editing;     // the editor still open
    };
    const Case cases[] = {
        {Qt::Key_Left, 0, 1, 0, false},
        {Qt::Key_Right, -1, 1, 2, false},
        {Qt::Key_Left, 3, 1, 1, true},
        {Qt::Key_Right, 3, 1, 1, true},
        {Qt::Key_Up, 3, 0, 1, false},
        {Qt::Key_Down, 3, 2, 1, false},
    };
    for (const Case& c : cases) {
        const std::string where = std::to_string(int(c.key)) + " at " + std::to_string(c.caret);
        Go(1, col_section_drill);
        QTest::keyClick(&grid, Qt::Key_F2);
        auto* name = qobject_cast<TDrillNameEdit*>(QApplication::focusWidget());
        ASSERT_NE(name, nullptr) << where;
        ASSERT_EQ(name->text(), QStringLiteral("Push-up"));
        name->setCursorPosition(c.caret < 0 ? int(name->text().size()) : c.caret);
        QTest::keyClick(name, c.key);
        QApplication::processEvents();
        EXPECT_EQ(grid.currentRow(), c.line) << where;
        EXPECT_EQ(grid.currentColumn(), c.column) << where;
        EXPECT_EQ(qobject_cast<TDrillNameEdit*>(QApplication::focusWidget()) != nullptr, c.editing) << where;
        EXPECT_EQ(Set(1).WDrillID, kPushUp) << where; // leaving changes nothing
        grid.FinishEdit();
    }
}

// WCAG's contrast ratio of two colours, 1 to 21.
double ContrastRatio(const QColor& a, const QColor& b)
{
    const auto luminance = [](const QColor& c) {
        const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST_F(WorkoutGridTest, EveryRowsTextStandsOutFromItsBackground)
{
    auto section = std::make_unique<TWSection>();
    section->Name = QStringLiteral("Main");
    workout.WSets.push_back(std::move(section));
    workout.WSets.push_back(std::make_unique<TDrillSet>(Row(kBench, "8", "100", 3)));
    workout.WSets.push_back(std::make_unique<TDrillSet>(Row(kBench, "8", "80%1RM", 3))); // no record: unresolved
    grid.Redraw();
    Go(3, col_sets);

    const struct {
        const char* what;
        int line;
        TPredefinedCols col;
    } cases[] = {
        {"section row", 0, col_section_drill},
        {"section row, other cell", 0, col_notes},
        {"exercise row", 1, col_weight},
        {"unresolved weight", 2, col_weight},
        {"current cell", 3, col_sets},
        {"current line", 3, col_notes},
    };
    for (const auto& c : cases) {
        TCellLook look;
        grid.OnGetCellColor(grid, c.line, grid.ColumnOf(c.col), QStyle::State_None, look);
        EXPECT_GE(ContrastRatio(look.Brush.color(), look.TextColor), 4.5) << c.what;
    }
}

// Pictures of a realistic workout for a person to look at: written only when
// BRELVANE_SHOT_DIR names a folder.
TEST_F(WorkoutGridTest, ScreenshotsOfARealisticWorkout)
{
    const QString folder = qEnvironmentVariable("BRELVANE_SHOT_DIR");
    if (folder.isEmpty())
        GTEST_SKIP() << "BRELVANE_SHOT_DIR not set";
    for (const TMetricSystem system : {msMetric, msUS_Imperial}) {
        AppConfigurator().SetMetricSystem(system);
        const TWeightType unit = system == msMetric ? tdtKG : tdtLBS;
        TWorkout w;
        w.WDate = kToday;
        auto warm = std::make_unique<TWSection>();
        warm->Name = QStringLiteral("Warm-up");
        warm->Rest = 60;
        w.WSets.push_back(std::move(warm));
        auto run = std::make_unique<TDrillSet>();
        run->WDrillID = kRun;
        run->WSets = 1;
        run->WDist = TDistWrap(system == msMetric ? 2 : 1.25, system == msMetric ? tdtKM : tdtMiles);
        run->WDuration = 720;
        w.WSets.push_back(std::move(run));
        auto main = std::make_unique<TWSection>();
        main->Name = QStringLiteral("Strength");
        main->Reps = 3;
        main->Rest = 120;
        w.WSets.push_back(std::move(main));
        auto bench = std::make_unique<TDrillSet>(Row(kBench, "8", system == msMetric ? "80" : "175", 3, "3010"));
        bench->WWeight.WMetric = unit;
        bench->WRest = 90;
        bench->WNotes = QStringLiteral("last set hard");
        w.WSets.push_back(std::move(bench));
        auto curl = std::make_unique<TDrillSet>(Row(kCurl, "12", system == msMetric ? "14" : "30", 2));
        curl->WWeight.WMetric = unit;
        curl->WLimb = lRight;
        w.WSets.push_back(std::move(curl));
        auto pushups = std::make_unique<TDrillSet>(Row(kPushUp, "20", "", 2));
        w.WSets.push_back(std::move(pushups));
        grid.SetWorkout(&w);
        grid.setCurrentCell(3, grid.ColumnOf(col_weight));
        grid.resize(1000, 260);
        QApplication::processEvents();
        const QString file =
            folder + (system == msMetric ? QStringLiteral("/grid-metric.png") : QStringLiteral("/grid-imperial.png"));
        EXPECT_TRUE(grid.grab().save(file));
        grid.SetWorkout(nullptr);
    }
}

} // namespace

// Spreadsheet keys through the real grid, on a column map with SETS hidden and WEIGHT moved
// before REPS: typing over a cell, F2 editing in place, Tab passing over the computed columns,
// Shift+arrows selecting a block that Del empties and Ctrl+C copies, a spreadsheet's block
// pasted with Ctrl+V, and the row copy and paste as before.
TEST_F(WorkoutGridTest, CellsTakeTheKeysOfASpreadsheet)
{
    workout.WCols.SetHidden(col_sets, true);
    workout.WCols.MoveVisibleColumn(2, 1);
    for (const char* reps : {"5", "3"}) {
        auto row = std::make_unique<TDrillSet>(Row(kBench, QString::fromLatin1(reps), "100", 3));
        row->WWeight.WMetric = tdtKG;
        workout.WSets.push_back(std::move(row));
    }
    workout.WSets.push_back(std::make_unique<TDrillSet>(Row(kPushUp, "20", "", 2)));
    grid.Redraw();
    ASSERT_EQ(grid.ColumnOf(col_weight), 1);
    ASSERT_EQ(grid.ColumnOf(col_reps), 2);
    ASSERT_EQ(grid.ColumnOf(col_sets), -1);
    const auto key = [this](int k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QTest::keyClick(Focus(), Qt::Key(k), m);
        QApplication::processEvents();
    };

    // Typing replaces what the cell held; F2 goes on after it.
    Go(0, col_weight);
    TypeCell(QStringLiteral("90"));
    EXPECT_EQ(Set(0).WWeight.Quant, QStringLiteral("90"));
    Go(0, col_reps);
    key(Qt::Key_F2);
    auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(edit, nullptr);
    EXPECT_FALSE(edit->hasSelectedText());
    EXPECT_EQ(edit->cursorPosition(), 1);
    TypeCell(QStringLiteral("0"));
    EXPECT_EQ(Set(0).WReps, QStringLiteral("50"));

    // Tab: weight, reps, then tempo past %1RM and %NRM, distance past TUT, VOLUME and PACE.
    Go(1, col_section_drill);
    QStringList visited;
    for (int i = 0; i < 5; ++i) {
        key(Qt::Key_Tab);
        visited << ColumnTitle(grid.ColumnAt(grid.currentColumn()));
    }
    EXPECT_EQ(visited, QStringList({"WEIGHT", "REPS", "TEMPO", "DISTANCE", "TIME"}));
    key(Qt::Key_Backtab);
    key(Qt::Key_Backtab);
    EXPECT_EQ(grid.currentColumn(), grid.ColumnOf(col_tempo));
    key(Qt::Key_Backtab);
    EXPECT_EQ(grid.currentColumn(), grid.ColumnOf(col_reps));
    // Tab out of an open editor stores it and goes on the same way.
    Go(1, col_reps);
    TypeCell(QStringLiteral("4"), Qt::Key_Tab);
    EXPECT_EQ(Set(1).WReps, QStringLiteral("4"));
    EXPECT_EQ(grid.currentColumn(), grid.ColumnOf(col_tempo));
    key(Qt::Key_Escape);

    // A block copied with its titles, then emptied by Del; the hidden sets stay.
    Go(0, col_weight);
    key(Qt::Key_Right, Qt::ShiftModifier);
    key(Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(grid.selectedRanges().size(), 1);
    modified = 0;
    key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("WEIGHT\tREPS\n90 kg\t50\n100 kg\t4\n"));
    key(Qt::Key_Delete);
    EXPECT_EQ(modified, 1);
    EXPECT_EQ(Set(0).WWeight.Quant, QString());
    EXPECT_EQ(Set(1).WReps, QString());
    EXPECT_EQ(Set(1).WSets, 3);
    EXPECT_EQ(Text(0, col_weight), QString());
    key(Qt::Key_Delete); // nothing left to empty: no change
    EXPECT_EQ(modified, 1);
    Go(2, col_notes);
    EXPECT_EQ(grid.CellLook(0, grid.ColumnOf(col_notes), {}).Brush.color(), QColor(Qt::white))
        << "an empty weight is left open, not unresolvable";

    // What was copied pastes back into the cells (no rows are inserted for a block).
    Go(0, col_weight);
    key(Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(workout.WSets.size(), 3u);
    EXPECT_EQ(Set(0).WWeight.Quant, QStringLiteral("90"));
    EXPECT_EQ(Set(1).WReps, QStringLiteral("4"));

    // A spreadsheet's rows with a header line fill lines from the current one.
    QGuiApplication::clipboard()->setText(
        QStringLiteral("Exercise\tSets\tReps\tWeight\nBench Press\t5\t5\t102.5 kg\nSquat\t3\t5\t140\n"));
    RecordingPrompts prompts;
    Go(3, col_notes);
    key(Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(workout.WSets.size(), 4u); // the squat's line left out
    EXPECT_EQ(Text(3, col_section_drill), QStringLiteral("Bench Press"));
    EXPECT_EQ(Set(3).WSets, 5);
    EXPECT_EQ(Text(3, col_weight), QStringLiteral("102.5 kg"));
    EXPECT_EQ(prompts.Texts(), QStringList({"Not in the exercise dictionary: Squat.\nTheir lines were left out; add "
                                            "the exercises to the dictionary and paste again."}));

    // One cell's Ctrl+C is the row copy: Ctrl+V inserts the row, the spreadsheet gets its line.
    Go(2, col_reps);
    key(Qt::Key_C, Qt::ControlModifier);
    const QStringList copied = QGuiApplication::clipboard()->text().split(u'\n');
    EXPECT_TRUE(copied.value(0).startsWith(QStringLiteral("SECTION/EXERCISE (Limb)\tWEIGHT\tREPS\t")));
    EXPECT_TRUE(copied.value(1).startsWith(QStringLiteral("Push-up\t\t20\t"))) << copied.value(1).toStdString();
    Go(0, col_reps);
    key(Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(workout.WSets.size(), 5u);
    EXPECT_EQ(Set(0).WDrillID, kPushUp);
    EXPECT_EQ(Set(1).WWeight.Quant, QStringLiteral("90"));
}
