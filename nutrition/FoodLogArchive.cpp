/*
 * Rebuilds an archive file of stored records. It reads the archive's record directory, then copies
 * the file header and every record not brought again by the move, then appends the moved records
 * from the current file. Everything is copied by byte range into a temporary file, which then
 * replaces the archive.
 */
#include "FoodLogArchive.h"

#include "storage/Exceptions.h"
#include "storage/XMLData.h"
#include "storage/XMLDatabase.h"
#include "storage/XMLUtil.h"

#include <QFile>
#include <set>
#include <utility>

namespace {

[[noreturn]] void IOError(const QFile& file)
{
    throw EXMLIOError(QStringLiteral("%1: %2").arg(file.fileName(), file.errorString()));
}

// A block position points just past its record header, so the record starts kXMLDBRecordHeaderSize
// bytes earlier and spans that header plus the block.
qint64 RecordStart(qint64 blockPosition) { return blockPosition - kXMLDBRecordHeaderSize; }
qint64 RecordLength(qint32 blockSize) { return kXMLDBRecordHeaderSize + blockSize; }

} // namespace

void AppendToArchive(const QString& archiveFile, const QString& currentFile, const std::vector<TStoredRecord>& moved)
{
    const TRecordDirectory archive = ReadRecordDirectory(archiveFile);
    // A damaged archive stops the move before any file is made.
    if (archive.DamageOffset >= 0)
        throw EXMLIOError(QStringLiteral("%1: the record at offset %2 is damaged").arg(archiveFile).arg(archive.DamageOffset));
    // Records are matched on ID and date together; a stored record with the same ID on another day
    // is kept.
    std::set<std::pair<qint32, double>> movedKeys;
    for (const TStoredRecord& record : moved)
        movedKeys.emplace(record.ID, record.Date);

    const QString temporary = TemporaryFileName(archiveFile);
    QFile target(temporary);
    try {
        if (!target.open(QIODevice::WriteOnly | QIODevice::Truncate))
            IOError(target);
        {
            // Each copier is flushed inside its own scope before the next one writes to the same
            // target, so the kept records come before the moved ones.
            RecordRangeCopier kept(archiveFile, target);
            kept.Add(0, kXMLDBFileHeaderSize);
            for (const XMLHandle& entry : archive.Entries) {
                if (!movedKeys.contains({entry.hXMLID, entry.hXMLDate}))
                    kept.Add(RecordStart(entry.hFilePosition), RecordLength(entry.hXMLSize));
            }
            kept.Flush();
        }
        {
            RecordRangeCopier added(currentFile, target);
            for (const TStoredRecord& record : moved)
                added.Add(RecordStart(record.Position), RecordLength(record.Size));
            added.Flush();
        }
        target.close();
        if (target.error() != QFileDevice::NoError)
            IOError(target);
        ReplaceFile(temporary, archiveFile);
    } catch (...) {
        target.close();
        QFile::remove(temporary);
        throw;
    }
}
