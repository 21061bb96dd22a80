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

    // Cut short after the old UA.DAT went aside: the restored one is still staged.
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

} // namespace
