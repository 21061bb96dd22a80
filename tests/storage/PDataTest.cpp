/*
 * Tests the statistics store, which keeps records per kind in lists sorted by whole day and
 * spreads them over files named by period and year. Records load only when asked for. Changes
 * reach disk when the store closes, when every file is committed on its own, or as one change
 * across files that a change note lets the next opening finish. The fixture registers kinds 111
 * and 112 and opens a store in a fresh temporary folder before each test; several tests close or
 * reopen it themselves.
 */
#include "RecordTestSupport.h"
#include "TestStat.h"

#include "storage/DBFManager.h"
#include "storage/DayNumber.h"
#include "storage/Exceptions.h"
#include "storage/PData.h"
#include "storage/XMLUtil.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

double Day(int year, int month, int day) { return DayNumber::FromDate(QDate(year, month, day)); }

class PDataTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterStatKind(111, TTestStat::New);
        RegisterStatKind(112, TTestStat::New);
        // Kinds must be registered before the store opens, since opening lists the records of each
        // kind it finds.
        OpenStatStore(folder.path());
    }
    void TearDown() override
    {
        // A test may have closed the store or left it closed after a failed open, so only an open
        // store is closed here.
        if (IsStatStoreOpen())
            CloseStatStore();
    }

    QString Path(const QString& name) const { return folder.filePath(name); }

    // GetStat finds or creates the record for the day, Of loads its payload, and Save hands the
    // new value back to the store; nothing reaches disk until a commit or a close.
    static void Put(int kind, double date, double value)
    {
        TDBC* c = GetStat(kind, date);
        TTestStat::Of(c) = value;
        c->Save();
    }

    // Closing writes every pending change, so a reopen shows what a fresh run of the program would
    // read.
    void Reopen() const
    {
        CloseStatStore();
        OpenStatStore(folder.path());
    }

    // Days come out in list order, so comparing them with a sorted vector checks the sorting.
    static std::vector<double> Days(int kind)
    {
        std::vector<double> days;
        for (const auto& c : StatLists(kind))
            days.push_back(c->IDDate);
        return days;
    }

    QTemporaryDir folder;
};

TEST_F(PDataTest, RecordsGoToTheFileOfTheirDaysPeriod)
{
    struct Case {
        double day;
        const char* suffix;
    } cases[] = {
        {Day(2016, 1, 1), "12016"},  {Day(2016, 4, 30), "12016"}, {Day(2016, 5, 1), "22016"},
        {Day(2016, 8, 31), "22016"}, {Day(2016, 9, 1), "32016"},  {Day(2016, 12, 31), "32016"},
        {Day(2017, 1, 1), "12017"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.suffix);
        // The time of day added here must not move the period: 30 April 2016 is still "12016" and
        // 1 May is "22016", so each year has three periods of four months.
        EXPECT_EQ(TDBFManager::GetSuffix(c.day + 0.99), QString::fromLatin1(c.suffix));
        const QString file = Path(QStringLiteral("PS%1.dat").arg(QString::fromLatin1(c.suffix)));
        // Only creating a record is needed here; it is never saved.
        TDBC* container = GetStat(112, c.day);
        // The file exists as soon as a record is made for its period, before anything is saved.
        EXPECT_EQ(FileBytes(file), QByteArray::fromHex("4f61bc00" "9a020000"));
        EXPECT_EQ(container->File().FileName(), file);
    }
    // The seven days fall into four periods, so exactly four files are made.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).size(), 4);
}

TEST_F(PDataTest, DaysIgnoreTheTimeOfDay)
{
    const double day = 42000;
    TDBC* created = GetStat(112, day + 0.3);
    // The record is filed under the whole day, 42000, whatever time it was asked for with.
    EXPECT_EQ(created->IDDate, day);
    EXPECT_EQ(FindStat(112, day + 0.75), created);
    // GetStat on a day that already has a record returns that record rather than a second one.
    EXPECT_EQ(GetStat(112, day + 0.99), created);
    EXPECT_EQ(FindStat(112, day + 1), nullptr);
    EXPECT_EQ(FindStat(111, day), nullptr);
    // AddStat is only for new days: a second record on the same day throws, whatever its time.
    EXPECT_THROW(AddStat(TTestStat::New(nullptr), 112, day + 0.5), EInternalError);
}

