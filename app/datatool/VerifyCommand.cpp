// brelvane-data verify FILE: checks a backup archive as a restore would (the seal over its
// body, then every entry: its name, its size, its place in the file) and lists its entries.
// The archive and the data folder are only read.
#include "Command.h"

#include "exchange/BackupArchive.h"
#include "storage/Exceptions.h"

#include <QDir>
#include <QFileInfo>

namespace {

int Verify(const QStringList& args, QTextStream& out, QTextStream& err)
{
    if (args.size() != 1 || args.first().isEmpty()) {
        err << "usage: brelvane-data verify FILE\n";
        return kExitUsage;
    }
    const QString file = args.first();
    const QString shown = QDir::toNativeSeparators(file);
    if (!QFileInfo(file).isFile()) {
        err << "brelvane-data verify: there is no backup file " << shown << '\n';
        return kExitFailed;
    }
    try {
        if (!TestBackupArchive(file)) {
            err << "brelvane-data verify: " << shown
                << " is corrupt: it is not a Brelvane backup or its check sum does not match its contents\n";
            return kExitFailed;
        }
        const QList<TBackupEntry> entries = ReadBackupEntries(file);
        qint64 files = 0;
        qint64 bytes = 0;
        for (const TBackupEntry& entry : entries) {
            if (entry.Folder) {
                out << "folder " << entry.Name << "\\\n";
            } else {
                out << "file   " << entry.Name << "  " << entry.Size << '\n';
                ++files;
                bytes += entry.Size;
            }
        }
        out << shown << ": the seal matches; " << files << " files in " << entries.size() - files << " folders, "
            << bytes << " bytes of data; every entry can be restored\n";
        return kExitDone;
    } catch (const EBrelvaneError& e) {
        err << "brelvane-data verify: " << shown << ": " << e.Message() << '\n';
        return kExitFailed;
    }
}

const CommandRegistration registration({
    QStringLiteral("verify"),
    QStringLiteral("FILE"),
    QStringLiteral("check a backup file: its seal and every entry's name and size; lists the entries"),
    Verify,
});

} // namespace
