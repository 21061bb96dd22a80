/*
 * Exercises the XMLDB record store against real files in a per-test temporary directory: creating
 * and opening files, saving, loading and deleting records keyed by identifier and date, and
 * committing pending changes by writing a temporary copy that replaces the file. The fixture
 * builds committed files whose records hold "v<id>" under one sub-signature and password; the
 * tests then compare raw bytes and the record directory read back from disk. Refused headers and
 * damaged directories throw EXMLIOError and leave the file byte-for-byte as it was. A failed
 * commit keeps its pending changes for a retry, and a leftover temporary copy is recovered only
 * when it is complete and of the same kind.
 */
#include "RecordTestSupport.h"

#include "storage/Exceptions.h"
#include "storage/RecordFiles.h"
#include "storage/XMLDatabase.h"
#include "storage/XMLUtil.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Sub-signature given to every database the fixture opens; the recovery test uses a different one
// to show that a leftover copy of another kind is refused.
constexpr qint32 kSub = 666;
// One password for every save and load, so records written by one XMLDB object decode in another;
// the damaged-record test shows that a different password fails.
const QString kPassword = GetDataPassword();

// Each test gets a fresh QTemporaryDir, so file names can repeat across tests without clashing.
class XMLDatabaseTest : public ::testing::Test {
protected:
    QString Path(const QString& name) const { return dir.filePath(name); }

    // A committed file holding one record per identifier, value "v<id>", date D.
    QString FileWith(std::initializer_list<qint32> ids, double date = 42000)
    {
        // The name is fixed, so tests rely on the derived names "PS12016tmp" and "PS12016new" for
        // the temporary and prepared copies.
        const QString path = Path(QStringLiteral("PS12016.dat"));
        XMLDB db(path, kSub);
        for (qint32 id : ids)
            db.Save(ValueTree(QStringLiteral("v%1").arg(id)), id, date, kPassword);
        // The commit is required: the destructor discards pending saves, as the destructor test
        // shows.
        db.Commit();
        return path;
    }

    // Identifiers in directory order; after a commit this is the order of the records in the file,
    // e.g. {1, 3, 2} once record 2 has been replaced.
    static std::vector<qint32> IDs(const XMLDB& db)
    {
        std::vector<qint32> ids;
        for (const XMLHandle& h : db.XMList())
            ids.push_back(h.hXMLID);
        return ids;
    }

    // Removed with its contents when the fixture is destroyed.
    QTemporaryDir dir;
};

TEST_F(XMLDatabaseTest, NewFileIsJustItsHeader)
{
    const QString path = Path(QStringLiteral("FDBC.DAT"));
    XMLDB db(path, 394857);
    EXPECT_TRUE(db.XMList().empty());
    // A new file is written straight away and holds only the header for the given sub-signature.
    EXPECT_EQ(FileBytes(path), QByteArray::fromHex("4f61bc00" "69060600"));
    // The temporary name drops the extension and appends "tmp", and opening leaves no such file
    // behind.
    EXPECT_FALSE(QFile::exists(Path(QStringLiteral("FDBCtmp"))));
}

// Opening checks the header before writing anything, so each refused file must still hold exactly
// the bytes the case wrote.
TEST_F(XMLDatabaseTest, ForeignOrBrokenFileHeadersAreRefusedAndLeftAlone)
{
    const QString path = FileWith({111});
    const QByteArray good = FileBytes(path);
    struct Case {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"another sub-signature", good.left(4) + QByteArray::fromHex("8a070000") + good.mid(8)},
        {"another magic", QByteArray::fromHex("00000000") + good.mid(4)},
        {"shorter than the file header", good.left(6)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteBytes(path, c.bytes);
        // The constructor alone throws; no load or commit is needed to reach the check.
        EXPECT_THROW(XMLDB(path, kSub), EXMLIOError);
        EXPECT_EQ(FileBytes(path), c.bytes);
    }
}

