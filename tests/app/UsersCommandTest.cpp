// brelvane-data users, run as a process on accounts made in this test's data folder: every name,
// passwords or not, and a damaged login file named without hiding the readable accounts.
#include "DataToolRun.h"
#include "shell/UsersData.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// Makes one account in the test's data folder and writes it with SaveLogFile. An empty QString as
// the password gives an account without one, so the listing below covers accounts both with and
// without a password.
void MakeAccount(const QString& name, const QString& password)
{
    auto user = TUser::Create();
    user->UName = name;
    user->UPass = password;
    user->SaveLogFile();
}

TEST(UsersCommandTest, ListsEveryAccountAndNamesADamagedLoginFile)
{
    // With no accounts the output must be empty, so every name checked later comes from the two
    // accounts made here.
    ASSERT_EQ(RunDataTool(QStringLiteral("users"), {}).out, QString()) << "no accounts yet";
    MakeAccount(QStringLiteral("Ann Lee"), QString());
    MakeAccount(QStringLiteral("Bob"), QStringLiteral("secret"));
    ToolRun run = RunDataTool(QStringLiteral("users"), {});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    // The listing order is not checked: empty parts are dropped and the names are sorted before
    // they are compared.
    QStringList names = run.out.split(u'\n', Qt::SkipEmptyParts);
    names.sort();
    EXPECT_EQ(names, (QStringList{QStringLiteral("Ann Lee"), QStringLiteral("Bob")}));

    const QString damaged = QDir(GetDataFolder()).filePath(QStringLiteral("usr999"));
    ASSERT_TRUE(QDir().mkpath(damaged));
    QFile login(QDir(damaged).filePath(kLoginFileName));
    ASSERT_TRUE(login.open(QIODevice::WriteOnly));
    login.write("not a login file");
    login.close();
    // The usr999 folder holds bytes that are not a login file. Exit code 1 shows that a folder
    // failed, yet both readable names are still printed.
    run = RunDataTool(QStringLiteral("users"), {});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out.split(u'\n', Qt::SkipEmptyParts).size(), 2) << run.out.toStdString();
    EXPECT_TRUE(run.err.contains(QStringLiteral("usr999"))) << run.err.toStdString();

    // An extra argument is refused with exit code 2 and no output at all.
    run = RunDataTool(QStringLiteral("users"), {QStringLiteral("Bob")});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.out.isEmpty());
}

} // namespace
