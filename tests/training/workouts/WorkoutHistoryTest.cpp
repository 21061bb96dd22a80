// The undo history of the workout editor's documents, without widgets: every kind of change
// undone and redone back to the same stored workout, saves, the step limit, and edits of one
// header field that join into one step.
#include "WorkoutDocumentsFixture.h"

#include "training/CellBlocks.h"
#include "training/GridCells.h"
#include "training/TrainUtils.h"
#include "training/WorkoutDocuments.h"
#include "training/WorkoutTemplates.h"

#include "energy/EnergyStatKinds.h"
#include "storage/XMLData.h"

#include <functional>

namespace {

// Drill IDs registered in SetUp; the rows built below refer to them.
constexpr qint32 kBench = 1, kCurl = 2, kRun = 3, kPlank = 4, kPushUp = 5;

// A column record of a predefined column, or with col_user_def a user column named by udc, in the
// form the cell edits take it. The width is 50.
TColRec Col(TPredefinedCols id, const QString& udc = {}) { return TColRec{false, id, udc, 50}; }

// The workout as it would be stored, column layout included.
QByteArray Stored(const TWorkout& W)
{
    // These bytes are how every history test compares workouts. Undo and redo must reproduce them
    // exactly, column layout included.
    TWorkout copy(W);
    return copy.CopyToXML()->TextBytes();
}

class WorkoutHistoryTest : public WorkoutDocumentsFixture {
protected:
    void SetUp() override
    {
        WorkoutDocumentsFixture::SetUp();
        // Registered for each test, with one entry point per measure type: weight, distance and
        // time, time and reps. The curl is unilateral.
        AddDrill(kBench, QStringLiteral("Bench Press"), tdmWeight);
        AddDrill(kCurl, QStringLiteral("Dumbbell Curl"), tdmWeight, tlUnilateral);
        AddDrill(kRun, QStringLiteral("Running"), tdmDistanceTime);
        AddDrill(kPlank, QStringLiteral("Plank"), tdmTime);
        AddDrill(kPushUp, QStringLiteral("Push-up"), tdmReps);
    }
    void TearDown() override
    {
        // The "paste a section" change copies rows, and clearing here keeps that copy from
        // reaching the next test.
        ClearRowClipboard();
        WorkoutDocumentsFixture::TearDown();
    }

    // A log of today: a section, a bench row of 3 x 5 at 100 kg, a run and a plank.
    TWorkoutDoc& NewLog()
    {
        TWorkoutDoc& doc = docs.Doc(docs.NewWorkout(kToday, 0.5));
        TWorkout& W = *doc.Workout;
        // The rows are 0 section, 1 bench, 2 run and 3 plank. The changes below address them by
        // these numbers.
        InsertSection(W, 0);
        auto bench = std::make_unique<TDrillSet>(Row(kBench, "5", "100", 3));
        bench->WWeight.WMetric = tdtKG;
        W.WSets.push_back(std::move(bench));
        W.WSets.push_back(std::make_unique<TDrillSet>(Row(kRun, "", "", 1)));
        W.WSets.push_back(std::make_unique<TDrillSet>(Row(kPlank, "", "", 2)));
        W.WCols.Append(TColRec{false, col_user_def, QStringLiteral("RPE"), 30});
        // Reset after building makes this the opened, unmodified state. Undoing every change must
        // end here with Modified false.
        doc.History.Reset(W);
        return doc;
    }

    // A dynamic_cast on a reference throws std::bad_cast if the row is a section, so only drill
    // rows may be passed.
    static TDrillSet& At(TWorkout& W, int row) { return dynamic_cast<TDrillSet&>(*W.WSets[std::size_t(row)]); }

