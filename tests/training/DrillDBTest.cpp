/*
 * Tests for the exercise dictionary. The loader reads the GDDB.DAT record file written through
 * XMLDB, creates any missing fixed classifications and rejects malformed exercise records. Saving
 * draws new identifiers, and deleting keeps the exercise. The file also covers duplicate-name
 * checks, word filters, escaping in the HTML preview, class item strings and the package XML form.
 * Each test writes into the fixture's temporary folder and closes its XMLDB before loading.
 * FreeDrills is called between two loads so the dictionary's lists start empty again.
 */
#include "TrainFixture.h"

#include "training/DrillPreview.h"

#include "storage/Exceptions.h"
#include "storage/RecordFiles.h"
#include "storage/XMLData.h"
#include "storage/XMLDatabase.h"
#include "storage/XMLUtil.h"

#include <QDir>

namespace {

using Dictionary = TrainFixture;

// The loader is given only the folder, so the tests must write to the same file name the
// dictionary reads.
QString DrillFile(const QTemporaryDir& folder) { return QDir(folder.path()).filePath(QStringLiteral("GDDB.DAT")); }

TEST_F(Dictionary, MissingFixedClassificationsAreCreatedInTheirOrderAndSaved)
{
    {
        // The inner block ends the XMLDB's life before the dictionary opens the same file. Record
        // 13 holds a classification, and records 25 to 27 hold exercises.
        XMLDB file(DrillFile(folder), RecordFile(TRecordFileKind::Exercises).SubSignature);
        TDClass equipment;
        equipment.CID = 13;
        equipment.Name = QStringLiteral("Gear");
        equipment.SubS = {QStringLiteral("Barbell"), QStringLiteral("Dumbbell")};
        file.Save(equipment.CopyToXML(), 13, 0, GetDataPassword());
        TDrill squat;
        squat.Name = QStringLiteral("Squat");
        squat.DrillTDM = tdmWeight;
        file.Save(squat.CopyToXML(), 25, 0, GetDataPassword());
        TDrill old;
        old.Name = QStringLiteral("Old lift");
        old.DrillTDM = tdmReps;
        old.Deleted = true;
        file.Save(old.CopyToXML(), 26, 0, GetDataPassword());
        TDrill bench;
        bench.Name = QStringLiteral("bench press");
        bench.DrillTDM = tdmWeight;
        bench.Lat = tlUnilateral;
        bench.URLImage = QStringLiteral("/pics/bench.png");
        file.Save(bench.CopyToXML(), 27, 0, GetDataPassword());
        // Record 5 is neither a classification nor an exercise, so the load must skip it rather
        // than fail. The last check of the first load confirms it did not become an exercise.
        file.Save(std::make_unique<XMLNode>("Ignored"), 5, 0, GetDataPassword());
        file.Destroy();
    }
    // Loading leaves the file closed again, as the next check shows.
    LoadDrillDictionary(folder.path());
    EXPECT_FALSE(IsDrillFileOpen());
    std::vector<qint32> order;
    for (const auto& c : DrillClasses())
        order.push_back(c->CID);
    // The stored class 13 keeps first place. The missing fixed classes 11, 12 and 14 to 17 follow
    // in ascending order, and 13 is not created a second time.
    EXPECT_EQ(order, (std::vector<qint32>{13, 11, 12, 14, 15, 16, 17}));
    EXPECT_EQ(FindDClass(13)->Name, "Gear");
    EXPECT_EQ(FindDClass(13)->SubS, QStringList({"Barbell", "Dumbbell"}));
    // A created class gets a default name; class 14 becomes "User Defined #1".
    EXPECT_EQ(FindDClass(14)->Name, "User Defined #1");
    // Only Squat and bench press are active. The exercise marked Deleted goes to the deleted list
    // but can still be found by its identifier.
    ASSERT_EQ(ActiveDrills().size(), 2u);
    EXPECT_EQ(ActiveDrills()[0]->Name, "bench press"); // sorted ignoring case
    // The identifier comes from the record number the exercise was saved under, 27, not from its
    // XML.
    EXPECT_EQ(ActiveDrills()[0]->DID, 27);
    EXPECT_EQ(ActiveDrills()[0]->Lat, tlUnilateral);
    EXPECT_EQ(ActiveDrills()[0]->URLImage, "/pics/bench.png");
    ASSERT_EQ(DeletedDrills().size(), 1u);
    EXPECT_EQ(FindDrill(26)->Name, "Old lift");
    EXPECT_EQ(FindDrill(5), nullptr);

    // The created classifications were stored: a second load creates nothing new.
    FreeDrills();
    LoadDrillDictionary(folder.path());
    // Seven classes again: those created by the first load were saved, so a reload neither adds
    // nor duplicates any.
    EXPECT_EQ(DrillClasses().size(), 7u);
    EXPECT_EQ(DrillClasses()[1]->CID, 11);
}

TEST_F(Dictionary, AnExerciseRecordWithoutItsMeasurementFailsTheLoad)
{
    // Each text lacks one of Name, TDM or LAT, or carries a TDM or LAT value the parser refuses (6
    // and 2).
    const char* broken[] = {"<Drill Name=\"x\" LAT=\"0\"></Drill>", "<Drill Name=\"x\" TDM=\"1\"></Drill>",
                            "<Drill TDM=\"1\" LAT=\"0\"></Drill>", "<Drill Name=\"x\" TDM=\"6\" LAT=\"0\"></Drill>",
                            "<Drill Name=\"x\" TDM=\"1\" LAT=\"2\"></Drill>"};
    for (const char* text : broken) {
        TDrill d;
        d.Name = QStringLiteral("kept");
        // A failed CopyFromXML must leave the target untouched, which is why Name is still "kept"
        // afterwards.
        EXPECT_THROW(d.CopyFromXML(*XMLNode::Create(QByteArray(text))), EInvalidXMLFile) << text;
        EXPECT_EQ(d.Name, "kept");
    }
    {
        XMLDB file(DrillFile(folder), RecordFile(TRecordFileKind::Exercises).SubSignature);
        file.Save(XMLNode::Create(QByteArray(broken[0])), 30, 0, GetDataPassword());
        file.Destroy();
    }
    // One bad record fails the whole load, and the file is still left closed.
    EXPECT_THROW(LoadDrillDictionary(folder.path()), EInvalidXMLFile);
    EXPECT_FALSE(IsDrillFileOpen());
}

TEST_F(Dictionary, SavingDrawsIdentifiersAboveTwentyAndDeletingKeepsTheExercise)
{
    // Saving needs the file open. Unlike LoadDrillDictionary, this path opens the file, loads the
    // lists and closes the file in separate calls.
    OpenDrillFile(folder.path());
    LoadDrills();
    auto fresh = std::make_unique<TDrill>();
    fresh->Name = QStringLiteral("Row");
    fresh->DrillTDM = tdmWeight;
    // SaveDrill gives an exercise that has no identifier a DID of 21 or more.
    SaveDrill(*fresh);
    EXPECT_GE(fresh->DID, 21);
    const qint32 id = fresh->DID;
    // The test puts the saved exercise into the active list itself so that FindDrill can reach it.
    ActiveDrills().push_back(std::move(fresh));
    TDrill copy(*FindDrill(id));
    EXPECT_EQ(copy.DID, -1); // a copy is a new exercise
    EXPECT_EQ(copy.Name, "Row");
    // Deleting takes the exercise out of the active list but FindDrill still returns it. The
    // reload below shows that the Deleted mark was saved.
    DeleteDrill(*FindDrill(id));
    EXPECT_TRUE(ActiveDrills().empty());
    EXPECT_EQ(FindDrill(id)->Name, "Row");
    TDClass bad;
    // A default-constructed classification is refused with EInternalError instead of being
    // written.
    EXPECT_THROW(SaveDClass(bad), EInternalError);
    CloseDrillFile();

    FreeDrills();
    LoadDrillDictionary(folder.path());
    EXPECT_TRUE(ActiveDrills().empty());
    ASSERT_NE(FindDrill(id), nullptr);
    EXPECT_TRUE(FindDrill(id)->Deleted);
}

TEST_F(Dictionary, NamesAreDuplicatesWhateverTheirCaseAndBlanks)
{
    AddDrill(30, QStringLiteral("Bench Press"), tdmWeight);
    auto gone = std::make_unique<TDrill>();
    gone->DID = 31;
    gone->Name = QStringLiteral("Old Lift");
    gone->Deleted = true;
    DeletedDrills().push_back(std::move(gone));
    struct Case {
        const char* name;
        qint32 id;
        bool taken;
    };
    // Case and blanks are ignored, so "benchpress" clashes with "Bench Press". Passing the
    // exercise's own id (30) excludes it, while another id (40) does not. A longer name differs,
    // and the name of a deleted exercise is free again.
    const Case cases[] = {{"benchpress", -1, true}, {"  BENCH  press ", 40, true}, {"Bench Press", 30, false},
                          {"Bench Presses", -1, false}, {"Old Lift", -1, false}};
    for (const Case& c : cases)
        EXPECT_EQ(DrillNameExists(QString::fromUtf8(c.name), c.id), c.taken) << c.name;
}

TEST_F(Dictionary, FiltersMatchEveryWordAnywhere)
{
    struct Case {
        const char* filter;
        const char* text;
        bool matches;
    };
    // Every filter word must occur somewhere in the text, in any case. "upper chest" fails on
    // "Chest" because "upper" is absent. Empty or blank filters match everything, and the
    // ideographic space U+3000 also separates words.
    const Case cases[] = {{"chest tri", "Chest, Triceps", true}, {"chest tri", "Triceps", false},
                          {"upper chest", "Chest", false},       {"upper chest", "Upper Chest, Chest", true},
                          {"", "anything", true},                {"   ", "", true},
                          {"CHEST\u3000tri", "chest, triceps", true}};
    for (const Case& c : cases)
        EXPECT_EQ(WordFilterMatches(QString::fromUtf8(c.filter), QString::fromUtf8(c.text)), c.matches) << c.filter;

    TDrill& bench = AddDrill(30, QStringLiteral("Bench press"), tdmWeight);
    bench.ShorterName = QStringLiteral("BP");
    bench.Muscles = QStringLiteral("Chest, Triceps");
    bench.Equipment = QStringLiteral("Barbell");
    TDrill& curl = AddDrill(31, QStringLiteral("Curl"), tdmWeight);
    curl.Muscles = QStringLiteral("Biceps");
    curl.UD2 = QStringLiteral("Arms day");
    TDrillFilter f;
    f.Name = QStringLiteral("bp");
    // FilterDrills returns indexes into the active list. The name filter also searches the short
    // name, so "bp" finds the bench press at index 0.
    EXPECT_EQ(FilterDrills(f), std::vector<int>({0}));
    f = {};
    f.Muscles = QStringLiteral("ceps");
    // All filled fields must match together. "ceps" is found in both Triceps and Biceps, and UD[1]
    // searches the second user-defined text, UD2.
    EXPECT_EQ(FilterDrills(f), std::vector<int>({0, 1}));
    f.UD[1] = QStringLiteral("arms");
    EXPECT_EQ(FilterDrills(f), std::vector<int>({1}));
    f.Equipment = QStringLiteral("barbell");
    EXPECT_TRUE(FilterDrills(f).empty());
}

TEST_F(Dictionary, ThePreviewEscapesTheUsersTexts)
{
    TDClass ud1;
    ud1.CID = 14;
    ud1.Name = QStringLiteral("Grip");
    // The preview labels the UD1 text with the name of class 14, "Grip". The list is cleared at
    // the end so the class does not leak into other tests.
    DrillClasses().push_back(std::make_unique<TDClass>(ud1));
    TDrill d;
    d.Name = QStringLiteral("Curl <b>");
    d.ShorterName = QStringLiteral("C&C");
    d.Muscles = QStringLiteral("Biceps");
    d.UD1 = QStringLiteral("Hook");
    d.Instructions = QStringLiteral("Keep <elbows> still\nthen lower");
    d.URLImage = QStringLiteral("a\"><script>x</script>.png");
    QString page = DrillPreviewReport(d, false).Page();
    // User texts are HTML-escaped and newlines in the instructions become <br>.
    EXPECT_TRUE(page.contains(QStringLiteral("<td class=\"trl\">Curl &lt;b&gt;</td>"))) << qPrintable(page);
    EXPECT_TRUE(page.contains(QStringLiteral("<td class=\"trl\">Muscles: Biceps<br>Grip: Hook<br>"
                                             "Instructions: Keep &lt;elbows&gt; still<br>then lower</td>")))
        << qPrintable(page);
    EXPECT_FALSE(page.contains(QStringLiteral("<script>")));
    // The quote in the image URL is escaped, so it cannot close the src attribute.
    EXPECT_TRUE(page.contains(QStringLiteral("<img src=\"a&quot;&gt;&lt;script&gt;")));
    // With true the preview shows the short name, which is escaped in the same way.
    EXPECT_TRUE(DrillPreviewReport(d, true).Page().contains(QStringLiteral("<td class=\"trl\">C&amp;C</td>")));
    d.URLImage.clear();
    // Without an image the preview cell reads "N/A".
    EXPECT_TRUE(DrillPreviewReport(d, false).Page().contains(QStringLiteral("<td class=\"trc\">N/A</td>")));
    DrillClasses().clear();
}

} // namespace

