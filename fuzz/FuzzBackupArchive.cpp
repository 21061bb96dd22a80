// Arbitrary bytes as a backup archive. The first byte picks the form: odd, the rest is a body
// sealed properly (magic and a matching CRC-32), so the entry reader and the restore are
// reached; even, the rest is the whole file.
// Whatever the bytes: the reader either lists entries or refuses with a storage exception; a
// restore refused by the reader changes nothing in the data folder; no restore leaves its
// journal behind or writes anything beside the data folder, and one that fails leaves the old data.
#include "exchange/BackupArchive.h"
#include "exchange/BackupRestore.h"
#include "storage/Exceptions.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QtEndian>

#include <cstdint>
#include <cstdlib>
#include <unistd.h>

#include <zlib.h>

namespace {

QString ArchiveFile();

// fence/data is the data folder; nothing but it may ever appear in fence.
const QString& Fence()
{
    // Never destroyed: the clean-up at exit still needs it.
    static const QString& folder = *new QString([] {
        const QString base = QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QDir::tempPath();
        const QString fence = QDir(base).filePath(QStringLiteral("brelvane-fuzz-archive-%1").arg(getpid()));
        QDir(fence).removeRecursively();
        QDir().mkpath(fence + QStringLiteral("/data"));
        // The trash of the restores: kept out of the fence and emptied as the run goes.
        qputenv("XDG_DATA_HOME", (fence + QStringLiteral("-home")).toLocal8Bit());
        std::atexit([] {
            QDir(Fence()).removeRecursively();
            QDir(Fence() + QStringLiteral("-home")).removeRecursively();
            QFile::remove(ArchiveFile());
        });
        return fence;
    }());
    return folder;
}

QString DataFolder() { return Fence() + QStringLiteral("/data/"); }
QString ArchiveFile() { return Fence() + QStringLiteral("-archive.mlz"); }

void ResetDataFolder()
{
    QDir(DataFolder()).removeRecursively();
    QDir(Fence() + QStringLiteral("-home")).removeRecursively();
    QDir().mkpath(DataFolder() + QStringLiteral("usr1"));
    QFile marker(DataFolder() + QStringLiteral("usr1/LI.DAT"));
    if (!marker.open(QIODevice::WriteOnly) || marker.write("login") != 5)
        std::abort();
}

QStringList Listing(const QString& folder)
{
    QStringList names;
    QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        names << name;
    return names;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    QByteArray bytes(reinterpret_cast<const char*>(data) + 1, qsizetype(size - 1));
    if (data[0] % 2 == 1) {
        QByteArray header(8, '\0');
        qToLittleEndian<qint32>(kBackupMagic, header.data());
        qToLittleEndian<quint32>(quint32(crc32(0, reinterpret_cast<const Bytef*>(bytes.constData()), uInt(bytes.size()))),
                                 header.data() + 4);
        bytes.prepend(header);
    }

    bool readable = true;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    try {
        const QList<TBackupEntry> entries = ReadBackupEntries(buffer);
        for (const TBackupEntry& entry : entries) {
            if (entry.Size < 0 || entry.DataOffset + entry.Size > bytes.size() || !BackupNameRefusal(StoredBackupName(entry.Name)).isEmpty())
                std::abort(); // the reader let through what it must refuse
        }
    } catch (const EBrelvaneError&) {
        readable = false;
    }

    QFile file(ArchiveFile());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        std::abort();
    file.close();
    ResetDataFolder();
    bool tested = false;
    try {
        tested = TestBackupArchive(ArchiveFile());
    } catch (const EBrelvaneError&) {
    }
    if (tested) {
        const QStringList before = Listing(DataFolder());
        const bool restored = RestoreBackupArchive(ArchiveFile(), DataFolder());
        if (RestoreInterrupted(DataFolder()) || Listing(Fence()) != QStringList{QStringLiteral("data")})
            std::abort();
        if (!readable && restored)
            std::abort(); // the restore took what the reader refused
        if (!restored && Listing(DataFolder()) != before)
            std::abort(); // a restore that failed did not leave the old data
    }
    return 0;
}
