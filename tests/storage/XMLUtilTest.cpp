/*
 * Tests whole-file saves and loads. A saved file is a 16-byte header (a 4-byte CRC, then 12 random
 * bytes) and an enciphered body, and that body is the tree's stored bytes, which start with '#'
 * once they are compressed. The tests check the temporary-file naming and the recovery of a
 * missing file from a complete temporary file, and the sorting of each kind of damage into an
 * outcome through LoadOutcome. They also check blocks written at offsets inside a shared file, the
 * stream used as a device, and that a save killed at any moment leaves one of the two trees whole.
 */
#include "CrashTrees.h"
#include "LoadOutcome.h"
#include "storage/Exceptions.h"
#include "storage/XMLData.h"
#include "storage/XMLUtil.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>
#include <QtEndian>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <zlib.h>

namespace {

// BRELVANE_TEST_DATA comes from the build, and the trailing slash lets fixture names be appended
// directly.
const QString kStorageData = QStringLiteral(BRELVANE_TEST_DATA "/storage/");

// Gives an empty array when the file cannot be opened, so a missing file shows up as a failed
// comparison.
QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Truncate makes shorter bytes fully replace a longer file. A failed ASSERT here returns only from
// this helper, and the test carries on.
void WriteAll(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// Item 0 has Weight 72.5, which DamagedFiles expects of every fixture that loads. Each item text
// holds a character outside Latin-1.
std::unique_ptr<XMLNode> SampleTree(int items = 3)
{
    auto root = std::make_unique<XMLNode>("Root");
    root->AddAttr("Kind", "sample");
    for (int i = 0; i < items; ++i) {
        XMLNode* item = root->AddNode("Item");
        item->AddAttrI("ID", i);
        item->AddAttrF("Weight", 72.5 + i);
        item->Value = QStringLiteral("apple \u4E2D %1").arg(i);
    }
    return root;
}

// The plain body of a whole scrambled file, read through the stream.
QByteArray PlainBody(const QString& file, const QString& password)
{
    TGarbledStream stream(file, TGarbledStream::ModeRead, password);
    // The body is everything after the 16-byte header. For example, a 300-byte file gives a
    // 284-byte body.
    QByteArray body(stream.FileSize() - 16, Qt::Uninitialized);
    stream.ReadBody(body.data(), body.size());
    // Finish runs only after the whole body has been read, so a stored CRC that does not match
    // would throw here.
    stream.Finish();
    return body;
}

} // namespace

TEST(XMLUtil, TemporaryFileName)
{
    // Only the last suffix is replaced by "tmp": "a.b.c" gives "a.btmp", a dot in a folder name
    // stays, and a name with no suffix just gains "tmp".
    EXPECT_EQ(TemporaryFileName(QStringLiteral("/d/CI.DAT")), u"/d/CItmp");
    EXPECT_EQ(TemporaryFileName(QStringLiteral("/d/LI.DAT")), u"/d/LItmp");
    EXPECT_EQ(TemporaryFileName(QStringLiteral("/d.x/PS12016.dat")), u"/d.x/PS12016tmp");
    EXPECT_EQ(TemporaryFileName(QStringLiteral("/d/name")), u"/d/nametmp");
    EXPECT_EQ(TemporaryFileName(QStringLiteral("/d/a.b.c")), u"/d/a.btmp");
}

TEST(XMLUtil, SavesAreScrambledLeaveNoTemporaryFileAndLoadBack)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("LI.DAT"));
    const auto tree = SampleTree();
    SaveXMLToFile(*tree, file, GetDataPassword()); // a new file
    const QByteArray first = ReadAll(file);
    SaveXMLToFile(*tree, file, GetDataPassword()); // over an existing one
    const QByteArray second = ReadAll(file);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("LI.DAT")});

    // Three items stay uncompressed, so the missing root name shows that the body is enciphered
    // and not just packed.
    EXPECT_FALSE(first.contains("Root"));
    EXPECT_EQ(first.size(), second.size());
    EXPECT_EQ(first.left(4), second.left(4)); // same body, same CRC ...
    EXPECT_NE(first.mid(4, 12), second.mid(4, 12)); // ... fresh random header bytes
    EXPECT_NE(first.mid(16), second.mid(16)); // which change the whole enciphered body

    const auto back = LoadXMLFromFile(file, GetDataPassword());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->TextBytes(), tree->TextBytes());
    // An earlier save, with other random header bytes, still loads, so those bytes are taken from
    // the file and are not fixed.
    WriteAll(file, first);
    EXPECT_EQ(LoadXMLFromFile(file, GetDataPassword())->TextBytes(), tree->TextBytes());
}

