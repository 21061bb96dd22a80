// The backup archive: what a backup holds and in which order, the seal, and restores that
// replace the data folder's contents as they should.
#include "ArchiveFixture.h"

#include "exchange/BackupRestore.h"
#include "exchange/ShellDelete.h"
#include "storage/Exceptions.h"

#include <QStandardPaths>

namespace {

// The files folder of the freedesktop home trash, where the tests look for what ShellDelete and a
// restore have moved to the trash.
QString TrashFiles()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Trash/files");
}

// Gives the archive tests a name of their own; the fixture already supplies a fresh data folder
// and a work folder outside it.
class BackupArchive : public ArchiveFixture {};

TEST_F(BackupArchive, EveryFolderEntryComesRightBeforeItsOwnFilesAndEveryFileIsStoredAsItIs)
{
    FillTwoUsers();
    const QString file = Backup();
    // The entries come back in archive order, with backslashes in names, a folder flag, and each
    // file's size and data offset.
    const QList<TBackupEntry> entries = ReadBackupEntries(file);

    QStringList names;
    for (const TBackupEntry& entry : entries)
        names << entry.Name + (entry.Folder ? QStringLiteral("\\") : QString());
    // Both lists are sorted before the comparison, so this part checks only which entries there
    // are; the order is checked by the loop below. Folder names carry the trailing backslash added
    // just above.
    QStringList expected = {"UA.DAT", "foods.dat", "GDDB.DAT", "usr111\\", "usr111\\LI.DAT", "usr111\\CI.DAT",
                            "usr111\\S112_2025.DAT", "usr222\\", "usr222\\LI.DAT", "usr222\\logs\\",
                            "usr222\\logs\\2024.DAT", "usr222\\empty\\"};
    QStringList sorted = names;
    sorted.sort();
    expected.sort();
    EXPECT_EQ(sorted, expected);

    // A folder's contents follow its entry without anything else in between.
    for (qsizetype i = 0; i < entries.size(); ++i) {
        if (!entries[i].Folder)
            continue;
        // The trailing backslash stops a folder from claiming a sibling whose name merely begins
        // the same way. For example, usr1 must not claim usr111\LI.DAT. Nested entries still
        // count: usr222\logs\2024.DAT belongs to both usr222 and usr222\logs.
        const QString prefix = entries[i].Name + u'\\';
        qsizetype j = i + 1;
        // After this loop, j is one past the unbroken run of the folder's descendants that starts
        // right after its entry.
        while (j < entries.size() && entries[j].Name.startsWith(prefix))
            ++j;
        // A descendant found anywhere after that run would mean the folder's contents are split.
        for (qsizetype k = j; k < entries.size(); ++k)
            EXPECT_FALSE(entries[k].Name.startsWith(prefix)) << entries[k].Name.toStdString() << " is apart from its folder";
    }

    // DataOffset counts from the start of the whole file, header included, so it can be used
    // directly on the raw bytes.
    const QByteArray archive = ReadBytes(file);
    for (const TBackupEntry& entry : entries) {
        if (entry.Folder)
            continue;
        QString path = entry.Name;
        // Stored names use backslashes, and the data folder on disk uses slashes.
        path.replace(u'\\', u'/');
        EXPECT_EQ(archive.mid(entry.DataOffset, entry.Size), ReadBytes(Data(path))) << path.toStdString();
    }
}

// setup.exe and SETUP.EXE are two files on a case-sensitive disk, and both must be left out, so
// the extension test ignores case. Archives are left out at any depth. Everything in unins000 goes
// with the folder. mlz.notes stays because only the extension counts.
TEST_F(BackupArchive, ProgramsArchivesAndTheUninstallerAreLeftOut)
{
    WriteBytes(Data(QStringLiteral("UA.DAT")), "users");
    WriteBytes(Data(QStringLiteral("setup.exe")), "program");
    WriteBytes(Data(QStringLiteral("SETUP.EXE")), "program");
    WriteBytes(Data(QStringLiteral("old.mlz")), "archive");
    WriteBytes(Data(QStringLiteral("usr1/older.MLZ")), "archive");
    WriteBytes(Data(QStringLiteral("unins000/unins000.dat")), "uninstaller");
    WriteBytes(Data(QStringLiteral("unins000/keep.dat")), "inside the uninstaller folder");
    WriteBytes(Data(QStringLiteral("usr1/LI.DAT")), "login");
    WriteBytes(Data(QStringLiteral("usr1/mlz.notes")), "not an archive");

    QStringList names;
    for (const TBackupEntry& entry : ReadBackupEntries(Backup()))
        names << entry.Name;
    names.sort();
    // Folder names appear here without a trailing backslash, because none is added in this test.
    EXPECT_EQ(names, QStringList({"UA.DAT", "usr1", "usr1\\LI.DAT", "usr1\\mlz.notes"}));
}

