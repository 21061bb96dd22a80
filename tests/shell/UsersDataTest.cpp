/*
 * Tests the user accounts kept under the data folder: each user has a folder named usr followed by
 * a number, holding a login file LI.DAT saved with the data password. TUser::Create makes the
 * folder, SaveLogFile writes the login file, CreateFromLogFile and LoadUsers read it back into
 * UserList, and Login and UserList().Delete set and clear the current user. Loading stops with an
 * error on a user folder whose login file is missing or damaged and changes nothing on disk, which
 * the tests check by comparing Snapshot listings. The fixture clears the current user and the list
 * before and after each test because both are global.
 */
#include "TestDataFolder.h"
#include "shell/UsersData.h"
#include "storage/DayNumber.h"
#include "storage/Exceptions.h"
#include "storage/XMLData.h"
#include "storage/XMLUtil.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

namespace {

// Every file and folder under the data folder with its size: what "nothing written" compares.
QStringList Snapshot()
{
    // Paths with sizes, sorted, so the comparison does not depend on iteration order; a new,
    // missing or resized entry makes two snapshots differ, but a rewrite of the same size does
    // not.
    QStringList entries;
    QDirIterator it(TestDataFolder(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        entries << it.filePath() + u' ' + QString::number(it.fileInfo().size());
    }
    entries.sort();
    return entries;
}

// Adds a freshly created user to UserList and writes its login file, so its folder holds LI.DAT;
// the height has a fraction to show it survives being written as text and read back.
TUser* NewUser(const QString& name, const QString& password = {})
{
    TUser* user = UserList().Add(TUser::Create());
    user->UName = name;
    user->UPass = password;
    user->UHeight = 180.34;
    user->UBirthDate = DayNumber::FromDate(QDate(1980, 7, 14));
    user->UCreationDate = DayNumber::FromDate(QDate(2016, 3, 10));
    user->USex = sexFemale;
    user->UActivityLevel = 2;
    user->SaveLogFile();
    return user;
}

// Writes LI.DAT directly with exactly the given attributes and root name, without TUser, so tests
// can build files TUser would never write; values are raw text, for example "-1" for true.
void WriteLoginFile(const QString& folder, std::initializer_list<std::pair<const char*, const char*>> attrs,
                    const char* root = "LoginInformation")
{
    QDir().mkpath(folder);
    XMLNode node{QLatin1String(root)};
    for (const auto& [key, value] : attrs)
        node.AddAttr(QLatin1String(key), QLatin1String(value));
    SaveXMLToFile(node, folder + QStringLiteral("/LI.DAT"), GetDataPassword());
}

class UsersDataTest : public ::testing::Test {
protected:
    // data holds the data folder path ending in "/", so paths below it are built by plain
    // concatenation, as in data + "usr20".
    void SetUp() override
    {
        ClearCurrentUser();
        UserList().Clear();
        data = ResetDataFolder();
    }
    void TearDown() override
    {
        ClearCurrentUser();
        UserList().Clear();
        DayNumber::SetNow({});
    }
    QString data;
};

} // namespace

TEST_F(UsersDataTest, DataFolderFollowsTheDataLocation)
{
    EXPECT_EQ(GetDataFolder(), TestDataFolder());
    EXPECT_TRUE(GetDataFolder().endsWith(QStringLiteral("/Brelvane/")));
}

TEST_F(UsersDataTest, CreateMakesAnEmptyUserFolderAndTheLoginFileReadsBack)
{
    // With no data folder at all, Create must make it along with the user folder.
    QDir(data).removeRecursively(); // the data folder itself is made when missing
    const auto created = TUser::Create();
    // The folder name must be "usr" followed by 0 or a number of up to six digits without a
    // leading zero: usr0 and usr123456 match, usr007 does not.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^usr(0|[1-9][0-9]{0,5})$"))
                    .match(QFileInfo(created->UDir).fileName())
                    .hasMatch())
        << created->UDir.toStdString();
    // The user folder sits directly in the data folder, not deeper.
    EXPECT_EQ(QFileInfo(created->UDir).absolutePath() + u'/', data);
    EXPECT_TRUE(QDir(created->UDir).isEmpty());
    EXPECT_TRUE(created->UName.isEmpty());
    EXPECT_FALSE(created->UAutoLogin);

