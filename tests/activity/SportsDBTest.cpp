// The activity dictionary file: storing, loading, deleting, sorting, and what a damaged file
// tells the person.
#include "activity/SportsDB.h"
#include "storage/Exceptions.h"
#include "storage/XMLData.h"
#include "storage/XMLDatabase.h"
#include "storage/XMLUtil.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Fixture that gives each test a fresh temporary folder. The open activity file and the loaded
// list live outside the fixture, so TearDown closes the file if a test left it open and frees the
// list.
class SportsDB : public ::testing::Test {
protected:
    void TearDown() override
    {
        if (IsActivityFileOpen())
            CloseActivityFile();
        FreeActivities();
    }
    // Path of the activity file inside the temporary folder, which is where OpenActivityFile and
    // LoadActivities look once given folder.path().
    QString FilePath() const { return QDir(folder.path()).filePath(kActivityFileName.toString()); }

    QTemporaryDir folder;
};

// Gathers the names in list order, so comparing the result also checks the sort order.
QStringList Names(const TSportList& list)
{
    QStringList names;
    for (const auto& sport : list)
        names << sport->Activity;
    return names;
}

} // namespace

TEST_F(SportsDB, StoredActivitiesLoadSortedWithTheirIdentifiers)
{
    OpenActivityFile(folder.path());
    TSport walking(QStringLiteral("walking, 3 mph"), 3.5, 30);
    TSport archery(QStringLiteral("Archery"), 4.3, 60);
    TSport zumba(QStringLiteral("Zumba"), 6.5, 45);
    for (TSport* sport : {&walking, &archery, &zumba})
        StoreActivity(*sport);
    // StoreActivity writes the identifier it assigns back into the TSport it is given. The first
    // one is at least 10, and no two are the same.
    EXPECT_GE(walking.SID, 10);
    EXPECT_NE(walking.SID, archery.SID);
    // A record with a reserved identifier is not an activity.
    auto reserved = std::make_unique<XMLNode>("Sport");
    reserved->AddAttr(QStringLiteral("Activity"), QStringLiteral("reserved"));
    // The activity file is closed before the direct XMLDB write. That XMLDB is destroyed at the
    // end of the block, before LoadActivities opens the file.
    CloseActivityFile();
    {
        XMLDB file(FilePath(), 95739423);
        file.Save(std::move(reserved), 5, 0, GetDataPassword());
        file.Destroy();
    }

    // The three-name check below also shows that the record stored under identifier 5 was skipped.
    LoadActivities(folder.path());
    const TSportList& list = ActivityList();
    // Sorted ignoring case.
    EXPECT_EQ(Names(list), (QStringList{QStringLiteral("Archery"), QStringLiteral("walking, 3 mph"), QStringLiteral("Zumba")}));
    EXPECT_EQ(list[1]->SID, walking.SID);
    EXPECT_DOUBLE_EQ(list[1]->METValue, 3.5);
    EXPECT_EQ(list[1]->DefaultPeriod, 30);

    // A copy is a new entry.
    const TSport copy(*list[1]);
    // A copy starts with SID -1, so storing it would add a new record instead of replacing the
    // original.
    EXPECT_EQ(copy.SID, -1);
    EXPECT_EQ(copy.Activity, list[1]->Activity);

    // Deleting removes the record; a stored entry is replaced under its identifier.
    OpenActivityFile(folder.path());
    DeleteActivity(*list[0]);
    // DeleteActivity sets the entry's SID back to -1. That is why the second call below has
    // nothing to remove.
    EXPECT_EQ(list[0]->SID, -1);
    DeleteActivity(*list[0]); // not stored: nothing
    // list[2] is Zumba, which still holds its stored SID, so StoreActivity replaces its record.
    // The reload shows MET 7 and still only two names.
    list[2]->METValue = 7;
    StoreActivity(*list[2]);
    CloseActivityFile();
    LoadActivities(folder.path());
    EXPECT_EQ(Names(ActivityList()), (QStringList{QStringLiteral("walking, 3 mph"), QStringLiteral("Zumba")}));
    EXPECT_DOUBLE_EQ(ActivityList()[1]->METValue, 7);
}