TEST_F(BackupArchive, AnyByteChangedAfterTheMagicFailsTheTestAndTheRestoreChangesNothing)
{
    WriteBytes(Data(QStringLiteral("UA.DAT")), "users");
    WriteBytes(Data(QStringLiteral("usr1/LI.DAT")), "login of one");
    const QString file = Backup();
    const QByteArray good = ReadBytes(file);
    const auto before = Snapshot(dataFolder);

    const QString damaged = Work(QStringLiteral("damaged.mlz"));
    // The loop starts at 4 because bytes 0 to 3 are the magic and bytes 4 to 7 the CRC, as Sealed
    // lays them out. Flipping the lowest bit in the CRC or in any body byte must break the seal.
    for (qsizetype at = 4; at < good.size(); ++at) {
        QByteArray bytes = good;
        bytes[at] = char(bytes[at] ^ 0x01);
        WriteBytes(damaged, bytes);
        EXPECT_FALSE(TestBackupArchive(damaged)) << "byte " << at;
        // Every third position also goes through a restore, which must refuse it whole.
        if (at % 3 == 0) {
            QString error;
            EXPECT_FALSE(RestoreBackupArchive(damaged, dataFolder, &error)) << "byte " << at;
            EXPECT_FALSE(error.isEmpty());
            // A refused restore must leave the data folder byte for byte as it was, and leave no
            // state that marks a restore as unfinished.
            EXPECT_EQ(Snapshot(dataFolder), before) << "byte " << at;
            EXPECT_FALSE(RestoreInterrupted(dataFolder));
        }
    }
    // Writing the good bytes back to the same path shows that the earlier failures came from the
    // flipped bit, not from the file or its path.
    WriteBytes(damaged, good);
    EXPECT_TRUE(TestBackupArchive(damaged));
    EXPECT_FALSE(TestBackupArchive(Work(QStringLiteral("missing.mlz"))));
}

TEST_F(BackupArchive, OnlyASealedArchivePassesAndSealingNeedsTheMagic)
{
    WriteBytes(Data(QStringLiteral("UA.DAT")), "users");
    const QString file = Work(QStringLiteral("b.mlz"));
    ASSERT_TRUE(CreateBackupArchive(file, dataFolder));
    EXPECT_FALSE(TestBackupArchive(file)); // the placeholder is not the CRC of this body
    EXPECT_TRUE(SealBackupArchive(file));
    EXPECT_TRUE(TestBackupArchive(file));

    const QString other = Work(QStringLiteral("other.mlz"));
    WriteBytes(other, "not an archive at all");
    // Without the magic, sealing fails and leaves the file exactly as written; a missing file
    // fails too.
    EXPECT_FALSE(SealBackupArchive(other));
    EXPECT_EQ(ReadBytes(other), QByteArray("not an archive at all"));
    EXPECT_FALSE(SealBackupArchive(Work(QStringLiteral("missing.mlz"))));
}