TEST_F(XMLDatabaseTest, SaveLoadDeleteAcrossCommits)
{
    const QString path = Path(QStringLiteral("PS12016.dat"));
    {
        XMLDB db(path, kSub);
        auto tree = ValueTree(QStringLiteral("first"));
        XMLNode* saved = tree.get();
        db.Save(std::move(tree), 5, 42000, kPassword);
        // Save takes ownership of the tree and Load hands back that same object, not a copy.
        EXPECT_EQ(db.Load(5, 42000, kPassword), saved); // before any commit
        // A stale temporary file must not block the commit; it is gone afterwards.
        WriteBytes(Path(QStringLiteral("PS12016tmp")), "left over from a crash");
        db.Commit();
        EXPECT_EQ(db.Load(5, 42000, kPassword), saved); // the tree survives the commit
        EXPECT_FALSE(QFile::exists(Path(QStringLiteral("PS12016tmp"))));
    }
    XMLDB db(path, kSub);
    EXPECT_EQ(ValueOf(db.Load(5, 42000, kPassword)), QStringLiteral("first"));
    db.Delete(5, 42000);
    EXPECT_EQ(db.Load(5, 42000, kPassword), nullptr);
    db.Commit();
    // Deleting the only record and committing leaves a file of just the header.
    EXPECT_EQ(FileBytes(path).size(), kXMLDBFileHeaderSize);
    EXPECT_EQ(XMLDB(path, kSub).Load(5, 42000, kPassword), nullptr);
}

// Dates are matched exactly, so 42000.0 and 42000.5 are separate keys and neither load falls back
// to the other.
TEST_F(XMLDatabaseTest, KeysAreExactToTheDateAndTheNewestEntryWins)
{
    const QString path = Path(QStringLiteral("PS12016.dat"));
    {
        XMLDB db(path, kSub);
        db.Save(ValueTree(QStringLiteral("day")), 5, 42000.0, kPassword);
        EXPECT_EQ(db.Load(5, 42000.5, kPassword), nullptr);
        db.Save(ValueTree(QStringLiteral("noon")), 5, 42000.5, kPassword);
        db.Commit();
        db.Save(ValueTree(QStringLiteral("day 2")), 5, 42000.0, kPassword); // over a kept record
        db.Save(ValueTree(QStringLiteral("day 3")), 5, 42000.0, kPassword); // over the new entry
        // Three entries: the committed "day" (still listed but superseded), "noon", and one
        // pending entry that "day 3" replaced in place over "day 2".
        EXPECT_EQ(db.XMList().size(), 3u);
        EXPECT_EQ(ValueOf(db.Load(5, 42000.0, kPassword)), QStringLiteral("day 3"));
        db.Commit();
        // The commit drops the superseded committed record, leaving "day 3" and "noon".
        EXPECT_EQ(db.XMList().size(), 2u);
    }
    XMLDB db(path, kSub);
    EXPECT_EQ(ValueOf(db.Load(5, 42000.0, kPassword)), QStringLiteral("day 3"));
    EXPECT_EQ(ValueOf(db.Load(5, 42000.5, kPassword)), QStringLiteral("noon"));
}

TEST_F(XMLDatabaseTest, SaveThenDeleteBeforeCommitDoesNotTouchTheFile)
{
    const QString path = FileWith({1, 2});
    const QByteArray before = FileBytes(path);
    // The identity changes on any rewrite, even one with identical bytes, so the check below
    // proves no write took place.
    const quint64 identity = FileIdentity(path);
    XMLDB db(path, kSub);
    db.Save(ValueTree(QStringLiteral("brief")), 9, 42000, kPassword);
    db.Delete(9, 42000);
    // A save followed by a delete of the same key cancels out, leaving nothing to commit.
    EXPECT_FALSE(db.HasPendingChanges());
    db.Commit();
    EXPECT_EQ(FileBytes(path), before);
    EXPECT_EQ(FileIdentity(path), identity); // not even rewritten with the same bytes
}

// A commit copies unchanged records verbatim and appends replacements at the end.
TEST_F(XMLDatabaseTest, ReplacedRecordMovesToTheEndWhileOthersKeepTheirBytes)
{
    const QString path = FileWith({1, 2, 3});
    XMLDB db(path, kSub);
    const QByteArray one = RecordBytes(path, db.XMList()[0]);
    const QByteArray three = RecordBytes(path, db.XMList()[2]);
    db.Save(ValueTree(QStringLiteral("two again")), 2, 42000, kPassword);
    db.Commit();
    EXPECT_EQ(IDs(db), (std::vector<qint32>{1, 3, 2}));
    EXPECT_EQ(RecordBytes(path, db.XMList()[0]), one);
    EXPECT_EQ(RecordBytes(path, db.XMList()[1]), three);
    // The directory in memory is the one on disk.
    const TRecordDirectory stored = ReadRecordDirectory(path);
    ASSERT_EQ(stored.Entries.size(), 3u);
    EXPECT_EQ(stored.DamageOffset, -1);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(stored.Entries[i].hXMLID, db.XMList()[i].hXMLID);
        EXPECT_EQ(stored.Entries[i].hFilePosition, db.XMList()[i].hFilePosition);
        EXPECT_EQ(stored.Entries[i].hXMLSize, db.XMList()[i].hXMLSize);
    }
    EXPECT_EQ(ValueOf(XMLDB(path, kSub).Load(2, 42000, kPassword)), QStringLiteral("two again"));
}

