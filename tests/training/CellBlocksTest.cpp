// Blocks of workout grid cells on a column map with a hidden and a moved column: Del, copying
// as tab-separated text, and spreadsheet text pasted by column title or in the visible order;
// an emptied weight stored and read back empty.
#include "TrainFixture.h"

#include "training/CellBlocks.h"
#include "training/GridCells.h"
#include "training/TrainUtils.h"

#include "storage/XMLData.h"

#include <functional>

namespace {

// One exercise for each kind of measure the dictionary covers: weight, one-sided weight, distance
// with time, time alone, and repetitions.
constexpr qint32 kBench = 1, kCurl = 2, kRun = 3, kPlank = 4, kPushUp = 5;

// Visible columns of the map the tests use, SETS being hidden and WEIGHT moved before REPS.
enum Visible {
    // Indices into the visible columns of Empty()'s map, counted from zero; with SETS hidden there
    // are 14 of them.
    vExercise,
    vWeight,
    vReps,
    v1RM,
    vNRM,
    vTempo,
    vTut,
    vVolume,
    vPace,
    vDistance,
    vTime,
    vRest,
    vNotes,
    // The user column that Empty() appends, last of the visible ones.
    vRPE
};

// Serializes a copy of the workout to XML text, so that a case can compare two whole workouts byte
// for byte.
QByteArray Stored(const TWorkout& W)
{
    TWorkout copy(W);
    return copy.CopyToXML()->TextBytes();
}

class CellBlocksTest : public TrainFixture {
protected:
    void SetUp() override
    {
        TrainFixture::SetUp();
        // The short name lets a pasted "BP" find this exercise.
        AddDrill(kBench, QStringLiteral("Bench Press"), tdmWeight).ShorterName = QStringLiteral("BP");
        AddDrill(kCurl, QStringLiteral("Dumbbell Curl"), tdmWeight, tlUnilateral);
        AddDrill(kRun, QStringLiteral("Running"), tdmDistanceTime);
        AddDrill(kPlank, QStringLiteral("Plank"), tdmTime);
        AddDrill(kPushUp, QStringLiteral("Push-up"), tdmReps);
        // Exercise cells then show full names, which the copy and paste cases expect, such as
        // "Bench Press" rather than "BP".
        TrainOptions().UseShortNames = false;
        // The sample's rows are addressed by number below: 0 the section, 1 bench press, 2 the
        // run, 3 the plank, 4 push-ups.
        sample = Empty();
        auto section = std::make_unique<TWSection>();
        section->Name = QStringLiteral("Main");
        section->Reps = 3;
        section->Rest = 60;
        section->Notes = QStringLiteral("circuit");
        sample.WSets.push_back(std::move(section));
        auto bench = std::make_unique<TDrillSet>(Row(kBench, "5", "100", 3, "3010"));
        // With the unit set, the weight is copied as "100 kg".
        bench->WWeight.WMetric = tdtKG;
        bench->WNotes = QStringLiteral("n1");
        bench->SetUDCVal(QStringLiteral("RPE"), QStringLiteral("8"));
        sample.WSets.push_back(std::move(bench));
        auto run = std::make_unique<TDrillSet>(Row(kRun, "", "", 1));
        run->WDist = TDistWrap(5, tdtKM);
        // A duration of 1500 seconds is copied as 00:25:00.
        run->WDuration = 1500;
        sample.WSets.push_back(std::move(run));
        auto plank = std::make_unique<TDrillSet>(Row(kPlank, "", "", 2));
        plank->WDuration = 60;
        // These are copied as 00:01:00 for the time and 00:30 for the rest.
        plank->WRest = 30;
        sample.WSets.push_back(std::move(plank));
        sample.WSets.push_back(std::make_unique<TDrillSet>(Row(kPushUp, "20", "", 2)));
    }