TEST(XMLUtil, StoredCRCIsZlibCrc32OfThePlainBody)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("FW.DAT"));
    // Zero items stay plain; 500 items are compressed and their body starts with '#'.
    for (int items : {0, 500}) { // plain and compressed
        const auto tree = SampleTree(items);
        SaveXMLToFile(*tree, file, GetDataPassword());
        const QByteArray body = PlainBody(file, GetDataPassword());
        EXPECT_EQ(body, tree->SaveToBytes());
        EXPECT_EQ(body.startsWith('#'), items == 500);
        // The CRC is stored little-endian in the first four bytes and covers the plain body,
        // compressed or not, before it is enciphered.
        EXPECT_EQ(qFromLittleEndian<quint32>(ReadAll(file).constData()),
                  crc32(0, reinterpret_cast<const Bytef*>(body.constData()), uInt(body.size())));
    }
}

TEST(XMLUtil, ReadsABlockEncipheredByZip)
{
    // Cut from an archive made by `zip -0 -P 4815339271`, its CRC in front: the cipher is
    // the archive format's own.
    const auto tree = LoadXMLFromFile(kStorageData + QStringLiteral("ZipCryptoKnownAnswer.dat"), GetDataPassword());
    ASSERT_TRUE(tree);
    EXPECT_EQ(tree->TextBytes(), QByteArray("<R a=\"1\">t</R>\r\n"));
}

TEST(XMLUtil, DamagedFiles)
{
    QTemporaryDir dir;
    // A folder with a data file's name, so opening it fails as an I/O error.
    QDir(dir.path()).mkdir(QStringLiteral("Folder.DAT"));
    // The checksum reaches the file's end, so appended bytes give Invalid, while garbage after the
    // root inside the checked text still loads. Every CRC or cipher fault is reported as Invalid
    // before any parse or inflate outcome.
    const struct {
        QString file;
        Outcome outcome;
    } cases[] = {
        {kStorageData + QStringLiteral("Empty.dat"), Outcome::Invalid},
        {kStorageData + QStringLiteral("TruncatedHeader.dat"), Outcome::Invalid},
        {kStorageData + QStringLiteral("HeaderOnly.dat"), Outcome::Invalid},
        {kStorageData + QStringLiteral("TruncatedBody.dat"), Outcome::Invalid},
        {kStorageData + QStringLiteral("FlippedBodyByte.dat"), Outcome::Invalid},
        {kStorageData + QStringLiteral("FlippedHeaderRandomByte.dat"), Outcome::Invalid},
        {kStorageData + QStringLiteral("FlippedCRCByte.dat"), Outcome::Invalid},
        {kStorageData + QStringLiteral("WrongPassword.dat"), Outcome::Invalid},
        {kStorageData + QStringLiteral("ExtraBytesAppended.dat"), Outcome::Invalid},
        // The checksum matches; the text inside does not parse.
        {kStorageData + QStringLiteral("UnclosedRoot.dat"), Outcome::Null},
        {kStorageData + QStringLiteral("BinaryBlockPastEnd.dat"), Outcome::Null},
        {kStorageData + QStringLiteral("DamagedCompression.dat"), Outcome::Compression},
        {kStorageData + QStringLiteral("TruncatedCompression.dat"), Outcome::Compression},
        {kStorageData + QStringLiteral("GarbageAfterRoot.dat"), Outcome::Loads},
        {kStorageData + QStringLiteral("Compressed.dat"), Outcome::Loads},
        {dir.filePath(QStringLiteral("Missing.DAT")), Outcome::IOError},
        {dir.filePath(QStringLiteral("Folder.DAT")), Outcome::IOError},
    };
    for (const auto& c : cases) {
        // Keeps a missing fixture from passing as an expected failure. Only the cases inside dir
        // are meant to be absent or a folder.
        ASSERT_TRUE(c.file.startsWith(dir.path()) || QFile::exists(c.file)) << qPrintable(c.file);
        std::unique_ptr<XMLNode> tree;
        EXPECT_EQ(LoadOutcome(c.file, &tree), c.outcome) << qPrintable(c.file);
        if (tree) {
            // Only a load that succeeds gives a tree, and each fixture that loads holds
            // SampleTree's first item.
            EXPECT_EQ(tree->FindNode(u"Item")->GetAttrF(u"Weight"), 72.5);
        }
    }
}