#include "training/ClassSelection.h"

namespace {

TEST(ClassSelection, DeselectingRemovesWholeItemsOnly)
{
    struct Case {
        const char* result;
        const char* item;
        const char* expected;
    };
    // Only a whole comma-separated item is removed, whatever its position. "Chest" inside "Upper
    // Chest" is left alone, and removing the last item leaves an empty string.
    const Case cases[] = {{"Upper Chest, Chest", "Chest", "Upper Chest"},
                          {"Chest, Upper Chest", "Chest", "Upper Chest"},
                          {"Chest", "Chest", ""},
                          {"Biceps, Chest, Triceps", "Chest", "Biceps, Triceps"},
                          {"Upper Chest", "Chest", "Upper Chest"}};
    for (const Case& c : cases)
        EXPECT_EQ(RemoveClassItem(QString::fromUtf8(c.result), QString::fromUtf8(c.item)), QString::fromUtf8(c.expected))
            << c.result;
    // AddClassItem joins items with ", " and adds no separator to an empty result.
    EXPECT_EQ(AddClassItem(QString(), QStringLiteral("Chest")), "Chest");
    EXPECT_EQ(AddClassItem(QStringLiteral("Chest"), QStringLiteral("Triceps")), "Chest, Triceps");
}

} // namespace

