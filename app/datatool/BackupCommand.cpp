// brelvane-data backup FILE: the whole data folder into one sealed backup archive, then tested
// as the backup screen tests it, and only then put in FILE's place (a backup that fails leaves
// an older FILE as it was). For scheduled backups; the program may be running meanwhile, since
// a backup only reads the data files. What it leaves out on purpose (a restore's leftovers) is
// listed.
#include "Command.h"

#include "exchange/BackupArchive.h"
#include "exchange/BackupRestore.h"
#include "shell/UsersData.h"
#include "storage/Exceptions.h"

#include <QDir>
#include <QFileInfo>

namespace {

int Backup(const QStringList& args, QTextStream& out, QTextStream& err)
{
    if (args.size() != 1 || args.first().isEmpty()) {
        err << "usage: brelvane-data backup FILE\n";
        return kExitUsage;
    }
    const QString file = QFileInfo(args.first()).absoluteFilePath();
    const QString dataFolder = GetDataFolder();
    if (IsInsideDataFolder(file, dataFolder)) {
        err << "brelvane-data backup: " << QDir::toNativeSeparators(file)
            << " is inside the data folder; a restore from it would lose data. Choose a file outside "
            << QDir::toNativeSeparators(dataFolder) << '\n';
        return kExitFailed;
    }
    if (RestoreInterrupted(dataFolder)) {
        err << "brelvane-data backup: a restore of the data folder was cut short; start Brelvane once to finish "
               "it, then back up\n";
        return kExitFailed;
    }
    try {
        QString why;
        QStringList leftOut;
        if (!BackupDataFolder(file, dataFolder, &why, &leftOut)) {
            err << "brelvane-data backup: " << why << " No backup was made";
            if (QFileInfo::exists(file))
                err << "; the older " << QDir::toNativeSeparators(file) << " is as it was";
            err << ".\n";
            return kExitFailed;
        }
        qint64 files = 0;
        qint64 bytes = 0;
        const QList<TBackupEntry> entries = ReadBackupEntries(file);
        for (const TBackupEntry& entry : entries) {
            files += entry.Folder ? 0 : 1;
            bytes += entry.Size;
        }
        for (const QString& entry : leftOut)
            out << "left out: " << entry << '\n';
        out << QDir::toNativeSeparators(file) << ": " << files << " files in " << entries.size() - files
            << " folders, " << bytes << " bytes of data; sealed and tested\n";
        return kExitDone;
    } catch (const EBrelvaneError& e) {
        err << "brelvane-data backup: " << e.Message() << '\n';
        return kExitFailed;
    }
}

const CommandRegistration registration({
    QStringLiteral("backup"),
    QStringLiteral("FILE"),
    QStringLiteral("back up the whole data folder (every user) into the backup file FILE (.mlz), sealed and "
                   "tested; the data files are only read"),
    Backup,
});

} // namespace