TEST(XMLUtil, EveryFlippedByteIsDetected)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("CI.DAT"));
    SaveXMLToFile(*SampleTree(), file, GetDataPassword());
    const QByteArray good = ReadAll(file);
    for (qsizetype i = 0; i < good.size(); ++i) {
        QByteArray bad = good;
        // The flipped bit moves with the position (byte 0 bit 0, byte 9 bit 1), and every byte is
        // covered: the CRC, the random header bytes and the body.
        bad[i] = char(bad[i] ^ (1 << (i % 8)));
        WriteAll(file, bad);
        EXPECT_EQ(LoadOutcome(file), Outcome::Invalid) << "byte " << i;
    }
}

TEST(XMLUtil, PasswordsMustMatch)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("rs.dat"));
    SaveXMLToFile(*SampleTree(), file, GetDataPassword());
    for (const QString& wrong : {QString(), QStringLiteral("4815339270"), QStringLiteral("48153392710"),
                                 QStringLiteral("\u4E2D")})
        EXPECT_THROW(LoadXMLFromFile(file, wrong), EInvalidXMLFile) << qPrintable(wrong);
    // Other passwords work the same way (the strings file uses each string's number).
    SaveXMLToFile(*SampleTree(), file, QStringLiteral("123"));
    EXPECT_TRUE(LoadXMLFromFile(file, QStringLiteral("123")));
    EXPECT_THROW(LoadXMLFromFile(file, GetDataPassword()), EInvalidXMLFile);
}

TEST(XMLUtil, AMissingFileIsRecoveredFromACompleteTemporaryFile)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("CI.DAT"));
    const QString temporary = dir.filePath(QStringLiteral("CItmp"));
    const auto older = SampleTree(1);
    const auto newer = SampleTree(2);

    // Stopped between deleting the old file and renaming the new one into place.
    SaveXMLToFile(*newer, file, GetDataPassword());
    // This copies a save stopped after the old file was removed and before the rename: the load
    // finds no file, takes the complete temporary file and moves it into place.
    ASSERT_TRUE(QFile::rename(file, temporary));
    auto tree = LoadXMLFromFile(file, GetDataPassword());
    ASSERT_TRUE(tree);
    EXPECT_EQ(tree->TextBytes(), newer->TextBytes());
    EXPECT_TRUE(QFile::exists(file));
    EXPECT_FALSE(QFile::exists(temporary));

    // A temporary file cut short was never a complete save: the file is simply missing.
    const QByteArray bytes = ReadAll(file);
    ASSERT_TRUE(QFile::remove(file));
    // One byte short breaks its CRC, so the temporary file is not promoted and the load reports
    // the file as missing.
    WriteAll(temporary, bytes.left(bytes.size() - 1));
    EXPECT_THROW(LoadXMLFromFile(file, GetDataPassword()), EXMLIOError);
    EXPECT_FALSE(QFile::exists(file));

    // While the file exists it is the one read, whatever else lies around.
    SaveXMLToFile(*older, file, GetDataPassword());
    // A complete newer temporary file is ignored while the file itself exists.
    WriteAll(temporary, bytes);
    EXPECT_EQ(LoadXMLFromFile(file, GetDataPassword())->TextBytes(), older->TextBytes());
}