    // The name holds <, ", & and ' to show that XML-special characters survive writing and
    // reading.
    TUser* user = NewUser(QStringLiteral("Ann <\"&'>"), QStringLiteral("Secret"));
    user->UFreqFoodsUpgraded = true;
    user->SaveLogFile();
    const auto read = TUser::CreateFromLogFile(user->UDir + QStringLiteral("/LI.DAT"));
    EXPECT_EQ(read->UName, user->UName);
    EXPECT_EQ(read->UPass, QStringLiteral("Secret"));
    EXPECT_EQ(read->UDir, user->UDir);
    // Exact double equality: 180.34 must come back exactly as it was written.
    EXPECT_EQ(read->UHeight, 180.34);
    EXPECT_EQ(read->UBirthDate, user->UBirthDate);
    EXPECT_EQ(read->UCreationDate, user->UCreationDate);
    EXPECT_EQ(read->USex, sexFemale);
    EXPECT_EQ(read->UActivityLevel, 2);
    EXPECT_FALSE(read->UAutoLogin);
    EXPECT_TRUE(read->UFreqFoodsUpgraded);
    EXPECT_FALSE(read->UFoodLogsUpgraded);

    const auto root = LoadXMLFromFile(user->UDir + QStringLiteral("/LI.DAT"), GetDataPassword());
    QStringList keys;
    for (const XMLAttr& a : root->Attrs)
        keys << a.Key;
    // Attributes are written in this fixed order; reordering the writer breaks this check.
    EXPECT_EQ(keys, QStringList({"UserName", "Password", "AutoLogin", "UserHeight", "UserBirthDate", "UserSex",
                                 "UserCreationDate", "UserActivityLevel", "UserFreqFoodsUpgraded",
                                 "UserFoodLogsUpgraded"}));
}

TEST_F(UsersDataTest, CreateFailsWhenNoFolderCanBeMade)
{
    QDir(data).removeRecursively();
    // data ends in "/", so chopped(1) is the folder path itself, made into a plain file so no
    // folder can be created beneath it.
    QFile blocker(data.chopped(1)); // a file where the data folder should be
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_THROW(TUser::Create(), EUserCreationError);
    QFile::remove(blocker.fileName());
}

TEST_F(UsersDataTest, LoadUsersListsEveryUserFolderInNameOrder)
{
    // An empty data folder and, next, a missing one both give zero users without an error.
    LoadUsers();
    EXPECT_EQ(UserList().Count(), 0);
    QDir(data).removeRecursively();
    LoadUsers(); // no data folder at all
    EXPECT_EQ(UserList().Count(), 0);

    WriteLoginFile(data + QStringLiteral("usr20"),
                   {{"UserName", "Bob"}, {"AutoLogin", "0"}, {"UserHeight", "170"}, {"UserBirthDate", "29000"},
                    {"UserSex", "0"}, {"UserCreationDate", "42000"}, {"UserActivityLevel", "1"}});
    // AutoLogin "-1" reads as true, height "1.8E+0002" as 180, and the unknown attribute is
    // ignored.
    WriteLoginFile(data + QStringLiteral("usr100"),
                   {{"UserName", "Bob"}, {"AutoLogin", "-1"}, {"UserHeight", "1.8E+0002"}, {"UserBirthDate", "30000"},
                    {"UserSex", "1"}, {"UserCreationDate", "42001"}, {"UserActivityLevel", "0"},
                    {"Unknown", "ignored"}});
    // A folder whose name does not start with usr is skipped, not treated as a user without a
    // login file.
    QDir().mkpath(data + QStringLiteral("foods")); // not a user folder
    LoadUsers();
    ASSERT_EQ(UserList().Count(), 2);
    // The order is by folder name as text: "usr100" comes before "usr20" because '1' sorts before
    // '2', not by number.
    EXPECT_TRUE(UserList().At(0)->UDir.endsWith(QStringLiteral("/usr100")));
    EXPECT_TRUE(UserList().At(1)->UDir.endsWith(QStringLiteral("/usr20")));
    // Same names are allowed; a missing password and missing upgrade flags read as empty/false.
    EXPECT_EQ(UserList().At(0)->UName, UserList().At(1)->UName);
    EXPECT_TRUE(UserList().At(1)->UPass.isEmpty());
    EXPECT_FALSE(UserList().At(1)->UFreqFoodsUpgraded);
    EXPECT_FALSE(UserList().At(1)->UFoodLogsUpgraded);
    EXPECT_TRUE(UserList().At(0)->UAutoLogin);
    EXPECT_EQ(UserList().At(0)->UHeight, 180);
}

