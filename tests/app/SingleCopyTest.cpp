// The program itself, run twice at once: the second copy ends at once and silently.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

QProcess* StartProgram(const QTemporaryDir& home)
{
    auto* program = new QProcess;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("share")));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    program->setProcessEnvironment(env);
    program->start(QStringLiteral(BRELVANE_PROGRAM), {});
    return program;
}

TEST(SingleCopyTest, ASecondCopyEndsSilentlyWhileTheFirstRuns)
{
    QTemporaryDir home;
    std::unique_ptr<QProcess> first(StartProgram(home));
    ASSERT_TRUE(first->waitForStarted());
    // The first copy holds the lock once it has started up (it then waits for the new user).
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(home.filePath(QStringLiteral("Brelvane.lock"))); },
                                30000));

    std::unique_ptr<QProcess> second(StartProgram(home));
    ASSERT_TRUE(second->waitForFinished(30000));
    EXPECT_EQ(second->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second->exitCode(), 0);
    EXPECT_EQ(first->state(), QProcess::Running);

    first->kill();
    first->waitForFinished();
    // A lock left by a copy that died does not keep the program from starting again.
    std::unique_ptr<QProcess> third(StartProgram(home));
    EXPECT_FALSE(third->waitForFinished(3000)) << "the third copy runs";
    third->kill();
    third->waitForFinished();
}

} // namespace
