// A restore killed (SIGKILL) at a random moment, then the program's start-up check: the data
// folder must hold either its old data or the restored data, whole, and nothing of the
// restore's own. The suite runs a handful of trials; for many more, run by hand:
//   BRELVANE_RESTORE_CRASH_TRIALS=1000 build/tests/exchange/archive/test_restore_crash
#include "ArchiveFixture.h"

#include "exchange/BackupRestore.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QThread>

#include <cstdio>

namespace {

// Two data folders different in every way a restore cares about: files that are replaced,
// kept, added and dropped, and users that come and go.
void FillOld(const QString& data)
{
    WriteBytes(data + QStringLiteral("UA.DAT"), "old users");
    WriteBytes(data + QStringLiteral("foods.dat"), "installed foods");
    WriteBytes(data + QStringLiteral("ONLYOLD.DAT"), "a top file the backup does not hold");
    // Many top files make the replacement long enough for kills to land in it.
    for (int i = 0; i < 150; ++i)
        WriteBytes(data + QStringLiteral("T%1.DAT").arg(i), "old " + QByteArray::number(i));
    for (int user : {1, 2, 3}) {
        for (int i = 0; i < 60; ++i)
            WriteBytes(data + QStringLiteral("usr%1/S%2.DAT").arg(user).arg(i), QByteArray(30000, char('a' + user)));
    }
}

void FillNew(const QString& data)
{
    WriteBytes(data + QStringLiteral("UA.DAT"), "restored users");
    WriteBytes(data + QStringLiteral("foods.dat"), "foods of the backup");
    WriteBytes(data + QStringLiteral("GDDB.DAT"), "restored exercises");
    for (int i = 0; i < 150; ++i)
        WriteBytes(data + QStringLiteral("T%1.DAT").arg(i), "restored " + QByteArray::number(i));
    for (int user : {2, 4}) {
        for (int i = 0; i < 60; ++i)
            WriteBytes(data + QStringLiteral("usr%1/S%2.DAT").arg(user).arg(i), QByteArray(30000, char('m' + user)));
    }
}

class RestoreCrash : public ArchiveFixture {
protected:
    void SetUp() override
    {
        ArchiveFixture::SetUp();
        ASSERT_TRUE(runtime.isValid());
        QFile::setPermissions(runtime.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    }

    void ResetToOld()
    {
        // Each restore sends the old data to the trash; many trials would fill the disk.
        QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Trash"))
            .removeRecursively();
        ResetDataFolder();
        FillOld(dataFolder);
    }

    // Starts the restore and kills it after `delayUs`; false when it ended by itself first.
    bool RestoreKilledAfter(const QString& archive, qint64 delayUs)
    {
        QProcess tool;
        tool.start(QStringLiteral(BRELVANE_DATA_TOOL), {QStringLiteral("restore"), archive});
        EXPECT_TRUE(tool.waitForStarted());
        QThread::usleep(quint64(delayUs));
        const bool killed = tool.state() == QProcess::Running;
        if (killed)
            tool.kill();
        tool.waitForFinished(60000);
        return killed && tool.exitStatus() == QProcess::CrashExit;
    }

    QTemporaryDir runtime;
};

TEST_F(RestoreCrash, AfterAKillTheStartUpCheckLeavesTheOldOrTheRestoredDataWhole)
{
    ResetDataFolder();
    FillNew(dataFolder);
    const QString archive = Backup();
    ResetToOld();
    const auto oldData = Contents();

    // One restore to its end gives the restored state and the time a whole restore takes.
    QElapsedTimer timer;
    timer.start();
    QProcess whole;
    whole.start(QStringLiteral(BRELVANE_DATA_TOOL), {QStringLiteral("restore"), archive});
    ASSERT_TRUE(whole.waitForFinished(60000));
    ASSERT_EQ(whole.exitCode(), 0) << whole.readAllStandardError().toStdString();
    const qint64 wholeUs = timer.nsecsElapsed() / 1000;
    const auto restored = Contents();
    // The tool's own start and end (a command that does nothing), to aim the kills at the restore.
    timer.restart();
    QProcess idle;
    idle.start(QStringLiteral(BRELVANE_DATA_TOOL), {QStringLiteral("verify")});
    ASSERT_TRUE(idle.waitForFinished(60000));
    const qint64 startUs = std::min(timer.nsecsElapsed() / 1000, wholeUs) * 3 / 4;
    ASSERT_NE(restored, oldData);
    EXPECT_EQ(restored.value(QStringLiteral("foods.dat")), oldData.value(QStringLiteral("foods.dat")));

    const int trials = qEnvironmentVariableIsSet("BRELVANE_RESTORE_CRASH_TRIALS")
                           ? qEnvironmentVariableIntValue("BRELVANE_RESTORE_CRASH_TRIALS")
                           : 6;
    int killed = 0;
    int foundOld = 0;
    int foundRestored = 0;
    int extracting = 0;
    int replacing = 0;
    for (int trial = 0; trial < trials; ++trial) {
        ResetToOld();
        // Spread over the restore itself, past most of the tool's own start.
        const qint64 delay = startUs + QRandomGenerator::global()->bounded(wholeUs - startUs + 1);
        killed += RestoreKilledAfter(archive, delay) ? 1 : 0;
        if (RestoreInterrupted(dataFolder)) {
            const bool replacingState = ReadBytes(Data(kRestoreJournalName)).contains("state replacing");
            (replacingState ? replacing : extracting) += 1;
        }

        FinishInterruptedRestore(dataFolder); // what the program's start-up runs first
        const auto now = Contents();
        const bool old = now == oldData;
        const bool whole = now == restored;
        EXPECT_TRUE(old || whole) << "trial " << trial << ", killed after " << delay << " us";
        foundOld += old ? 1 : 0;
        foundRestored += whole ? 1 : 0;
        EXPECT_EQ(QDir(dataFolder).entryList({QStringLiteral("new_*"), QStringLiteral("Restore.*")},
                                             QDir::AllEntries | QDir::Hidden | QDir::System),
                  QStringList())
            << "trial " << trial;
        if (HasFailure())
            break;
    }
    std::printf("%d trials: %d killed before the restore ended (%d while extracting, %d while replacing), then %d "
                "old and %d restored data folders\n",
                trials, killed, extracting, replacing, foundOld, foundRestored);
}

} // namespace