    // A dated workout with the tests' column map and no rows.
    static TWorkout Empty()
    {
        TWorkout W;
        W.WDate = kToday;
        W.WCols = BuiltInColMap();
        W.WCols.Append(TColRec{false, col_user_def, QStringLiteral("RPE"), 30});
        W.WCols.SetHidden(1, true);      // SETS
        // This runs after the hiding, so its indices count only the visible columns.
        W.WCols.MoveVisibleColumn(2, 1); // WEIGHT before REPS
        return W;
    }

    // A row of the other kind makes the reference cast throw, and the test then fails.
    static TDrillSet& At(TWorkout& W, int row) { return dynamic_cast<TDrillSet&>(*W.WSets[std::size_t(row)]); }
    static TWSection& Sec(TWorkout& W, int row) { return dynamic_cast<TWSection&>(*W.WSets[std::size_t(row)]); }

    TWorkout sample;
};

TEST_F(CellBlocksTest, TheMapHasSetsHiddenAndWeightMovedBeforeReps)
{
    const auto title = [this](int v) {
        // A visible index no longer equals a map index once a column is hidden and another moved,
        // so the title is looked up through MapIndexOfVisible.
        return ColumnTitle(sample.WCols.ColMap[std::size_t(sample.WCols.MapIndexOfVisible(v))]);
    };
    EXPECT_EQ(title(vWeight), QStringLiteral("WEIGHT"));
    EXPECT_EQ(title(vReps), QStringLiteral("REPS"));
    EXPECT_EQ(title(vRPE), QStringLiteral("RPE"));
    EXPECT_EQ(sample.WCols.VisibleCount(), 14);
}

TEST_F(CellBlocksTest, DelEmptiesTheCellsThatTakeInputAndNothingElse)
{
    using Check = std::function<void(TWorkout&)>;
    // Going by the cases, a block is its first row, last row, first visible column and last
    // visible column. A case with no check must leave the stored workout unchanged.
    const struct {
        const char* what;
        TCellBlock block;
        bool changes;
        Check check;
    } cases[] = {
        {"weight and reps, sets hidden",
         {1, 1, vWeight, vReps},
         true,
         [](TWorkout& W) {
             // The weight loses its amount but keeps its unit. Sets are hidden and tempo lies
             // outside the block, so both keep their values.
             EXPECT_EQ(At(W, 1).WWeight.Quant, QString());
             EXPECT_EQ(At(W, 1).WWeight.WMetric, tdtKG);
             EXPECT_EQ(At(W, 1).WReps, QString());
             EXPECT_EQ(At(W, 1).WSets, 3);
             EXPECT_EQ(At(W, 1).WTempo, QStringLiteral("3010"));
         }},
        {"computed columns only", {1, 4, v1RM, vNRM}, false, {}},
        {"a weight a repetitions exercise has not", {4, 4, vWeight, vWeight}, false, {}},
        {"a whole section line",
         {0, 0, vExercise, vRPE},
         true,
         [](TWorkout& W) {
             // A cleared section line keeps its name, sets reps and rest to -1, and empties its
             // notes.
             EXPECT_EQ(Sec(W, 0).Name, QStringLiteral("Main"));
             EXPECT_EQ(Sec(W, 0).Reps, -1);
             EXPECT_EQ(Sec(W, 0).Rest, -1);
             EXPECT_EQ(Sec(W, 0).Notes, QString());
         }},
        {"the exercise cell",
         {1, 1, vExercise, vExercise},
         true,
         [](TWorkout& W) {
             // Clearing the exercise cell resets the exercise and its set count to -1, while notes
             // and the user value stay.
             EXPECT_EQ(At(W, 1).WDrillID, -1);
             EXPECT_EQ(At(W, 1).WSets, -1);
             EXPECT_EQ(At(W, 1).WNotes, QStringLiteral("n1"));
             EXPECT_EQ(At(W, 1).GetUDCVal(QStringLiteral("RPE")), QStringLiteral("8"));
         }},
        {"distance, time and rest",
         {2, 3, vDistance, vRest},
         true,
         [](TWorkout& W) {
             // An emptied distance or time reads back as -1.
             EXPECT_EQ(At(W, 2).WDist.Quant, -1.0);
             EXPECT_EQ(At(W, 2).WDuration, -1);
             EXPECT_EQ(At(W, 3).WDuration, -1);
             EXPECT_EQ(At(W, 3).WRest, -1);
         }},
        {"a user column",
         {1, 1, vRPE, vRPE},
         true,
         [](TWorkout& W) { EXPECT_EQ(At(W, 1).GetUDCVal(QStringLiteral("RPE")), QString()); }},
        {"a user column with no value", {4, 4, vRPE, vRPE}, false, {}},
        {"lines below the last row", {10, 12, vExercise, vRPE}, false, {}},
    };
    for (const auto& c : cases) {
        TWorkout W(sample);
        const QByteArray before = Stored(W);
        EXPECT_EQ(ClearCells(W, c.block), c.changes) << c.what;
        if (c.check)
            c.check(W);
        else
            EXPECT_EQ(Stored(W), before) << c.what;
        // Del never adds or removes rows, not even for a block below the last row.
        EXPECT_EQ(W.WSets.size(), sample.WSets.size()) << c.what;
    }
}

TEST_F(CellBlocksTest, AnEmptiedWeightIsStoredAndReadBackEmpty)
{
    ASSERT_TRUE(ClearCells(sample, {1, 1, vWeight, vWeight}));
    // The emptied weight is shown as an empty cell, weighs -1 and adds nothing to the volume.
    EXPECT_EQ(CellText(sample, 1, TColRec{false, col_weight, {}, 0}), QString());
    EXPECT_EQ(At(sample, 1).CalculateWeight(nullptr), -1.0);
    EXPECT_EQ(sample.GetVolume(tdtKG), 0.0);

    // The workout is saved into the day's record and the store is closed and reopened, so the
    // checks below read what went to disk.
    TDBC* day = GetStat(TWWrapper::Kind, kToday);
    day->Load();
    dynamic_cast<TWWrapper&>(*day->DBData).WList.push_back(std::make_unique<TWorkout>(sample));
    day->Save();
    StatManager().CommitAll();
    CloseStatStore();
    OpenStatStore(folder.path());
    TDBC* again = FindStat(TWWrapper::Kind, kToday);
    // FindStat gives null when the day has no record.
    ASSERT_NE(again, nullptr);
    again->Load();
    TWorkout& read = *dynamic_cast<TWWrapper&>(*again->DBData).WList.at(0);
    EXPECT_EQ(At(read, 1).WDrillID, kBench);
    EXPECT_EQ(At(read, 1).WWeight.Quant, QString());
    EXPECT_EQ(At(read, 1).WWeight.WMetric, tdtKG);
    EXPECT_EQ(At(read, 1).WReps, QStringLiteral("5"));
}

TEST_F(CellBlocksTest, ABlockIsCopiedAsTabSeparatedTextUnderItsTitles)
{
    // The title line comes first. The section's 3 repetitions sit under REPS, and its weight cell
    // is empty.
    EXPECT_EQ(CellBlockText(sample, {0, 1, vExercise, vReps}), QStringLiteral("SECTION/EXERCISE (Limb)\tWEIGHT\tREPS\n"
                                                                              "Main\t\t3\n"
                                                                              "Bench Press\t100 kg\t5\n"));
    // The run has no rest, so its field is empty.
    EXPECT_EQ(CellBlockText(sample, {2, 3, vTime, vRest}), QStringLiteral("TIME\tREST\n00:25:00\t\n00:01:00\t00:30\n"));
    // A note holding a tab or a line break is quoted as spreadsheets quote it.
    At(sample, 1).WNotes = QStringLiteral("left \"elbow\"\ttight");
    // Quotes inside the note are doubled and the whole field is quoted.
    EXPECT_EQ(CellBlockText(sample, {1, 1, vNotes, vNotes}), QStringLiteral("NOTES\n\"left \"\"elbow\"\"\ttight\"\n"));
}

TEST_F(CellBlocksTest, SpreadsheetTextFillsRowsByTitleOrInTheVisibleOrder)
{
    using Check = std::function<void(TWorkout&, const TPastedCells&)>;
    const struct {
        const char* what;
        // A case on a workout without rows starts from Empty(), so every pasted line makes a new
        // row.
        bool onSample; // else on a workout without rows
        int row, column;
        const char* text;
        Check check;
    } cases[] = {
        {"by title, the hidden sets too", false, 0, vNotes,
         "Exercise\tSets\tReps\tWeight\tRPE\r\n"
         "Bench Press\t5\t3\t102.5 kg\t9\r\n"
         "Dumbbell Curl (Right)\t3\t12\t20\t\r\n"
         "Push-up\t2\t25\t\t\r\n",
         [](TWorkout& W, const TPastedCells& p) {
             // There are three lines under the title line, and each becomes a row.
             EXPECT_EQ(p.Lines, 3);
             ASSERT_EQ(W.WSets.size(), 3u);
             EXPECT_EQ(At(W, 0).WDrillID, kBench);
             EXPECT_EQ(At(W, 0).WSets, 5);
             EXPECT_EQ(At(W, 0).WReps, QStringLiteral("3"));
             EXPECT_EQ(At(W, 0).WWeight.Quant, QStringLiteral("102.5"));
             EXPECT_EQ(At(W, 0).WWeight.WMetric, tdtKG);
             EXPECT_EQ(At(W, 0).GetUDCVal(QStringLiteral("RPE")), QStringLiteral("9"));
             EXPECT_EQ(At(W, 1).WDrillID, kCurl);
             // The "(Right)" after the name sets the limb.
             EXPECT_EQ(At(W, 1).WLimb, lRight);
             EXPECT_EQ(At(W, 1).WWeight.Quant, QStringLiteral("20"));
             EXPECT_EQ(At(W, 2).WDrillID, kPushUp);
             EXPECT_EQ(At(W, 2).WReps, QStringLiteral("25"));
             // An empty RPE field leaves no user value at all.
             EXPECT_TRUE(At(W, 2).UDCValues.empty());
         }},
        {"in the visible order from the weight", true, 1, vWeight, "110\t6",
         [](TWorkout& W, const TPastedCells&) {
             EXPECT_EQ(At(W, 1).WWeight.Quant, QStringLiteral("110"));
             EXPECT_EQ(At(W, 1).WReps, QStringLiteral("6"));
             EXPECT_EQ(At(W, 1).WSets, 3); // hidden: not in the visible order
         }},
        {"over computed columns", true, 1, vWeight, "110\t6\t99\t99\t3020\t1",
         [](TWorkout& W, const TPastedCells&) {
             // From WEIGHT the visible order runs REPS, 1RM, NRM, TEMPO. The two 99s fall on
             // computed columns and are dropped, while 3020 reaches the tempo.
             EXPECT_EQ(At(W, 1).WReps, QStringLiteral("6"));
             EXPECT_EQ(At(W, 1).WTempo, QStringLiteral("3020"));
         }},
        {"an empty field empties its cell", true, 1, vWeight, "\t7\n",
         [](TWorkout& W, const TPastedCells&) {
             // The empty first field empties the weight, and 7 goes to the reps.
             EXPECT_EQ(At(W, 1).WWeight.Quant, QString());
             EXPECT_EQ(At(W, 1).WReps, QStringLiteral("7"));
         }},
        {"past the end, an unknown exercise", true, 5, vExercise, "Exercise\tReps\nZercher Lift\t5\nBP\t8\n",
         [](TWorkout& W, const TPastedCells& p) {
             // The sample ends at row 4, so pasting at row 5 appends rows. The unknown name is
             // reported and its row stays without an exercise, and "BP" matches the bench's short
             // name.
             EXPECT_EQ(p.UnknownExercises, QStringList({"Zercher Lift"}));
             ASSERT_EQ(W.WSets.size(), 7u);
             EXPECT_EQ(At(W, 5).WDrillID, -1); // a row only because the next line needed one
             EXPECT_EQ(At(W, 6).WDrillID, kBench);
             EXPECT_EQ(At(W, 6).WReps, QStringLiteral("8"));
         }},
        {"an unknown exercise over a row", true, 1, vExercise, "Zercher Lift	60	5",
         [this](TWorkout& W, const TPastedCells& p) {
             EXPECT_EQ(p.UnknownExercises, QStringList({"Zercher Lift"}));
             // The whole line is skipped, so the bench row keeps all of its values.
             EXPECT_EQ(Stored(W), Stored(sample)); // its values are not the bench's
         }},
        {"another program's name for it", false, 0, vExercise, "Bench Press (Barbell)\t60 kg\t10",
         [](TWorkout& W, const TPastedCells& p) {
             // The name still matches, even with another program's suffix in brackets.
             EXPECT_TRUE(p.UnknownExercises.isEmpty());
             EXPECT_EQ(At(W, 0).WDrillID, kBench);
             EXPECT_EQ(At(W, 0).WWeight.Quant, QStringLiteral("60"));
             EXPECT_EQ(At(W, 0).WSets, 1); // given with the exercise
         }},
        {"times", true, 3, vExercise, "exercise\tduration\trest\nPlank\t1:30\t02:00",
         [](TWorkout& W, const TPastedCells&) {
             // 1:30 gives 90 seconds and 02:00 gives 120. Lower-case titles match too.
             EXPECT_EQ(At(W, 3).WDuration, 90);
             EXPECT_EQ(At(W, 3).WRest, 120);
         }},
        {"a quoted note with a tab and a line break", true, 1, vNotes, "Notes\n\"line one\nline\ttwo\"\n",
         [](TWorkout& W, const TPastedCells& p) {
             // A quoted field that spans two lines still counts as one pasted line.
             EXPECT_EQ(p.Lines, 1);
             EXPECT_EQ(At(W, 1).WNotes, QStringLiteral("line one\nline\ttwo"));
         }},
        {"a section line", true, 0, vExercise, "Warm-up\t\t5",
         [](TWorkout& W, const TPastedCells&) {
             // On a section row the name renames the section. The empty field falls on the weight
             // and 5 on the reps.
             EXPECT_EQ(Sec(W, 0).Name, QStringLiteral("Warm-up"));
             EXPECT_EQ(Sec(W, 0).Reps, 5);
         }},
    };
    for (const auto& c : cases) {
        TWorkout W = c.onSample ? TWorkout(sample) : Empty();
        const TPastedCells pasted = PasteCellText(W, c.row, c.column, QString::fromUtf8(c.text));
        SCOPED_TRACE(c.what);
        c.check(W, pasted);
    }
}

TEST_F(CellBlocksTest, CopiedCellsPasteBackToWhatTheyShowed)
{
    const TCellBlock all{1, 4, vExercise, vRPE};
    TWorkout W = Empty();
    // The copied block starts with its title line, so the paste fills the cells by title into rows
    // 0 to 3.
    const TPastedCells pasted = PasteCellText(W, 0, 0, CellBlockText(sample, all));
    EXPECT_EQ(pasted.Lines, 4);
    EXPECT_TRUE(pasted.UnknownExercises.isEmpty());
    for (int row = 0; row < 4; ++row) {
        for (int v = vExercise; v <= vRPE; ++v) {
            const TColRec col = W.WCols.ColMap[std::size_t(W.WCols.MapIndexOfVisible(v))];
            // Computed cells follow the hidden set count, which the copy does not carry.
            if (IsComputedColumn(col.ColID))
                continue;
            // Row r of the pasted workout is compared with row r + 1 of the sample, since the copy
            // began at the bench row.
            EXPECT_EQ(CellText(W, row, col), CellText(sample, row + 1, col))
                << row << " " << ColumnTitle(col).toStdString();
        }
    }
}

} // namespace
