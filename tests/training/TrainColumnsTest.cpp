/*
 * Checks the training column layer: weights snapped onto a ladder of rungs, the built-in column
 * map and its XML form, refusal of damaged stored maps, and hiding and moving visible columns. It
 * also checks the XML form of the training options. The TrainFixture tests then use the store
 * through the global functions: options and the default map must survive closing and reopening the
 * store, user-defined columns must join a map, and weights must be rounded across a whole workout.
 * Maps are compared through their column titles, in map order or counting visible columns only.
 */
#include "TrainFixture.h"

#include "training/ColMap.h"
#include "training/TrainUtils.h"

#include "storage/Exceptions.h"
#include "storage/XMLData.h"

#include <QRegularExpression>

namespace {

// Turns each self-closing element into an open and close pair before parsing; <COL A="1"/> becomes
// <COL A="1"></COL>, with capture 1 keeping the tag name and capture 2 the attribute text. Tags
// with a nested < or > are not matched.
std::unique_ptr<XMLNode> Parse(const QString& text)
{
    static const QRegularExpression empty(QStringLiteral("<(\\w+)([^<>]*)/>"));
    QString xml = text;
    xml.replace(empty, QStringLiteral("<\\1\\2></\\1>"));
    return XMLNode::Create(xml.toUtf8());
}

// Builds a SCOLMAP of n visible columns, each 40 wide, whose COLID cycles through 0 to 13 (i %
// 14), so every id stays among the built-in ones. Cols(30) fills the map exactly and Cols(31) is
// one entry too many.
QString Cols(int n)
{
    QString xml = QStringLiteral("<SCOLMAP>");
    for (int i = 0; i < n; ++i)
        xml += QStringLiteral("<COL HIDDEN=\"0\" COLID=\"%1\" WIDTH=\"40\"/>").arg(i % 14);
    return xml + QStringLiteral("</SCOLMAP>");
}

// Collects titles over the first ColCnt entries in map order. With visibleOnly the hidden columns
// are skipped, which gives the numbering that MoveVisibleColumn uses.
QStringList Titles(const TColMap& map, bool visibleOnly = false)
{
    QStringList titles;
    for (int i = 0; i < map.ColCnt; ++i) {
        if (!visibleOnly || !map.ColMap[i].Hidden)
            titles << ColumnTitle(map.ColMap[i]);
    }
    return titles;
}

// RoundWeightValue snaps W to the nearest rung minimum + k*step and never goes below the minimum.
// On the 20/2.5 ladder, 101 lies between 100 and 102.5 and is nearer 100. 101.25 is the exact
// midpoint and goes up to 102.5. 18 is lifted to 20. With 44/5.5, 225 goes to 225.5, which is 44 +
// 33*5.5.
TEST(WeightRounding, LadderExamplesAndTinySteps)
{
    struct Case {
        double w, minimum, step, expected;
    };
    const Case cases[] = {
        {101, 20, 2.5, 100},       {101.25, 20, 2.5, 102.5}, {18, 20, 2.5, 20},
        {225, 44, 5.5, 225.5},     {40, 45, 5, 45},          {45, 45, 5, 45},
        {100, 20, 2.5, 100},       {47.4, 45, 5, 45},        {47.5, 45, 5, 50},
        // a step so small that walking a million rungs from the minimum never reaches W
        {1000.00004, 0, 0.0001, 1000}, {250.3, 0, 0.001, 250.3}, {3.3, 0, 0.1, 3.3},
    };
    // The 1e-9 tolerance demands the rung itself. The streamed text names the case that failed.
    for (const Case& c : cases)
        EXPECT_NEAR(RoundWeightValue(c.w, c.minimum, c.step), c.expected, 1e-9)
            << c.w << " min " << c.minimum << " step " << c.step;
}

// The built-in map has 14 visible columns, one per TPredefinedCols value in enum order, each with
// a fixed width. ColumnTitle gives a predefined column its fixed title and a col_user_def column
// its UDCName.
TEST(ColumnMap, BuiltInLayoutAndTitles)
{
    const TColMap map = BuiltInColMap();
    ASSERT_EQ(map.ColCnt, 14);
    const int widths[] = {159, 32, 32, 59, 56, 56, 47, 34, 50, 47, 62, 51, 54, 133};
    for (int i = 0; i < 14; ++i) {
        EXPECT_EQ(map.ColMap[i].ColID, TPredefinedCols(i));
        EXPECT_EQ(map.ColMap[i].CurWidth, widths[i]);
        EXPECT_FALSE(map.ColMap[i].Hidden);
    }
    EXPECT_EQ(Titles(map).join(u'|'),
              QStringLiteral("SECTION/EXERCISE (Limb)|SETS|REPS|WEIGHT|%1RM|%NRM|TEMPO|TUT|VOLUME|PACE|DISTANCE|TIME|"
                             "REST|NOTES"));
    EXPECT_EQ(ColumnTitle(TColRec{false, col_user_def, QStringLiteral("RPE"), 30}), QStringLiteral("RPE"));
    EXPECT_EQ(map.ColMap[14].ColID, col_undef); // unused entries
}

// Map index 3 (WEIGHT) is hidden. Visible column 0, the exercise column, then moves to visible
// position 4, which was %NRM. That puts the exercise column after %NRM and shifts the hidden
// WEIGHT to map index 2. The result is 15 columns with 14 of them visible.
TEST(ColumnMap, XmlRoundTripKeepsOrderHiddenWidthAndNames)
{
    TColMap map = BuiltInColMap();
    map.Append(TColRec{false, col_user_def, QStringLiteral("Heart rate"), 100});
    map.SetHidden(3, true);
    map.MoveVisibleColumn(0, 4);
    const auto xml = map.CopyToXML();
    EXPECT_EQ(xml->Name, QStringLiteral("SCOLMAP"));
    TColMap back;
    // TextBytes serializes the tree and Create parses it again, the way a stored record is read.
    back.CopyFromXML(*XMLNode::Create(xml->TextBytes()));
    EXPECT_EQ(back.ColCnt, 15);
    EXPECT_EQ(Titles(back), Titles(map));
    EXPECT_EQ(Titles(back).mid(0, 7),
              (QStringList{"SETS", "REPS", "WEIGHT", "%1RM", "%NRM", "SECTION/EXERCISE (Limb)", "TEMPO"}));
    EXPECT_TRUE(back.ColMap[2].Hidden);
    EXPECT_EQ(back.VisibleCount(), 14);
    EXPECT_EQ(back.ColMap[14].UDCName, QStringLiteral("Heart rate"));
    // Writing the reloaded map gives the same bytes, so no attribute is lost or reordered.
    EXPECT_EQ(back.CopyToXML()->TextBytes(), xml->TextBytes());
}

// CopyFromXML accepts a full 30-entry map. It throws EInvalidXMLFile on too many entries, on a
// COLID of 16 or -1, or on a missing WIDTH. After each failure the target still holds its built-in
// 14-column layout.
TEST(ColumnMap, DamagedStoredMapsAreRefusedAndLeaveTheMapAlone)
{
    TColMap map;
    map.CopyFromXML(*Parse(Cols(30)));
    EXPECT_EQ(map.ColCnt, 30);

    const QString damaged[] = {
        Cols(31), // more entries than the map has slots
        QStringLiteral("<SCOLMAP><COL HIDDEN=\"0\" COLID=\"16\" WIDTH=\"40\"/></SCOLMAP>"),
        QStringLiteral("<SCOLMAP><COL HIDDEN=\"0\" COLID=\"-1\" WIDTH=\"40\"/></SCOLMAP>"),
        QStringLiteral("<SCOLMAP><COL HIDDEN=\"0\" COLID=\"2\"/></SCOLMAP>"),
    };
    for (const QString& xml : damaged) {
        TColMap kept = BuiltInColMap();
        EXPECT_THROW(kept.CopyFromXML(*Parse(xml)), EInvalidXMLFile) << xml.left(80).toStdString();
        EXPECT_EQ(kept.ColCnt, 14);
        EXPECT_EQ(kept.ColMap[0].ColID, col_section_drill);
    }
    // UDCNAME may be missing
    map.CopyFromXML(*Parse(QStringLiteral("<SCOLMAP><COL HIDDEN=\"1\" COLID=\"13\" WIDTH=\"9\"/></SCOLMAP>")));
    // A successful read replaces the whole map, so the 30 columns loaded earlier give way to the
    // single new one.
    EXPECT_EQ(map.ColCnt, 1);
    EXPECT_TRUE(map.ColMap[0].Hidden);
}

// SetHidden returns false and does nothing when asked to hide the last visible column. Once column
// 5 is shown again, hiding column 0 succeeds, leaving only %NRM visible.
TEST(ColumnMap, OneColumnStaysVisibleAndMovesSkipHiddenOnes)
{
    TColMap map = BuiltInColMap();
    for (int i = 1; i < 14; ++i)
        EXPECT_TRUE(map.SetHidden(i, true));
    EXPECT_FALSE(map.SetHidden(0, true));
    EXPECT_EQ(map.VisibleCount(), 1);
    EXPECT_TRUE(map.SetHidden(5, false));
    EXPECT_TRUE(map.SetHidden(0, true));
    EXPECT_EQ(Titles(map, true), QStringList{QStringLiteral("%NRM")});

    // MoveVisibleColumn counts positions among visible columns only. Hidden SETS and REPS keep
    // their map slots while %NRM is placed in front of WEIGHT.
    TColMap moved = BuiltInColMap();
    moved.SetHidden(1, true);
    moved.SetHidden(2, true);
    // visible 0 = exercise, 1 = WEIGHT (map 3), 3 = %NRM (map 5)
    moved.MoveVisibleColumn(3, 1);
    EXPECT_EQ(Titles(moved, true).mid(0, 4),
              (QStringList{"SECTION/EXERCISE (Limb)", "%NRM", "WEIGHT", "%1RM"}));
    EXPECT_EQ(Titles(moved).mid(0, 6), (QStringList{"SECTION/EXERCISE (Limb)", "SETS", "REPS", "%NRM", "WEIGHT",
                                                    "%1RM"}));
    moved.MoveVisibleColumn(1, 20); // no such visible column
    // The out-of-range target left the map unchanged.
    EXPECT_EQ(ColumnTitle(moved.ColMap[3]), QStringLiteral("%NRM"));
}

// CopyToXML writes Names and Pace as integers. It writes PrintDrills only when set, as an
// attribute with empty text. On reading, that present attribute gives PrintDrills true. A missing
// Pace or a Pace of 7 throws.
TEST(TrainingOptions, XmlFormAndRequiredAttributes)
{
    TTrainOpt opt;
    opt.UseShortNames = true;
    opt.PaceType = tdtTimePerDist;
    auto xml = opt.CopyToXML();
    EXPECT_EQ(xml->Name, QStringLiteral("STrainOpt"));
    EXPECT_EQ(xml->GetAttrI(u"Names"), 1);
    EXPECT_EQ(xml->GetAttrI(u"Pace"), 1);
    EXPECT_EQ(xml->FindAttr(u"PrintDrills"), nullptr);
    opt.PrintDrills = true;
    xml = opt.CopyToXML();
    ASSERT_NE(xml->FindAttr(u"PrintDrills"), nullptr);
    EXPECT_TRUE(xml->GetAttrS(u"PrintDrills").isEmpty());

    TTrainOpt back;
    back.CopyFromXML(*xml);
    EXPECT_TRUE(back.UseShortNames && back.PrintDrills);
    EXPECT_EQ(back.PaceType, tdtTimePerDist);
    EXPECT_THROW(back.CopyFromXML(*Parse(QStringLiteral("<STrainOpt Names=\"0\"/>"))), EInvalidXMLFile);
    EXPECT_THROW(back.CopyFromXML(*Parse(QStringLiteral("<STrainOpt Names=\"0\" Pace=\"7\"/>"))), EInvalidXMLFile);
}

using TrainColumnsStore = TrainFixture;

// The options go through SaveTrainOptions, CloseStatStore and OpenStatStore on the same folder.
// UseShortNames is cleared in memory before the reload, so the true value read afterward can only
// come from the store.
TEST_F(TrainColumnsStore, OptionsAndDefaultMapSurviveReopeningTheStore)
{
    LoadTrainOptions();
    EXPECT_FALSE(TrainOptions().UseShortNames);
    TrainOptions().UseShortNames = true;
    TrainOptions().PrintDrills = true;
    SaveTrainOptions();

    // A fresh store's default map has the 14 built-in columns.
    EXPECT_EQ(DefaultColMap().ColCnt, 14);
    TColMap state = BuiltInColMap();
    state.SetHidden(2, true);
    state.ColMap[0].CurWidth = 222;
    MakeDefaultColMap(state);
    // This width change happens after storing and is never saved. Storing DefaultColMap() again
    // keeps 222, so the stored map is independent of the local one.
    state.ColMap[0].CurWidth = 10;
    MakeDefaultColMap(DefaultColMap()); // replacing the record works too

    CloseStatStore();
    TrainOptions().UseShortNames = false;
    OpenStatStore(folder.path());
    LoadTrainOptions();
    EXPECT_TRUE(TrainOptions().UseShortNames);
    EXPECT_TRUE(TrainOptions().PrintDrills);
    const TColMap stored = DefaultColMap();
    EXPECT_EQ(stored.ColMap[0].CurWidth, 222);
    EXPECT_TRUE(stored.ColMap[2].Hidden);
    EXPECT_EQ(stored.ColCnt, 14);
}

// SaveUDC gives each new user column an id in 20..119, distinct per record, and writes it back
// into the passed TUDC. SynchronizeUDCs appends each stored user column the map lacks, ignoring
// case and surrounding spaces when matching names. It returns whether anything was added.
TEST_F(TrainColumnsStore, UserDefinedColumnsJoinEveryMapOnce)
{
    TUDC rpe;
    rpe.UDC_name = QStringLiteral("RPE");
    rpe.UDC_width = 30;
    TUDC heart;
    heart.UDC_name = QStringLiteral("Heart rate");
    heart.UDC_width = 100;
    SaveUDC(rpe);
    SaveUDC(heart);
    EXPECT_GE(rpe.UDC_id, 20);
    EXPECT_LE(rpe.UDC_id, 119);
    EXPECT_NE(rpe.UDC_id, heart.UDC_id);

    const auto loaded = LoadUDCs();
    ASSERT_EQ(loaded.size(), 2u);
    for (const TUDC& u : loaded)
        EXPECT_EQ(u.UDC_id, u.UDC_name == QLatin1String("RPE") ? rpe.UDC_id : heart.UDC_id);

    TColMap map = BuiltInColMap();
    map.Append(TColRec{true, col_user_def, QStringLiteral(" rpe "), 12}); // same column, other case
    EXPECT_TRUE(SynchronizeUDCs(map));
    // Only Heart rate was missing, so it becomes entry 15 with its stored width and shown.
    ASSERT_EQ(map.ColCnt, 16);
    EXPECT_EQ(map.ColMap[15].UDCName, QStringLiteral("Heart rate"));
    EXPECT_EQ(map.ColMap[15].CurWidth, 100);
    EXPECT_FALSE(map.ColMap[15].Hidden);
    // A second call finds nothing new.
    EXPECT_FALSE(SynchronizeUDCs(map));

    TColMap full;
    full.CopyFromXML(*Parse(Cols(30)));
    // A map with all 30 slots in use has no room, so nothing is added and the call returns false.
    EXPECT_FALSE(SynchronizeUDCs(full));
    EXPECT_EQ(full.ColCnt, 30);

    // deleting the records keeps the columns of existing maps
    DeleteAllUDCs();
    EXPECT_TRUE(LoadUDCs().empty());
    EXPECT_FALSE(SynchronizeUDCs(map));
    EXPECT_EQ(map.ColCnt, 16);
}

// RoundWorkoutWeights rounds plain weights only on rows of a tdmWeight drill. It skips 1RM
// percentages, rows of a tdmReps drill and sections. A pound row is rounded on the same ladder and
// keeps tdtLBS. The count returned is of rows visited, so the already-rounded row 0 counts again:
// rows 0, 3, 5 and 6 give 4. The trailing 0 in the first call picks row 0 alone.
TEST_F(TrainColumnsStore, RoundingVisitsAbsoluteWeightsOfWeightExercisesOnly)
{
    AddDrill(1, QStringLiteral("Bench Press"), tdmWeight);
    AddDrill(2, QStringLiteral("Push-up"), tdmReps);
    TWorkout w;
    w.WSets.push_back(std::make_unique<TDrillSet>(Row(1, "5", "101", 3)));
    w.WSets.push_back(std::make_unique<TDrillSet>(Row(1, "5", "80%1RM", 3)));
    w.WSets.push_back(std::make_unique<TDrillSet>(Row(2, "5", "101", 3)));
    auto lbs = Row(1, "5", "225", 3);
    lbs.WWeight.WMetric = tdtLBS;
    w.WSets.push_back(std::make_unique<TDrillSet>(lbs));
    w.WSets.push_back(std::make_unique<TWSection>());
    w.WSets.push_back(std::make_unique<TDrillSet>(Row(1, "5", "100+1.25", 3)));
    w.WSets.push_back(std::make_unique<TDrillSet>(Row(1, "5", "18", 3)));

    // Reads the weight text of row i. Every index used here holds a TDrillSet; a section would
    // make the reference dynamic_cast throw.
    auto weight = [&](int i) { return dynamic_cast<TDrillSet&>(*w.WSets[i]).WWeight.Quant; };
    EXPECT_EQ(RoundWorkoutWeights(w, 20, 2.5, tdtKG, 0), 1);
    EXPECT_EQ(weight(0), QStringLiteral("100"));
    EXPECT_EQ(weight(3), QStringLiteral("225")); // not the chosen row

    EXPECT_EQ(RoundWorkoutWeights(w, 20, 2.5, tdtKG), 4);
    EXPECT_EQ(weight(1), QStringLiteral("80%1RM"));
    EXPECT_EQ(weight(2), QStringLiteral("101"));
    EXPECT_EQ(weight(3), QStringLiteral("225.5"));
    EXPECT_EQ(dynamic_cast<TDrillSet&>(*w.WSets[3]).WWeight.WMetric, tdtLBS);
    EXPECT_EQ(weight(5), QStringLiteral("102.5")); // a sum is folded, a tie goes up
    EXPECT_EQ(weight(6), QStringLiteral("20"));
}

} // namespace