TEST(XMLUtil, AFailedSaveKeepsTheOldFileAndLeavesNoTemporaryFile)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("UPH.DAT"));
    const auto old = SampleTree(1);
    SaveXMLToFile(*old, file, GetDataPassword());

    // A tree whose body cannot be compressed much, and a file size limit well below it: the
    // disk fills up part-way through the write.
    XMLNode big("Root");
    QRandomGenerator random(7);
    for (int i = 0; i < 2000; ++i)
        big.AddAttrI("R", qint32(random.generate()));
    // 2000 random 32-bit values compress poorly, so the body stays far above the 4096-byte limit
    // below.
    ASSERT_GT(big.SaveToBytes().size(), 10000);
    // With SIGXFSZ ignored, a write past RLIMIT_FSIZE fails with an error instead of killing the
    // test. EXPECT_THROW does not abort, so the limit and the signal are always restored for later
    // tests.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    rlimit limited = saved;
    limited.rlim_cur = 4096;
    setrlimit(RLIMIT_FSIZE, &limited);
    EXPECT_THROW(SaveXMLToFile(big, file, GetDataPassword()), EXMLIOError);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, SIG_DFL);
    EXPECT_EQ(LoadXMLFromFile(file, GetDataPassword())->TextBytes(), old->TextBytes());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("UPH.DAT")});

    // The rename fails: a folder is in the way.
    const QString blocked = dir.filePath(QStringLiteral("MI.DAT"));
    // A folder that is not empty sits where the temporary file must be renamed, so the rename
    // fails and the temporary file must be removed.
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("MI.DAT/inside")));
    EXPECT_THROW(SaveXMLToFile(*old, blocked, GetDataPassword()), EXMLIOError);
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("MItmp"))));

    // The folder does not exist.
    EXPECT_THROW(SaveXMLToFile(*old, dir.filePath(QStringLiteral("none/CI.DAT")), GetDataPassword()), EXMLIOError);
}

TEST(XMLUtil, BlocksInsideAFile)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("FM.DAT"));
    // An offset save needs the file to exist already, and it must not create one.
    EXPECT_THROW(SaveXMLToFileAt(*SampleTree(), file, GetDataPassword(), 8), EXMLIOError);
    EXPECT_FALSE(QFile::exists(file));

    const QByteArray prefix("8 bytes!");
    WriteAll(file, prefix);
    const auto a = SampleTree(1);
    const auto b = SampleTree(400);
    // The size returned (header plus body) is what a later load takes as the block's size.
    const qint64 sizeA = SaveXMLToFileAt(*a, file, GetDataPassword(), 8);
    // Starting the second block 16 bytes past the end shows that writing beyond the end fills the
    // gap with zeros.
    const qint64 startB = 8 + sizeA + 16; // room for a record header in between
    const qint64 sizeB = SaveXMLToFileAt(*b, file, QStringLiteral("77"), startB);
    const QByteArray bytes = ReadAll(file);
    EXPECT_EQ(bytes.size(), startB + sizeB);
    EXPECT_TRUE(bytes.startsWith(prefix));
    EXPECT_EQ(bytes.mid(8 + sizeA, 16), QByteArray(16, '\0')); // the gap is filled with zeros

    EXPECT_EQ(LoadXMLFromFileAt(file, GetDataPassword(), 8, sizeA)->TextBytes(), a->TextBytes());
    EXPECT_EQ(LoadXMLFromFileAt(file, QStringLiteral("77"), startB, sizeB)->TextBytes(), b->TextBytes());

    // Rewriting the first block in place leaves the bytes around it alone.
    const auto a2 = SampleTree(1);
    // Adding the new Kind and erasing the old one keeps the text length, and the ASSERT confirms
    // the stored size did not change.
    a2->AddAttr("Kind", "SAMPLE"); // the same size
    a2->Attrs.erase(a2->Attrs.begin());
    ASSERT_EQ(SaveXMLToFileAt(*a2, file, GetDataPassword(), 8), sizeA);
    const QByteArray after = ReadAll(file);
    EXPECT_EQ(after.left(8), prefix);
    EXPECT_EQ(after.mid(8 + sizeA), bytes.mid(8 + sizeA));
    EXPECT_EQ(LoadXMLFromFileAt(file, GetDataPassword(), 8, sizeA)->GetAttrS(u"Kind"), u"SAMPLE");

    // Directory entries that do not fit the file: a damaged file, never a read outside it.
    const struct {
        // The entries in turn: a size one past the block, a size with room only for the header, a
        // size of zero, a negative size, a negative start, a size past the second block, a start
        // at the file's end, a start plus size that overflows qint64, and a size of qint64's
        // maximum.
        qint64 start, size;
    } bad[] = {{8, sizeA + 1}, {8, 16}, {8, 0}, {8, -1}, {-8, sizeA}, {startB, sizeB + 1},
               {startB + sizeB, 17}, {0x7FFFFFFFFFFFFF00, 0x200}, {8, 0x7FFFFFFFFFFFFFFF}};
    for (const auto& c : bad)
        EXPECT_THROW(LoadXMLFromFileAt(file, GetDataPassword(), c.start, c.size), EInvalidXMLFile)
            << c.start << " " << c.size;
    // A wrong size inside the file breaks the checksum.
    EXPECT_THROW(LoadXMLFromFileAt(file, GetDataPassword(), 8, sizeA - 1), EInvalidXMLFile);
}