TEST_F(BackupArchive, AHeaderOnlyArchivePassesAndItsRestoreTrashesTheUsersAndKeepsTheTopFiles)
{
    // An empty data folder gives an archive of the header alone. Its CRC field is 0 because the
    // CRC-32 of zero bytes is 0.
    const QString file = Backup(); // the data folder is empty
    EXPECT_EQ(ReadBytes(file).size(), 8);
    EXPECT_EQ(qFromLittleEndian<quint32>(ReadBytes(file).constData() + 4), 0u);

    FillTwoUsers();
    QString error;
    ASSERT_TRUE(RestoreBackupArchive(file, dataFolder, &error)) << error.toStdString();
    // An archive with no user folders still removes every subfolder, while the three top-level
    // files, which the archive does not hold, are kept.
    EXPECT_EQ(QDir(dataFolder).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList());
    QStringList top = QDir(dataFolder).entryList(QDir::Files);
    top.sort();
    EXPECT_EQ(top, QStringList({"GDDB.DAT", "UA.DAT", "foods.dat"}));
    // The user folders can be brought back from the trash.
    EXPECT_EQ(ReadBytes(TrashFiles() + QStringLiteral("/usr111/LI.DAT")), QByteArray("login one"));
    EXPECT_FALSE(RestoreInterrupted(dataFolder));
}

// The backup holds foods.dat, RS.DAT, help.dat, UA.DAT and usr1. After the restore, the installed
// foods.dat, rs.dat and HELP.DAT keep their own bytes and their own case, so these files are
// matched without regard to case. UA.DAT takes the backup's bytes. GDDB.DAT, absent from the
// archive, stays. usr1 is replaced whole, so its CI.DAT goes, and usr2 goes.
TEST_F(BackupArchive, RestoreKeepsTheInstalledFilesAndTopFilesTheArchiveDoesNotHold)
{
    WriteBytes(Data(QStringLiteral("foods.dat")), "foods of the backup");
    WriteBytes(Data(QStringLiteral("RS.DAT")), "strings of the backup");
    WriteBytes(Data(QStringLiteral("help.dat")), "help of the backup");
    WriteBytes(Data(QStringLiteral("UA.DAT")), "users of the backup");
    WriteBytes(Data(QStringLiteral("usr1/LI.DAT")), "login of the backup");
    const QString file = Backup();

    // Emptied again and refilled to look like a later installation with newer user data.
    ResetDataFolder();
    WriteBytes(Data(QStringLiteral("foods.dat")), "installed foods");
    WriteBytes(Data(QStringLiteral("rs.dat")), "installed strings");
    WriteBytes(Data(QStringLiteral("HELP.DAT")), "installed help");
    WriteBytes(Data(QStringLiteral("UA.DAT")), "current users");
    WriteBytes(Data(QStringLiteral("GDDB.DAT")), "current exercises");
    WriteBytes(Data(QStringLiteral("usr1/LI.DAT")), "current login");
    WriteBytes(Data(QStringLiteral("usr1/CI.DAT")), "current settings");
    WriteBytes(Data(QStringLiteral("usr2/LI.DAT")), "a user the backup does not know");

    QString error;
    ASSERT_TRUE(RestoreBackupArchive(file, dataFolder, &error)) << error.toStdString();
    const QMap<QString, QByteArray> expected = {
        {"foods.dat", "installed foods"},    {"rs.dat", "installed strings"},      {"HELP.DAT", "installed help"},
        {"UA.DAT", "users of the backup"},   {"GDDB.DAT", "current exercises"},    {"usr1/LI.DAT", "login of the backup"},
    };
    EXPECT_EQ(Contents(), Hashed(expected));
}

TEST_F(BackupArchive, ARestoreGivesBackTheDataFolderAsItWasBackedUp)
{
    FillTwoUsers();
    const auto backedUp = Contents();
    const QString file = Backup();

    WriteBytes(Data(QStringLiteral("UA.DAT")), "changed since");
    WriteBytes(Data(QStringLiteral("usr111/LI.DAT")), "changed since");
    QDir(Data(QStringLiteral("usr222"))).removeRecursively();
    WriteBytes(Data(QStringLiteral("usr333/LI.DAT")), "a user made since");
    // This mimics a staged folder left by an earlier failed restore; since Contents() must end up
    // equal to the backed-up map, the restore has to clear it.
    WriteBytes(Data(QStringLiteral("new_usr111/stale.dat")), "left by a failed restore");

    QString error;
    ASSERT_TRUE(RestoreBackupArchive(file, dataFolder, &error)) << error.toStdString();
    EXPECT_EQ(Contents(), backedUp);
    // Checked on its own because Contents() lists files only, so an empty folder would not show
    // there.
    EXPECT_TRUE(QFileInfo(Data(QStringLiteral("usr222/empty"))).isDir());
    EXPECT_FALSE(QFileInfo::exists(Data(kRestoreJournalName)));
    EXPECT_FALSE(QFileInfo::exists(Data(kRestoreHoldingName)));
}

