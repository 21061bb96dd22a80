// Start-up: the shipped files, the single-copy lock and the start-ups that must end with a
// report and without writing anything.
#include "ProgramFixture.h"
#include "nutrition/FoodData.h"
#include "nutrition/FoodDatabase.h"
#include "shell/ShippedData.h"
#include "storage/XMLData.h"
#include "storage/XMLUtil.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLockFile>
#include <QMap>

namespace {

// Every file under a folder with a digest of its bytes and its modification time.
QMap<QString, QString> Snapshot(const QString& folder)
{
    // Keys are paths relative to the folder. Each value is the modification time with
    // milliseconds; for files that open, the SHA-1 hex of their bytes follows. Folders carry only
    // their time. Hidden entries are included, so any added, removed or touched entry changes the
    // map.
    QMap<QString, QString> files;
    QDirIterator it(folder, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        QString state = it.fileInfo().lastModified().toString(Qt::ISODateWithMs);
        if (it.fileInfo().isFile() && file.open(QIODevice::ReadOnly))
            state += QString::fromLatin1(QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1).toHex());
        files.insert(QDir(folder).relativeFilePath(path), state);
    }
    return files;
}

// Makes any missing parent folders first. The ASSERT leaves only this helper, so the calling test
// goes on after a failed open.
void Write(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

void WriteLoginFile(const QString& folder)
{
    // Just enough of a login record for a user folder to count as whole, so that in each case only
    // the other damage is reported.
    XMLNode login(QStringLiteral("LoginInformation"));
    login.AddAttr(QStringLiteral("UserName"), QStringLiteral("Ann"));
    login.AddAttrB(QStringLiteral("AutoLogin"), false);
    login.AddAttrF(QStringLiteral("UserHeight"), 170);
    login.AddAttrF(QStringLiteral("UserBirthDate"), 30000);
    login.AddAttrI(QStringLiteral("UserSex"), 1);
    login.AddAttrF(QStringLiteral("UserCreationDate"), 45000);
    login.AddAttrI(QStringLiteral("UserActivityLevel"), 1);
    QDir().mkpath(folder);
    SaveXMLToFile(login, folder + QStringLiteral("/LI.DAT"), GetDataPassword());
}

class StartupTest : public ProgramTest {};

// A failed open is a non-fatal expectation. The result is then empty, so the comparison that
// follows fails and its message carries the file name.
QByteArray Contents(const QString& fileName)
{
    QFile file(fileName);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << fileName.toStdString();
    return file.readAll();
}

TEST_F(StartupTest, BrokenInstallationsEndWithAReportAndWriteNothing)
{
    // Each case gives the fault, whether the shipped files are copied first, the damage to make,
    // and a fragment that the single error prompt must contain.
    const struct {
        const char* fault;
        bool shipped; // the data folder already holds the shipped files
        std::function<void(const QString&)> damage;
        QString report;
    } cases[] = {
        {"user folder without LI.DAT", true,
         [](const QString& data) {
             // usr1 is complete and usr2 is an empty folder, so the report must be about the
             // folder that lacks LI.DAT.
             WriteLoginFile(data + QStringLiteral("usr1"));
             QDir().mkpath(data + QStringLiteral("usr2"));
         },
         QStringLiteral("has no login file LI.DAT")},
        {"damaged LI.DAT", true,
         [](const QString& data) { Write(data + QStringLiteral("usr7/LI.DAT"), QByteArray(64, 'x')); },
         QStringLiteral("LI.DAT")},
        {"damaged UPH.DAT", true,
         [](const QString& data) {
             WriteLoginFile(data + QStringLiteral("usr1"));
             Write(data + QStringLiteral("UPH.DAT"), QByteArray("UpgradeInformation"));
         },
         QStringLiteral("UPH.DAT")},
        {"no food database anywhere", false,
         [](const QString& data) { QDir(data).removeRecursively(); },
         QStringLiteral("The food database \"foods.dat\" is missing")},
    };
    // Each case starts from a fresh data folder. For the last case ShippedFolder is cleared, so
    // start-up has no source to copy foods.dat from either.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault);
        const QString data = ResetDataFolder();
        TStartupOptions options = Options();
        if (c.shipped)
            CopyShippedData(options.ShippedFolder, data);
        else
            options.ShippedFolder.clear();
        c.damage(data);
        // The snapshot is taken after the damage is made, so the checks below prove that start-up
        // added, removed and changed nothing.
        const auto before = Snapshot(data);
        // This covers the case that deletes the data folder: start-up must not create it again.
        const bool folderExisted = QFileInfo::exists(data);

        RecordingPrompts prompts;
        TStartup started = StartProgram(options);
        EXPECT_EQ(started.Program, nullptr);
        EXPECT_EQ(started.ExitCode, 1);
        ASSERT_EQ(prompts.shown.size(), 1u);
        EXPECT_EQ(prompts.shown[0].kind, Prompt::Kind::Error);
        EXPECT_TRUE(prompts.shown[0].text.contains(c.report)) << prompts.shown[0].text.toStdString();
        EXPECT_EQ(QFileInfo::exists(data), folderExisted);
        EXPECT_EQ(Snapshot(data), before);
    }
}