TEST(XMLUtil, TheStreamAsADevice)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("GDDB.DAT"));
    const auto tree = SampleTree(50);
    {
        TGarbledStream out(file, TGarbledStream::ModeCreate, GetDataPassword());
        // Garbling is set on a stream created for writing and clear on one opened for reading.
        EXPECT_TRUE(out.Garbling);
        tree->SaveToStream(out);
        out.Finish();
    }
    EXPECT_EQ(LoadXMLFromFile(file, GetDataPassword())->TextBytes(), tree->TextBytes());

    TGarbledStream in(file, TGarbledStream::ModeRead, GetDataPassword());
    EXPECT_FALSE(in.Garbling);
    EXPECT_EQ(in.G.CRC32, qFromLittleEndian<quint32>(ReadAll(file).constData()));
    // Read through the QIODevice interface, the stream gives the plain body, still compressed,
    // byte for byte.
    EXPECT_EQ(in.readAll(), tree->SaveToBytes());
    EXPECT_NO_THROW(in.Finish());

    // The check covers exactly the bytes read: stopping early is a mismatch.
    TGarbledStream partial(file, TGarbledStream::ModeRead, GetDataPassword());
    char some[10];
    // Only ten bytes are read, so Finish compares the CRC of those bytes with the stored one and
    // throws.
    partial.ReadBody(some, sizeof some);
    EXPECT_THROW(partial.Finish(), EInvalidXMLFile);
}

TEST(XMLUtil, AKilledSaveLeavesOneOfTheTwoTrees)
{
    // A child saves two trees over one file in turn and is killed at random moments; the
    // file must always load as exactly one of them. BRELVANE_CRASH_TRIALS raises the count.
    const int trials = qEnvironmentVariableIsSet("BRELVANE_CRASH_TRIALS")
                           ? qEnvironmentVariableIntValue("BRELVANE_CRASH_TRIALS")
                           : 50;
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("CI.DAT"));
    const QByteArray texts[] = {CrashTree(0)->TextBytes(), CrashTree(1)->TextBytes()};

    QElapsedTimer timer;
    timer.start();
    SaveXMLToFile(*CrashTree(0), file, GetDataPassword());
    SaveXMLToFile(*CrashTree(1), file, GetDataPassword());
    // The two saves are halved and turned into microseconds, never below 100: for example,
    // 3,000,000 ns gives 1500 us.
    const qint64 saveMicros = std::max<qint64>(timer.nsecsElapsed() / 2000, 100);
    std::printf("one save: %lld us\n", saveMicros);

    int seen[2] = {0, 0};
    int temporaryLeft = 0;
    // A fixed seed repeats the same kill delays on every run.
    QRandomGenerator random(20240611);
    for (int trial = 0; trial < trials; ++trial) {
        QProcess child;
        child.start(QStringLiteral(SAVE_LOOP_HELPER), {file});
        // The child's first output marks it as running, and the kill delay is counted from there.
        ASSERT_TRUE(child.waitForReadyRead(10000)) << "the child did not start";
        // Anywhere within the first two or three saves of the child.
        QThread::usleep(random.bounded(quint32(5 * saveMicros / 2)));
        child.kill();
        ASSERT_TRUE(child.waitForFinished(10000));
        // A child that ended on its own was not stopped in the middle of a save, so the trial
        // would prove nothing.
        ASSERT_EQ(child.exitStatus(), QProcess::CrashExit) << "the child stopped by itself";
        // A temporary file that is left behind is only counted; the load that follows must still
        // succeed.
        temporaryLeft += QFile::exists(TemporaryFileName(file));

        std::unique_ptr<XMLNode> tree;
        ASSERT_EQ(LoadOutcome(file, &tree), Outcome::Loads) << "trial " << trial;
        const QByteArray text = tree->TextBytes();
        ASSERT_TRUE(text == texts[0] || text == texts[1]) << "trial " << trial;
        // Counts the trial as index 1 for the second tree and 0 for the first.
        ++seen[text == texts[1]];
    }
    std::printf("%d trials: first tree %d, second tree %d, temporary file left %d times\n", trials, seen[0], seen[1],
                temporaryLeft);
}
