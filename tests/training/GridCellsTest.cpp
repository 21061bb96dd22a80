/*
 * Tests for the workout grid's cell logic. They cover typing text into cells with limits and
 * shares of records, and units read from typed weights and distances. They also cover which cells
 * are editable for each measurement, cell texts, exercise name completion, and row operations with
 * the shared row clipboard. The fixture adds six exercises, one per measurement plus a unilateral
 * one, and gives `dated` today's date while `plan` stays a template. Templates keep shares such as
 * "80%MR" as typed, whereas dated workouts resolve them against personal records stored with
 * StorePR. TearDown empties the row clipboard and resets the short-name option because both are
 * shared state.
 */
#include "TrainFixture.h"

#include "training/GridCells.h"
#include "training/TrainCalc.h"
#include "training/TrainUtils.h"

#include "shell/SessionSteps.h"

namespace {

constexpr qint32 kBench = 1, kPushUp = 2, kRun = 3, kCurl = 4, kPlank = 5, kSwim = 6;

class GridCells : public TrainFixture {
protected:
    void SetUp() override
    {
        TrainFixture::SetUp();
        // Only Bench Press gets a short name, so the test of UseShortNames can compare it with
        // exercises that have none.
        AddDrill(kBench, QStringLiteral("Bench Press"), tdmWeight).ShorterName = QStringLiteral("BP");
        AddDrill(kPushUp, QStringLiteral("Push-up"), tdmReps);
        AddDrill(kRun, QStringLiteral("Running"), tdmDistanceTime);
        AddDrill(kCurl, QStringLiteral("Dumbbell Curl"), tdmWeight, tlUnilateral);
        AddDrill(kPlank, QStringLiteral("Plank"), tdmTime);
        AddDrill(kSwim, QStringLiteral("Swimming"), tdmDistance);
        TrainOptions().UseShortNames = false;
        dated.WDate = kToday;
    }

    void TearDown() override
    {
        ClearRowClipboard();
        TrainOptions().UseShortNames = false;
        TrainFixture::TearDown();
    }

    // StorePR appends the record to the stat container for its date and saves it. This lets share
    // texts such as "80%1RM" find the record when a dated workout resolves them.
    static void StorePR(const TDrillPR& pr)
    {
        TDBC* c = GetStat(TPRWrapper::Kind, pr.PRDate);
        c->Load();
        dynamic_cast<TPRWrapper&>(*c->DBData).PRList.push_back(std::make_unique<TDrillPR>(pr));
        c->Save();
    }

    // The column name matters only for user-defined columns, which are found by name ignoring case
    // ("rpe" finds "RPE").
    static TColRec Col(TPredefinedCols id, const QString& name = {}) { return TColRec{false, id, name, 50}; }

    static TDrillSet& At(TWorkout& w, int row) { return dynamic_cast<TDrillSet&>(*w.WSets[row]); }

    // Each row gets 5 repetitions, 3 sets and a weight in kilograms.
    static void Add(TWorkout& w, qint32 drill, const QString& weight = QStringLiteral("100"))
    {
        auto row = std::make_unique<TDrillSet>(Row(drill, "5", weight, 3));
        row->WWeight.WMetric = tdtKG;
        w.WSets.push_back(std::move(row));
    }

    static void AddSection(TWorkout& w, const QString& name)
    {
        auto s = std::make_unique<TWSection>();
        s->Name = name;
        w.WSets.push_back(std::move(s));
    }

