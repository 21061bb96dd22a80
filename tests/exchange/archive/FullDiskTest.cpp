// A disk that fills up part-way, on a small memory file system (mounting one needs the right to
// mount; without it the test is skipped): a backup onto it leaves no archive that could pass
// its test and an older backup as it was, and a restore into a data folder on it leaves the old
// data.
#include "ArchiveFixture.h"

#include "exchange/BackupRestore.h"

#include <QProcess>

namespace {

// Fixture that mounts a tmpfs of 256 KiB under the work folder. mounted records success so that
// TearDown unmounts only what SetUp mounted.
class FullDisk : public ArchiveFixture {
protected:
    void SetUp() override
    {
        ArchiveFixture::SetUp();
        disk = Work(QStringLiteral("disk"));
        QDir().mkpath(disk);
        // QProcess::execute returns the exit code, -2 when mount cannot be started and -1 when it
        // crashes. Any nonzero result skips the test before mounted is set.
        if (QProcess::execute(QStringLiteral("mount"), {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                                                        QStringLiteral("size=256k"), QStringLiteral("tmpfs"), disk}) != 0)
            GTEST_SKIP() << "no right to mount a small file system here";
        mounted = true;
    }
    void TearDown() override
    {
        if (mounted)
            QProcess::execute(QStringLiteral("umount"), {disk});
    }

    QString disk;
    bool mounted = false;
};

// Two files of 200,000 bytes make 400,000 bytes, more than the 262,144 of size=256k. The backup
// must fail with a full-disk message and leave no partial file that could pass the test.
TEST_F(FullDisk, ABackupThatRunsOutOfRoomLeavesNoArchive)
{
    WriteBytes(Data(QStringLiteral("usr1/S1.DAT")), QByteArray(200000, 'a'));
    WriteBytes(Data(QStringLiteral("usr2/S1.DAT")), QByteArray(200000, 'b'));
    const QString file = disk + QStringLiteral("/b.mlz");
    QString error;
    EXPECT_FALSE(CreateBackupArchive(file, dataFolder, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("is the disk full?"))) << error.toStdString();
    EXPECT_FALSE(QFileInfo::exists(file));
    EXPECT_FALSE(TestBackupArchive(file));
}

// A first backup of 20,000 bytes fits, while a second of 400,000 does not. The older archive must
// keep its bytes and pass the test, and the disk must hold only b.mlz, with no hidden file left
// beside it.
TEST_F(FullDisk, ABackupThatRunsOutOfRoomLeavesTheOlderBackupAsItWas)
{
    WriteBytes(Data(QStringLiteral("usr1/S1.DAT")), QByteArray(20000, 'a'));
    const QString file = disk + QStringLiteral("/b.mlz");
    QString error;
    ASSERT_TRUE(BackupDataFolder(file, dataFolder, &error)) << error.toStdString();
    const QByteArray older = ReadBytes(file);

    WriteBytes(Data(QStringLiteral("usr1/S1.DAT")), QByteArray(200000, 'a'));
    WriteBytes(Data(QStringLiteral("usr2/S1.DAT")), QByteArray(200000, 'b'));
    EXPECT_FALSE(BackupDataFolder(file, dataFolder, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("is the disk full?"))) << error.toStdString();
    EXPECT_EQ(ReadBytes(file), older);
    EXPECT_TRUE(TestBackupArchive(file));
    EXPECT_EQ(QDir(disk).entryList(QDir::Files | QDir::Hidden), QStringList({QStringLiteral("b.mlz")}));
}

// The archive is made on the normal disk and holds 300,000 bytes of user files, more than the
// small disk can take, so extracting into a data folder there runs out of room.
TEST_F(FullDisk, ARestoreThatRunsOutOfRoomLeavesTheOldData)
{
    WriteBytes(Data(QStringLiteral("UA.DAT")), "restored users");
    WriteBytes(Data(QStringLiteral("usr1/S1.DAT")), QByteArray(150000, 'a'));
    WriteBytes(Data(QStringLiteral("usr2/S1.DAT")), QByteArray(150000, 'b'));
    const QString archive = Backup();

    // Ends in a slash because the paths below are built by appending names.
    const QString data = disk + QStringLiteral("/Brelvane/");
    WriteBytes(data + QStringLiteral("UA.DAT"), "old users");
    WriteBytes(data + QStringLiteral("usr1/LI.DAT"), "old login");
    const auto before = Snapshot(data);
    QString error;
    EXPECT_FALSE(RestoreBackupArchive(archive, data, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("cannot be written"))) << error.toStdString();
    EXPECT_EQ(Snapshot(data), before);
    EXPECT_EQ(QDir(data).entryList({QStringLiteral("new_*"), QStringLiteral("Restore.*")}, QDir::AllEntries | QDir::Hidden),
              QStringList());
}

} // namespace
