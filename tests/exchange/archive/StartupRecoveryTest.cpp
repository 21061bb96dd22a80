// The program's start-up finishes a restore cut short before any other check reads the data
// folder.
#include "ArchiveFixture.h"

#include "app/ProgramParts.h"
#include "exchange/BackupRestore.h"
#include "shell/StartupSteps.h"

namespace {

class StartupRecovery : public ArchiveFixture {};

TEST_F(StartupRecovery, TheFirstStartUpCheckFinishesACutShortReplacement)
{
    RegisterProgramParts();
    ASSERT_FALSE(StartupChecks().empty());

    // Cut short after the old UA.DAT went aside: the restored one is still staged (by a version
    // whose journal staged entries beside the data, "new_" in front).
    WriteBytes(Data(QStringLiteral("foods.dat")), "installed foods");
    WriteBytes(Data(QStringLiteral("Restore.old/UA.DAT")), "old users");
    WriteBytes(Data(QStringLiteral("Restore.old/usr1/LI.DAT")), "old login");
    WriteBytes(Data(QStringLiteral("new_UA.DAT")), "restored users");
    WriteBytes(Data(QStringLiteral("new_usr7/LI.DAT")), "restored login");
    WriteBytes(Data(kRestoreJournalName), "brelvane restore journal 1\nstate replacing\nstaged UA.DAT\nstaged usr7\n"
                                          "aside UA.DAT\naside usr1\n");

    StartupChecks().front()(QString(), dataFolder);

    QMap<QString, QByteArray> expected;
    for (const auto& [name, bytes] : {std::pair<QString, QByteArray>{"foods.dat", "installed foods"},
                                      {"UA.DAT", "restored users"},
                                      {"usr7/LI.DAT", "restored login"}})
        expected.insert(name, QCryptographicHash::hash(bytes, QCryptographicHash::Sha1));
    EXPECT_EQ(Contents(), expected);
    EXPECT_FALSE(RestoreInterrupted(dataFolder));
}

// A kill while the journal is rewritten leaves its new text under a temporary name beside it
// (the journal itself is the old one, whole, or none yet); the start-up check removes it with
// whatever else the restore left.
TEST_F(StartupRecovery, TheStartUpCheckRemovesAJournalCopyLeftByAKill)
{
    const QMap<QString, QByteArray> old = {
        {"foods.dat", "installed foods"}, {"UA.DAT", "old users"}, {"usr1/LI.DAT", "old login"}};
    const QMap<QString, QByteArray> restored = {
        {"foods.dat", "installed foods"}, {"UA.DAT", "restored users"}, {"usr7/LI.DAT", "restored login"}};
    const QByteArray staged = "brelvane restore journal 2\nstate extracting\nstaged UA.DAT\nstaged usr7\n";
    const QByteArray replacing = "brelvane restore journal 2\nstate replacing\nstaged UA.DAT\nstaged usr7\n"
                                 "aside UA.DAT\naside usr1\n";
    struct Case {
        const char* what;
        QByteArray journal; // empty: none
        QMap<QString, QByteArray> extra;
        QMap<QString, QByteArray> expected;
    } cases[] = {
        {"killed while the first journal was written", {}, {{"Restore.journal.Xy12Ab", staged.left(30)}}, old},
        {"killed while the journal was rewritten for the replacement", staged,
         {{"Restore.new/UA.DAT", "restored users"}, {"Restore.new/usr7/LI.DAT", "restored login"},
          {"Restore.journal.Qw34Er", replacing.left(60)}},
         old},
        {"killed during the replacement, with a copy from before", replacing,
         {{"Restore.old/UA.DAT", "old users"}, {"Restore.new/UA.DAT", "restored users"},
          {"Restore.new/usr7/LI.DAT", "restored login"}, {"Restore.journal.Qw34Er", replacing.left(60)}},
         restored},
    };
    RegisterProgramParts();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetDataFolder();
        for (auto it = old.begin(); it != old.end(); ++it)
            WriteBytes(Data(it.key()), it.value());
        if (c.expected == restored)
            QFile::remove(Data(QStringLiteral("UA.DAT"))); // already set aside
        for (auto it = c.extra.begin(); it != c.extra.end(); ++it)
            WriteBytes(Data(it.key()), it.value());
        if (!c.journal.isEmpty())
            WriteBytes(Data(kRestoreJournalName), c.journal);

        StartupChecks().front()(QString(), dataFolder);

        EXPECT_EQ(Contents(), Hashed(c.expected));
        EXPECT_EQ(QDir(dataFolder).entryList({QStringLiteral("Restore.*"), QStringLiteral("new_*")},
                                             QDir::AllEntries | QDir::Hidden | QDir::System),
                  QStringList());
    }
}

} // namespace
