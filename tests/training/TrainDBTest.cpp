/*
 * Checks the stored forms of training data: distance and weight values, workouts with sections,
 * rows, user-column values and column maps, day lists and record lists, the template file, and
 * weight texts that follow the decimal character. Values are written with CopyToXML and read with
 * CopyFromXML, often through SaveToBytes or the Parse helper. Damaged input must raise
 * EInvalidXMLFile and leave the target as it was. The fixture tests use TrainFixture's drills,
 * folder and stat store, calling open, save, close and load in the order the store needs.
 */
#include "TrainFixture.h"

#include "training/GridCells.h"
#include "training/WeightDecimals.h"
#include "training/WorkoutTemplates.h"

#include "storage/Exceptions.h"
#include "storage/RecordFiles.h"
#include "storage/XMLData.h"
#include "storage/XMLDatabase.h"
#include "storage/XMLUtil.h"

#include <QDir>
#include <QRegularExpression>
#include <QStringList>

namespace {

// Returns attribute keys in stored order, so a test can check which optional attributes were
// written and in what order.
QStringList AttrNames(const XMLNode& node)
{
    QStringList names;
    for (const XMLAttr& a : node.Attrs)
        names << a.Key;
    return names;
}

// The stored form has no empty-element tags; tests write them for brevity.
std::unique_ptr<XMLNode> Parse(const char* text)
{
    // A tag like <SCOLMAP/> becomes <SCOLMAP></SCOLMAP>. Capture 1 keeps the name and capture 2
    // the attributes; tags with a nested < or > are left alone.
    static const QRegularExpression empty(QStringLiteral("<(\\w+)([^<>]*)/>"));
    QString xml = QString::fromUtf8(text);
    xml.replace(empty, QStringLiteral("<\\1\\2></\\1>"));
    return XMLNode::Create(xml.toUtf8());
}

// GetQuantIn converts between units, e.g. 1 yard to 36 inches or 1 mile to 1609.344 meters. A
// quantity of -1 stays -1 in any unit. GetString uses "meter" and "foot" for exactly 1 and plural
// names otherwise, shows 1.23456 inches as 1.2346, and gives only the unit name for -1.
TEST(DistanceValue, ConversionsAndTexts)
{
    struct Case {
        double quant;
        TDistType from, to;
        double expected;
    };
    const Case cases[] = {{1, tdtYards, tdtInches, 36},         {3, tdtFeet, tdtYards, 1},
                          {1, tdtMiles, tdtMeters, 1609.344},   {2, tdtKM, tdtMeters, 2000},
                          {250, tdtCentimeters, tdtMeters, 2.5}, {1, tdtMeters, tdtMeters, 1},
                          {-1, tdtMiles, tdtKM, -1},            {-1, tdtKM, tdtKM, -1}};
    for (const Case& c : cases)
        EXPECT_NEAR(TDistWrap(c.quant, c.from).GetQuantIn(c.to), c.expected, 1e-6) << c.from << "->" << c.to;

    EXPECT_EQ(TDistWrap(1, tdtMeters).GetString(), "1 meter");
    EXPECT_EQ(TDistWrap(2, tdtMiles).GetString(), "2 miles");
    EXPECT_EQ(TDistWrap(1.5, tdtKM).GetString(), "1.5 km");
    EXPECT_EQ(TDistWrap(1, tdtFeet).GetString(), "1 foot");
    EXPECT_EQ(TDistWrap(1.23456, tdtInches).GetString(), "1.2346 inches");
    EXPECT_EQ(TDistWrap(-1, tdtMiles).GetString(), "miles");
}

TEST(WeightValue, NewValuesFollowTheUnitSystem)
{
    // A default-constructed value takes its unit from the unit system configured at that moment.
    // That means lbs and miles under msUS_Imperial, and kg and meters under msMetric.
    AppConfigurator().SetMetricSystem(msUS_Imperial);
    EXPECT_EQ(TWeightWrap().WMetric, tdtLBS);
    EXPECT_EQ(TDistWrap().DMetric, tdtMiles);
    AppConfigurator().SetMetricSystem(msMetric);
    EXPECT_EQ(TWeightWrap().WMetric, tdtKG);
    EXPECT_EQ(TDistWrap().DMetric, tdtMeters);
    // GetString appends the unit to the quantity text as typed, sums included.
    EXPECT_EQ(TWeightWrap(QStringLiteral("100+20"), tdtLBS).GetString(), "100+20 lbs");
}

// The Q attribute is always stored with a point, whatever the decimal character. CopyFromXML shows
// it with the character configured at read time, so one stored tree reads as 102,5 and then as
// 102.5.
TEST(WeightValue, StoredWithAPointReadWithTheUsersCharacter)
{
    AppConfigurator().SetFloatingChar(u',');
    const TWeightWrap typed(QStringLiteral("102,5"), tdtKG);
    const auto tree = typed.CopyToXML();
    EXPECT_EQ(tree->GetAttrS(u"Q"), "102.5");
    TWeightWrap back;
    back.CopyFromXML(*tree);
    EXPECT_EQ(back.Quant, "102,5");
    AppConfigurator().SetFloatingChar(u'.');
    back.CopyFromXML(*tree);
    EXPECT_EQ(back.Quant, "102.5");
}

using WorkoutXML = TrainFixture;

TEST_F(WorkoutXML, RoundTripKeepsEveryFieldAndTheColumnMap)
{
    AddDrill(30, QStringLiteral("Bench"), tdmWeight, tlUnilateral);
    TWorkout w;
    // The name holds <, >, & and quotes, so the round trip also checks attribute escaping.
    w.Name = QStringLiteral("Push <A> & \"B\"");
    w.WDate = kToday;
    w.TOD = 0.75;
    w.MET = 6.0f;
    w.METName = QStringLiteral("weight lifting, vigorous");
    w.Duration = 70;
    w.Notes = QStringLiteral("felt strong");
    w.WCols.CopyFromXML(*Parse("<SCOLMAP><COL HIDDEN=\"0\" COLID=\"3\" UDCNAME=\"\" WIDTH=\"59\"/>"
                               "<COL HIDDEN=\"1\" COLID=\"14\" UDCNAME=\"RPE\" WIDTH=\"40\"/></SCOLMAP>"));
    auto section = std::make_unique<TWSection>();
    section->Name = QStringLiteral("Circuit");
    section->Reps = 3;
    section->Rest = 90;
    section->SetUDCVal(QStringLiteral("RPE"), QStringLiteral("8"));
    w.WSets.push_back(std::move(section));
    auto row = std::make_unique<TDrillSet>();
    row->WDrillID = 30;
    row->WLimb = lLeft;
    row->WSets = 3;
    row->WReps = QStringLiteral("8+2");
    row->WWeight = TWeightWrap(QStringLiteral("80%1RM"), tdtLBS);
    row->WTempo = QStringLiteral("3010");
    row->WRest = 120;
    row->WNotes = QStringLiteral("slow");
    row->SetUDCVal(QStringLiteral("rpe"), QStringLiteral("9"));
    row->SetUDCVal(QStringLiteral("RPE"), QStringLiteral("9.5")); // same column, any case
    w.WSets.push_back(std::move(row));

    const auto tree = w.CopyToXML();
    // Attributes come in this fixed order, with Name first.
    EXPECT_EQ(AttrNames(*tree), QStringList({"Name", "Date", "TOD", "MET", "METStr", "Dur", "Notes"}));
    // Through the stored byte form, as a record would go.
    const auto stored = XMLNode::Create(tree->SaveToBytes());
    TWorkout back;
    back.CopyFromXML(*stored);
    EXPECT_EQ(back.Name, w.Name);
    EXPECT_EQ(back.WDate, kToday);
    EXPECT_EQ(back.TOD, 0.75);
    EXPECT_EQ(back.MET, 6.0f);
    EXPECT_EQ(back.METName, w.METName);
    EXPECT_EQ(back.Duration, 70);
    EXPECT_EQ(back.Notes, w.Notes);
    EXPECT_EQ(back.WCols.ColCnt, 2);
    // The embedded column map rewrites to the same bytes, hidden flag and UDCNAME included.
    EXPECT_EQ(back.WCols.CopyToXML()->TextBytes(), w.WCols.CopyToXML()->TextBytes());
    ASSERT_EQ(back.WSets.size(), 2u);
    const auto& s = dynamic_cast<const TWSection&>(*back.WSets[0]);
    EXPECT_EQ(s.Name, "Circuit");
    EXPECT_EQ(s.Reps, 3);
    EXPECT_EQ(s.Rest, 90);
    // Duration was never set, so it reads back as -1; the row's WDuration below does the same.
    EXPECT_EQ(s.Duration, -1);
    EXPECT_EQ(s.GetUDCVal(QStringLiteral("rpe")), "8");
    const auto& r = dynamic_cast<const TDrillSet&>(*back.WSets[1]);
    EXPECT_EQ(r.WDrillID, 30);
    EXPECT_EQ(r.WLimb, lLeft);
    EXPECT_EQ(r.WSets, 3);
    EXPECT_EQ(r.WReps, "8+2");
    EXPECT_EQ(r.WWeight.Quant, "80%1RM");
    EXPECT_EQ(r.WWeight.WMetric, tdtLBS);
    EXPECT_EQ(r.WTempo, "3010");
    EXPECT_EQ(r.WRest, 120);
    EXPECT_EQ(r.WDuration, -1);
    EXPECT_EQ(r.WNotes, "slow");
    // The two case variants were held as one value, with the later write winning.
    ASSERT_EQ(r.UDCValues.size(), 1u);
    EXPECT_EQ(r.GetUDCVal(QStringLiteral("Rpe")), "9.5");

    // A template has neither date nor time of day, and a fresh workout writes no optional item.
    TWorkout blank;
    EXPECT_EQ(AttrNames(*blank.CopyToXML()), QStringList({"Name"}));
    EXPECT_EQ(blank.CopyToXML()->Children.size(), 1u); // SCOLMAP only
}

// CopyToXML removes trailing empty rows from the workout itself, not only from the tree, while an
// empty row between filled rows stays. For the plank row, whose drill is tdmTime, the written
// weight, distance and tempo are cleared. Its reps, sets, rest and duration remain.
TEST_F(WorkoutXML, TrailingEmptyRowsAreDroppedAndUnusedFieldsCleared)
{
    AddDrill(40, QStringLiteral("Plank"), tdmTime);
    AddDrill(41, QStringLiteral("Squat"), tdmWeight);
    TWorkout w;
    w.WSets.push_back(std::make_unique<TDrillSet>(Row(41, "5", "100", 3)));
    w.WSets.push_back(std::make_unique<TDrillSet>()); // between two filled rows: kept
    auto plank = std::make_unique<TDrillSet>(Row(40, "1", "20", 2, "3010"));
    plank->WDist = TDistWrap(5, tdtMeters);
    plank->WRest = 60;
    plank->WDuration = 90;
    w.WSets.push_back(std::move(plank));
    // AssertRows(6) pads the list with empty rows up to six, adding three at the end.
    w.AssertRows(6);
    ASSERT_EQ(w.WSets.size(), 6u);

    const auto tree = w.CopyToXML();
    EXPECT_EQ(w.WSets.size(), 3u); // the workout itself loses them too
    const XMLNode* rows = tree->FindNode(u"WSets");
    ASSERT_NE(rows, nullptr);
    ASSERT_EQ(rows->Children.size(), 3u);
    const XMLNode& written = *rows->Children[2];
    EXPECT_EQ(written.FindNode(u"WeightWrap")->GetAttrS(u"Q"), "");
    // A cleared distance is written as -1.
    EXPECT_EQ(written.FindNode(u"DistWrap")->GetAttrF(u"Q"), -1.0);
    EXPECT_EQ(written.GetAttrS(u"Tempo"), "");
    EXPECT_EQ(written.GetAttrS(u"Reps"), "1");
    EXPECT_EQ(written.GetAttrI(u"Sets"), 2);
    EXPECT_EQ(written.GetAttrI(u"Rest"), 60);
    EXPECT_EQ(written.GetAttrI(u"Dur"), 90);
    // The empty middle row writes nothing but its Limb attribute.
    EXPECT_EQ(AttrNames(*rows->Children[1]), QStringList({"Limb"}));

    // A workout ending in a section keeps the empty rows before it.
    TWorkout sectioned;
    sectioned.AssertRows(2);
    sectioned.WSets.push_back(std::make_unique<TWSection>());
    sectioned.CopyToXML();
    EXPECT_EQ(sectioned.WSets.size(), 3u);
}

// Inside WSets only DSet elements are read as rows. Any other element name, Foo here, becomes a
// section that takes its Name and Reps. With no Date attribute, WDate reads as -1.
TEST_F(WorkoutXML, AnyOtherChildOfTheRowListIsASection)
{
    TWorkout w;
    w.CopyFromXML(*Parse("<Workout Name=\"x\"><SCOLMAP/><WSets><Foo Name=\"odd\" Reps=\"2\"/>"
                         "<DSet Limb=\"2\"><WeightWrap Q=\"\" M=\"1\"/><DistWrap Q=\"-1\" M=\"4\"/></DSet>"
                         "</WSets></Workout>"));
    ASSERT_EQ(w.WSets.size(), 2u);
    EXPECT_EQ(dynamic_cast<TWSection&>(*w.WSets[0]).Name, "odd");
    EXPECT_NE(dynamic_cast<TDrillSet*>(w.WSets[1].get()), nullptr);
    EXPECT_EQ(w.WDate, -1);
}

// Damaged records: a missing required item or an enumeration beyond its table fails the
// whole read and leaves the object as it was.
TEST_F(WorkoutXML, DamagedRecordsFailWithoutChangingAnything)
{
    // In order: no column map; a row without Limb; Limb 3 and Limb -1; weight M 2; distance M 7; a
    // weight without Q; a row without WeightWrap; a row without DistWrap; a distance Q of "far"; a
    // Dur of "long".
    const char* damaged[] = {
        "<Workout Name=\"x\"></Workout>", // no column map
        "<Workout Name=\"x\"><SCOLMAP/><WSets><DSet><WeightWrap Q=\"\" M=\"1\"/><DistWrap Q=\"-1\" M=\"4\"/></DSet></WSets></Workout>",
        "<Workout Name=\"x\"><SCOLMAP/><WSets><DSet Limb=\"3\"><WeightWrap Q=\"\" M=\"1\"/><DistWrap Q=\"-1\" M=\"4\"/></DSet></WSets></Workout>",
        "<Workout Name=\"x\"><SCOLMAP/><WSets><DSet Limb=\"-1\"><WeightWrap Q=\"\" M=\"1\"/><DistWrap Q=\"-1\" M=\"4\"/></DSet></WSets></Workout>",
        "<Workout Name=\"x\"><SCOLMAP/><WSets><DSet Limb=\"2\"><WeightWrap Q=\"\" M=\"2\"/><DistWrap Q=\"-1\" M=\"4\"/></DSet></WSets></Workout>",
        "<Workout Name=\"x\"><SCOLMAP/><WSets><DSet Limb=\"2\"><WeightWrap Q=\"\" M=\"1\"/><DistWrap Q=\"-1\" M=\"7\"/></DSet></WSets></Workout>",
        "<Workout Name=\"x\"><SCOLMAP/><WSets><DSet Limb=\"2\"><WeightWrap M=\"1\"/><DistWrap Q=\"-1\" M=\"4\"/></DSet></WSets></Workout>",
        "<Workout Name=\"x\"><SCOLMAP/><WSets><DSet Limb=\"2\"><DistWrap Q=\"-1\" M=\"4\"/></DSet></WSets></Workout>",
        "<Workout Name=\"x\"><SCOLMAP/><WSets><DSet Limb=\"2\"><WeightWrap Q=\"\" M=\"1\"/></DSet></WSets></Workout>",
        "<Workout Name=\"x\"><SCOLMAP/><WSets><DSet Limb=\"2\"><WeightWrap Q=\"\" M=\"1\"/><DistWrap Q=\"far\" M=\"4\"/></DSet></WSets></Workout>",
        "<Workout Name=\"x\" Dur=\"long\"><SCOLMAP/></Workout>",
    };
    // Each target starts with a name and one row, so a read that stopped partway would show in
    // either.
    for (const char* text : damaged) {
        TWorkout w;
        w.Name = QStringLiteral("kept");
        w.AssertRows(1);
        EXPECT_THROW(w.CopyFromXML(*Parse(text)), EInvalidXMLFile) << text;
        EXPECT_EQ(w.Name, "kept");
        EXPECT_EQ(w.WSets.size(), 1u);
    }
    // In order: a record without DID, Limb 9, no Date, and no WeightWrap.
    const char* damagedRecords[] = {
        "<DrillPR Limb=\"2\" Reps=\"5\" Time=\"-1\" Date=\"1\"><WeightWrap Q=\"1\" M=\"1\"/><DistWrap Q=\"-1\" M=\"4\"/></DrillPR>",
        "<DrillPR DID=\"30\" Limb=\"9\" Reps=\"5\" Time=\"-1\" Date=\"1\"><WeightWrap Q=\"1\" M=\"1\"/><DistWrap Q=\"-1\" M=\"4\"/></DrillPR>",
        "<DrillPR DID=\"30\" Limb=\"2\" Reps=\"5\" Time=\"-1\"><WeightWrap Q=\"1\" M=\"1\"/><DistWrap Q=\"-1\" M=\"4\"/></DrillPR>",
        "<DrillPR DID=\"30\" Limb=\"2\" Reps=\"5\" Time=\"-1\" Date=\"1\"><DistWrap Q=\"-1\" M=\"4\"/></DrillPR>",
    };
    for (const char* text : damagedRecords) {
        TDrillPR pr;
        EXPECT_THROW(pr.CopyFromXML(*Parse(text)), EInvalidXMLFile) << text;
        // DrillID keeps the -1 of a fresh record, so nothing was assigned before the throw.
        EXPECT_EQ(pr.DrillID, -1);
    }
}

// TWWrapper holds a day's workouts and TPRWrapper a list of records; both are rebuilt in list
// order.
TEST_F(WorkoutXML, PayloadsCarryListsInOrder)
{
    TWWrapper day;
    for (const char* name : {"Morning", "Evening"}) {
        auto w = std::make_unique<TWorkout>();
        w->Name = QString::fromUtf8(name);
        w->WDate = kToday;
        day.WList.push_back(std::move(w));
    }
    TWWrapper backDay;
    backDay.CopyFromXML(*day.CopyToXML());
    ASSERT_EQ(backDay.WList.size(), 2u);
    EXPECT_EQ(backDay.WList[1]->Name, "Evening");

    TPRWrapper records;
    TDrillPR pr = Record(30, QStringLiteral("102.5"), 5);
    pr.PRLimb = lRight;
    pr.PRTime = 0.01;
    pr.PRDistance = TDistWrap(3, tdtKM);
    pr.PRNotes = QStringLiteral("PB");
    records.PRList.push_back(std::make_unique<TDrillPR>(pr));
    const auto tree = records.CopyToXML();
    // A record writes DID, Limb, Reps, Time, Notes and Date in this order.
    EXPECT_EQ(AttrNames(*tree->Children[0]), QStringList({"DID", "Limb", "Reps", "Time", "Notes", "Date"}));
    TPRWrapper back;
    back.CopyFromXML(*tree);
    ASSERT_EQ(back.PRList.size(), 1u);
    const TDrillPR& b = *back.PRList[0];
    EXPECT_EQ(b.DrillID, 30);
    EXPECT_EQ(b.PRLimb, lRight);
    EXPECT_EQ(b.PRReps, 5);
    EXPECT_EQ(b.PRTime, 0.01);
    EXPECT_EQ(b.PRDistance.Quant, 3);
    EXPECT_EQ(b.PRDistance.DMetric, tdtKM);
    EXPECT_EQ(b.PRWeight.Quant, "102.5");
    EXPECT_EQ(b.PRNotes, "PB");
    EXPECT_EQ(b.PRDate, kToday);
}

// FixMissingDrills keeps row ids that resolve, including one found only in DeletedDrills. It sets
// an unknown id to -1 and leaves the rest of that row, such as its notes, untouched.
TEST_F(WorkoutXML, MissingExercisesEmptyTheirRows)
{
    AddDrill(30, QStringLiteral("Squat"), tdmWeight);
    auto gone = std::make_unique<TDrill>();
    gone->DID = 31;
    gone->Name = QStringLiteral("Old lift");
    gone->Deleted = true;
    DeletedDrills().push_back(std::move(gone));
    TWorkout w;
    for (const qint32 id : {30, 31, 77}) {
        auto row = std::make_unique<TDrillSet>(Row(id, "5", "100", 1));
        row->WNotes = QStringLiteral("n%1").arg(id);
        w.WSets.push_back(std::move(row));
    }
    FixMissingDrills(w);
    EXPECT_EQ(dynamic_cast<TDrillSet&>(*w.WSets[0]).WDrillID, 30);
    EXPECT_EQ(dynamic_cast<TDrillSet&>(*w.WSets[1]).WDrillID, 31); // deleted still resolves
    EXPECT_EQ(dynamic_cast<TDrillSet&>(*w.WSets[2]).WDrillID, -1);
    EXPECT_EQ(dynamic_cast<TDrillSet&>(*w.WSets[2]).WNotes, "n77");
}

// The copy constructor clones each set. Changing the copy's weight leaves the original at 100, and
// the section is still a TWSection in the copy.
TEST_F(WorkoutXML, CopiesAreDeep)
{
    TWorkout w;
    w.WSets.push_back(std::make_unique<TDrillSet>(Row(30, "5", "100", 1)));
    w.WSets.push_back(std::make_unique<TWSection>());
    TWorkout copy(w);
    dynamic_cast<TDrillSet&>(*copy.WSets[0]).WWeight.Quant = QStringLiteral("50");
    EXPECT_EQ(dynamic_cast<TDrillSet&>(*w.WSets[0]).WWeight.Quant, "100");
    EXPECT_NE(dynamic_cast<TWSection*>(copy.WSets[1].get()), nullptr);
}

using TemplateFile = TrainFixture;

// A record saved straight into PWTD.DAT with id 10 is not loaded as a template, and SaveTemplate
// hands out ids from 11. DeleteTemplate removes the record and sets WID to -1. The reload through
// LoadTemplateDictionary therefore finds seven templates, each with IsTemplate true, and leaves
// the file closed.
TEST_F(TemplateFile, SavedTemplatesGetIdentifiersAboveTenAndSurviveAReload)
{
    const QString dataFolder = folder.path();
    {
        // A record with ID 10 was never a template.
        XMLDB file(QDir(dataFolder).filePath(QStringLiteral("PWTD.DAT")),
                   RecordFile(TRecordFileKind::WorkoutTemplates).SubSignature);
        TWorkout stray;
        stray.Name = QStringLiteral("stray");
        file.Save(stray.CopyToXML(), 10, 0, GetDataPassword());
        file.Destroy();
    }
    OpenTemplateFile(dataFolder);
    LoadTemplates();
    EXPECT_TRUE(Templates().empty());
    for (int i = 0; i < 8; ++i) {
        auto w = std::make_unique<TWorkout>();
        w->Name = QStringLiteral("T%1").arg(i);
        SaveTemplate(*w);
        EXPECT_GE(w->WID, 11);
        Templates().push_back(std::move(w));
    }
    // doomed refers to the object still inside Templates(), so its WID can be checked after
    // deletion.
    TWorkout& doomed = *Templates()[3];
    DeleteTemplate(doomed);
    EXPECT_EQ(doomed.WID, -1);
    // Closing the file and freeing the list means the next load sees only what was stored.
    CloseTemplateFile();
    FreeTemplates();

    LoadTemplateDictionary(dataFolder);
    EXPECT_FALSE(IsTemplateFileOpen());
    ASSERT_EQ(Templates().size(), 7u);
    for (const auto& t : Templates()) {
        EXPECT_GT(t->WID, 10);
        EXPECT_NE(t->Name, "T3");
        EXPECT_TRUE(t->IsTemplate());
    }
    FreeTemplates();
}

// A stored template without a column map makes LoadTemplateDictionary throw. The template file is
// closed even after that failure.
TEST_F(TemplateFile, ADamagedTemplateStopsTheLoad)
{
    {
        XMLDB file(QDir(folder.path()).filePath(QStringLiteral("PWTD.DAT")),
                   RecordFile(TRecordFileKind::WorkoutTemplates).SubSignature);
        file.Save(Parse("<Workout Name=\"no columns\"/>"), 12, 0, GetDataPassword());
        file.Destroy();
    }
    EXPECT_THROW(LoadTemplateDictionary(folder.path()), EInvalidXMLFile);
    EXPECT_FALSE(IsTemplateFileOpen());
}

} // namespace