TEST_F(UsersDataTest, AFolderWithoutLoginFileStopsLoadingAndWritesNothing)
{
    NewUser(QStringLiteral("Ann"));
    LoadUsers();
    ASSERT_EQ(UserList().Count(), 1);
    // An empty usr7 next to the valid user folder.
    QDir().mkpath(data + QStringLiteral("usr7"));
    const QStringList before = Snapshot();
    try {
        LoadUsers();
        ADD_FAILURE() << "accepted";
    } catch (const EUserLogInfoMissing& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("usr7"))) << e.what();
    }
    // After the failed load the list still has one user, and the disk is unchanged.
    EXPECT_EQ(UserList().Count(), 1);
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(UsersDataTest, ADamagedLoginFileIsReportedAndWritesNothing)
{
    const QString folder = data + QStringLiteral("usr5");
    // Each case overwrites usr5/LI.DAT with a different fault; sex 5 and activity level 3 are
    // values the reader refuses, and every case must raise EInvalidXMLFile naming LI.DAT.
    const std::pair<const char*, std::function<void()>> faults[] = {
        {"no UserName", [&] { WriteLoginFile(folder, {{"AutoLogin", "0"}, {"UserHeight", "170"}, {"UserBirthDate", "1"}, {"UserSex", "0"}, {"UserCreationDate", "1"}, {"UserActivityLevel", "0"}}); }},
        {"height not a number", [&] { WriteLoginFile(folder, {{"UserName", "A"}, {"AutoLogin", "0"}, {"UserHeight", "tall"}, {"UserBirthDate", "1"}, {"UserSex", "0"}, {"UserCreationDate", "1"}, {"UserActivityLevel", "0"}}); }},
        {"sex 5", [&] { WriteLoginFile(folder, {{"UserName", "A"}, {"AutoLogin", "0"}, {"UserHeight", "170"}, {"UserBirthDate", "1"}, {"UserSex", "5"}, {"UserCreationDate", "1"}, {"UserActivityLevel", "0"}}); }},
        {"activity 3", [&] { WriteLoginFile(folder, {{"UserName", "A"}, {"AutoLogin", "0"}, {"UserHeight", "170"}, {"UserBirthDate", "1"}, {"UserSex", "0"}, {"UserCreationDate", "1"}, {"UserActivityLevel", "3"}}); }},
        {"wrong root", [&] { WriteLoginFile(folder, {{"UserName", "A"}}, "ConfigInfo"); }},
        {"checksum", [&] {
             WriteLoginFile(folder, {{"UserName", "A"}});
             QFile f(folder + QStringLiteral("/LI.DAT"));
             ASSERT_TRUE(f.open(QIODevice::ReadWrite));
             // Overwrites three bytes at offset 20 of an otherwise valid file, leaving its size
             // unchanged.
             f.seek(20);
             f.write("XYZ");
         }},
    };
    for (const auto& [fault, write] : faults) {
        write();
        // Taken after the bad file is written, so only writes by LoadUsers would make the
        // snapshots differ.
        const QStringList before = Snapshot();
        try {
            LoadUsers();
            ADD_FAILURE() << fault << ": accepted";
        } catch (const EInvalidXMLFile& e) {
            EXPECT_TRUE(e.Message().contains(QStringLiteral("LI.DAT"))) << fault << ": " << e.what();
        }
        EXPECT_EQ(Snapshot(), before) << fault;
        // SetUp emptied the list, and no load succeeds in any case, so it stays at zero.
        EXPECT_EQ(UserList().Count(), 0) << fault;
    }
}

// The comparison is exact and case-sensitive: an empty stored password matches only an empty
// entry, not a space, and "Secret" refuses both "secret" and a trailing space.
TEST_F(UsersDataTest, PasswordMustMatchExactly)
{
    TUser open;
    TUser locked;
    locked.UPass = QStringLiteral("Secret");
    EXPECT_TRUE(open.PasswordMatches(QString()));
    EXPECT_FALSE(open.PasswordMatches(QStringLiteral(" ")));
    EXPECT_TRUE(locked.PasswordMatches(QStringLiteral("Secret")));
    EXPECT_FALSE(locked.PasswordMatches(QStringLiteral("secret")));
    EXPECT_FALSE(locked.PasswordMatches(QStringLiteral("Secret ")));
    EXPECT_FALSE(locked.PasswordMatches(QString()));
}

