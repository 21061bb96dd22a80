// What a backup holds: every user the program lists (a user folder linked from another disk
// included) and nothing a restore left behind; what it does when it cannot have that (the
// backup fails, naming why, and an older backup file stays as it was); and restores of archives
// whose names look like a restore's staged ones. Each backup case checks that nothing around the
// data folder changed.
#include "ArchiveFixture.h"
#include "SavedUser.h"

#include "exchange/BackupRestore.h"
#include "shell/UsersData.h"

#include <functional>

namespace {

// All files, the data folder and the other-disk folder sit under one home, so Around() can prove
// that a backup changed nothing anywhere near the data folder.
class BackupCompleteness : public ArchiveFixture {
protected:
    void SetUp() override
    {
        ArchiveFixture::SetUp();
        // cleanPath resolves the two parent steps in the text, so home is two levels above the
        // data folder.
        home = QDir::cleanPath(dataFolder + QStringLiteral("/../.."));
        // The elsewhere folder lies outside the data folder. Clearing it at each start means every
        // test builds its link targets from nothing.
        QDir(home + QStringLiteral("/elsewhere")).removeRecursively();
    }

    // An account as the program writes it, in `folder` (which may lie behind a link), with a
    // data file.
    static void MakeUser(const QString& folder, const QString& name, const QByteArray& data)
    {
        ASSERT_TRUE(QDir().mkpath(folder));
        SavedUser({.name = name, .folder = folder});
        // ExpectEveryListedUserIn wants at least two files per user: this one and what SavedUser
        // writes.
        WriteBytes(folder + QStringLiteral("/S112_2025.DAT"), data);
    }

    // The archive's files by stored name, with their bytes.
    static QMap<QString, QByteArray> Stored(const QString& archive)
    {
        QMap<QString, QByteArray> files;
        const QByteArray bytes = ReadBytes(archive);
        // DataOffset counts from the start of the archive file, so it indexes the raw bytes read
        // just above.
        for (const TBackupEntry& entry : ReadBackupEntries(archive)) {
            if (!entry.Folder)
                files.insert(entry.Name, bytes.mid(entry.DataOffset, entry.Size));
        }
        return files;
    }

    // Every file of every user the program lists is in the archive, byte for byte.
    void ExpectEveryListedUserIn(const QString& archive, int users)
    {
        // The user list is loaded fresh from the data folder and cleared at the end, so each call
        // sees only the users on disk at that moment.
        LoadUsers();
        ASSERT_EQ(UserList().Count(), users);
        const auto stored = Stored(archive);
        for (const auto& user : UserList()) {
            // Only the folder's own name is used, because the archive stores a linked user under
            // its name in the data folder, not under the link's target.
            const QString folder = QFileInfo(user->UDir).fileName();
            int files = 0;
            // FollowSymlinks lets the walk go into a user folder, or reach a file, that lives
            // behind a link.
            QDirIterator it(user->UDir, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories | QDirIterator::FollowSymlinks);
            while (it.hasNext()) {
                const QString path = it.next();
                // For example, the file logs/2024.DAT in user folder usr5 is expected as
                // usr5\logs\2024.DAT.
                const QString name = folder + u'\\' + QDir(user->UDir).relativeFilePath(path).replace(u'/', u'\\');
                EXPECT_TRUE(stored.contains(name)) << name.toStdString() << " is not in the backup";
                EXPECT_EQ(stored.value(name), ReadBytes(path)) << name.toStdString();
                ++files;
            }
            EXPECT_GE(files, 2) << folder.toStdString();
        }
        UserList().Clear();
    }

    // Everything around the data folder, the data folder and the test's trash included.
    QMap<QString, QByteArray> Around() const { return Snapshot(home); }

    // Hidden files are listed too, so a hidden temporary file left beside the archive would show
    // up.
    QStringList WorkFiles() const { return QDir(work.path()).entryList(QDir::Files | QDir::Hidden); }

