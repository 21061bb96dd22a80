// brelvane-data restore FILE: replaces the data folder's contents with a backup archive's, as
// the backup screen does (the installed foods.dat, rs.dat and help.dat stay; replaced entries go
// to the trash). Refused while Brelvane runs: the command holds the program's own single-copy
// lock throughout, so the program cannot start half-way either.
#include "Command.h"

#include "exchange/BackupArchive.h"
#include "exchange/BackupRestore.h"
#include "shell/UsersData.h"
#include "storage/Exceptions.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>

namespace {

// Where the program keeps its single-copy lock: the user's runtime folder, else the temporary
// one (the main window's start-up takes it there under the same name).
QString ProgramLockFile()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QStandardPaths::writableLocation(QStandardPaths::TempLocation);
    QDir().mkpath(folder);
    return QDir(folder).filePath(QStringLiteral("Brelvane.lock"));
}

int Restore(const QStringList& args, QTextStream& out, QTextStream& err)
{
    if (args.size() != 1 || args.first().isEmpty()) {
        err << "usage: brelvane-data restore FILE\n";
        return kExitUsage;
    }
    const QString file = QFileInfo(args.first()).absoluteFilePath();
    const QString shown = QDir::toNativeSeparators(file);
    const QString dataFolder = GetDataFolder();
    if (!QFileInfo(file).isFile()) {
        err << "brelvane-data restore: there is no backup file " << shown << '\n';
        return kExitFailed;
    }
    if (IsInsideDataFolder(file, dataFolder)) {
        err << "brelvane-data restore: " << shown << " is inside the data folder; move it out of "
            << QDir::toNativeSeparators(dataFolder) << " first\n";
        return kExitFailed;
    }
    QLockFile lock(ProgramLockFile());
    lock.setStaleLockTime(0); // a lock left by a copy that died is taken over, as the program does
    if (!lock.tryLock(100)) {
        err << "brelvane-data restore: Brelvane is running; close it first. Nothing was changed.\n";
        return kExitFailed;
    }
    try {
        if (!TestBackupArchive(file)) {
            err << "brelvane-data restore: the backup file " << shown << " is corrupt! Nothing was changed.\n";
            return kExitFailed;
        }
        QString error;
        if (!RestoreBackupArchive(file, dataFolder, &error)) {
            err << "brelvane-data restore: " << error << '\n';
            return kExitFailed;
        }
        out << QDir::toNativeSeparators(dataFolder) << ": restored from " << shown << '\n';
        return kExitDone;
    } catch (const EBrelvaneError& e) {
        err << "brelvane-data restore: " << e.Message() << '\n';
        return kExitFailed;
    }
}

const CommandRegistration registration({
    QStringLiteral("restore"),
    QStringLiteral("FILE"),
    QStringLiteral("replace all data of every user with the backup file FILE (replaced files go to the trash); "
                   "refused while Brelvane runs"),
    Restore,
});

} // namespace
