/*
 * Tests the plate calculator's arithmetic and texts, how barbell exercises are recognised, the
 * weight cell's tooltip and the plate sets kept in the training options. LoadPlates takes a total
 * weight and a bar with its plate sizes and returns the plates for one side, the weight actually
 * loaded, how far short that is and whether the total is under the bar; PlateLoadingText words
 * that result in the user's decimal character. WeightCellPlates joins these to a workout row: its
 * exercise, its unit and the options' set for that unit, with relative weights resolved through
 * stored records. TTrainOpt writes plate attributes only when they differ from the defaults and
 * refuses damaged ones when reading.
 */
#include "TrainFixture.h"

#include "training/PlateLoading.h"
#include "training/TrainUtils.h"

#include "storage/Exceptions.h"
#include "storage/XMLData.h"

#include <QRegularExpression>

namespace {

// "2x20 1x5" for the plates of one side, "-" for none.
std::string Side(const TPlateLoading& loading)
{
    QStringList parts;
    for (const TPlateCount& p : loading.PerSide)
        parts << QStringLiteral("%1x%2").arg(p.Count).arg(p.Plate);
    // An empty side prints as "-" so the bar alone still gives a distinct expected string.
    return parts.isEmpty() ? "-" : parts.join(u' ').toStdString();
}

TEST(PlateLoading, PlatesPerSideLoadedAndShortByUnitAndSet)
{
    const TBarPlates kg = DefaultBarPlates(tdtKG);
    const TBarPlates lb = DefaultBarPlates(tdtLBS);
    const TBarPlates none{20, {}};
    // These cases show a search rather than taking the heaviest plate first: 20 a side with only
    // 15 and 10 takes 15 first and cannot finish, yet 10 + 10 makes it exactly.
    const TBarPlates noSmallPlates{20, {15, 10}};          // 20 a side needs 10 + 10, not 15 + ...
    // The set is sorted, repeats merged and sizes of zero or less dropped: 72.5 leaves 26.25 a
    // side, 25 + 1.25.
    const TBarPlates untidy{20, {1.25, 0, 25, -5, 25}};    // unsorted, repeated, sizes of 0 and less
    struct Case {
        const char* what;
        double weight;
        const TBarPlates* set;
        bool below;
        const char* side;
        double loaded, shortBy;
    };
    const Case cases[] = {
        {"kg exact, fewest plates", 100, &kg, false, "1x25 1x15", 100, 0},
        {"kg exact, heavy plates first", 140, &kg, false, "2x25 1x10", 140, 0},
        {"kg with the smallest plate", 62.5, &kg, false, "1x20 1x1.25", 62.5, 0},
        {"kg every size once", 177.5, &kg, false, "3x25 1x2.5 1x1.25", 177.5, 0},
        {"kg not exact", 101, &kg, false, "1x25 1x15", 100, 1},
        {"kg not exact by a fraction", 63.7, &kg, false, "1x20 1x1.25", 62.5, 1.2},
        {"the bar alone", 20, &kg, false, "-", 20, 0},
        {"just above the bar", 20.5, &kg, false, "-", 20, 0.5},
        {"below the bar", 15, &kg, true, "-", 0, 15},
        {"lb exact", 225, &lb, false, "2x45", 225, 0},
        {"lb exact, mixed", 185, &lb, false, "1x45 1x25", 185, 0},
        {"lb with 2.5", 230, &lb, false, "2x45 1x2.5", 230, 0},
        {"lb not exact", 226, &lb, false, "2x45", 225, 1},
        {"lb below the bar", 40, &lb, true, "-", 0, 40},
        {"no plates set", 60, &none, false, "-", 20, 40},
        {"missing sizes still made exactly", 60, &noSmallPlates, false, "2x10", 60, 0},
        {"missing sizes, nearest below", 77.5, &noSmallPlates, false, "1x15 1x10", 70, 7.5},
        {"missing sizes, odd combination", 90, &noSmallPlates, false, "1x15 2x10", 90, 0},
        {"untidy set", 72.5, &untidy, false, "1x25 1x1.25", 72.5, 0},
        {"a heavy pull", 1000, &kg, false, "19x25 1x15", 1000, 0},
    };
    for (const Case& c : cases) {
        // Every field of the loading is checked for every case; the case name in each message
        // shows which case failed.
        const TPlateLoading loading = LoadPlates(c.weight, *c.set);
        EXPECT_EQ(loading.BelowBar, c.below) << c.what;
        EXPECT_EQ(Side(loading), c.side) << c.what;
        EXPECT_NEAR(loading.Loaded, c.loaded, 1e-9) << c.what;
        EXPECT_NEAR(loading.Short, c.shortBy, 1e-9) << c.what;
    }
}

TEST(PlateLoading, TextsInTheUsersDecimalCharacter)
{
    // The decimal character is a global setting, switched back to '.' at the end so later tests
    // read numbers as usual.
    AppConfigurator().SetFloatingChar(u',');
    const TBarPlates kg = DefaultBarPlates(tdtKG);
    EXPECT_EQ(PlateLoadingText(62.5, tdtKG, kg),
              QStringLiteral("Plates per side on the 20 kg bar: 1 \u00D7 20 kg, 1 \u00D7 1,25 kg"));
    EXPECT_EQ(PlateLoadingText(101, tdtKG, kg),
              QStringLiteral("Plates per side on the 20 kg bar: 1 \u00D7 25 kg, 1 \u00D7 15 kg\n"
                             "101 kg cannot be made exactly: this loads 100 kg, 1 kg short"));
    // 275 lbs on the 45 lbs bar leaves 115 a side, 2 x 45 + 25.
    EXPECT_EQ(PlateLoadingText(275, tdtLBS, DefaultBarPlates(tdtLBS)),
              QStringLiteral("Plates per side on the 45 lbs bar: 2 \u00D7 45 lbs, 1 \u00D7 25 lbs"));
    EXPECT_EQ(PlateLoadingText(20, tdtKG, kg), QStringLiteral("Plates per side on the 20 kg bar: no plates"));
    EXPECT_EQ(PlateLoadingText(12.5, tdtKG, kg), QStringLiteral("12,5 kg is lighter than the 20 kg bar"));
    // With no pound plates, 50 lbs loads only the bar, 5 short, and a third line points to the
    // options.
    EXPECT_EQ(PlateLoadingText(50, tdtLBS, TBarPlates{45, {}}),
              QStringLiteral("Plates per side on the 45 lbs bar: no plates\n"
                             "50 lbs cannot be made exactly: this loads 45 lbs, 5 lbs short\n"
                             "No lbs plates are set in the training options"));

    // The vector starts non-empty to show that a successful parse replaces its contents.
    std::vector<double> sizes{1};
    // Blanks and semicolons both separate sizes, and both ',' and '.' are read as the decimal
    // point; the result is sorted heaviest first with the repeated 25 merged.
    EXPECT_TRUE(ParsePlateSizes(QStringLiteral(" 2,5 25;20 1.25  25 "), sizes));
    EXPECT_EQ(sizes, (std::vector<double>{25, 20, 2.5, 1.25}));
    EXPECT_EQ(PlateSizesText(sizes), QStringLiteral("25 20 2,5 1,25"));
    // Blank text is a valid, empty set.
    EXPECT_TRUE(ParsePlateSizes(QStringLiteral("  "), sizes));
    EXPECT_TRUE(sizes.empty());
    sizes = {5};
    // A word, zero, a negative size and a very small size are each refused, and sizes keeps the
    // {5} it held before.
    for (const char* bad : {"25 x", "0", "-5", "25 0.0001"})
        EXPECT_FALSE(ParsePlateSizes(QString::fromLatin1(bad), sizes)) << bad;
    EXPECT_EQ(sizes, std::vector<double>{5});
    AppConfigurator().SetFloatingChar(u'.');
}

// The equipment field decides first: "Barbell" in any case and among other items counts, "EZ bar"
// does not. With no equipment the name decides, but only on the whole word, so "Barbellish" is not
// a barbell.
TEST(PlateLoading, BarbellExercisesByEquipmentOrElseByName)
{
    struct Case {
        const char *name, *equipment;
        bool barbell;
    };
    const Case cases[] = {
        {"Bench Press", "Barbell", true},
        {"Good Morning", "barbell, Bands", true},
        {"Dumbbell Bench Press", "Dumbbell", false},
        {"Reverse Barbell Preacher Curls", "EZ bar", false}, // another bar, another weight
        {"Squat (Barbell)", "", true},                        // as imports name them
        {"Barbell Back Squat", "", true},
        {"Leg Press", "", false},
        {"Barbellish Swing", "", false},
    };
    for (const Case& c : cases) {
        TDrill d;
        d.Name = QString::fromLatin1(c.name);
        d.Equipment = QString::fromLatin1(c.equipment);
        EXPECT_EQ(IsBarbellDrill(d), c.barbell) << c.name;
    }
}

// ---- the weight cell's tooltip ------------------------------------------------------------

constexpr qint32 kSquat = 1, kCurl = 2, kPullUp = 3, kPress = 4;

// Squat is a barbell by its equipment, curl a dumbbell, the pull-up has "Barbell" in its name but
// is measured by reps, and the press is a barbell by name only. A 150 kg single stored ten days
// back gives relative weights something to resolve against.
class WeightCellPlatesTest : public TrainFixture {
protected:
    void SetUp() override
    {
        TrainFixture::SetUp();
        AddDrill(kSquat, QStringLiteral("Back Squat"), tdmWeight).Equipment = QStringLiteral("Barbell");
        AddDrill(kCurl, QStringLiteral("Dumbbell Curl"), tdmWeight).Equipment = QStringLiteral("Dumbbell");
        AddDrill(kPullUp, QStringLiteral("Barbell Pull-up Hang"), tdmReps);
        AddDrill(kPress, QStringLiteral("Barbell Press"), tdmWeight);
        // The options are global, so they are reset to defaults here and again in TearDown.
        TrainOptions().CopyOptions(TTrainOpt());
        TDBC* c = GetStat(TPRWrapper::Kind, kToday - 10);
        c->Load();
        dynamic_cast<TPRWrapper&>(*c->DBData).PRList.push_back(std::make_unique<TDrillPR>(Record(kSquat, "150", 1, kToday - 10)));
        c->Save();
    }