    QString home; // the test's home: the data folder is home/share/Brelvane
};

TEST_F(BackupCompleteness, WhatARestoreLeftBehindIsLeftOutAndSaidAndEveryUserComesBackWhole)
{
    for (int user = 1; user <= 6; ++user) {
        MakeUser(Data(QStringLiteral("usr%1").arg(user)), QStringLiteral("User %1").arg(user), "real " + QByteArray::number(user));
        // Each user gets a new_ twin holding different bytes. If the backup took a twin for the
        // user, the check of stored bytes against the real folder would fail.
        WriteBytes(Data(QStringLiteral("new_usr%1/S112_2025.DAT").arg(user)), "leftover " + QByteArray::number(user));
        WriteBytes(Data(QStringLiteral("new_usr%1/LI.DAT").arg(user)), "leftover login");
    }
    WriteBytes(Data(QStringLiteral("UA.DAT")), "users");
    WriteBytes(Data(QStringLiteral("new_UA.DAT")), "leftover users");
    // The journal has a random-looking suffix and ends partway through a line. It is left out by
    // its Restore. prefix, whatever it holds.
    WriteBytes(Data(QStringLiteral("Restore.journal.aB3xYz")), "brelvane restore journal 2\nstate repl");
    WriteBytes(Data(QStringLiteral("Restore.new/usr1/LI.DAT")), "staged");
    const auto before = Around();

    const QString file = Work(QStringLiteral("backup.mlz"));
    QString error;
    QStringList leftOut;
    ASSERT_TRUE(BackupDataFolder(file, dataFolder, &error, &leftOut)) << error.toStdString();
    EXPECT_EQ(Around(), before);
    for (const TBackupEntry& entry : ReadBackupEntries(file)) {
        EXPECT_FALSE(entry.Name.startsWith(QStringLiteral("new_"))) << entry.Name.toStdString();
        EXPECT_FALSE(entry.Name.startsWith(QStringLiteral("Restore."))) << entry.Name.toStdString();
    }
    leftOut.sort();
    // Each name left out is reported once, at the top level, together with the reason it was left
    // out.
    QStringList expected = {QStringLiteral("Restore.journal.aB3xYz (the restore's own bookkeeping)"),
                            QStringLiteral("Restore.new (the restore's own bookkeeping)"),
                            QStringLiteral("new_UA.DAT (left staged by a restore that did not finish)")};
    for (int user = 1; user <= 6; ++user)
        expected << QStringLiteral("new_usr%1 (left staged by a restore that did not finish)").arg(user);
    expected.sort();
    EXPECT_EQ(leftOut, expected);
    ExpectEveryListedUserIn(file, 6);

    // The restore of that backup gives every user their own files back.
    for (int user = 1; user <= 6; ++user)
        WriteBytes(Data(QStringLiteral("usr%1/S112_2025.DAT").arg(user)), "changed since");
    // Only the journal is removed. Restore.new and every new_ leftover stay, and the restore has
    // to clear them all, as the last check shows.
    QFile::remove(Data(QStringLiteral("Restore.journal.aB3xYz")));
    ASSERT_TRUE(RestoreBackupArchive(file, dataFolder, &error)) << error.toStdString();
    for (int user = 1; user <= 6; ++user)
        EXPECT_EQ(ReadBytes(Data(QStringLiteral("usr%1/S112_2025.DAT").arg(user))), "real " + QByteArray::number(user));
    EXPECT_EQ(QDir(dataFolder).entryList({QStringLiteral("new_*"), QStringLiteral("Restore.*")}, QDir::AllEntries | QDir::Hidden),
              QStringList());
}

// An archive of an older version may hold a user folder and the leftover staged copy of it
// ("new_" in front), in any order; a restore must never take one for the other.
TEST_F(BackupCompleteness, ARestoreNeverTakesAnEntryOfTheArchiveForAStagedOne)
{
    // Each user in the archive has a folder entry and one file holding "real n"; its leftover twin
    // has the same layout under new_ with "leftover n".
    const auto user = [](int n) {
        return FolderEntry("usr" + QByteArray::number(n)) + FileEntry("usr" + QByteArray::number(n) + "\\S1.DAT", "real " + QByteArray::number(n));
    };
    const auto leftover = [](int n) {
        return FolderEntry("new_usr" + QByteArray::number(n)) +
               FileEntry("new_usr" + QByteArray::number(n) + "\\S1.DAT", "leftover " + QByteArray::number(n));
    };
    struct Order {
        const char* what;
        std::function<QByteArray(int)> pair;
    } orders[] = {
        {"users first", [&](int n) { return user(n) + leftover(n); }},
        {"leftovers first", [&](int n) { return leftover(n) + user(n); }},
        {"odd users first", [&](int n) { return n % 2 ? user(n) + leftover(n) : leftover(n) + user(n); }},
    };
    // Each order runs on a fresh data folder, which holds current data and a staged-looking copy
    // for each of the six users, so a mix-up in any order shows up.
    for (const Order& order : orders) {
        SCOPED_TRACE(order.what);
        ResetDataFolder();
        QByteArray body;
        for (int n = 1; n <= 6; ++n) {
            body += order.pair(n);
            WriteBytes(Data(QStringLiteral("usr%1/S1.DAT").arg(n)), "current");
            WriteBytes(Data(QStringLiteral("new_usr%1/S1.DAT").arg(n)), "left by a failed restore");
        }
        const QString file = Work(QStringLiteral("older.mlz"));
        WriteBytes(file, Sealed(body));
        QString error;
        ASSERT_TRUE(RestoreBackupArchive(file, dataFolder, &error)) << error.toStdString();
        int replaced = 0;
        for (int n = 1; n <= 6; ++n)
            replaced += ReadBytes(Data(QStringLiteral("usr%1/S1.DAT").arg(n))) == "real " + QByteArray::number(n) ? 0 : 1;
        EXPECT_EQ(replaced, 0) << "users whose files are not their own";
        EXPECT_FALSE(RestoreInterrupted(dataFolder));
    }
}

TEST_F(BackupCompleteness, AUserFolderLinkedFromElsewhereIsBackedUpAsWhatItHolds)
{
    MakeUser(Data(QStringLiteral("usr1")), QStringLiteral("Here"), "on this disk");
    const QString moved = home + QStringLiteral("/elsewhere/usr5");
    MakeUser(moved, QStringLiteral("Moved"), "on the other disk");
    WriteBytes(moved + QStringLiteral("/logs/2024.DAT"), "nested on the other disk");
    // usr5 in the data folder is a link to a folder on the "other disk". usr1/CI.DAT is a link to
    // a single file there.
    ASSERT_TRUE(QFile::link(moved, Data(QStringLiteral("usr5"))));
    // A single file linked from elsewhere is backed up as its bytes too.
    WriteBytes(home + QStringLiteral("/elsewhere/settings.dat"), "linked settings");
    ASSERT_TRUE(QFile::link(home + QStringLiteral("/elsewhere/settings.dat"), Data(QStringLiteral("usr1/CI.DAT"))));
    const auto before = Around();

    const QString file = Work(QStringLiteral("backup.mlz"));
    QString error;
    ASSERT_TRUE(BackupDataFolder(file, dataFolder, &error)) << error.toStdString();
    EXPECT_EQ(Around(), before);
    ExpectEveryListedUserIn(file, 2);
    const auto stored = Stored(file);
    EXPECT_EQ(stored.value(QStringLiteral("usr5\\logs\\2024.DAT")), QByteArray("nested on the other disk"));
    EXPECT_EQ(stored.value(QStringLiteral("usr1\\CI.DAT")), QByteArray("linked settings"));

    // The restore puts the user into the data folder; the other disk is not written to.
    const auto elsewhere = Snapshot(home + QStringLiteral("/elsewhere"));
    ASSERT_TRUE(RestoreBackupArchive(file, dataFolder, &error)) << error.toStdString();
    // After the restore, usr5 is a real folder in the data folder rather than the link, and the
    // link's old target is left untouched.
    EXPECT_FALSE(QFileInfo(Data(QStringLiteral("usr5"))).isSymLink());
    EXPECT_EQ(ReadBytes(Data(QStringLiteral("usr5/logs/2024.DAT"))), QByteArray("nested on the other disk"));
    EXPECT_EQ(Snapshot(home + QStringLiteral("/elsewhere")), elsewhere);
}

TEST_F(BackupCompleteness, ALinkThatCannotBeFollowedFailsTheBackupNamingIt)
{
    struct Case {
        const char* what;
        const char* link;   // in the data folder
        const char* target; // "@" stands for the data folder, "~" for the test's home
        const char* message;
    } cases[] = {
        {"a user linked to another user", "usr7", "@usr1", "inside the data folder"},
        {"a folder linked to the data folder", "usr1/all", "@", "inside the data folder"},
        {"a file linked into another user", "usr1/CI.DAT", "@usr2/S112_2025.DAT", "inside the data folder"},
        {"a linked user that holds a link to itself", "usr5", "~/elsewhere/loop", "holds the link itself"},
        {"a link to nothing", "usr8", "~/elsewhere/missing", "which is not there"},
        {"a link to itself", "usr9", "@usr9", "which is not there"},
    };
    MakeUser(Data(QStringLiteral("usr1")), QStringLiteral("One"), "one");
    MakeUser(Data(QStringLiteral("usr2")), QStringLiteral("Two"), "two");
    MakeUser(home + QStringLiteral("/elsewhere/loop"), QStringLiteral("Loop"), "loop");
    // A link inside the loop folder points back at the folder itself, so walking it would never
    // end.
    ASSERT_TRUE(QFile::link(home + QStringLiteral("/elsewhere/loop"), home + QStringLiteral("/elsewhere/loop/again")));
    const QString file = Work(QStringLiteral("backup.mlz"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QString target = QString::fromLatin1(c.target);
        // dataFolder already ends in a separator, so "@usr1" becomes the data folder's usr1. "~"
        // needs the slash that the targets already carry.
        target.replace(u'@', dataFolder).replace(u'~', home);
        const QString link = Data(QString::fromLatin1(c.link));
        // Whatever already has the link's name is set aside so the link can take its place; if
        // nothing is there, the rename does nothing. The item is put back after each case.
        QFile::rename(link, link + QStringLiteral(".aside"));
        ASSERT_TRUE(QFile::link(target, link));
        const auto before = Around();

        QString error;
        EXPECT_FALSE(BackupDataFolder(file, dataFolder, &error));
        // The error names the link's own path, in native separators, rather than its target.
        EXPECT_TRUE(error.contains(QDir::toNativeSeparators(link))) << error.toStdString();
        EXPECT_TRUE(error.contains(QLatin1String(c.message))) << error.toStdString();
        // A failed backup leaves nothing in the work folder, not even a partly written archive.
        EXPECT_EQ(WorkFiles(), QStringList());
        EXPECT_EQ(Around(), before);

        QFile::remove(link);
        QFile::rename(link + QStringLiteral(".aside"), link);
    }
}

TEST_F(BackupCompleteness, ABackupThatFailsLeavesTheOlderBackupAsItWas)
{
    MakeUser(Data(QStringLiteral("usr1")), QStringLiteral("One"), "one");
    const QString file = Work(QStringLiteral("nightly.mlz"));
    QString error;
    ASSERT_TRUE(BackupDataFolder(file, dataFolder, &error)) << error.toStdString();
    const QByteArray older = ReadBytes(file);

    struct Case {
        const char* what;
        std::function<void()> spoil;
        std::function<void()> mend;
        const char* message;
    } cases[] = {
        {"a name outside the code page",
         [&] { WriteBytes(Data(QStringLiteral("usr1/\u0141\u00f3d\u017a.dat")), "Polish"); },
         [&] { QFile::remove(Data(QStringLiteral("usr1/\u0141\u00f3d\u017a.dat"))); }, "code page"},
        {"a user linked to another user",
         [&] { ASSERT_TRUE(QFile::link(Data(QStringLiteral("usr1")), Data(QStringLiteral("usr2")))); },
         [&] { QFile::remove(Data(QStringLiteral("usr2"))); }, "inside the data folder"},
        {"a user linked to nothing",
         [&] { ASSERT_TRUE(QFile::link(home + QStringLiteral("/missing"), Data(QStringLiteral("usr2")))); },
         [&] { QFile::remove(Data(QStringLiteral("usr2"))); }, "not there"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.spoil();
        const auto before = Around();
        EXPECT_FALSE(BackupDataFolder(file, dataFolder, &error));
        EXPECT_TRUE(error.contains(QLatin1String(c.message))) << error.toStdString();
        // The older archive keeps its exact bytes and still passes the test, so a failed backup
        // never writes over the target in place.
        EXPECT_EQ(ReadBytes(file), older);
        EXPECT_TRUE(TestBackupArchive(file));
        EXPECT_EQ(WorkFiles(), QStringList({QStringLiteral("nightly.mlz")})); // nothing half-written beside it
        EXPECT_EQ(Around(), before);
        c.mend();
    }

    // One that succeeds takes the older one's place.
    WriteBytes(Data(QStringLiteral("usr1/S112_2025.DAT")), "newer");
    // After each case is undone, a backup succeeds again and replaces the older file under the
    // same name, with no other file left beside it.
    ASSERT_TRUE(BackupDataFolder(file, dataFolder, &error)) << error.toStdString();
    EXPECT_EQ(Stored(file).value(QStringLiteral("usr1\\S112_2025.DAT")), QByteArray("newer"));
    EXPECT_EQ(WorkFiles(), QStringList({QStringLiteral("nightly.mlz")}));
}

} // namespace