// Appending a record's raw bytes to another file of the same sub-signature makes it loadable
// there, so opening finds records by walking their blocks through to the end of the file.
TEST_F(XMLDatabaseTest, RecordCopiedRawIntoAnotherFileOfTheKindLoadsThere)
{
    const qint32 sub = RecordFile(TRecordFileKind::FoodLogs).SubSignature;
    ASSERT_EQ(RecordFile(TRecordFileKind::FoodLogArchive).SubSignature, sub);
    const QString current = Path(QStringLiteral("FDBC.DAT"));
    const QString archive = Path(QStringLiteral("FDBA.DAT"));
    QByteArray record;
    {
        XMLDB db(current, sub);
        db.Save(ValueTree(QStringLiteral("log")), 12, 41000, kPassword);
        db.Commit();
        record = RecordBytes(current, db.XMList()[0]);
        XMLDB other(archive, sub);
        other.Save(ValueTree(QStringLiteral("older log")), 12, 40000, kPassword);
        other.Commit();
    }
    QFile file(archive);
    ASSERT_TRUE(file.open(QIODevice::Append));
    file.write(record);
    file.close();
    XMLDB db(archive, sub);
    EXPECT_EQ(ValueOf(db.Load(12, 41000, kPassword)), QStringLiteral("log"));
    EXPECT_EQ(ValueOf(db.Load(12, 40000, kPassword)), QStringLiteral("older log"));
}

TEST_F(XMLDatabaseTest, FailedCommitLeavesFileAndDirectoryAsTheyWere)
{
    const QString path = FileWith({1, 2});
    const QByteArray before = FileBytes(path);
    const QString temporary = Path(QStringLiteral("PS12016tmp"));
    XMLDB db(path, kSub);
    db.Save(ValueTree(QStringLiteral("new")), 3, 42000, kPassword);
    db.Delete(1, 42000);

    // The temporary file cannot be created: a folder stands in its way.
    ASSERT_TRUE(QDir().mkdir(temporary));
    EXPECT_THROW(db.Commit(), EXMLIOError);
    EXPECT_EQ(FileBytes(path), before);
    EXPECT_TRUE(db.HasPendingChanges());
    // Record 1 is still listed because its deletion is only pending.
    EXPECT_EQ(db.XMList().size(), 3u);
    EXPECT_EQ(ValueOf(db.Load(3, 42000, kPassword)), QStringLiteral("new"));
    ASSERT_TRUE(QDir().rmdir(temporary));

    // The file loses its last record under the open database: the raw copy comes up short.
    WriteBytes(path, before.left(before.size() - 5));
    EXPECT_THROW(db.Commit(), EXMLIOError);
    EXPECT_EQ(FileBytes(path).size(), before.size() - 5);
    EXPECT_FALSE(QFile::exists(temporary));
    EXPECT_TRUE(db.HasPendingChanges());
    WriteBytes(path, before);

    db.Commit();
    EXPECT_FALSE(QFile::exists(temporary));
    // With the file restored, the same pending changes commit on the retry.
    EXPECT_EQ(IDs(db), (std::vector<qint32>{2, 3}));
    XMLDB reopened(path, kSub);
    EXPECT_EQ(IDs(reopened), (std::vector<qint32>{2, 3}));
    EXPECT_EQ(ValueOf(reopened.Load(2, 42000, kPassword)), QStringLiteral("v2"));
}

TEST_F(XMLDatabaseTest, MissingFileIsRecoveredFromACompleteTemporaryCopy)
{
    const QString path = FileWith({1, 2});
    const QString temporary = Path(QStringLiteral("PS12016tmp"));
    const QByteArray complete = FileBytes(path);

    // Cut short between deleting the old file and renaming the new one.
    ASSERT_TRUE(QFile::rename(path, temporary));
    {
        XMLDB db(path, kSub);
        EXPECT_EQ(ValueOf(db.Load(2, 42000, kPassword)), QStringLiteral("v2"));
    }
    EXPECT_EQ(FileBytes(path), complete);
    EXPECT_FALSE(QFile::exists(temporary));

    // A temporary copy that is cut short itself, or of another kind, is not taken.
    struct Case {
        const char* what;
        QByteArray leftover;
        qint32 sub;
    } cases[] = {
        {"cut short", complete.left(complete.size() - 3), kSub},
        {"another kind", complete, 654},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(QFile::remove(path));
        WriteBytes(temporary, c.leftover);
        // With no file and an unusable leftover copy, opening starts a fresh header-only file
        // instead of recovering.
        XMLDB db(path, c.sub);
        EXPECT_TRUE(db.XMList().empty());
        EXPECT_EQ(FileBytes(path).size(), kXMLDBFileHeaderSize);
    }
}