TEST_F(PDataTest, FindsEveryDayAroundTheLinearWindow)
{
    // Lists of 0 to 13 records on even days; every day from before the first to after the
    // last is looked up, so both the halving and the final scan meet every position.
    const double base = Day(2016, 2, 1);
    for (int count = 0; count <= 13; ++count) {
        SCOPED_TRACE(count);
        for (int i = 0; i < count; ++i)
            AddStat(TTestStat::New(nullptr), 111, base + 2 * (count - i)); // added out of order
        ASSERT_EQ(StatLists(111).size(), std::size_t(count));
        for (int offset = -1; offset <= 2 * count + 2; ++offset) {
            TDBC* found = FindStat(111, base + offset + 0.5);
            // Example, count 3: records sit at offsets 2, 4 and 6, and offsets -1 to 8 are looked
            // up, each at half past the day; only 2, 4 and 6 may be found.
            const bool stored = offset >= 2 && offset <= 2 * count && offset % 2 == 0;
            ASSERT_EQ(found != nullptr, stored) << "offset " << offset;
            if (found) {
                EXPECT_EQ(found->IDDate, base + offset);
            }
        }
        // Each round deletes its records, so the next count starts from an empty list.
        for (int i = 1; i <= count; ++i)
            DeleteStat(111, base + 2 * i);
        EXPECT_TRUE(StatLists(111).empty());
    }
}

TEST_F(PDataTest, RecordsPersistSortedAcrossPeriodFiles)
{
    // File names sort as PS12016, PS12017, PS32016: the lists must still run by day.
    Put(112, Day(2017, 2, 1), 3);
    Put(112, Day(2016, 10, 1), 2);
    Put(112, Day(2016, 3, 1), 1);
    Put(111, Day(2016, 3, 1), 80.5);
    Reopen();
    EXPECT_EQ(Days(112), (std::vector<double>{Day(2016, 3, 1), Day(2016, 10, 1), Day(2017, 2, 1)}));
    for (const auto& c : StatLists(112))
        EXPECT_EQ(c->DBData, nullptr); // nothing is loaded at open
    EXPECT_EQ(TTestStat::Of(FindStat(112, Day(2016, 10, 1))), 2);
    EXPECT_EQ(TTestStat::Of(FindStat(111, Day(2016, 3, 1))), 80.5);

    // Deleting a day that has no record is allowed and changes nothing.
    DeleteStat(112, Day(2016, 10, 1));
    DeleteStat(112, Day(2016, 10, 2)); // none: nothing happens
    StatManager().CommitAll();
    Reopen();
    EXPECT_EQ(Days(112), (std::vector<double>{Day(2016, 3, 1), Day(2017, 2, 1)}));
}

TEST_F(PDataTest, ReservedKindsAreListedAndCarriedButNeverLoadedOrCreated)
{
    const double day = Day(2016, 2, 10);
    const QString file = Path(QStringLiteral("PS12016.dat"));
    {
        // The file is written directly, outside the store, with one record of kind 130 and one of
        // kind 5.
        XMLDB db(file, 666);
        db.Save(ValueTree(QStringLiteral("reserved")), 130, day, GetDataPassword());
        db.Save(ValueTree(QStringLiteral("not a kind")), 5, day, GetDataPassword());
        db.Commit();
    }
    // The reserved record's stored bytes, header included, are kept to compare after the store
    // rewrites the file.
    const QByteArray reserved = RecordBytes(file, XMLDB(file, 666).XMList()[0]);
    Reopen();
    // After a reopen kind 130 is listed.
    ASSERT_EQ(StatLists(130).size(), 1u);
    TDBC* record = FindStat(130, day);
    // Each reserved kind shown can be neither loaded, created, added, registered nor looked up; a
    // failed load leaves the payload empty.
    EXPECT_THROW(record->Load(), EInternalError);
    EXPECT_EQ(record->DBData, nullptr);
    EXPECT_THROW(GetStat(131, day), EInternalError);
    EXPECT_THROW(AddStat(TTestStat::New(nullptr), 131, day), EInternalError);
    EXPECT_THROW(RegisterStatKind(123, TTestStat::New), EInternalError);
    EXPECT_THROW(FindStat(134, day), EInternalError);

    Put(112, day, 7); // the file is rewritten around the reserved record
    StatManager().CommitAll();
    // The record of kind 130 comes through the rewrite byte for byte.
    EXPECT_EQ(RecordBytes(file, XMLDB(file, 666).XMList()[0]), reserved);
    Reopen();
    EXPECT_EQ(StatLists(130).size(), 1u);
}

TEST_F(PDataTest, AFileThatDoesNotOpenKeepsTheStoreClosed)
{
    // The fixture's store is closed so that the next opening scans the files made below.
    CloseStatStore();
    // Names that are not period files are none of the store's business.
    WriteBytes(Path(QStringLiteral("PS-notes.dat")), "notes");
    WriteBytes(Path(QStringLiteral("PS12016tmp")), "leftover");
    OpenStatStore(folder.path());
    // Neither name counts as a period file, so the opened store lists no files.
    EXPECT_EQ(StatManager().DBFList.size(), 0u);
    CloseStatStore();

    XMLDB(Path(QStringLiteral("PS22016.dat")), 394857); // a food log file under a period name
    // Opening fails on the file and leaves the store closed, so lookups throw and TearDown skips
    // the close.
    EXPECT_THROW(OpenStatStore(folder.path()), EXMLIOError);
    EXPECT_FALSE(IsStatStoreOpen());
    EXPECT_THROW(FindStat(112, 42000), EInternalError);
}

