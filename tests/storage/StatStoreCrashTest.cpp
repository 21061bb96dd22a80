// A writer process commits to a statistics store and is killed at random moments; after each
// kill the store must open with every record at its old or its new value.
#include "StatStoreCrashPlan.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <thread>

namespace {

// The generation each file holds; fails the test when a file is not wholly at one generation.
std::array<qint64, CrashPlan::kFiles> CheckStore(const QString& folder)
{
    std::array<qint64, CrashPlan::kFiles> generations{};
    OpenStatStore(folder);
    for (int file = 0; file < CrashPlan::kFiles; ++file) {
        SCOPED_TRACE(file);
        TDBC* first = FindStat(112, CrashPlan::FirstDay(file));
        EXPECT_NE(first, nullptr);
        if (!first)
            continue;
        generations[file] = qint64(TTestStat::Of(first));
        for (int i = 1; i < CrashPlan::kDaysPerFile; ++i) {
            TDBC* record = FindStat(112, CrashPlan::FirstDay(file) + i);
            EXPECT_NE(record, nullptr) << "day " << i;
            if (record) {
                EXPECT_EQ(qint64(TTestStat::Of(record)), generations[file]) << "day " << i;
            }
        }
    }
    TDBC* marker = FindStat(111, CrashPlan::MarkerDay());
    EXPECT_EQ(marker != nullptr, generations[0] % 2 != 0) << "generation " << generations[0];
    if (marker) {
        EXPECT_EQ(qint64(TTestStat::Of(marker)), generations[0]);
    }
    EXPECT_EQ(StatLists(112).size(), std::size_t(CrashPlan::kFiles * CrashPlan::kDaysPerFile));
    CloseStatStore();
    return generations;
}

// Starts the writer at a generation and waits until its store is open.
void StartWriter(QProcess& writer, const QString& folder, qint64 generation)
{
    writer.start(QStringLiteral(BRELVANE_CRASH_WRITER), {folder, QString::number(generation)});
    ASSERT_TRUE(writer.waitForReadyRead(10000)) << writer.readAllStandardError().toStdString();
    ASSERT_EQ(writer.readLine().trimmed(), "ready");
}

TEST(StatStoreCrash, EveryKillLeavesOldOrNewValues)
{
    const int trials = qEnvironmentVariableIsSet("BRELVANE_CRASH_TRIALS")
                           ? qEnvironmentVariableIntValue("BRELVANE_CRASH_TRIALS")
                           : 40;
    QTemporaryDir folder;
    CrashPlan::RegisterKinds();
    OpenStatStore(folder.path());
    CrashPlan::WriteGeneration(0);
    CloseStatStore();

    // One generation is timed first, so that the kills fall anywhere in the next two,
    // however fast this machine and this build are.
    qint64 window = 0;
    {
        QProcess writer;
        StartWriter(writer, folder.path(), 1);
        QElapsedTimer timer;
        timer.start();
        while (!writer.canReadLine())
            ASSERT_TRUE(writer.waitForReadyRead(10000));
        ASSERT_EQ(writer.readLine().trimmed(), "committed");
        window = std::max<qint64>(2 * timer.nsecsElapsed() / 1000, 2000);
        writer.kill();
        ASSERT_TRUE(writer.waitForFinished(10000));
    }
    std::array<qint64, CrashPlan::kFiles> seen = CheckStore(folder.path());
    ASSERT_GT(seen[0], 0);

    int killedMidCommit = 0;
    for (int trial = 0; trial < trials; ++trial) {
        SCOPED_TRACE(trial);
        const QDateTime trialStart = QDateTime::currentDateTime();
        const qint64 start = std::max(seen[0], seen[1]) + 1;
        QProcess writer;
        StartWriter(writer, folder.path(), start);
        if (::testing::Test::HasFatalFailure())
            return;
        std::this_thread::sleep_for(std::chrono::microseconds(QRandomGenerator::global()->bounded(window)));
        ASSERT_EQ(writer.state(), QProcess::Running) << writer.readAllStandardError().toStdString();
        writer.kill();
        ASSERT_TRUE(writer.waitForFinished(10000));

        // A temporary file written during this trial and still there: the kill came mid-commit.
        const auto leftovers = QDir(folder.path()).entryInfoList({QStringLiteral("PS*tmp")}, QDir::Files);
        killedMidCommit += int(std::count_if(leftovers.begin(), leftovers.end(), [&](const QFileInfo& info) {
            return info.lastModified() >= trialStart;
        }));
        const auto generations = CheckStore(folder.path());
        if (::testing::Test::HasFailure())
            return;
        // Each file holds what it held before, or a generation written since.
        for (int file = 0; file < CrashPlan::kFiles; ++file)
            ASSERT_TRUE(generations[file] == seen[file] || generations[file] >= start) << "file " << file;
        seen = generations;
    }
    std::printf("%d kills within %lld us of the store opening, last generation %lld, %d cut a commit short\n",
                trials, static_cast<long long>(window), static_cast<long long>(std::max(seen[0], seen[1])),
                killedMidCommit);
}

} // namespace