    TWorkout dated;
    TWorkout plan; // a template
};

TEST_F(GridCells, TypedRepetitionsSetsAndTheirLimits)
{
    StorePR(Record(kPushUp, "", 15));
    Add(dated, kBench);
    Add(dated, kPushUp);
    Add(plan, kPushUp);
    AddSection(dated, QStringLiteral("Circuit"));

    struct Case {
        TWorkout* w;
        int row;
        TPredefinedCols col;
        const char* typed;
        bool taken;
        const char* shown; // the cell text afterwards
    };
    // Sums are worked out, so "8+2" gives 10. Repetitions accept up to 1000 and sets 1 to 100, and
    // a refused text leaves the cell as it was. For the push-up row, 80% of a 15-rep record gives
    // 12. A section's repetitions cell holds its rounds, and blanks clear it, but its name cannot
    // be blanked.
    const Case cases[] = {
        {&dated, 0, col_reps, "8+2", true, "10"},
        {&dated, 0, col_reps, "80%MR", false, "10"},   // no maximum to take a share of
        {&dated, 0, col_reps, "1001", false, "10"},
        {&dated, 0, col_reps, "1000", true, "1000"},
        {&dated, 0, col_sets, "101", false, "3"},
        {&dated, 0, col_sets, "100", true, "100"},
        {&dated, 0, col_sets, "0", false, "100"},
        {&dated, 1, col_reps, "80%MR", true, "12"},    // record of 15 repetitions
        {&dated, 1, col_reps, "abc", false, "12"},
        {&plan, 0, col_reps, "80%MR", true, "80%MR"},   // a template keeps the share
        {&plan, 0, col_reps, "12-2", true, "10"},
        {&dated, 2, col_reps, "4", true, "4"},          // a section's rounds
        {&dated, 2, col_reps, "  ", true, ""},
        {&dated, 2, col_section_drill, "  ", false, "Circuit"},
        {&dated, 2, col_section_drill, "Finisher ", true, "Finisher "},
    };
    for (const Case& c : cases) {
        const TColRec col = Col(c.col);
        EXPECT_EQ(ApplyCellText(*c.w, c.row, col, QString::fromUtf8(c.typed)), c.taken) << c.typed;
        EXPECT_EQ(CellText(*c.w, c.row, col), QString::fromUtf8(c.shown)) << c.typed;
    }
    // The cell shows the resolved 12, while the row keeps the share text itself.
    EXPECT_EQ(At(dated, 1).WReps, QStringLiteral("80%MR"));
    EXPECT_EQ(CellEditText(dated, 0, Col(col_reps)), QStringLiteral("1000"));
}

TEST_F(GridCells, TypedWeightsTakeTheirUnitAndResolveShares)
{
    StorePR(Record(kBench, "100", 1));
    struct Case {
        bool onTemplate;
        const char* start;
        TWeightType startUnit;
        const char* typed;
        const char* stored;
        TWeightType unit;
    };
    // Unit suffixes are read in any case and set WMetric. A share in pounds converts the 100 kg
    // record, so 80 kg becomes 176. Weights above 2000 are refused, and decimals are rounded to
    // three places (1.23456 becomes 1.235).
    const Case cases[] = {
        {false, "100", tdtKG, "225 lbs", "225", tdtLBS},
        {false, "100", tdtKG, "225LB", "225", tdtLBS},
        {false, "100", tdtLBS, "102.5kg", "102.5", tdtKG},
        {false, "100", tdtKG, "100+20", "120", tdtKG},
        {false, "100", tdtKG, "80%1RM", "80", tdtKG},       // the day's record: 100 kg for 1
        {false, "100", tdtKG, "80%1RM lbs", "176", tdtLBS}, // the record converted to pounds
        {true, "100", tdtKG, "80%1RM", "80%1RM", tdtKG},     // a template keeps the share
        {false, "100", tdtKG, "2001", "100", tdtKG},
        {false, "100", tdtKG, "heavy lbs", "100", tdtKG},    // refused: the unit reverts too
        {true, "60", tdtLBS, "", "60", tdtLBS},              // a weight cannot be emptied
        {false, "100", tdtKG, "1.23456", "1.235", tdtKG},
    };
    for (const Case& c : cases) {
        TWorkout w;
        w.WDate = c.onTemplate ? -1.0 : kToday;
        Add(w, kBench, QString::fromUtf8(c.start));
        At(w, 0).WWeight.WMetric = c.startUnit;
        ApplyCellText(w, 0, Col(col_weight), QString::fromUtf8(c.typed));
        EXPECT_EQ(At(w, 0).WWeight.Quant, QString::fromUtf8(c.stored)) << c.typed;
        EXPECT_EQ(At(w, 0).WWeight.WMetric, c.unit) << c.typed;
    }
    // a repetitions exercise has no weight to type
    Add(dated, kPushUp);
    // An exercise measured by repetitions has no weight cell, so typing there is refused.
    EXPECT_FALSE(ApplyCellText(dated, 0, Col(col_weight), QStringLiteral("20")));
}

TEST_F(GridCells, TypedDistancesTakeTheirUnitByTheFirstLetter)
{
    struct Case {
        TMetricSystem system;
        const char* typed;
        double quant;
        TDistType unit;
    };
    // "m" means miles in the US imperial system but meters in metric, whereas "meters" and "mi"
    // are read as written. Zero, negative, above 100000 and unknown units are refused, leaving the
    // 1 m set beforehand.
    const Case cases[] = {
        {msMetric, "5 km", 5, tdtKM},
        {msUS_Imperial, "3 m", 3, tdtMiles},
        {msMetric, "3 m", 3, tdtMeters},
        {msUS_Imperial, "400 meters", 400, tdtMeters},
        {msMetric, "2 mi", 2, tdtMiles},
        {msMetric, "10yd", 10, tdtYards},
        {msMetric, "30 cm", 30, tdtCentimeters},
        {msMetric, "12 ft", 12, tdtFeet},
        {msMetric, "1000+500", 1500, tdtMeters}, // no letters: the unit stays
        {msMetric, "0", 1, tdtMeters},
        {msMetric, "-2 km", 1, tdtMeters},
        {msMetric, "100001", 1, tdtMeters},
        {msMetric, "5 qq", 1, tdtMeters},
    };
    for (const Case& c : cases) {
        // The metric system is set for each case because the meaning of a bare "m" depends on it.
        AppConfigurator().SetMetricSystem(c.system);
        TWorkout w;
        w.WDate = kToday;
        Add(w, kRun);
        At(w, 0).WDist = TDistWrap(1, tdtMeters);
        ApplyCellText(w, 0, Col(col_distance), QString::fromUtf8(c.typed));
        EXPECT_DOUBLE_EQ(At(w, 0).WDist.Quant, c.quant) << c.typed;
        EXPECT_EQ(At(w, 0).WDist.DMetric, c.unit) << c.typed;
    }
}

TEST_F(GridCells, WhichCellsTakeInputByMeasurement)
{
    Add(dated, kBench);
    Add(dated, kPushUp);
    Add(dated, kRun);
    Add(dated, kPlank);
    Add(dated, kSwim);
    dated.WSets.push_back(std::make_unique<TDrillSet>()); // no exercise
    AddSection(dated, QStringLiteral("S"));
    const TPredefinedCols cols[] = {col_section_drill, col_sets, col_reps, col_weight, col_1RM, col_tempo,
                                    col_distance, col_duration, col_rest, col_notes, col_user_def};
    // one character per column above, per row; 'e' editable
    const char* expected[] = {
        "eeee.e..eee", // weight
        "eee..e..eee", // repetitions
        "ee....eeeee", // distance and time
        "ee.....eeee", // time
        "ee....e.eee", // distance
        "e........ee", // a row without an exercise
        "e.e....eeee", // section: name, rounds, time, rest, notes
    };
    // Rows past the end still accept notes but not sets.
    for (int row = 0; row < 7; ++row) {
        QString got;
        for (TPredefinedCols c : cols)
            got += CanEditCell(dated, row, Col(c)) ? u'e' : u'.';
        EXPECT_EQ(got, QString::fromLatin1(expected[row])) << "row " << row;
    }
    EXPECT_TRUE(CanEditCell(dated, 40, Col(col_notes)));
    EXPECT_FALSE(CanEditCell(dated, 40, Col(col_sets)));
}

TEST_F(GridCells, CellTextsOfRowsAndSections)
{
    Add(dated, kCurl);
    At(dated, 0).WLimb = lRight;
    At(dated, 0).WRest = 95;
    Add(dated, kPlank);
    At(dated, 1).WDuration = 3725;
    Add(dated, kBench);
    AddSection(dated, QStringLiteral("Warm-up"));
    dated.WSets.back()->SetUDCVal(QStringLiteral("RPE"), QStringLiteral("7"));
    Add(dated, kRun);
    At(dated, 4).WDist = TDistWrap(5, tdtKM);
    At(dated, 4).WDuration = 1500;

    // A unilateral exercise shows its limb in brackets. Rest is shown as mm:ss, so 95 s reads
    // "01:35", and a duration of 3725 s reads "01:02:05".
    EXPECT_EQ(CellText(dated, 0, Col(col_section_drill)), QStringLiteral("Dumbbell Curl (Right)"));
    EXPECT_EQ(CellText(dated, 0, Col(col_rest)), QStringLiteral("01:35"));
    EXPECT_EQ(CellText(dated, 0, Col(col_duration)), QString()); // not a timed exercise
    EXPECT_EQ(CellText(dated, 1, Col(col_duration)), QStringLiteral("01:02:05"));
    EXPECT_EQ(CellText(dated, 1, Col(col_rest)), QString());
    EXPECT_EQ(CellText(dated, 1, Col(col_weight)), QString());
    EXPECT_EQ(CellText(dated, 2, Col(col_weight)), QStringLiteral("100 kg"));
    EXPECT_EQ(CellText(dated, 3, Col(col_section_drill)), QStringLiteral("Warm-up"));
    // A section shows a rest of "00:00" but leaves its duration empty.
    EXPECT_EQ(CellText(dated, 3, Col(col_rest)), QStringLiteral("00:00"));
    EXPECT_EQ(CellText(dated, 3, Col(col_duration)), QString());
    EXPECT_EQ(CellText(dated, 3, Col(col_user_def, QStringLiteral("rpe"))), QStringLiteral("7"));
    EXPECT_EQ(CellText(dated, 4, Col(col_distance)), QStringLiteral("5 km"));
    EXPECT_FALSE(CellText(dated, 4, Col(col_pace)).isEmpty());
    // The tempo column of a distance-and-time row shows the speed worked out from 5 km in 1500 s.
    EXPECT_EQ(CellText(dated, 4, Col(col_tempo)), GetSpeedStr(TDistWrap(5, tdtKM), 1500));
    EXPECT_EQ(CellText(dated, 99, Col(col_sets)), QString());

    TrainOptions().UseShortNames = true;
    // Short names replace only names that have one, so the curl keeps its full name and limb.
    EXPECT_EQ(CellText(dated, 2, Col(col_section_drill)), QStringLiteral("BP"));
    EXPECT_EQ(CellText(dated, 0, Col(col_section_drill)), QStringLiteral("Dumbbell Curl (Right)"));

    EXPECT_EQ(CellSeconds(dated, 1, Col(col_duration)), 3725);
    EXPECT_EQ(CellSeconds(dated, 3, Col(col_duration)), 0);
    // ApplyCellSeconds sets the value in seconds, so 61 is shown as "01:01".
    ApplyCellSeconds(dated, 3, Col(col_rest), 61);
    EXPECT_EQ(CellText(dated, 3, Col(col_rest)), QStringLiteral("01:01"));
    // The edit text of a distance is the bare number without its unit.
    EXPECT_EQ(CellEditText(dated, 4, Col(col_distance)), QStringLiteral("5"));
}

TEST_F(GridCells, ExerciseCompletionAndAssignment)
{
    struct Case {
        const char* prefix;
        const char* text; // empty: no candidate
        qint32 drill;
        TLimb limb;
        int matched;
    };
    // Matched counts the leading characters of the text that match, or is 0 when the words match
    // inside the name. A unilateral exercise is offered as a Left and a Right variant, with Left
    // first when the limb is not typed.
    const Case cases[] = {
        {"bench", "Bench Press", kBench, lBiLateral, 5},
        {"bp", "BP", kBench, lBiLateral, 2},
        {"dumbbell curl (r", "Dumbbell Curl (Right)", kCurl, lRight, 16},
        {"dumb", "Dumbbell Curl (Left)", kCurl, lLeft, 4},
        // A name that begins with the text comes first, wherever it stands in the list.
        {"p", "Push-up", kPushUp, lBiLateral, 1},
        // Every word must start a word of the name, in any order, as in the food search.
        {"press", "Bench Press", kBench, lBiLateral, 0},
        {"curl dumb", "Dumbbell Curl (Left)", kCurl, lLeft, 0},
        {"dumbbell r", "Dumbbell Curl (Right)", kCurl, lRight, 0},
        // What no exercise is called matches nothing: it is never cut down to something that does.
        {"Benchxyz", "", -1, lBiLateral, 0},
        {"bench squat", "", -1, lBiLateral, 0},
        {"ress", "", -1, lBiLateral, 0},
        {"zzz", "", -1, lBiLateral, 0},
        {"  ", "", -1, lBiLateral, 0},
    };
    for (const Case& c : cases) {
        const auto got = CompleteDrillName(QString::fromUtf8(c.prefix));
        if (!*c.text) {
            EXPECT_FALSE(got.has_value()) << c.prefix;
            continue;
        }
        ASSERT_TRUE(got.has_value()) << c.prefix;
        EXPECT_EQ(got->Text, QString::fromUtf8(c.text));
        EXPECT_EQ(got->DrillID, c.drill);
        EXPECT_EQ(got->Limb, c.limb);
        EXPECT_EQ(got->Matched, c.matched);
    }

    TWorkout w;
    // Assigning an exercise beyond the end grows the list with empty rows and gives the new row 1
    // set. Clearing the exercise resets sets, rest and limb but keeps the notes.
    EXPECT_FALSE(SetRowDrill(w, 3, -1, lBiLateral)); // removing below the last row does nothing
    EXPECT_TRUE(w.WSets.empty());
    EXPECT_TRUE(SetRowDrill(w, 2, kCurl, lRight));
    ASSERT_EQ(w.WSets.size(), 3u);
    EXPECT_EQ(At(w, 2).WSets, 1);
    At(w, 2).WNotes = QStringLiteral("slow");
    At(w, 2).WRest = 30;
    EXPECT_TRUE(SetRowDrill(w, 2, -1, lBiLateral));
    EXPECT_EQ(At(w, 2).WSets, -1);
    EXPECT_EQ(At(w, 2).WRest, -1);
    EXPECT_EQ(At(w, 2).WLimb, lBiLateral);
    EXPECT_EQ(At(w, 2).WNotes, QStringLiteral("slow"));
}

TEST_F(GridCells, RowOperationsAndTheClipboard)
{
    Add(plan, kBench);
    Add(plan, kPushUp);
    Add(plan, kRun);
    // Inserting a section beyond the end pads the list with empty rows before adding a section
    // named "A New Section".
    InsertSection(plan, 9); // line 10 of a three-row workout
    ASSERT_EQ(plan.WSets.size(), 10u);
    EXPECT_TRUE(At(plan, 8).IsEmpty());
    EXPECT_EQ(dynamic_cast<TWSection&>(*plan.WSets[9]).Name, QStringLiteral("A New Section"));

    TWorkout w;
    AddSection(w, QStringLiteral("Main"));
    Add(w, kBench, QStringLiteral("80%1RM"));
    Add(w, kPushUp);
    w.WSets.push_back(std::make_unique<TDrillSet>());
    Add(w, kRun);
    EXPECT_FALSE(MoveRowUp(w, 0));
    // Copying from a section row takes the section together with its rows up to the empty row:
    // Main, the bench press and the push-up.
    EXPECT_TRUE(CopyRowSection(w, 0));
    ASSERT_EQ(RowClipboard().size(), 3u);

    StorePR(Record(kBench, "100", 1));
    dated.WSets.push_back(std::make_unique<TDrillSet>());
    EXPECT_TRUE(PasteRows(dated, 3)); // below the last row: the list grows first
    ASSERT_EQ(dated.WSets.size(), 6u);
    EXPECT_EQ(dynamic_cast<TWSection&>(*dated.WSets[3]).Name, QStringLiteral("Main"));
    // The share is resolved against the stored 100 kg record.
    EXPECT_EQ(At(dated, 4).WWeight.Quant, QStringLiteral("80")); // resolved on the day
    EXPECT_TRUE(PasteRows(plan, 0));
    EXPECT_EQ(At(plan, 1).WWeight.Quant, QStringLiteral("80%1RM")); // a template keeps it

    // Copying from an exercise row takes only that row.
    EXPECT_TRUE(CopyRowSection(w, 2));
    EXPECT_EQ(RowClipboard().size(), 1u);
    EXPECT_TRUE(MoveRowDown(w, 4)); // the last row moves below onto a new empty one
    EXPECT_EQ(w.WSets.size(), 6u);
    EXPECT_EQ(At(w, 5).WDrillID, kRun);
    EXPECT_TRUE(MoveRowUp(w, 2));
    EXPECT_EQ(At(w, 1).WDrillID, kPushUp);
    EXPECT_TRUE(RepeatRow(w, 1));
    EXPECT_EQ(At(w, 2).WDrillID, kPushUp);
    // Repeating inserts a separate copy, not a second pointer to the same row.
    EXPECT_NE(w.WSets[1].get(), w.WSets[2].get());
    EXPECT_TRUE(DeleteRow(w, 0));
    // Deleting or inserting at an index past the end is refused.
    EXPECT_FALSE(DeleteRow(w, 10));
    EXPECT_TRUE(InsertEmptyRow(w, 0));
    EXPECT_FALSE(InsertEmptyRow(w, 10));

    const size_t before = w.WSets.size();
    CopyWorkoutRows(w); // drops the trailing empty rows first
    EXPECT_EQ(RowClipboard().size(), w.WSets.size());
    EXPECT_LE(w.WSets.size(), before);
    ClearRowClipboard();
    // Pasting an empty clipboard is refused.
    EXPECT_FALSE(PasteRows(w, 0));

    TWorkout target;
    target.WDate = kToday;
    Add(target, kSwim);
    // The target's swim row is replaced by the template's rows, and shares are resolved for the
    // dated target while the template keeps its text. Replacing a workout with itself leaves its
    // rows in place.
    ReplaceWorkoutRows(target, plan);
    ASSERT_EQ(target.WSets.size(), plan.WSets.size());
    EXPECT_EQ(At(target, 1).WWeight.Quant, QStringLiteral("80"));
    EXPECT_EQ(At(plan, 1).WWeight.Quant, QStringLiteral("80%1RM"));
    ReplaceWorkoutRows(target, target);
    EXPECT_EQ(target.WSets.size(), plan.WSets.size());
}

TEST_F(GridCells, LoggingOffEmptiesTheRowClipboard)
{
    Add(dated, kBench);
    CopyWorkoutRows(dated);
    ASSERT_EQ(RowClipboard().size(), 1u);
    // The step supplies only Close and Release, and each of them empties the row clipboard.
    const TSessionStep step = RowClipboardSessionStep();
    ASSERT_TRUE(step.Close && step.Release);
    EXPECT_FALSE(step.LogIn || step.Commit || step.Create);
    step.Close(); // log off
    EXPECT_TRUE(RowClipboard().empty());
    CopyWorkoutRows(dated);
    step.Release(); // a session that ends without a log off
    EXPECT_TRUE(RowClipboard().empty());
}

} // namespace