    TWorkoutDocuments docs;
};

TEST_F(WorkoutHistoryTest, EveryKindOfChangeIsUndoneAndRedoneToTheSameStoredWorkout)
{
    TWorkoutDoc& doc = NewLog();
    // Given a push-up row so that replacing this log's rows with it changes what is stored.
    TWorkout other; // the workout of another tab, dragged onto this one
    other.WDate = kToday;
    other.WSets.push_back(std::make_unique<TDrillSet>(Row(kPushUp, "20", "", 2)));

    using Op = std::function<bool(TWorkout&)>;
    // Reads the current header fields, lets the lambda change some, and takes them into the
    // workout. Header edits are never refused here, so it returns true.
    const auto header = [](auto edit) {
        return [edit](TWorkout& W) {
            THeaderFields f = HeaderFieldsOf(W);
            edit(f);
            TakeHeaderEdits(f, W);
            return true;
        };
    };
    // Applied in order, each to the workout the previous ones left. Row numbers follow the current
    // layout: "exercise on a new line" uses row 6, past the four built rows.
    const struct {
        const char* what;
        Op op;
    } changes[] = {
        {"sets typed", [](TWorkout& W) { return ApplyCellText(W, 1, Col(col_sets), "4"); }},
        {"reps typed", [](TWorkout& W) { return ApplyCellText(W, 1, Col(col_reps), "8+2"); }},
        {"weight in pounds", [](TWorkout& W) { return ApplyCellText(W, 1, Col(col_weight), "225 lbs"); }},
        {"tempo", [](TWorkout& W) { return ApplyCellText(W, 1, Col(col_tempo), "3010"); }},
        {"distance", [](TWorkout& W) { return ApplyCellText(W, 2, Col(col_distance), "5 km"); }},
        {"duration",
         [](TWorkout& W) {
             // Its result is not used, and the step always counts as taken.
             ApplyCellSeconds(W, 3, Col(col_duration), 90);
             return true;
         }},
        {"rest",
         [](TWorkout& W) {
             ApplyCellSeconds(W, 1, Col(col_rest), 120);
             return true;
         }},
        {"notes", [](TWorkout& W) { return ApplyCellText(W, 1, Col(col_notes), "felt easy"); }},
        {"user column", [](TWorkout& W) { return ApplyCellText(W, 1, Col(col_user_def, "RPE"), "8"); }},
        {"section renamed", [](TWorkout& W) { return ApplyCellText(W, 0, Col(col_section_drill), "Main"); }},
        {"section rounds", [](TWorkout& W) { return ApplyCellText(W, 0, Col(col_reps), "3"); }},
        {"exercise on a new line", [](TWorkout& W) { return SetRowDrill(W, 6, kCurl, lRight); }},
        {"exercise removed", [](TWorkout& W) { return SetRowDrill(W, 6, -1, lBiLateral); }},
        {"insert section",
         [](TWorkout& W) {
             InsertSection(W, 2);
             return true;
         }},
        {"insert empty row", [](TWorkout& W) { return InsertEmptyRow(W, 1); }},
        {"delete row", [](TWorkout& W) { return DeleteRow(W, 1); }},
        {"repeat row", [](TWorkout& W) { return RepeatRow(W, 1); }},
        {"move row up", [](TWorkout& W) { return MoveRowUp(W, 4); }},
        {"move row down", [](TWorkout& W) { return MoveRowDown(W, 0); }},
        {"paste a section", [](TWorkout& W) { return CopyRowSection(W, 1) && PasteRows(W, 4); }},
        {"round weights", [](TWorkout& W) { return RoundWorkoutWeights(W, 20, 2.5, tdtKG) > 0; }},
        {"Del on a block",
         [](TWorkout& W) {
             return ClearCells(W, TCellBlock{0, 3, 1, 3});
         }},
        {"cells pasted",
         [](TWorkout& W) {
             // Tab-separated text with a header line, pasted from row 8, column 0.
             PasteCellText(W, 8, 0, "Exercise\tSets\tWeight\nBench Press\t5\t60\nPush-up\t2\t\n");
             return true;
         }},
        {"name", header([](THeaderFields& f) { f.Name = QStringLiteral("Heavy day"); })},
        {"date and time", header([](THeaderFields& f) {
             f.Date = kToday + 1;
             f.TimeOfDay = 0.75;
         })},
        {"duration minutes", header([](THeaderFields& f) { f.Duration = QStringLiteral("75"); })},
        {"MET", header([](THeaderFields& f) {
             f.MET = QStringLiteral("6");
             f.METName = QStringLiteral("Weightlifting, heavy, vigorous effort - 6");
         })},
        {"workout notes", header([](THeaderFields& f) { f.Notes = QStringLiteral("deload next week"); })},
        {"tab dragged onto it",
         [&other](TWorkout& W) {
             ReplaceWorkoutRows(W, other);
             return true;
         }},
    };

    // states[k] is the stored workout after k changes, and states[0] is the opened one. rowCounts
    // follows the same indexing.
    std::vector<QByteArray> states{Stored(*doc.Workout)};
    std::vector<std::size_t> rowCounts{doc.Workout->WSets.size()};
    for (const auto& c : changes) {
        ASSERT_TRUE(doc.Change(QString::fromLatin1(c.what), c.op)) << c.what;
        // A change that left the bytes equal would make its undo and redo checks prove nothing.
        EXPECT_NE(Stored(*doc.Workout), states.back()) << c.what << " changed nothing stored";
        states.push_back(Stored(*doc.Workout));
        rowCounts.push_back(doc.Workout->WSets.size());
        EXPECT_TRUE(doc.Modified);
    }
    // All 29 changes stay, well under MaxSteps, so none is forgotten.
    EXPECT_EQ(doc.History.UndoCount(), int(std::size(changes)));

    // Undoing change i must give states[i]: undoing the last, index 28, gives states[28].
    for (int i = int(std::size(changes)) - 1; i >= 0; --i) {
        EXPECT_EQ(doc.History.UndoName(), QString::fromLatin1(changes[i].what));
        ASSERT_TRUE(doc.Undo());
        EXPECT_EQ(Stored(*doc.Workout), states[std::size_t(i)]) << "undoing " << changes[i].what;
        EXPECT_EQ(doc.Workout->WSets.size(), rowCounts[std::size_t(i)]) << "undoing " << changes[i].what;
    }
    EXPECT_FALSE(doc.Undo());
    EXPECT_FALSE(doc.Modified); // back where it was opened
    // Redoing change i must give states[i + 1]. The last redo returns to the fully changed
    // workout, which was never saved, so Modified is true again.
    for (std::size_t i = 0; i < std::size(changes); ++i) {
        EXPECT_EQ(doc.History.RedoName(), QString::fromLatin1(changes[i].what));
        ASSERT_TRUE(doc.Redo());
        EXPECT_EQ(Stored(*doc.Workout), states[i + 1]) << "redoing " << changes[i].what;
    }
    EXPECT_FALSE(doc.Redo());
    EXPECT_TRUE(doc.Modified);
}

TEST_F(WorkoutHistoryTest, ANewChangeDropsWhatCouldBeRedoneAndAnUnchangedEditMakesNoStep)
{
    TWorkoutDoc& doc = NewLog();
    const QByteArray opened = Stored(*doc.Workout);
    // 101 sets is refused, so Change returns false and records no step.
    EXPECT_FALSE(doc.Change(QStringLiteral("refused sets"),
                            [](TWorkout& W) { return ApplyCellText(W, 1, Col(col_sets), "101"); }));
    // Taken, but the same value: nothing to undo and nothing modified.
    EXPECT_TRUE(ApplyCellText(*doc.Workout, 1, Col(col_reps), "5"));
    EXPECT_FALSE(doc.Changed(QStringLiteral("same reps")));
    // Empty lines below the last row store nothing.
    doc.Workout->AssertRows(20);
    EXPECT_FALSE(doc.Changed(QStringLiteral("lines")));
    EXPECT_FALSE(doc.Modified);
    EXPECT_FALSE(doc.History.CanUndo());

    doc.Change(QStringLiteral("a"), [](TWorkout& W) { return ApplyCellText(W, 1, Col(col_reps), "6"); });
    doc.Change(QStringLiteral("b"), [](TWorkout& W) { return ApplyCellText(W, 1, Col(col_reps), "7"); });
    doc.Undo();
    // A new change after the undo drops B's redo. Undoing C and then A returns to the opened
    // state.
    doc.Change(QStringLiteral("c"), [](TWorkout& W) { return ApplyCellText(W, 1, Col(col_sets), "9"); });
    EXPECT_FALSE(doc.History.CanRedo());
    EXPECT_EQ(doc.History.UndoName(), QStringLiteral("c"));
    doc.Undo();
    doc.Undo();
    EXPECT_EQ(Stored(*doc.Workout), opened);
}

TEST_F(WorkoutHistoryTest, TypingIntoOneHeaderFieldIsOneStepAndTypingItBackIsNone)
{
    TWorkoutDoc& doc = NewLog();
    const QString opened = doc.Workout->Name;
    // Edits passed to Changed with the same key ("name") one after another join into one step.
    const auto type = [&doc](const QString& name, const char* key) {
        THeaderFields f = HeaderFieldsOf(*doc.Workout);
        f.Name = name;
        TakeHeaderEdits(f, *doc.Workout);
        doc.Changed(QStringLiteral("Workout Name"), QString::fromLatin1(key));
    };
    for (const char* typed : {"L", "Le", "Leg", "Leg day"})
        type(QString::fromLatin1(typed), "name");
    EXPECT_EQ(doc.History.UndoCount(), 1);
    EXPECT_TRUE(doc.Modified);

    // Another field is a step of its own; the name typed again after it is another step too.
    doc.Change(QStringLiteral("Cell Edit"), [](TWorkout& W) { return ApplyCellText(W, 1, Col(col_sets), "4"); });
    type(QStringLiteral("Leg day 2"), "name");
    EXPECT_EQ(doc.History.UndoCount(), 3);
    doc.Undo();
    doc.Undo();
    doc.Undo();
    EXPECT_EQ(doc.Workout->Name, opened);

    // Typed and erased again: no step is left and nothing is modified.
    type(opened + QStringLiteral("x"), "name");
    type(opened, "name");
    EXPECT_EQ(doc.History.UndoCount(), 0);
    EXPECT_FALSE(doc.Modified);
}

TEST_F(WorkoutHistoryTest, UndoOutlivesASaveWhichItCanReachAgain)
{
    TWorkoutDoc& log = NewLog();
    log.Change(QStringLiteral("sets"), [](TWorkout& W) { return ApplyCellText(W, 1, Col(col_sets), "4"); });
    // Tab 0 is the log. Saving clears Modified but keeps the history.
    docs.Save(0);
    EXPECT_FALSE(log.Modified);
    EXPECT_TRUE(log.History.CanUndo());
    log.Undo();
    // Modified compares against the last saved state, not the opened one.
    EXPECT_TRUE(log.Modified); // no longer what was saved
    EXPECT_EQ(At(*log.Workout, 1).WSets, 3);
    log.Redo();
    EXPECT_FALSE(log.Modified); // the saved state again
    EXPECT_EQ(At(*log.Workout, 1).WSets, 4);

    // A template gets its record on its first save; undoing past that save keeps the record, so
    // saving again rewrites it instead of adding a second template.
    TWorkoutDoc& plan = docs.Doc(docs.NewTemplate());
    plan.Change(QStringLiteral("exercise"), [](TWorkout& W) { return SetRowDrill(W, 0, kBench, lBiLateral); });
    docs.Save(1);
    const qint32 record = plan.Workout->WID;
    ASSERT_GT(record, 10);
    // The undo goes back past the first save and removes the drill. The record ID stays on the
    // workout.
    plan.Undo();
    EXPECT_EQ(plan.Workout->WID, record);
    EXPECT_TRUE(plan.Workout->WSets.empty() || At(*plan.Workout, 0).WDrillID == -1);
    docs.Save(1);
    EXPECT_EQ(plan.Workout->WID, record);
    EXPECT_EQ(Templates().size(), 1u);
}

TEST_F(WorkoutHistoryTest, TwoHundredStepsAreKeptAndOlderOnesForgotten)
{
    static_assert(TWorkoutHistory::MaxSteps >= 100);
    TWorkoutDoc& doc = NewLog();
    // MaxSteps + 50 changes. The first 50 steps must be forgotten.
    const int changes = TWorkoutHistory::MaxSteps + 50;
    for (int i = 1; i <= changes; ++i) {
        doc.Change(QStringLiteral("notes"),
                   [i](TWorkout& W) { return ApplyCellText(W, 1, Col(col_notes), QString::number(i)); });
    }
    EXPECT_EQ(doc.History.UndoCount(), TWorkoutHistory::MaxSteps);
    while (doc.Undo()) {}
    // Undo stops after change 50, so the notes read "50" whatever MaxSteps is.
    EXPECT_EQ(At(*doc.Workout, 1).WNotes, QString::number(changes - TWorkoutHistory::MaxSteps));
    EXPECT_TRUE(doc.Modified); // the opened state was forgotten: this one was never saved
    // Every step that can still be undone can be redone, so MaxSteps redos are available.
    EXPECT_EQ(doc.History.RedoCount(), TWorkoutHistory::MaxSteps);
}

TEST_F(WorkoutHistoryTest, TheColumnLayoutIsNeitherAStepNorUndone)
{
    TWorkoutDoc& doc = NewLog();
    doc.Change(QStringLiteral("sets"), [](TWorkout& W) { return ApplyCellText(W, 1, Col(col_sets), "4"); });
    // Moving a column and widening one are layout edits, and Changed records no step for them.
    doc.Workout->WCols.MoveVisibleColumn(3, 1);
    doc.Workout->WCols.ColMap[0].CurWidth = 300;
    EXPECT_FALSE(doc.Changed(QStringLiteral("columns")));
    const QByteArray columns = doc.Workout->WCols.CopyToXML()->TextBytes();
    // Undoing the sets edit restores 3 sets but leaves the new layout in place.
    doc.Undo();
    EXPECT_EQ(At(*doc.Workout, 1).WSets, 3);
    EXPECT_EQ(doc.Workout->WCols.CopyToXML()->TextBytes(), columns);
}

} // namespace