TEST_F(SportsDB, MissingFileGivesAnEmptyDictionary)
{
    // With no file present, the load gives an empty list and creates the file.
    LoadActivities(folder.path());
    EXPECT_TRUE(ActivityList().empty());
    EXPECT_TRUE(QFile::exists(FilePath()));
}

TEST_F(SportsDB, DamagedRecordNamesTheFileAndTheWayOut)
{
    TSportList list;
    list.push_back(std::make_unique<TSport>(QStringLiteral("Rowing"), 7, 20));
    list.push_back(std::make_unique<TSport>(QStringLiteral("Skiing"), 7, 60));
    // WriteActivitiesFile writes a whole list without OpenActivityFile having been called.
    WriteActivitiesFile(list, FilePath());
    // Flip a byte of the last record's body: its checksum no longer matches.
    QFile file(FilePath());
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // Seeks three bytes before the end of the file. XOR with 0x5A always changes the byte, because
    // 0x5A is nonzero.
    file.seek(file.size() - 3);
    const char byte = file.read(1)[0];
    file.seek(file.size() - 3);
    file.write(QByteArray(1, char(byte ^ 0x5A)));
    file.close();

    try {
        LoadActivities(folder.path());
        FAIL() << "a damaged record must not load";
    } catch (const EInvalidXMLFile& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("SAA.DAT"))) << e.Message().toStdString();
        EXPECT_TRUE(e.Message().contains(QStringLiteral("backup"))) << e.Message().toStdString();
        EXPECT_TRUE(e.Message().contains(QStringLiteral("remove it"))) << e.Message().toStdString();
    }
    // The list stays empty after the throw, so no part of the damaged file is kept.
    EXPECT_TRUE(ActivityList().empty());
}

TEST_F(SportsDB, RecordWithoutItsAttributesIsDamaged)
{
    // Each pass builds a Sport node that lacks one of the three attributes. After the loop, a node
    // with a non-numeric MET must be refused too.
    for (const char* missing : {"Activity", "MET", "Per"}) {
        XMLNode node("Sport");
        for (const char* name : {"Activity", "MET", "Per"}) {
            if (QLatin1String(name) != QLatin1String(missing))
                node.AddAttr(QLatin1String(name), QStringLiteral("5"));
        }
        EXPECT_THROW(SportFromXML(node), EInvalidXMLFile) << missing;
    }
    XMLNode bad("Sport");
    bad.AddAttr(QStringLiteral("Activity"), QStringLiteral("x"));
    bad.AddAttr(QStringLiteral("MET"), QStringLiteral("fast"));
    bad.AddAttr(QStringLiteral("Per"), QStringLiteral("5"));
    EXPECT_THROW(SportFromXML(bad), EInvalidXMLFile);
}

TEST_F(SportsDB, WrittenFileReadsBackInFileOrder)
{
    TSportList list;
    // The first name holds XML special characters and a non-ASCII letter, so the round trip covers
    // escaping. The second entry uses the upper limits 23 and 1440.
    list.push_back(std::make_unique<TSport>(QStringLiteral("B <&\"> é"), 2.25, 15));
    list.push_back(std::make_unique<TSport>(QStringLiteral("a"), 23, 1440));
    WriteActivitiesFile(list, FilePath());
    // Two writes that read back as two entries show the second write replaced the file.
    WriteActivitiesFile(list, FilePath()); // replaces, does not append
    const TSportList read = ReadActivitiesFile(FilePath());
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0]->Activity, list[0]->Activity);
    EXPECT_DOUBLE_EQ(read[0]->METValue, 2.25);
    EXPECT_EQ(read[1]->DefaultPeriod, 1440);
    EXPECT_GE(read[0]->SID, 10);
    // Reading a missing file directly throws EXMLIOError. LoadActivities instead makes an empty
    // file.
    EXPECT_THROW(ReadActivitiesFile(QDir(folder.path()).filePath(QStringLiteral("none.DAT"))), EXMLIOError);
}

TEST_F(SportsDB, StoreAndDeleteNeedTheOpenFile)
{
    TSport sport(QStringLiteral("Judo"), 10.3, 60);
    // Storing with no open file throws EInternalError, and so does opening the file a second time.
    // TearDown closes the copy that is left open.
    EXPECT_THROW(StoreActivity(sport), EInternalError);
    OpenActivityFile(folder.path());
    EXPECT_THROW(OpenActivityFile(folder.path()), EInternalError);
}