TEST_F(StartupTest, FirstStartCopiesTheShippedFilesAndKeepsThoseThereAlready)
{
    const QString shipped = Options().ShippedFolder;
    QDir(DataFolder()).removeRecursively();
    QDir().mkpath(DataFolder());
    QFile::copy(shipped + QStringLiteral("/rs.dat"), DataFolder() + QStringLiteral("rs.dat"));
    QFile own(DataFolder() + QStringLiteral("rs.dat"));
    ASSERT_TRUE(own.open(QIODevice::ReadWrite));
    // The 2020 time marks this copy as already present. Start-up must keep it, which the date
    // check after start-up shows, while every shipped file must still match byte for byte.
    own.setFileTime(QDateTime(QDate(2020, 1, 1), QTime(12, 0)), QFileDevice::FileModificationTime);
    own.close();

    TStartup started = StartProgram(Options());
    ASSERT_TRUE(started.Program);
    EXPECT_EQ(QFileInfo(DataFolder() + QStringLiteral("rs.dat")).lastModified().date(), QDate(2020, 1, 1));
    for (const QString& name : ShippedFileNames())
        EXPECT_EQ(Contents(shipped + u'/' + name), Contents(DataFolder() + name)) << name.toStdString();
    // No .part file may be left in the data folder after the copy.
    EXPECT_TRUE(QDir(DataFolder()).entryList({QStringLiteral("*.part")}).isEmpty());
}

// After an upgrade the data folder still holds the texts of the version before; a food database
// its owner rebuilt stays theirs.
TEST_F(StartupTest, NewerProgramTextsReplaceOldOnesButAnOwnFoodDatabaseStays)
{
    const QString shipped = Options().ShippedFolder;
    CopyShippedData(shipped, DataFolder());
    const QString help = DataFolder() + QStringLiteral("Help.dat");
    QFile old(help);
    ASSERT_TRUE(old.open(QIODevice::ReadWrite | QIODevice::Truncate));
    // Help.dat keeps its size but its last byte becomes 'x'. Start-up must put the shipped text
    // back.
    old.write(Contents(shipped + QStringLiteral("/Help.dat")).chopped(1) + 'x');
    old.close();
    TFoodCategories own = ReadFoodDatabaseFile(DataFolder() + QStringLiteral("foods.dat"));
    // Dropping the last category makes foods.dat differ from the shipped one, and start-up must
    // keep it. The loaded tree then has two more categories than this list.
    own.pop_back();
    WriteFoodDatabaseFile(own, DataFolder() + QStringLiteral("foods.dat"));
    const QByteArray ownFoods = Contents(DataFolder() + QStringLiteral("foods.dat"));

    TStartup started = StartProgram(Options());
    ASSERT_TRUE(started.Program);
    EXPECT_EQ(Contents(help), Contents(shipped + QStringLiteral("/Help.dat")));
    EXPECT_EQ(Contents(DataFolder() + QStringLiteral("foods.dat")), ownFoods);
    EXPECT_EQ(FoodTree().Categories.size(), own.size() + 2) << "with the user-food and recipe categories";
}

TEST_F(StartupTest, AnotherRunningCopyEndsThisOneSilently)
{
    // This process holds the lock in a temporary folder before start-up. The data folder is
    // removed, so any write by start-up would show as a recreated folder.
    QTemporaryDir lockFolder;
    TStartupOptions options = Options();
    options.LockFolder = lockFolder.path();
    QLockFile running(lockFolder.filePath(QStringLiteral("Brelvane.lock")));
    ASSERT_TRUE(running.tryLock(0));
    QDir(DataFolder()).removeRecursively();

    RecordingPrompts prompts;
    TStartup started = StartProgram(options);
    EXPECT_EQ(started.Program, nullptr);
    EXPECT_EQ(started.ExitCode, 0);
    EXPECT_TRUE(prompts.shown.empty());
    EXPECT_FALSE(QFileInfo::exists(DataFolder())) << "the lock comes before anything is written";

    // Once the lock is free, a start with the same options gets a program.
    running.unlock();
    TStartup next = StartProgram(options);
    EXPECT_NE(next.Program, nullptr) << "the lock is free once the other copy has ended";
}

} // namespace