TEST_F(UsersDataTest, LoginSetsTheCurrentUserAndDeletingItClearsIt)
{
    TUser* ann = NewUser(QStringLiteral("Ann"));
    TUser* bob = NewUser(QStringLiteral("Bob"));
    // A file besides LI.DAT in the folder; deleting the user must still remove the whole folder.
    QFile extra(bob->UDir + QStringLiteral("/FDBC.DAT"));
    ASSERT_TRUE(extra.open(QIODevice::WriteOnly));
    extra.close();
    bob->Login();
    EXPECT_EQ(CurrentUser(), bob);
    const QString bobDir = bob->UDir;
    // Deleting the current user from the list removes its folder and leaves CurrentUser null.
    UserList().Delete(UserList().IndexOf(bob));
    EXPECT_FALSE(QFileInfo::exists(bobDir));

    EXPECT_EQ(CurrentUser(), nullptr);
    ASSERT_EQ(UserList().Count(), 1);
    EXPECT_EQ(UserList().At(0), ann);
}

// Where the desktop has a trash, a deleted diary can be brought back from it, whole.
TEST_F(UsersDataTest, ADeletedAccountGoesToTheTrash)
{
    TUser* ann = NewUser(QStringLiteral("Ann"));
    const QString folder = ann->UDir;
    // An empty result means no trash location was returned; the original folder must be gone
    // either way.
    const QString inTrash = ann->MoveToTrash();
    EXPECT_FALSE(QFileInfo::exists(folder));
    if (!inTrash.isEmpty()) {
        EXPECT_TRUE(QFileInfo::exists(inTrash + QStringLiteral("/") + kLoginFileName)) << inTrash.toStdString();
        QDir(inTrash).removeRecursively();
    }
}

TEST_F(UsersDataTest, EraseFailsWithoutDeletingAnything)
{
    // A subfolder makes EraseFromDisk throw, and nothing is deleted beforehand, not even LI.DAT.
    TUser* ann = NewUser(QStringLiteral("Ann"));
    QDir().mkpath(ann->UDir + QStringLiteral("/photos"));
    const QStringList before = Snapshot();
    EXPECT_THROW(ann->EraseFromDisk(), EXMLIOError);
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(UserList().Count(), 1);

    // With the folder already removed by hand, Delete also throws and the user stays in the list.
    QDir(ann->UDir).removeRecursively();
    EXPECT_THROW(UserList().Delete(0), EXMLIOError);
    EXPECT_EQ(UserList().Count(), 1);

    TUser nowhere; // an empty folder name must not stand for the working folder
    EXPECT_THROW(nowhere.EraseFromDisk(), EXMLIOError);
}

TEST_F(UsersDataTest, AgeCountsYearsOf365AndAQuarterDays)
{
    DayNumber::SetNow(QDateTime(QDate(2016, 3, 10), QTime(23, 59)));
    const double today = DayNumber::Today();
    TUser user;
    // Age is whole years of 365.25 days, rounded down: 3653 days is 10.001 years, giving 10, while
    // 3652 is 9.998, giving 9; 36890 is 100.999, giving 100, and 36891 is 101.002, giving 101.
    const std::pair<double, int> cases[] = {
        {3653, 10}, {3652, 9}, {36890, 100}, {36891, 101}, {0, 0},
    };
    for (const auto& [daysBefore, age] : cases) {
        user.UBirthDate = today - daysBefore;
        EXPECT_EQ(user.GetUserAge(), age) << daysBefore;
    }
    // The birth date is 5844 whole days before the fixed clock's day, exactly 16 × 365.25, so the
    // age is 16; moving the clock back one day leaves 5843 days, just under, so 15.
    user.UBirthDate = DayNumber::FromDate(QDate(2000, 3, 10));
    EXPECT_EQ(user.GetUserAge(), 16);
    DayNumber::SetNow(QDateTime(QDate(2016, 3, 9), QTime(23, 59)));
    EXPECT_EQ(user.GetUserAge(), 15);
}