TEST_F(PDataTest, ReplacingAKindLeavesOnlyTheNewRecords)
{
    Put(111, Day(2016, 1, 5), 90);
    Put(111, Day(2016, 6, 5), 89);
    StatManager().CommitAll();

    std::vector<std::pair<double, std::unique_ptr<TDBD>>> twice;
    twice.emplace_back(Day(2016, 1, 5), TTestStat::New(nullptr));
    twice.emplace_back(Day(2016, 1, 5) + 0.5, TTestStat::New(nullptr));
    // The two entries are on the same day, only half a day apart, so the replacement is refused
    // and both old records stay.
    EXPECT_THROW(ReplaceStats(111, std::move(twice)), EInternalError);
    EXPECT_EQ(StatLists(111).size(), 2u);

    std::vector<std::pair<double, std::unique_ptr<TDBD>>> fresh;
    // The new days come out of order: one reuses a day already stored and one needs a new period
    // file.
    for (double day : {Day(2017, 10, 1), Day(2016, 6, 5), Day(2016, 2, 1)}) {
        auto stat = std::make_unique<TTestStat>(nullptr);
        stat->Value = day;
        fresh.emplace_back(day, std::move(stat));
    }
    ReplaceStats(111, std::move(fresh));
    Reopen();
    // 5 January 2016 is gone, and the three new days are listed sorted.
    EXPECT_EQ(Days(111), (std::vector<double>{Day(2016, 2, 1), Day(2016, 6, 5), Day(2017, 10, 1)}));
    for (const auto& c : StatLists(111))
        EXPECT_EQ(TTestStat::Of(c.get()), c->IDDate);
}

TEST_F(PDataTest, FailedCloseKeepsTheStoreOpenWithItsChanges)
{
    Put(112, Day(2016, 3, 3), 12);
    const QString obstacle = Path(QStringLiteral("PS12016tmp"));
    // A directory under the temporary name blocks the file that the close writes before it
    // replaces PS12016.dat.
    ASSERT_TRUE(QDir().mkdir(obstacle));
    EXPECT_THROW(CloseStatStore(), EXMLIOError);
    // The failed close keeps the store open with the unsaved record, so once the obstacle is gone
    // a second close writes 12.
    EXPECT_TRUE(IsStatStoreOpen());
    ASSERT_TRUE(QDir().rmdir(obstacle));
    CloseStatStore();
    OpenStatStore(folder.path());
    EXPECT_EQ(TTestStat::Of(FindStat(112, Day(2016, 3, 3))), 12);
}

TEST_F(PDataTest, DamagedRecordLeavesThePayloadUnloaded)
{
    const double day = Day(2016, 3, 3);
    Put(112, day, 12);
    Put(112, day + 1, 13);
    StatManager().CommitAll();
    CloseStatStore();
    const QString file = Path(QStringLiteral("PS12016.dat"));
    QByteArray bytes = FileBytes(file);
    // Flips one bit 20 bytes into the first record's block, which begins after its header at
    // hFilePosition.
    bytes[ReadRecordDirectory(file).Entries[0].hFilePosition + 20] ^= 0x01;
    WriteBytes(file, bytes);

    OpenStatStore(folder.path());
    TDBC* damaged = FindStat(112, day);
    // The damaged record fails to load and keeps no payload; its neighbour in the same file still
    // reads 13.
    EXPECT_THROW(damaged->Load(), EInvalidXMLFile);
    EXPECT_EQ(damaged->DBData, nullptr);
    EXPECT_EQ(TTestStat::Of(FindStat(112, day + 1)), 13);
}

// A copy of every file of the folder into a new folder.
QString CopiedFolder(const QString& from, QTemporaryDir& to)
{
    // Only plain files are copied, so each copy is the store folder as it stood at that moment.
    for (const QString& name : QDir(from).entryList(QDir::Files))
        QFile::copy(QDir(from).filePath(name), to.filePath(name));
    return to.path();
}

