// brelvane-data backup, verify and restore, run as their own processes on the test's data
// folder.
#include "ArchiveFixture.h"
#include "DataToolRun.h"

#include "exchange/BackupRestore.h"

#include <QLockFile>
#include <QStandardPaths>

namespace {

// Gives each test its own runtime folder, so the lock file checked by the tool and the lock taken
// in the test share one path that no other run uses.
class ArchiveCommands : public ArchiveFixture {
protected:
    void SetUp() override
    {
        ArchiveFixture::SetUp();
        // The program's lock lives in the runtime folder; give this test its own.
        ASSERT_TRUE(runtime.isValid());
        // Qt expects the runtime folder to be owner-only and otherwise warns or picks another
        // folder, which would move the lock.
        QFile::setPermissions(runtime.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        // Set in this process, so the tool processes inherit it and this test's QStandardPaths
        // lookup returns the same folder.
        qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    }

    QTemporaryDir runtime;
};

TEST_F(ArchiveCommands, BackupThenVerifyListsEveryEntry)
{
    FillTwoUsers();
    const QString file = Work(QStringLiteral("nightly.mlz"));
    const ToolRun backup = RunDataTool(QStringLiteral("backup"), {file});
    ASSERT_EQ(backup.exitCode, 0) << backup.err.toStdString();
    // The counts come from what FillTwoUsers writes.
    EXPECT_TRUE(backup.out.contains(QStringLiteral("8 files in 4 folders"))) << backup.out.toStdString();
    EXPECT_TRUE(TestBackupArchive(file));

    const ToolRun verify = RunDataTool(QStringLiteral("verify"), {file});
    ASSERT_EQ(verify.exitCode, 0) << verify.err.toStdString();
    // Archive paths use backslashes, folder entries end in one, and file lines carry the size.
    EXPECT_TRUE(verify.out.contains(QStringLiteral("folder usr222\\logs\\\n"))) << verify.out.toStdString();
    EXPECT_TRUE(verify.out.contains(QStringLiteral("file   usr111\\S112_2025.DAT  70000\n")));
    EXPECT_TRUE(verify.out.contains(QStringLiteral("the seal matches")));
}

TEST_F(ArchiveCommands, VerifyRefusesDamagedAndHostileArchives)
{
    FillTwoUsers();
    const QString file = Work(QStringLiteral("b.mlz"));
    ASSERT_EQ(RunDataTool(QStringLiteral("backup"), {file}).exitCode, 0);
    QByteArray bytes = ReadBytes(file);
    // Flipping one bit mid-archive breaks the seal, so verify exits 1.
    bytes[bytes.size() / 2] = char(bytes[bytes.size() / 2] ^ 0x40);
    WriteBytes(file, bytes);
    ToolRun verify = RunDataTool(QStringLiteral("verify"), {file});
    EXPECT_EQ(verify.exitCode, 1);
    EXPECT_TRUE(verify.err.contains(QStringLiteral("is corrupt"))) << verify.err.toStdString();

    // The seal is valid here, so refusing the entry with ".." shows that entry paths are checked
    // on their own and reported by entry number.
    WriteBytes(file, Sealed(FolderEntry("usr1") + FileEntry("usr1\\..\\..\\evil.dat", "x")));
    verify = RunDataTool(QStringLiteral("verify"), {file});
    EXPECT_EQ(verify.exitCode, 1);
    EXPECT_TRUE(verify.err.contains(QStringLiteral("entry 2"))) << verify.err.toStdString();
    EXPECT_TRUE(verify.err.contains(QStringLiteral("\"..\" part")));

    // An absent archive is exit 1; no argument at all is exit 2.
    EXPECT_EQ(RunDataTool(QStringLiteral("verify"), {Work(QStringLiteral("missing.mlz"))}).exitCode, 1);
    EXPECT_EQ(RunDataTool(QStringLiteral("verify"), {}).exitCode, 2);
}

TEST_F(ArchiveCommands, BackupLeavesOutWhatARestoreLeftAndTheRestoreGivesEveryUserTheirOwnFiles)
{
    // Each new_usr folder stands for staging left by an unfinished restore; backup must skip all
    // six and name each one, leaving 6 files in 6 folders.
    for (int n = 1; n <= 6; ++n) {
        WriteBytes(Data(QStringLiteral("usr%1/S1.DAT").arg(n)), "real " + QByteArray::number(n));
        WriteBytes(Data(QStringLiteral("new_usr%1/S1.DAT").arg(n)), "left by a failed restore");
    }
    const QString file = Work(QStringLiteral("b.mlz"));
    const ToolRun backup = RunDataTool(QStringLiteral("backup"), {file});
    ASSERT_EQ(backup.exitCode, 0) << backup.err.toStdString();
    for (int n = 1; n <= 6; ++n)
        EXPECT_TRUE(backup.out.contains(QStringLiteral("left out: new_usr%1 (left staged by a restore that did not finish)\n").arg(n)))
            << backup.out.toStdString();
    EXPECT_TRUE(backup.out.contains(QStringLiteral("6 files in 6 folders"))) << backup.out.toStdString();

    // The data is changed after backup so that the restore is seen to bring back each user's own
    // backed-up file and not staging leftovers.
    for (int n = 1; n <= 6; ++n)
        WriteBytes(Data(QStringLiteral("usr%1/S1.DAT").arg(n)), "changed since");
    const ToolRun restore = RunDataTool(QStringLiteral("restore"), {file});
    ASSERT_EQ(restore.exitCode, 0) << restore.err.toStdString();
    EXPECT_TRUE(restore.out.contains(QStringLiteral("restored from"))) << restore.out.toStdString();
    for (int n = 1; n <= 6; ++n)
        EXPECT_EQ(ReadBytes(Data(QStringLiteral("usr%1/S1.DAT").arg(n))), "real " + QByteArray::number(n)) << "usr" << n;
}

TEST_F(ArchiveCommands, ABackupThatFailsLeavesTheOlderFileAsItWas)
{
    FillTwoUsers();
    const QString file = Work(QStringLiteral("nightly.mlz"));
    ASSERT_EQ(RunDataTool(QStringLiteral("backup"), {file}).exitCode, 0);
    const QByteArray older = ReadBytes(file);

    // A name outside the archive's code page makes backup fail.
    WriteBytes(Data(QStringLiteral("usr111/\u0141\u00f3d\u017a.dat")), "a name outside the code page");
    const ToolRun backup = RunDataTool(QStringLiteral("backup"), {file});
    EXPECT_EQ(backup.exitCode, 1);
    EXPECT_TRUE(backup.err.contains(QStringLiteral("No backup was made; the older %1 is as it was.").arg(file)))
        << backup.err.toStdString();
    // The older archive stays byte for byte as it was; Hidden is included so that any leftover
    // temporary file would also show up in the work folder listing.
    EXPECT_EQ(ReadBytes(file), older);
    EXPECT_EQ(QDir(work.path()).entryList(QDir::Files | QDir::Hidden), QStringList({QStringLiteral("nightly.mlz")}));
}

TEST_F(ArchiveCommands, BackupIntoTheDataFolderIsRefused)
{
    FillTwoUsers();
    const auto before = Snapshot(dataFolder);
    // The destination lies inside the data folder, so the tool refuses and the data folder is
    // unchanged.
    const ToolRun backup = RunDataTool(QStringLiteral("backup"), {Data(QStringLiteral("usr111/b.mlz"))});
    EXPECT_EQ(backup.exitCode, 1);
    EXPECT_TRUE(backup.err.contains(QStringLiteral("inside the data folder"))) << backup.err.toStdString();
    EXPECT_EQ(Snapshot(dataFolder), before);
}

TEST_F(ArchiveCommands, RestoreIsRefusedWhileTheProgramRunsAndWorksAfterwards)
{
    FillTwoUsers();
    const QString file = Work(QStringLiteral("b.mlz"));
    ASSERT_EQ(RunDataTool(QStringLiteral("backup"), {file}).exitCode, 0);
    const auto backedUp = Contents();
    WriteBytes(Data(QStringLiteral("usr111/LI.DAT")), "changed since");
    WriteBytes(Data(QStringLiteral("usr333/LI.DAT")), "added since");
    const auto changed = Snapshot(dataFolder);

    {
        // The program's single-copy lock, held as a running program holds it.
        const QString lockFolder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
        // Same path the program uses; tryLock(0) fails at once instead of waiting if the lock is
        // already held.
        QLockFile running(QDir(lockFolder).filePath(QStringLiteral("Brelvane.lock")));
        ASSERT_TRUE(running.tryLock(0));
        const ToolRun refused = RunDataTool(QStringLiteral("restore"), {file});
        EXPECT_EQ(refused.exitCode, 1);
        EXPECT_TRUE(refused.err.contains(QStringLiteral("Brelvane is running"))) << refused.err.toStdString();
        // The refused restore must leave the changed and added files untouched.
        EXPECT_EQ(Snapshot(dataFolder), changed);
    }

    // The lock was released when the block above ended, so this restore may proceed.
    const ToolRun restore = RunDataTool(QStringLiteral("restore"), {file});
    ASSERT_EQ(restore.exitCode, 0) << restore.err.toStdString();
    EXPECT_EQ(Contents(), backedUp);
}

TEST_F(ArchiveCommands, RestoreOfACorruptArchiveChangesNothing)
{
    FillTwoUsers();
    const QString file = Work(QStringLiteral("b.mlz"));
    ASSERT_EQ(RunDataTool(QStringLiteral("backup"), {file}).exitCode, 0);
    QByteArray bytes = ReadBytes(file);
    // A single bit flip near the start must make restore stop before it touches the data folder,
    // so the file added since stays.
    bytes[9] = char(bytes[9] ^ 0x01);
    WriteBytes(file, bytes);
    WriteBytes(Data(QStringLiteral("usr333/LI.DAT")), "added since");
    const auto before = Snapshot(dataFolder);
    const ToolRun restore = RunDataTool(QStringLiteral("restore"), {file});
    EXPECT_EQ(restore.exitCode, 1);
    EXPECT_TRUE(restore.err.contains(QStringLiteral("is corrupt"))) << restore.err.toStdString();
    EXPECT_EQ(Snapshot(dataFolder), before);
}

} // namespace