namespace {

TEST(DrillPackageForm, CarriesTheIdentifierButNoImageOrDeletedMark)
{
    TDrill d;
    d.DID = 77;
    d.Name = QStringLiteral("Row");
    d.DrillTDM = tdmWeight;
    d.Lat = tlUnilateral;
    d.URLImage = QStringLiteral("/x.png");
    d.Deleted = true;
    // The package form writes ID as the first attribute and leaves out UImg and Deleted. As a
    // result, an exercise read back is never marked deleted.
    const auto tree = d.CopyToPackageXML();
    EXPECT_EQ(tree->Attrs.front().Key, "ID");
    EXPECT_EQ(tree->FindAttr(u"UImg"), nullptr);
    EXPECT_EQ(tree->FindAttr(u"Deleted"), nullptr);
    TDrill back;
    back.CopyFromPackageXML(*tree);
    EXPECT_EQ(back.DID, 77);
    EXPECT_EQ(back.Lat, tlUnilateral);
    EXPECT_FALSE(back.Deleted);
    // Erasing the first attribute removes ID. A package without it is refused, and the target's
    // Name stays empty.
    tree->Attrs.erase(tree->Attrs.begin());
    TDrill noID;
    EXPECT_THROW(noID.CopyFromPackageXML(*tree), EInvalidXMLFile);
    EXPECT_EQ(noID.Name, "");
}

} // namespace