TEST_F(XMLDatabaseTest, DamagedDirectoryIsRefusedAtOpenWithoutReadingPastTheFile)
{
    const QString path = FileWith({1, 2, 3});
    const QByteArray good = FileBytes(path);
    const TRecordDirectory directory = ReadRecordDirectory(path);
    // Entry positions point just past each block's header, so subtracting the header size gives
    // the block start.
    const qint64 second = directory.Entries[1].hFilePosition - kXMLDBRecordHeaderSize;
    const auto withSize = [&](qint32 size) {
        QByteArray bytes = good;
        // Overwrites the little-endian size field 12 bytes into the second block's header.
        qToLittleEndian<qint32>(size, bytes.data() + second + 12);
        return bytes;
    };
    const qint64 third = directory.Entries[2].hFilePosition - kXMLDBRecordHeaderSize;
    struct Case {
        const char* what;
        QByteArray bytes;
        qint64 damageOffset; // -1: somewhere inside the second record's block
        std::size_t entriesBefore;
    } cases[] = {
        {"size beyond the end of the file", withSize(0x7FFFFFF0), second, 1},
        {"negative size", withSize(-16), second, 1},
        {"size below the block header", withSize(15), second, 1},
        {"size one byte short", withSize(directory.Entries[1].hXMLSize - 1), -1, 2},
        {"last block cut short", good.left(good.size() - 1), third, 2},
        {"last record header cut short", good + QByteArray(7, 'x'), good.size(), 3},
    };
    // Cases that break the second block's size report damage at that block with one good entry
    // before it; a size one byte short is accepted, so damage shows up later with two entries;
    // trailing bytes shorter than a record header report damage at the old end of the file.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteBytes(path, c.bytes);
        EXPECT_THROW(XMLDB(path, kSub), EXMLIOError);
        EXPECT_EQ(FileBytes(path), c.bytes);
        const TRecordDirectory damaged = ReadRecordDirectory(path);
        if (c.damageOffset >= 0)
            EXPECT_EQ(damaged.DamageOffset, c.damageOffset);
        else
            EXPECT_GT(damaged.DamageOffset, second);
        EXPECT_EQ(damaged.Entries.size(), c.entriesBefore);
    }
}

TEST_F(XMLDatabaseTest, DamagedRecordFailsAloneAndIsCarriedThroughCommits)
{
    const QString path = FileWith({1, 2});
    QByteArray bytes = FileBytes(path);
    const TRecordDirectory directory = ReadRecordDirectory(path);
    // Flipping one bit inside the first record's payload keeps the directory readable, so only
    // that record fails to load.
    bytes[directory.Entries[0].hFilePosition + kXMLDBRecordHeaderSize + 2] ^= 0x40;
    WriteBytes(path, bytes);

    XMLDB db(path, kSub);
    EXPECT_THROW(db.Load(1, 42000, kPassword), EInvalidXMLFile);
    // A wrong password gives the same exception as damaged data.
    EXPECT_THROW(db.Load(2, 42000, QStringLiteral("wrong")), EInvalidXMLFile);
    EXPECT_EQ(ValueOf(db.Load(2, 42000, kPassword)), QStringLiteral("v2"));
    const QByteArray damaged = RecordBytes(path, db.XMList()[0]);
    db.Save(ValueTree(QStringLiteral("new")), 3, 42000, kPassword);
    db.Commit();
    // The damaged record is copied through the commit byte for byte, not dropped.
    EXPECT_EQ(RecordBytes(path, db.XMList()[0]), damaged);
}