TEST_F(BackupArchive, NeitherTheBackupNorTheRestoreFileMayLieInsideTheDataFolder)
{
    FillTwoUsers();
    const QString outside = Backup();
    const auto before = Snapshot(dataFolder);

    // A backup target inside the data folder, at any depth, is refused before anything is written.
    for (const QString& inside : {Data(QStringLiteral("copy.bak")), Data(QStringLiteral("usr111/copy.bak"))}) {
        EXPECT_FALSE(CreateBackupArchive(inside, dataFolder)) << inside.toStdString();
        EXPECT_FALSE(QFileInfo::exists(inside));
    }
    EXPECT_EQ(Snapshot(dataFolder), before);

    const QString inside = Data(QStringLiteral("usr111/copy.bak"));
    // Here the copy is placed inside the data folder anyway, so the restore must refuse it because
    // of where it lies; the copy itself stays.
    ASSERT_TRUE(QFile::copy(outside, inside));
    const auto withCopy = Snapshot(dataFolder);
    QString error;
    EXPECT_FALSE(RestoreBackupArchive(inside, dataFolder, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("inside the data folder"))) << error.toStdString();
    EXPECT_EQ(Snapshot(dataFolder), withCopy);

    // Reached through a link, the data folder is the same folder.
    const QString link = Work(QStringLiteral("link"));
    // Data() joins dataFolder and a relative path with nothing between them, so dataFolder ends in
    // a separator. cleanPath drops that separator for the link target. A path reached through the
    // link must count as inside, so the check compares resolved paths.
    ASSERT_TRUE(QFile::link(QDir::cleanPath(dataFolder), link));
    EXPECT_TRUE(IsInsideDataFolder(link + QStringLiteral("/x.mlz"), dataFolder));
    EXPECT_FALSE(IsInsideDataFolder(outside, dataFolder));
}