// Weights read under "," and then shown after the user picks "." (and back): every weight held
// in memory follows at once, so rows keep their unit, totals and relative weights.
using DecimalCharChange = TrainFixture;

TEST_F(DecimalCharChange, WeightsInMemoryFollowTheNewCharacter)
{
    // Called before any weight is loaded, so the texts read later follow each change of character.
    FollowDecimalCharInWeights();
    AppConfigurator().SetFloatingChar(u',');
    AddDrill(30, QStringLiteral("Squat"), tdmWeight);
    {
        TDBC* day = GetStat(TWWrapper::Kind, kToday);
        auto w = std::make_unique<TWorkout>();
        w->WDate = kToday;
        w->WSets.push_back(std::make_unique<TDrillSet>(Row(30, "10", "112,5", 4)));
        w->WSets.push_back(std::make_unique<TDrillSet>(Row(30, "5", "80%1RM", 1)));
        dynamic_cast<TWWrapper&>(*day->DBData).WList.push_back(std::move(w));
        day->Save();
        // The record is stored three days before today, so looking it up for today must reach back
        // to an earlier day.
        TDBC* prs = GetStat(TPRWrapper::Kind, kToday - 3);
        dynamic_cast<TPRWrapper&>(*prs->DBData).PRList.push_back(
            std::make_unique<TDrillPR>(Record(30, "100,5", 5, kToday - 3)));
        prs->Save();
    }
    // Read back from the files, as after a login.
    CloseStatStore();
    OpenStatStore(folder.path());
    TDBC* day = FindStat(TWWrapper::Kind, kToday);
    // The day is loaded from the reopened files, so its weight texts come from the stored form
    // read under ','.
    day->Load();
    const TWorkout& w = *dynamic_cast<const TWWrapper&>(*day->DBData).WList.front();
    const auto& heavy = static_cast<const TDrillSet&>(*w.WSets[0]);
    const TDrillPR* pr = FindDrillPR(30, lBiLateral, kToday);
    ASSERT_NE(pr, nullptr);
    ASSERT_EQ(heavy.WWeight.Quant, "112,5");
    Templates().push_back(std::make_unique<TWorkout>());
    Templates().back()->WSets.push_back(std::make_unique<TDrillSet>(Row(30, "5", "60,5", 1)));
    // CopyWorkoutRows puts the template's rows on the row clipboard, so the clipboard copy is
    // checked under each character as well.
    CopyWorkoutRows(*Templates().back());

    const struct {
        QChar decimal;
        const char *weight, *record, *row;
    } cases[] = {{u'.', "112.5", "5 reps x 100.5 kg", "60.5"}, {u',', "112,5", "5 reps x 100,5 kg", "60,5"}};
    for (const auto& c : cases) {
        AppConfigurator().SetFloatingChar(c.decimal);
        SCOPED_TRACE(c.weight);
        EXPECT_EQ(heavy.WWeight.Quant, c.weight);
        EXPECT_EQ(heavy.CalculateWeightStr(pr), QString::fromLatin1(c.weight) + " kg");
        // The volume must not depend on the character. The first row alone gives 112.5 kg * 10
        // reps * 4 sets = 4500.
        EXPECT_NEAR(w.GetVolume(tdtKG), 112.5 * 40 + 0.8 * 100.5 / 0.8888 * 5, 1e-6);
        EXPECT_EQ(pr->GetRecordStr(), c.record);
        EXPECT_EQ(static_cast<const TDrillSet&>(*Templates().back()->WSets[0]).WWeight.Quant, c.row);
        EXPECT_EQ(static_cast<const TDrillSet&>(*RowClipboard().front()).WWeight.Quant, c.row);
    }
    // The template list and row clipboard are global, so they are emptied for later tests.
    FreeTemplates();
    ClearRowClipboard();
}