    void TearDown() override
    {
        TrainOptions().CopyOptions(TTrainOpt());
        TrainFixture::TearDown();
    }

    // Each row is 5 reps x 3 sets at the given weight text and unit.
    void Add(TWorkout& W, qint32 drill, const QString& weight, TWeightType unit = tdtKG)
    {
        TDrillSet row = Row(drill, QStringLiteral("5"), weight, 3);
        row.WWeight.WMetric = unit;
        W.WSets.push_back(std::make_unique<TDrillSet>(row));
    }
};

TEST_F(WeightCellPlatesTest, BarbellRowsOfEitherUnitWithTheOptionsSets)
{
    TWorkout W;
    W.WDate = kToday;
    Add(W, kSquat, QStringLiteral("100"));
    // A pound row uses the pound set with its 45 lbs bar: 225 is 90 a side, 2 x 45.
    Add(W, kSquat, QStringLiteral("225"), tdtLBS);
    // 80 % of the 150 kg record is 120 kg: 50 a side, 2 x 25.
    Add(W, kSquat, QStringLiteral("80%1RM")); // 120 kg by the record
    Add(W, kCurl, QStringLiteral("20"));
    Add(W, kPullUp, QString());
    Add(W, kPress, QStringLiteral("0"));
    Add(W, kPress, QString());
    // The section takes index 7, so the 42.5 kg press below is row 8.
    W.WSets.push_back(std::make_unique<TWSection>());
    Add(W, kPress, QStringLiteral("42.5"));

    EXPECT_EQ(WeightCellPlates(W, 0), QStringLiteral("Plates per side on the 20 kg bar: 1 \u00D7 25 kg, 1 \u00D7 15 kg"));
    EXPECT_EQ(WeightCellPlates(W, 1), QStringLiteral("Plates per side on the 45 lbs bar: 2 \u00D7 45 lbs"));
    EXPECT_EQ(WeightCellPlates(W, 2), QStringLiteral("Plates per side on the 20 kg bar: 2 \u00D7 25 kg"));
    // Dumbbell, reps-only, zero and empty weights, the section row, a row past the end and -1 all
    // give no tooltip.
    for (int row : {3, 4, 5, 6, 7, 9, -1})
        EXPECT_TRUE(WeightCellPlates(W, row).isEmpty()) << row;
    // 42.5 kg is 11.25 a side: 10 + 1.25.
    EXPECT_EQ(WeightCellPlates(W, 8), QStringLiteral("Plates per side on the 20 kg bar: 1 \u00D7 10 kg, 1 \u00D7 1.25 kg"));

    // A women's bar and a gym without 1.25 kg plates; the pound set stays as it was.
    TrainOptions().PlatesKG = {15, {20, 10, 5, 2.5}};
    // On a 15 kg bar, 13.75 a side without 1.25s is 10 + 2.5 = 12.5, so 40 kg is loaded, 2.5
    // short.
    EXPECT_EQ(WeightCellPlates(W, 8), QStringLiteral("Plates per side on the 15 kg bar: 1 \u00D7 10 kg, 1 \u00D7 2.5 kg\n"
                                                     "42.5 kg cannot be made exactly: this loads 40 kg, 2.5 kg short"));
    EXPECT_EQ(WeightCellPlates(W, 1), QStringLiteral("Plates per side on the 45 lbs bar: 2 \u00D7 45 lbs"));

    // A template has no records: a relative weight says nothing.
    TWorkout T;
    Add(T, kSquat, QStringLiteral("80%1RM"));
    Add(T, kSquat, QStringLiteral("60"));
    // Without a date the workout is a template, so the 80 % row has no record to resolve against
    // and shows nothing.
    EXPECT_TRUE(WeightCellPlates(T, 0).isEmpty());
    // The changed kg set still applies: 60 on the 15 kg bar is 22.5 a side, 20 + 2.5.
    EXPECT_EQ(WeightCellPlates(T, 1), QStringLiteral("Plates per side on the 15 kg bar: 1 \u00D7 20 kg, 1 \u00D7 2.5 kg"));
}

// ---- the sets in the training options -----------------------------------------------------

TEST(PlateOptions, WrittenOnlyWhenChangedAndReadBack)
{
    // Unchanged sets leave the record exactly as it was written before plates were kept.
    TTrainOpt opt;
    // The default options write only the Names and Pace attributes, byte for byte as this
    // hand-built node.
    XMLNode before("STrainOpt");
    before.AddAttrI(QStringLiteral("Names"), 0);
    before.AddAttrI(QStringLiteral("Pace"), 0);
    EXPECT_EQ(opt.CopyToXML()->TextBytes(), before.TextBytes());
    TTrainOpt read;
    read.CopyFromXML(*opt.CopyToXML());
    // Reading a record without plate attributes gives the default sets.
    EXPECT_EQ(read.PlatesKG, DefaultBarPlates(tdtKG));
    EXPECT_EQ(read.PlatesLB, DefaultBarPlates(tdtLBS));

    opt.PlatesKG.Bar = 15;
    opt.PlatesLB.Plates = {45, 25, 10, 5, 2.5, 1.25};
    auto xml = opt.CopyToXML();
    // Only the changed values are written: the kg bar and the lb plates, not the unchanged kg
    // plates or lb bar.
    EXPECT_NE(xml->FindAttr(u"BarKG"), nullptr);
    EXPECT_EQ(xml->FindAttr(u"PlatesKG"), nullptr);
    EXPECT_EQ(xml->FindAttr(u"BarLB"), nullptr);
    EXPECT_EQ(xml->GetAttrS(u"PlatesLB"), QStringLiteral("45 25 10 5 2.5 1.25"));
    read.CopyFromXML(*xml);
    // After reading, the kg plates come back as defaults next to the stored 15 kg bar.
    EXPECT_EQ(read.PlatesKG, (TBarPlates{15, {25, 20, 15, 10, 5, 2.5, 1.25}}));
    EXPECT_EQ(read.PlatesLB, opt.PlatesLB);

    // No plates at all is a set of its own, not the defaults.
    opt.PlatesKG.Plates.clear();
    // An empty plate list differs from the defaults, so it is written and read back as empty.
    xml = opt.CopyToXML();
    ASSERT_NE(xml->FindAttr(u"PlatesKG"), nullptr);
    read.CopyFromXML(*xml);
    EXPECT_TRUE(read.PlatesKG.Plates.empty());

    // Damaged sets refuse the whole record and leave the options as they were.
    for (const char* bad : {"<STrainOpt Names=\"1\" Pace=\"0\" PlatesKG=\"20 x\"></STrainOpt>",
                            "<STrainOpt Names=\"1\" Pace=\"0\" PlatesLB=\"45 0\"></STrainOpt>",
                            "<STrainOpt Names=\"1\" Pace=\"0\" PlatesLB=\"2,5\"></STrainOpt>",
                            "<STrainOpt Names=\"1\" Pace=\"0\" BarLB=\"heavy\"></STrainOpt>",
                            "<STrainOpt Names=\"1\" Pace=\"0\" BarKG=\"-20\"></STrainOpt>"}) {
        // Each bad record throws EInvalidXMLFile and leaves read untouched: Names="1" is not
        // applied and the empty kg plates from the step above remain. A comma number is refused in
        // the stored form even though ParsePlateSizes accepts one.
        EXPECT_THROW(read.CopyFromXML(*XMLNode::Create(QByteArray(bad))), EInvalidXMLFile) << bad;
        EXPECT_FALSE(read.UseShortNames) << bad;
        EXPECT_TRUE(read.PlatesKG.Plates.empty()) << bad;
    }
}

using PlateOptionsStore = TrainFixture;

TEST_F(PlateOptionsStore, ChangedSetsSurviveReopeningTheStore)
{
    LoadTrainOptions();
    TrainOptions().PlatesLB = {35, {45, 25, 10}};
    SaveTrainOptions();
    // Resetting to defaults before reopening means the loaded values must come from the store, not
    // from memory.
    TrainOptions().CopyOptions(TTrainOpt());
    CloseStatStore();
    OpenStatStore(folder.path());
    LoadTrainOptions();
    EXPECT_EQ(TrainOptions().PlatesLB, (TBarPlates{35, {45, 25, 10}}));
    // The unchanged kg set reads back as the default.
    EXPECT_EQ(TrainOptions().PlatesKG, DefaultBarPlates(tdtKG));
    // The options are global and are reset so later tests start from defaults.
    TrainOptions().CopyOptions(TTrainOpt());
}

} // namespace