TEST_F(BackupArchive, AnExtractionThatFailsLeavesTheOldDataAndNoStagedEntries)
{
    FillTwoUsers();
    const auto before = Snapshot(dataFolder);
    // 200 code page bytes that are two bytes each in a file name here: longer than file systems take.
    const QByteArray body = FolderEntry("usr9") + FileEntry("usr9\\LI.DAT", "restored login") +
                            FileEntry(QByteArray(200, '\xe9'), "too long once written");
    const QString file = Work(QStringLiteral("long.mlz"));
    // Because the hand-sealed archive passes the test, the failure can only come from extraction.
    // It happens after usr9 and its file could already have been staged.
    WriteBytes(file, Sealed(body));
    ASSERT_TRUE(TestBackupArchive(file));
    QString error;
    EXPECT_FALSE(RestoreBackupArchive(file, dataFolder, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(Snapshot(dataFolder), before);
    // Hidden entries are listed too, so a leftover staged entry or bookkeeping file would show
    // here whatever its name.
    EXPECT_EQ(QDir(dataFolder).entryList({QStringLiteral("new_*"), QStringLiteral("Restore.*")},
                                         QDir::AllEntries | QDir::Hidden),
              QStringList());
}

TEST_F(BackupArchive, AReplacementThatCannotBeFinishedAtStartIsRolledBack)
{
    // Cut short half-way: usr1 already set aside, UA.DAT not yet replaced, and the staged usr2
    // the plan names has vanished.
    WriteBytes(Data(QStringLiteral("UA.DAT")), "current users");
    WriteBytes(Data(QStringLiteral("new_UA.DAT")), "restored users");
    WriteBytes(Data(QStringLiteral("Restore.old/usr1/LI.DAT")), "current login");
    // The journal names two staged items, but only new_UA.DAT exists. usr1 is already in
    // Restore.old. UA.DAT is still in place even though it is listed as set aside.
    WriteBytes(Data(kRestoreJournalName),
               "brelvane restore journal 1\nstate replacing\nstaged UA.DAT\nstaged usr2\naside UA.DAT\naside usr1\n");
    try {
        FinishInterruptedRestore(dataFolder);
        ADD_FAILURE() << "the cut-short restore was said to be finished";
    } catch (const EBrelvaneError& e) {
        // Finishing is impossible without new_usr2, so the call must throw, and only after the old
        // data has been put back.
        EXPECT_TRUE(e.Message().contains(QStringLiteral("old data has been put back"))) << e.Message().toStdString();
    }
    const QMap<QString, QByteArray> expected = {{"UA.DAT", "current users"}, {"usr1/LI.DAT", "current login"}};
    // Only the two original files may remain. new_UA.DAT, the journal and Restore.old must all be
    // gone.
    EXPECT_EQ(Contents(), Hashed(expected));
    EXPECT_FALSE(RestoreInterrupted(dataFolder));
}

TEST_F(BackupArchive, ShellDeleteTrashesAndNeverFollowsALink)
{
    WriteBytes(Data(QStringLiteral("usr5/LI.DAT")), "login");
    EXPECT_TRUE(ShellDelete(Data(QStringLiteral("usr5"))));
    EXPECT_FALSE(QFileInfo::exists(Data(QStringLiteral("usr5"))));
    EXPECT_EQ(ReadBytes(TrashFiles() + QStringLiteral("/usr5/LI.DAT")), QByteArray("login"));

    WriteBytes(Work(QStringLiteral("elsewhere/keep.dat")), "not ours");
    ASSERT_TRUE(QFile::link(Work(QStringLiteral("elsewhere")), Data(QStringLiteral("usr6"))));
    // Deleting a link succeeds without reaching into its target; the folder the link pointed to
    // keeps its file.
    EXPECT_TRUE(ShellDelete(Data(QStringLiteral("usr6"))));
    EXPECT_EQ(ReadBytes(Work(QStringLiteral("elsewhere/keep.dat"))), QByteArray("not ours"));
    // A path that does not exist reports failure.
    EXPECT_FALSE(ShellDelete(Data(QStringLiteral("nothing"))));
}

// Names are given as stored, with backslashes. Extensions are compared without regard to case and
// only on the last part, so usr1.mlz\LI.DAT is kept; a bare exe has no extension at all. unins000
// is refused but Unins000 is kept, so that name is matched with case.
TEST(BackupEntryFilter, ExtensionsDotsAndTheUninstaller)
{
    struct Case {
        const char* name;
        bool accepted;
    } cases[] = {
        {"UA.DAT", true},         {"setup.exe", false},          {"Setup.EXE", false},
        {"old.mlz", false},       {"new_usr1\\x.MLZ", false},    {".", false},
        {"..", false},            {"unins000", false},           {"new_unins000\\a.dat", false},
        {"Unins000", true},       {"usr1.mlz\\LI.DAT", true},    {"exe", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AcceptBackupEntry(QString::fromLatin1(c.name)), c.accepted) << c.name;
}

} // namespace

namespace {

TEST_F(BackupArchive, AFileThatCannotGoInWholeFailsTheBackupAndPipesArePassedOver)
{
    FillTwoUsers();
    // A named pipe has no fixed bytes to store; the backup passes over it and still keeps its
    // siblings.
    ASSERT_EQ(::system(QStringLiteral("mkfifo '%1'").arg(Data(QStringLiteral("usr111/pipe"))).toLocal8Bit().constData()), 0);
    QStringList names;
    for (const TBackupEntry& entry : ReadBackupEntries(Backup()))
        names << entry.Name;
    EXPECT_FALSE(names.contains(QStringLiteral("usr111\\pipe")));
    EXPECT_TRUE(names.contains(QStringLiteral("usr111\\LI.DAT")));

    // 2 GiB does not fit the size field: the backup says so instead of leaving the file out.
    QFile big(Data(QStringLiteral("usr222/big.dat")));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    // 2^31 bytes is one more than the largest qint32, and the size field is a qint32, as Entry
    // writes it.
    ASSERT_TRUE(big.resize(qint64(1) << 31)); // sparse: takes no room
    big.close();
    const QString file = Work(QStringLiteral("big.mlz"));
    QString error;
    EXPECT_FALSE(CreateBackupArchive(file, dataFolder, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("big.dat"))) << error.toStdString();
    EXPECT_FALSE(QFileInfo::exists(file));
    // The failed backup leaves no file behind, so sealing and testing that path both fail.
    EXPECT_FALSE(SealBackupArchive(file));
    EXPECT_FALSE(TestBackupArchive(file));
    QFile::remove(big.fileName());

    // Nor does a name longer than 255 bytes.
    WriteBytes(Data(QStringLiteral("usr222/") + QString(200, u'a') + u'/' + QString(80, u'b')), "deep");
    EXPECT_FALSE(CreateBackupArchive(file, dataFolder, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("cannot be stored"))) << error.toStdString();
    EXPECT_FALSE(QFileInfo::exists(file));
}

TEST(BackupNames, AreKeptInTheWindows1252CodePage)
{
    const struct {
        const char16_t* Text;
        // Every character maps to one byte, so a stored name has as many bytes as the text has
        // characters.
        QByteArray Stored; // empty: the name cannot be stored
    } cases[] = {
        {u"usr1\\LI.DAT", "usr1\\LI.DAT"},
        {u"\u20ac", "\x80"},            // euro sign
        {u"a\u2013b", "a\x96" "b"},     // en dash
        {u"\u201cq\u201d", "\x93q\x94"}, // curly quotes
        {u"caf\u00e9", "caf\xe9"},
        {u"\u0081", "\x81"},            // a byte the code page leaves undefined
        {u"\u0100", ""},                // Latin Extended-A: no byte
        {u"\u4e2d", ""},
        {u"\U0001F600", ""},            // beyond the BMP
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf16(c.Text);
        EXPECT_EQ(StoredBackupName(text), c.Stored) << text.toStdString();
        // Only names that can be stored are checked for the way back, because an empty result has
        // no text to return to.
        if (!c.Stored.isEmpty()) {
            EXPECT_EQ(BackupNameText(c.Stored), text) << text.toStdString();
        }
    }
}

TEST_F(BackupArchive, NamesWithWindows1252CharactersComeBackAndOthersFailTheBackup)
{
    WriteBytes(Data(QStringLiteral("UA.DAT")), "users");
    WriteBytes(Data(QStringLiteral("usr1/Price \u20ac \u2013 caf\u00e9.dat")), "euro");
    WriteBytes(Data(QStringLiteral("usr1/\u2018quoted\u2019/LI.DAT")), "login");
    const auto backedUp = Contents();
    const QString file = Backup();

    // One byte of the code page for each character.
    const QByteArray archive = ReadBytes(file);
    EXPECT_TRUE(archive.contains(QByteArray("usr1\\Price \x80 \x96 caf\xe9.dat")));
    EXPECT_TRUE(archive.contains(QByteArray("usr1\\\x91quoted\x92\\LI.DAT")));
    QStringList names;
    for (const TBackupEntry& entry : ReadBackupEntries(file))
        names << entry.Name;
    EXPECT_TRUE(names.contains(QStringLiteral("usr1\\Price \u20ac \u2013 caf\u00e9.dat"))) << names.join(u' ').toStdString();

    // The user folder is removed first, so the restore must rebuild it from the archive, and the
    // names are compared after the round trip through the code page.
    QDir(Data(QStringLiteral("usr1"))).removeRecursively();
    QString error;
    ASSERT_TRUE(RestoreBackupArchive(file, dataFolder, &error)) << error.toStdString();
    EXPECT_EQ(Contents(), backedUp);

    // A name the code page cannot hold would come back as another name: the backup refuses it and says why.
    WriteBytes(Data(QStringLiteral("usr1/\u0141\u00f3d\u017a.dat")), "Polish");
    const QString refused = Work(QStringLiteral("refused.mlz"));
    EXPECT_FALSE(CreateBackupArchive(refused, dataFolder, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("\u0141\u00f3d\u017a.dat"))) << error.toStdString();
    EXPECT_TRUE(error.contains(QStringLiteral("\"\u0141\", which the Windows-1252 code page"))) << error.toStdString();
    EXPECT_FALSE(QFileInfo::exists(refused));
}

} // namespace
