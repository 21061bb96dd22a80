#include "FoodLogArchive.h"

#include "storage/Exceptions.h"
#include "storage/XMLData.h"
#include "storage/XMLDatabase.h"
#include "storage/XMLUtil.h"

#include <QFile>
#include <algorithm>
#include <set>
#include <utility>

namespace {

constexpr qint64 kChunk = 1 << 20;

[[noreturn]] void IOError(const QFile& file)
{
    throw EXMLIOError(QStringLiteral("%1: %2").arg(file.fileName(), file.errorString()));
}

// Copies byte ranges of one file to the end of another, joining ranges that follow each other.
class TRangeCopier {
public:
    TRangeCopier(const QString& source, QFile& target) : m_source(source), m_target(target) {}

    void Add(qint64 start, qint64 length)
    {
        if (start != m_end)
            Flush();
        if (m_start < 0)
            m_start = start;
        m_end = start + length;
    }

    void Flush()
    {
        if (m_start < 0)
            return;
        if (!m_source.isOpen() && !m_source.open(QIODevice::ReadOnly))
            IOError(m_source);
        if (!m_source.seek(m_start))
            IOError(m_source);
        QByteArray buffer;
        for (qint64 left = m_end - m_start; left > 0;) {
            const qint64 n = std::min(left, kChunk);
            buffer = m_source.read(n);
            if (buffer.size() != n)
                throw EXMLIOError(QStringLiteral("%1: the file ends inside a record").arg(m_source.fileName()));
            if (m_target.write(buffer) != n)
                IOError(m_target);
            left -= n;
        }
        m_start = m_end = -1;
    }

private:
    QFile m_source;
    QFile& m_target;
    qint64 m_start = -1;
    qint64 m_end = -1;
};

qint64 RecordStart(qint64 blockPosition) { return blockPosition - kXMLDBRecordHeaderSize; }
qint64 RecordLength(qint32 blockSize) { return kXMLDBRecordHeaderSize + blockSize; }

} // namespace

void AppendToArchive(const QString& archiveFile, const QString& currentFile, const std::vector<TStoredRecord>& moved)
{
    const TRecordDirectory archive = ReadRecordDirectory(archiveFile);
    if (archive.DamageOffset >= 0)
        throw EXMLIOError(QStringLiteral("%1: the record at offset %2 is damaged").arg(archiveFile).arg(archive.DamageOffset));
    std::set<std::pair<qint32, double>> movedKeys;
    for (const TStoredRecord& record : moved)
        movedKeys.emplace(record.ID, record.Date);

    const QString temporary = TemporaryFileName(archiveFile);
    QFile target(temporary);
    try {
        if (!target.open(QIODevice::WriteOnly | QIODevice::Truncate))
            IOError(target);
        {
            TRangeCopier kept(archiveFile, target);
            kept.Add(0, kXMLDBFileHeaderSize);
            for (const XMLHandle& entry : archive.Entries) {
                if (!movedKeys.contains({entry.hXMLID, entry.hXMLDate}))
                    kept.Add(RecordStart(entry.hFilePosition), RecordLength(entry.hXMLSize));
            }
            kept.Flush();
        }
        {
            TRangeCopier added(currentFile, target);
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
