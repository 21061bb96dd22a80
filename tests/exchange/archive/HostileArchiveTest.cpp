// Archives made to write outside the data folder or to make the reader run off the end: each
// is refused before anything is written, with a message naming the entry and its fault, and
// not a byte changes anywhere around the data folder.
#include "ArchiveFixture.h"

#include "exchange/BackupRestore.h"
#include "storage/Exceptions.h"

namespace {

// One crafted archive: the label SCOPED_TRACE shows, the body, and the text both refusals must
// contain.
struct HostileCase {
    const char* what;
    QByteArray body;     // sealed properly, so only the entries themselves can be refused
    const char* message; // part of the refusal
};

// left returns the whole array when keep is at least its size.
QByteArray Cut(const QByteArray& bytes, qsizetype keep) { return bytes.left(keep); }

// Some cases put a valid folder and file before the bad entry, so the refusal must cover the whole
// archive and not only its first entry. For "largest size", 2,147,483,647 bytes are declared with
// one byte present. The two cut cases keep only the first 4 or 9 bytes of the entry.
std::vector<HostileCase> HostileCases()
{
    const QByteArray user = FolderEntry("usr1") + FileEntry("usr1\\LI.DAT", "login");
    return {
        {"parent part", user + FileEntry("..\\evil.dat", "x"), "\"..\" part"},
        {"parent parts inside a user", user + FileEntry("usr1\\..\\..\\evil.dat", "x"), "\"..\" part"},
        {"parent parts far up", FileEntry("usr1\\..\\..\\..\\..\\evil.dat", "x"), "\"..\" part"},
        {"parent parts with slashes", FileEntry("usr1/../../evil.dat", "x"), "\"..\" part"},
        {"parent folder entry", FolderEntry("usr1\\..\\.."), "\"..\" part"},
        {"current part", FileEntry("usr1\\.\\LI.DAT", "x"), "\"..\" part"},
        {"dots and spaces", FileEntry("usr1\\.. \\x.dat", "x"), "\"..\" part"},
        {"a name of two dots", FileEntry("..", "x"), "\"..\" part"},
        {"leading backslash", FileEntry("\\evil.dat", "x"), "begins with a separator"},
        {"absolute path", FileEntry("/tmp/evil.dat", "x"), "begins with a separator"},
        {"network path", FileEntry("\\\\server\\share\\evil.dat", "x"), "begins with a separator"},
        {"drive and root", FileEntry("C:\\evil.dat", "x"), "drive"},
        {"drive without root", FileEntry("C:evil.dat", "x"), "drive"},
        {"stream of a file", FileEntry("UA.DAT:hidden", "x"), "drive"},
        {"control character", FileEntry("usr1\\LI\x01.DAT", "x"), "control character"},
        {"line break", FileEntry("usr1\nLI.DAT", "x"), "control character"},
        {"empty part", FileEntry("usr1\\\\LI.DAT", "x"), "empty part"},
        {"trailing separator", FileEntry("usr1\\", "x"), "empty part"},
        {"empty name", FileEntry("", "x"), "empty"},
        {"negative size", user + Entry(1, -5, "usr1\\CI.DAT", "xxxxx"), "negative"},
        {"most negative size", Entry(1, std::numeric_limits<qint32>::min(), "UA.DAT"), "negative"},
        {"size past the end", user + Entry(1, 1000, "usr1\\CI.DAT", "short"), "past the end"},
        {"largest size", Entry(1, std::numeric_limits<qint32>::max(), "UA.DAT", "x"), "past the end"},
        {"folder with a size", Entry(0, 4, "usr1", "abcd"), "folder with a size"},
        {"entry header cut off", user + Cut(FileEntry("usr1\\CI.DAT", "x"), 4), "cut off"},
        {"name cut off", user + Cut(FileEntry("usr1\\CI.DAT", "x"), 9), "cut off"},
        {"file used as a folder", FileEntry("usr1", "x") + FileEntry("usr1\\LI.DAT", "y"), "used as a folder"},
        {"file stored twice", FileEntry("UA.DAT", "x") + FileEntry("UA.DAT", "y"), "stored twice"},
        {"folder over a file", FileEntry("usr1", "x") + FolderEntry("usr1"), "stored twice"},
        {"the restore's journal", FileEntry("Restore.journal", "state replacing\n"), "restore's own use"},
        {"the restore's holding folder", FileEntry("Restore.old\\usr1\\LI.DAT", "x"), "restore's own use"},
        {"the restore's staging folder", FolderEntry("Restore.new") + FileEntry("Restore.new\\usr1", "x"), "restore's own use"},
    };
}

// Empty subclass so these tests get their own suite name while sharing ArchiveFixture.
class HostileArchives : public ArchiveFixture {};

// Each case is sealed and passes TestBackupArchive, yet both the reader and the restore must
// refuse it with the case's text. Nothing around the data folder may change, and no interrupted
// restore may be left behind.
TEST_F(HostileArchives, AreRefusedWholeBeforeAnythingIsWritten)
{
    FillTwoUsers();
    // Two levels up from the data folder: the test's own home, trash included.
    const QString around = QDir::cleanPath(dataFolder + QStringLiteral("/../.."));
    const auto before = Snapshot(around);
    // An empty snapshot would make the comparisons below pass trivially.
    ASSERT_FALSE(before.isEmpty());
    const QString file = Work(QStringLiteral("hostile.mlz"));

    for (const HostileCase& c : HostileCases()) {
        SCOPED_TRACE(c.what);
        WriteBytes(file, Sealed(c.body));
        ASSERT_TRUE(TestBackupArchive(file)); // the seal alone would let it through
        // Only EInvalidXMLFile is caught. A return without a throw is recorded as a failure, and
        // any other exception escapes to gtest, which fails the test.
        try {
            ReadBackupEntries(file);
            ADD_FAILURE() << "the reader took it";
        } catch (const EInvalidXMLFile& e) {
            EXPECT_TRUE(e.Message().contains(QLatin1String(c.message))) << e.Message().toStdString();
        }
        QString error;
        EXPECT_FALSE(RestoreBackupArchive(file, dataFolder, &error));
        EXPECT_TRUE(error.contains(QLatin1String(c.message))) << error.toStdString();
        EXPECT_EQ(Snapshot(around), before);
        EXPECT_FALSE(RestoreInterrupted(dataFolder));
    }
}

// An empty file, three bytes, and a file starting with a ZIP header: none may pass the test or be
// restored, and each must be reported as no backup.
TEST_F(HostileArchives, AnArchiveWithoutTheMagicIsNoBackup)
{
    const QString file = Work(QStringLiteral("plain.mlz"));
    for (const QByteArray& bytes : {QByteArray(), QByteArray("abc"), QByteArray("PK\x03\x04 not ours at all")}) {
        WriteBytes(file, bytes);
        EXPECT_FALSE(TestBackupArchive(file));
        QString error;
        EXPECT_FALSE(RestoreBackupArchive(file, dataFolder, &error));
        EXPECT_TRUE(error.contains(QStringLiteral("not a Brelvane backup"))) << error.toStdString();
    }
}

// Names close to the forbidden ones must still restore. "..x.dat" starts with dots but is not
// "..", and "new_UA.DAT" matches the new_* pattern the other restore tests look for as leftovers,
// yet it is an ordinary name.
TEST_F(HostileArchives, PlainNamesThatOnlyLookOddAreRestored)
{
    // Dots inside a name, spaces, Latin-1 letters and a top name beginning with "new_".
    const QByteArray body = FolderEntry("usr1") + FileEntry("usr1\\..x.dat", "a") + FileEntry("usr1\\a b.dat", "b") +
                            FileEntry("caf\xe9.dat", "c") + FileEntry("new_UA.DAT", "d");
    const QString file = Work(QStringLiteral("odd.mlz"));
    WriteBytes(file, Sealed(body));
    QString error;
    ASSERT_TRUE(RestoreBackupArchive(file, dataFolder, &error)) << error.toStdString();
    EXPECT_EQ(ReadBytes(Data(QStringLiteral("usr1/..x.dat"))), QByteArray("a"));
    EXPECT_EQ(ReadBytes(Data(QStringLiteral("usr1/a b.dat"))), QByteArray("b"));
    EXPECT_EQ(ReadBytes(Data(QStringLiteral("caf\u00e9.dat"))), QByteArray("c"));
    EXPECT_EQ(ReadBytes(Data(QStringLiteral("new_UA.DAT"))), QByteArray("d"));
}

} // namespace