TEST_F(XMLDatabaseTest, FreeIDsAndTheirTwoMessages)
{
    const QString path = FileWith({10, 11, 12, 13, 14, 15, 16, 17, 18});
    XMLDB db(path, kSub);
    // Ranges exclude their upper bound; with 10 to 18 taken, only 19 remains in [10, 20).
    EXPECT_EQ(db.GetFreeID(10, 20), 19); // the only one left
    db.Save(ValueTree(QStringLiteral("x")), 19, 0, kPassword);
    db.Delete(12, 42000); // still in the directory until the commit: not free
    // Messages are compared verbatim, so these strings must match the thrown text exactly.
    const QString exhausted = QStringLiteral("XMLDB: cannot allocated a free ID in the specified range");
    const QString invalid = QStringLiteral("XMLDB: invalid database ID allocated");
    struct Case {
        qint32 low, high;
        QString message;
    } cases[] = {
        {10, 20, exhausted}, // 20 itself is never drawn
        {15, 15, exhausted},
        {0, 1, invalid},
        {-1, 0, invalid},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.low);
        try {
            db.GetFreeID(c.low, c.high);
            ADD_FAILURE() << "no error";
        } catch (const EInternalError& e) {
            EXPECT_EQ(e.Message(), c.message);
        }
    }
    // With 10 to 19 taken, any draw from this wide range must be at least 20.
    const qint32 id = db.GetFreeID(10, 2147483642);
    EXPECT_GE(id, 20);
    EXPECT_LT(id, 2147483642);
}

TEST_F(XMLDatabaseTest, FreeComittedKeepsOnlyUnwrittenTrees)
{
    const QString path = FileWith({1});
    XMLDB db(path, kSub);
    ASSERT_NE(db.Load(1, 42000, kPassword), nullptr);
    db.Save(ValueTree(QStringLiteral("pending")), 2, 42000, kPassword);
    // Drops the in-memory trees of records already on disk and keeps trees not yet written.
    db.FreeComitted();
    EXPECT_EQ(db.XMList()[0].hXMLNode, nullptr);
    EXPECT_NE(db.XMList()[1].hXMLNode, nullptr);
    EXPECT_EQ(ValueOf(db.Load(1, 42000, kPassword)), QStringLiteral("v1")); // read again on demand
}

TEST_F(XMLDatabaseTest, DestroyCommitsButTheDestructorNeverWrites)
{
    const QString path = FileWith({1});
    const QByteArray before = FileBytes(path);
    {
        XMLDB db(path, kSub);
        db.Save(ValueTree(QStringLiteral("dropped")), 2, 42000, kPassword);
    }
    EXPECT_EQ(FileBytes(path), before);
    XMLDB db(path, kSub);
    db.Save(ValueTree(QStringLiteral("kept")), 2, 42000, kPassword);
    // Destroy commits, then empties the directory; any later Save throws EInternalError.
    db.Destroy();
    EXPECT_TRUE(db.XMList().empty());
    EXPECT_THROW(db.Save(ValueTree(QStringLiteral("late")), 3, 0, kPassword), EInternalError);
    EXPECT_EQ(ValueOf(XMLDB(path, kSub).Load(2, 42000, kPassword)), QStringLiteral("kept"));
}

// A commit in two steps: the file stays as it was until its prepared copy is renamed over it,
// and nothing may change the database in between.
TEST_F(XMLDatabaseTest, PreparedCommitChangesTheFileOnlyWhenFinished)
{
    const QString path = FileWith({111});
    const QByteArray before = FileBytes(path);
    const QString prepared = Path(QStringLiteral("PS12016new"));
    EXPECT_EQ(PreparedCommitFileName(path), prepared);
    XMLDB db(path, kSub);
    db.Save(ValueTree(QStringLiteral("new")), 112, 42000, kPassword);
    // Writes the prepared copy under the "new" name while the file itself keeps its old bytes.
    ASSERT_TRUE(db.PrepareCommit());
    EXPECT_EQ(FileBytes(path), before);
    EXPECT_TRUE(QFile::exists(prepared));
    // Between prepare and finish, Save, Delete and Commit all throw, so the prepared copy cannot
    // fall out of step.
    EXPECT_THROW(db.Save(ValueTree(QStringLiteral("late")), 113, 42000, kPassword), EInternalError);
    EXPECT_THROW(db.Delete(111, 42000), EInternalError);
    EXPECT_THROW(db.Commit(), EInternalError);
    // Renames the prepared copy over the file and clears the pending state.
    db.FinishCommit();
    EXPECT_FALSE(QFile::exists(prepared));
    EXPECT_FALSE(db.HasPendingChanges());
    XMLDB reopened(path, kSub);
    EXPECT_EQ(IDs(reopened), (std::vector<qint32>{111, 112}));
    EXPECT_EQ(ValueOf(reopened.Load(112, 42000, kPassword)), QStringLiteral("new"));
    // Returns false and prepares nothing when there is nothing to commit.
    EXPECT_FALSE(reopened.PrepareCommit()); // nothing pending
}

} // namespace