// A change of several period files stopped at any moment: before its note the files are as
// they were, from the note on the next opening of the store finishes the whole change.
TEST_F(PDataTest, AChangeOfSeveralFilesIsFoundWholeOrNotAtAllAfterAStop)
{
    const std::vector<double> days{Day(2016, 2, 1), Day(2016, 6, 1), Day(2017, 1, 1)};
    Put(111, days[0], 1);
    Put(111, days[1], 2);
    StatManager().CommitAll();
    Put(111, days[0], 10);
    Put(111, days[1], 20);
    Put(111, days[2], 30); // its period file is new
    // Preparing writes each changed file under a *new name, the change note, and the new 2017
    // file, but leaves the old files in place.
    StatManager().PrepareChange(QStringLiteral("Test change"));
    const QString note = TDBFManager::ChangeNoteName;
    QTemporaryDir beforeNote, afterNote, halfRenamed;
    CopiedFolder(folder.path(), beforeNote);
    // Without its note this copy shows a stop just before the note was written.
    QFile::remove(beforeNote.filePath(note));
    CopiedFolder(folder.path(), afterNote);
    CopiedFolder(folder.path(), halfRenamed);
    ASSERT_TRUE(QFile::exists(halfRenamed.filePath(QStringLiteral("PS12016new"))));
    // This copy shows a stop after the first rename: PS12016.dat is already new while the second
    // file is still in its *new form.
    ReplaceFile(halfRenamed.filePath(QStringLiteral("PS12016new")),
                halfRenamed.filePath(QStringLiteral("PS12016.dat")));
    StatManager().FinishChange();
    StatManager().EndChange();
    CloseStatStore();

    const struct {
        const char* what;
        QString folder;
        std::vector<double> values;
        QString change;
    } cases[] = {
        {"finished", folder.path(), {10, 20, 30}, {}},
        {"stopped before the note", beforeNote.path(), {1, 2, -1}, {}},
        {"stopped after the note", afterNote.path(), {10, 20, 30}, QStringLiteral("Test change")},
        {"stopped between the renames", halfRenamed.path(), {10, 20, 30}, QStringLiteral("Test change")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        OpenStatStore(c.folder);
        std::vector<double> values;
        for (const double day : days) {
            TDBC* record = FindStat(111, day);
            // -1 marks a day with no record: before the note the 2017 file was never made.
            values.push_back(record ? TTestStat::Of(record) : -1);
        }
        EXPECT_EQ(values, c.values);
        // InterruptedChange gives the note's text only when opening found and finished an
        // interrupted change.
        EXPECT_EQ(StatManager().InterruptedChange(), c.change);
        // Whichever case it meets, opening leaves no *new or *tmp file: it finishes a change that
        // has its note and throws away one that has none.
        EXPECT_TRUE(QDir(c.folder).entryList({QStringLiteral("*new"), QStringLiteral("*tmp")}).isEmpty());
        // The note stays for its maker, until the change is ended.
        EXPECT_EQ(QFile::exists(QDir(c.folder).filePath(note)), !c.change.isEmpty());
        // EndChange removes the note, even when opening found nothing to finish.
        StatManager().EndChange();
        EXPECT_FALSE(QFile::exists(QDir(c.folder).filePath(note)));
        CloseStatStore();
    }
}

// A change that fails before its note leaves every file as it was and its changes pending.
TEST_F(PDataTest, AChangeThatCannotBePreparedChangesNothing)
{
    Put(111, Day(2016, 2, 1), 1);
    StatManager().CommitAll();
    Put(111, Day(2016, 2, 1), 10);
    Put(111, Day(2016, 6, 1), 20);
    const QByteArray before = FileBytes(Path(QStringLiteral("PS12016.dat")));
    // A directory under the second period's *new name makes preparing the change fail part of the
    // way through.
    const QString obstacle = Path(QStringLiteral("PS22016new"));
    ASSERT_TRUE(QDir().mkdir(obstacle));
    EXPECT_THROW(StatManager().CommitAllAsOne(QStringLiteral("Test change")), EXMLIOError);
    // The failed preparation leaves the first file as it was, removes its *new copy, and writes no
    // note.
    EXPECT_EQ(FileBytes(Path(QStringLiteral("PS12016.dat"))), before);
    EXPECT_FALSE(QFile::exists(Path(QStringLiteral("PS12016new"))));
    EXPECT_FALSE(QFile::exists(Path(TDBFManager::ChangeNoteName)));
    ASSERT_TRUE(QDir().rmdir(obstacle));
    // The same pending changes commit once the obstacle is gone, so the failure kept them;
    // EndChange then removes the note.
    StatManager().CommitAllAsOne(QStringLiteral("Test change"));
    StatManager().EndChange();
    Reopen();
    EXPECT_EQ(TTestStat::Of(FindStat(111, Day(2016, 2, 1))), 10);
    EXPECT_EQ(TTestStat::Of(FindStat(111, Day(2016, 6, 1))), 20);
}

} // namespace
