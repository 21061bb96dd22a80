/*
 * Keeps a record database's directory in memory and writes each commit as a whole new file.
 * ReadRecordDirectory walks the record headers into XMLHandle entries, and Open checks them. Load,
 * Save and Delete then change only m_list, by setting each entry's hOperation. WriteCommitted
 * builds the new file: it copies kept records byte for byte through RecordRangeCopier, writes
 * added trees with SaveXMLToFileAt, and returns a plan of new positions. TakeDirectory applies
 * that plan only once the new file is in place, and while a prepared commit exists, m_hasPrepared
 * blocks every edit.
 */
#include "XMLDatabase.h"

#include "Exceptions.h"
#include "XMLData.h"
#include "XMLUtil.h"

#include <QFile>
#include <QRandomGenerator>
#include <QSet>
#include <QtEndian>

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>

namespace {

// Raw copies of unchanged records go through a buffer of at most this size.
constexpr qint64 kCopyChunk = 1 << 20;
// How many random draws GetFreeID makes before giving up; draws are independent, so a nearly full
// range can fail even though a free ID exists.
constexpr int kFreeIDAttempts = 1000;

// Turns a QFile failure into EXMLIOError carrying the file name and Qt's error text; it never
// returns.
[[noreturn]] void IOError(const QFile& file)
{
    throw EXMLIOError(QStringLiteral("%1: %2").arg(file.fileName(), file.errorString()));
}

// A short write counts as a failure: anything other than count bytes taken throws.
void WriteAll(QFile& file, const char* bytes, qint64 count)
{
    if (file.write(bytes, count) != count)
        IOError(file);
}

// Fills the first 8 bytes of out: the magic at offset 0 and the sub-signature at offset 4, both
// little-endian.
void EncodeFileHeader(char* out, qint32 subSignature)
{
    qToLittleEndian<qint32>(kXMLDBMagic, out);
    qToLittleEndian<qint32>(subSignature, out + 4);
}

// Fills 16 bytes: the ID at 0, the date's raw IEEE bits at 4 (bit_cast keeps them exact, so the
// date reads back equal for Find's == test) and the size at 12, the offsets ReadRecordDirectory
// decodes.
void EncodeRecordHeader(char* out, qint32 id, double date, qint32 size)
{
    qToLittleEndian<qint32>(id, out);
    qToLittleEndian<quint64>(std::bit_cast<quint64>(date), out + 4);
    qToLittleEndian<qint32>(size, out + 12);
}

} // namespace

// ---- copies of records -------------------------------------------------------------------

RecordRangeCopier::RecordRangeCopier(const QString& sourceName, QFile& target) : m_source(sourceName), m_target(target)
{
}

// Joins a range that starts exactly where the pending one ends; otherwise the pending range is
// written first. Example: Add(8,100) then Add(108,50) keep one range 8..158, and a following
// Add(300,20) flushes 8..158 and starts 300..320.
void RecordRangeCopier::Add(qint64 start, qint64 length)
{
    if (start != m_end)
        Flush();
    if (m_start < 0)
        m_start = start;
    m_end = start + length;
}

// Opens the source on the first flush and keeps it open for later ones. It copies in chunks of at
// most kCopyChunk, so a 3 MiB run takes three 1 MiB reads and writes.
void RecordRangeCopier::Flush()
{
    if (m_start < 0)
        return;
    if (!m_source.isOpen() && !m_source.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        IOError(m_source);
    if (!m_source.seek(m_start))
        IOError(m_source);
    m_buffer.resize(std::min(kCopyChunk, m_end - m_start));
    for (qint64 left = m_end - m_start; left > 0;) {
        const qint64 n = std::min<qint64>(left, m_buffer.size());
        if (m_source.read(m_buffer.data(), n) != n)
            throw EXMLIOError(QStringLiteral("%1: the file ends inside a record").arg(m_source.fileName()));
        WriteAll(m_target, m_buffer.constData(), n);
        left -= n;
    }
    // With nothing pending, a second Flush returns at once.
    m_start = m_end = -1;
}

// ---- directory ---------------------------------------------------------------------------

TRecordDirectory ReadRecordDirectory(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        IOError(file);
    TRecordDirectory directory;
    directory.FileSize = file.size();
    // Below 8 bytes there is no file header; an 8-byte file is valid and holds no records.
    if (directory.FileSize < kXMLDBFileHeaderSize)
        throw EXMLIOError(QStringLiteral("%1: not a record database (the file is too short)").arg(fileName));

    // The headers are scattered through the file: mapping it reads only the pages they lie on.
    const uchar* mapped = file.map(0, directory.FileSize);
    // Used only when map fails: each header is then read into this 16-byte buffer, which the
    // 8-byte file header also fits.
    char buffer[kXMLDBRecordHeaderSize];
    // The pointer stays valid only until the next call when the file is not mapped, so each header
    // is decoded before the next is asked for.
    const auto bytesAt = [&](qint64 position, qint64 count) -> const char* {
        if (mapped)
            return reinterpret_cast<const char*>(mapped) + position;
        if (!file.seek(position) || file.read(buffer, count) != count)
            IOError(file);
        return buffer;
    };

    const char* header = bytesAt(0, kXMLDBFileHeaderSize);
    directory.Magic = qFromLittleEndian<qint32>(header);
    directory.SubSignature = qFromLittleEndian<qint32>(header + 4);

    // Two walks, counting first, so that the directory is allocated once.
    const auto walk = [&](auto visit) {
        for (qint64 position = kXMLDBFileHeaderSize; position < directory.FileSize;) {
            // room is the space left for the block after a full header; a negative value means the
            // header itself is cut short. Example: file size 100 at position 90 gives room
            // 100-90-16 = -6, so 90 becomes DamageOffset.
            const qint64 room = directory.FileSize - position - kXMLDBRecordHeaderSize;
            const char* bytes = room < 0 ? nullptr : bytesAt(position, kXMLDBRecordHeaderSize);
            const qint32 size = bytes ? qFromLittleEndian<qint32>(bytes + 12) : 0;
            // Stops at the first record that does not fit, because its size decides where the next
            // header lies and nothing after it can be found.
            if (!bytes || size < kXMLDBRecordHeaderSize || size > room)
                return position;
            visit(bytes, position + kXMLDBRecordHeaderSize, size);
            // The size counts the block only, so the next header lies 16 + size bytes on; visit is
            // given the block start.
            position += kXMLDBRecordHeaderSize + size;
        }
        // -1: the last record ended exactly at the end of the file.
        return qint64(-1);
    };
    std::size_t count = 0;
    directory.DamageOffset = walk([&](const char*, qint64, qint32) { ++count; });
    // Both walks stop at the same offset, so the second fills exactly count entries.
    directory.Entries.resize(count);
    auto entry = directory.Entries.begin();
    walk([&](const char* bytes, qint64 position, qint32 size) {
        entry->hXMLID = qFromLittleEndian<qint32>(bytes);
        entry->hXMLDate = std::bit_cast<double>(qFromLittleEndian<quint64>(bytes + 4));
        entry->hXMLSize = size;
        entry->hFilePosition = position;
        // Every record read from disk starts out unchanged, with no tree until Load.
        entry->hOperation = xmlToKeep;
        ++entry;
    });
    return directory;
}

// ---- XMLDB -------------------------------------------------------------------------------

XMLDB::XMLDB(QString DBFileName, qint32 SubSign) : m_fileName(std::move(DBFileName)), m_subSignature(SubSign)
{
    // A bad file throws out of the constructor, so no XMLDB exists for it.
    Open();
}

XMLDB::~XMLDB()
{
    // Destroy empties the list, so only a database closed without Destroy can warn here.
    if (!m_destroyed && HasPendingChanges())
        qWarning("XMLDB: %s closed with uncommitted changes; they are dropped", qPrintable(m_fileName));
}

void XMLDB::Open()
{
    if (!QFile::exists(m_fileName)) {
        // A commit is a rename over the old file, so the file can only be missing with a
        // complete temporary copy beside it when an older delete-then-rename was cut short.
        const QString temporary = TemporaryFileName(m_fileName);
        if (QFile::exists(temporary)) {
            bool complete = false;
            try {
                const TRecordDirectory copy = ReadRecordDirectory(temporary);
                // The copy is used only when it is of this database's kind and its records tile
                // it; a copy that cannot be read counts as incomplete instead of failing the open.
                complete = copy.Magic == kXMLDBMagic && copy.SubSignature == m_subSignature && copy.DamageOffset < 0;
            } catch (const EXMLIOError&) {
                complete = false;
            }
            if (complete)
                ReplaceFile(temporary, m_fileName);
        }
        // With no recovered copy, the database starts empty and m_list stays empty.
        if (!QFile::exists(m_fileName)) {
            CreateEmpty();
            return;
        }
    }
    TRecordDirectory directory = ReadRecordDirectory(m_fileName);
    if (directory.Magic != kXMLDBMagic)
        throw EXMLIOError(QStringLiteral("%1: not a record database").arg(m_fileName));
    if (directory.SubSignature != m_subSignature) {
        throw EXMLIOError(QStringLiteral("%1: a record database of another kind (sub-signature %2, expected %3)")
                              .arg(m_fileName)
                              .arg(directory.SubSignature)
                              .arg(m_subSignature));
    }
    // A size that does not fit means the following "headers" would be read from inside
    // blocks, and a commit would copy garbage: refuse the file, leaving it untouched.
    if (directory.DamageOffset >= 0)
        throw EXMLIOError(
            QStringLiteral("%1: the record at offset %2 is damaged").arg(m_fileName).arg(directory.DamageOffset));
    // The file order becomes the directory order that commits keep.
    m_list = std::move(directory.Entries);
}

void XMLDB::CreateEmpty()
{
    // Through the temporary file, so that a crash cannot leave a file without its header.
    const QString temporary = TemporaryFileName(m_fileName);
    try {
        QFile file(temporary);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            IOError(file);
        char header[kXMLDBFileHeaderSize];
        EncodeFileHeader(header, m_subSignature);
        WriteAll(file, header, kXMLDBFileHeaderSize);
        file.close();
        if (file.error() != QFileDevice::NoError)
            IOError(file);
        ReplaceFile(temporary, m_fileName);
    } catch (...) {
        QFile::remove(temporary);
        throw;
    }
}

// Searches from the back, so when an appended xmlToAdd entry and the xmlToDel entry it replaced
// share ID and date, the newer one is found. Dates compare with ==, so callers must pass the exact
// stored double.
XMLHandle* XMLDB::Find(qint32 xmlID, double xmlDate)
{
    for (auto it = m_list.rbegin(); it != m_list.rend(); ++it) {
        if (it->hXMLID == xmlID && it->hXMLDate == xmlDate)
            return &*it;
    }
    return nullptr;
}

XMLNode* XMLDB::Load(qint32 xmlID, double xmlDate, const QString& xmlPassword)
{
    XMLHandle* entry = Find(xmlID, xmlDate);
    if (!entry || entry->hOperation == xmlToDel)
        return nullptr;
    // A kept tree serves only the password it was loaded or saved with; another password reads the
    // block again.
    if (entry->hXMLNode && entry->hPassword == xmlPassword)
        return entry->hXMLNode.get();
    // A tree that exists only in memory has no block to read under a different password.
    if (entry->hFilePosition == XMLHandle::InMemory)
        throw EInvalidXMLFile(QStringLiteral("%1: record %2 was saved with another password").arg(m_fileName).arg(xmlID));
    // The entry is changed only after the new tree has parsed, so a failed load with a wrong
    // password keeps the old tree and its password.
    std::unique_ptr<XMLNode> tree = LoadXMLFromFileAt(m_fileName, xmlPassword, entry->hFilePosition, entry->hXMLSize);
    if (!tree)
        throw EInvalidXMLFile(QStringLiteral("%1: record %2 does not parse").arg(m_fileName).arg(xmlID));
    entry->hXMLNode = std::move(tree);
    entry->hPassword = xmlPassword;
    return entry->hXMLNode.get();
}

void XMLDB::Save(std::unique_ptr<XMLNode> Node, qint32 xmlID, double xmlDate, const QString& xmlPassword)
{
    if (m_destroyed)
        throw EInternalError(QStringLiteral("XMLDB: %1 is closed").arg(m_fileName));
    if (!Node)
        throw EInternalError(QStringLiteral("XMLDB: no tree to save"));
    if (m_hasPrepared)
        throw EInternalError(QStringLiteral("XMLDB: %1 has a prepared commit").arg(m_fileName));
    XMLHandle* entry = Find(xmlID, xmlDate);
    // An entry not yet written is replaced in place, so repeated saves before a commit leave one
    // entry.
    if (entry && entry->hOperation == xmlToAdd) {
        entry->hXMLNode = std::move(Node);
        entry->hPassword = xmlPassword;
        return;
    }
    // An on-disk record is marked for removal and the new tree is appended behind it, where Find
    // meets it first.
    if (entry && entry->hOperation == xmlToKeep)
        entry->hOperation = xmlToDel;
    XMLHandle added;
    added.hXMLID = xmlID;
    added.hXMLDate = xmlDate;
    added.hXMLNode = std::move(Node);
    added.hOperation = xmlToAdd;
    added.hPassword = xmlPassword;
    m_list.push_back(std::move(added));
}

void XMLDB::Delete(qint32 xmlID, double xmlDate)
{
    if (m_hasPrepared)
        throw EInternalError(QStringLiteral("XMLDB: %1 has a prepared commit").arg(m_fileName));
    XMLHandle* entry = Find(xmlID, xmlDate);
    if (!entry)
        return;
    // An entry with no block is simply erased. After Save replaced an on-disk record, Delete
    // erases the new entry while the old one is already xmlToDel, so the record vanishes at the
    // next commit.
    if (entry->hFilePosition == XMLHandle::InMemory)
        m_list.erase(m_list.begin() + (entry - m_list.data()));
    else
        entry->hOperation = xmlToDel;
}

bool XMLDB::HasPendingChanges() const
{
    return std::any_of(m_list.begin(), m_list.end(), [](const XMLHandle& h) { return h.hOperation != xmlToKeep; });
}

// Walks m_list in order: it copies xmlToKeep records raw, writes xmlToAdd trees, and skips
// xmlToDel entries. end is the next record-header offset in the new file, and the plan gets each
// written record's index, block position and size.
std::vector<XMLDB::PlannedRecord> XMLDB::WriteCommitted(const QString& target) const
{
    std::vector<PlannedRecord> plan;
    plan.reserve(m_list.size());
    QFile file(target);
    try {
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
            IOError(file);
        // Sized for a record header; the file header uses its first 8 bytes.
        char header[kXMLDBRecordHeaderSize];
        EncodeFileHeader(header, m_subSignature);
        WriteAll(file, header, kXMLDBFileHeaderSize);
        qint64 end = kXMLDBFileHeaderSize;
        RecordRangeCopier copier(m_fileName, file);
        for (std::size_t i = 0; i < m_list.size(); ++i) {
            const XMLHandle& entry = m_list[i];
            if (entry.hOperation == xmlToKeep) {
                const qint64 length = kXMLDBRecordHeaderSize + entry.hXMLSize;
                // The copy starts at the record header, 16 bytes before the block. Example: a kept
                // block at 24 with size 40 copies bytes 8..64 of the old file; with end at 8, its
                // block lands at 24 again.
                copier.Add(entry.hFilePosition - kXMLDBRecordHeaderSize, length);
                plan.push_back({i, end + kXMLDBRecordHeaderSize, entry.hXMLSize});
                end += length;
            } else if (entry.hOperation == xmlToAdd) {
                // The block is written by name behind our back: everything before it must be
                // in the file first.
                copier.Flush();
                const qint64 blockStart = end + kXMLDBRecordHeaderSize;
                // The block is written before its header because the size is known only
                // afterwards; the seek back to end then fills the 16 bytes left for the header.
                const qint64 size = SaveXMLToFileAt(*entry.hXMLNode, target, entry.hPassword, blockStart);
                // The size must fit the header's signed 32-bit field.
                if (size > std::numeric_limits<qint32>::max())
                    throw EXMLIOError(QStringLiteral("%1: record %2 is too large").arg(m_fileName).arg(entry.hXMLID));
                EncodeRecordHeader(header, entry.hXMLID, entry.hXMLDate, qint32(size));
                if (!file.seek(end))
                    IOError(file);
                WriteAll(file, header, kXMLDBRecordHeaderSize);
                end = blockStart + size;
                // Back past the block, so the next copied range is appended after it.
                if (!file.seek(end))
                    IOError(file);
                plan.push_back({i, blockStart, qint32(size)});
            }
        }
        copier.Flush();
        file.close();
        if (file.error() != QFileDevice::NoError)
            IOError(file);
    } catch (...) {
        // On any failure the partial target is closed and deleted; the const method has changed
        // neither the directory nor the old file.
        file.close();
        QFile::remove(target);
        throw;
    }
    return plan;
}

void XMLDB::TakeDirectory(const std::vector<PlannedRecord>& plan)
{
    // The directory is rebuilt from the plan alone. xmlToDel entries have no planned record, so
    // they are dropped along with their trees. Kept trees move with their entries, so pointers
    // from Load stay valid, and every entry comes out xmlToKeep in file order.
    std::vector<XMLHandle> directory;
    directory.reserve(plan.size());
    for (const PlannedRecord& record : plan) {
        XMLHandle& entry = m_list[record.index];
        entry.hFilePosition = record.position;
        entry.hXMLSize = record.size;
        entry.hOperation = xmlToKeep;
        directory.push_back(std::move(entry));
    }
    m_list = std::move(directory);
}

void XMLDB::Commit()
{
    if (!HasPendingChanges())
        return;
    if (m_hasPrepared)
        throw EInternalError(QStringLiteral("XMLDB: %1 has a prepared commit").arg(m_fileName));
    const QString temporary = TemporaryFileName(m_fileName);
    // WriteCommitted removes its own file when it fails; this try covers only the rename.
    const std::vector<PlannedRecord> plan = WriteCommitted(temporary);
    try {
        ReplaceFile(temporary, m_fileName);
    } catch (...) {
        QFile::remove(temporary);
        throw;
    }
    // The directory changes only after the rename succeeded, so after a failed commit the changes
    // stay pending.
    TakeDirectory(plan);
}

bool XMLDB::PrepareCommit()
{
    if (m_hasPrepared)
        throw EInternalError(QStringLiteral("XMLDB: %1 has a prepared commit").arg(m_fileName));
    if (!HasPendingChanges())
        return false;
    const QString prepared = PreparedCommitFileName(m_fileName);
    m_prepared = WriteCommitted(prepared);
    try {
        // If the sync throws, m_hasPrepared stays false and a later PrepareCommit overwrites
        // m_prepared.
        SyncPath(prepared, false);
    } catch (...) {
        QFile::remove(prepared);
        throw;
    }
    m_hasPrepared = true;
    return true;
}

void XMLDB::FinishCommit()
{
    if (!m_hasPrepared)
        return;
    // Passed TFileSynced::Already because PrepareCommit synced the file. If the rename throws,
    // m_hasPrepared stays set, so the commit can still be finished or dropped.
    ReplaceFile(PreparedCommitFileName(m_fileName), m_fileName, TFileSynced::Already);
    TakeDirectory(m_prepared);
    m_prepared.clear();
    m_hasPrepared = false;
}

void XMLDB::DropPreparedCommit()
{
    if (!m_hasPrepared)
        return;
    // PrepareCommit changed nothing in memory, so removing the file and the plan undoes it.
    QFile::remove(PreparedCommitFileName(m_fileName));
    m_prepared.clear();
    m_hasPrepared = false;
}

void XMLDB::FreeComitted()
{
    for (XMLHandle& entry : m_list) {
        // xmlToAdd trees stay because a commit still has to write them; kept records are read from
        // the file again on their next Load.
        if (entry.hOperation != xmlToAdd && entry.hXMLNode) {
            entry.hXMLNode.reset();
            entry.hPassword.clear();
        }
    }
}

qint32 XMLDB::GetFreeID(qint32 LowRange, qint32 HighRange) const
{
    const QString exhausted = QStringLiteral("XMLDB: cannot allocated a free ID in the specified range");
    if (HighRange <= LowRange)
        throw EInternalError(exhausted);
    QSet<qint32> used;
    used.reserve(qsizetype(m_list.size()));
    // Every entry's ID counts as used, those marked for removal too.
    for (const XMLHandle& entry : m_list)
        used.insert(entry.hXMLID);
    // HighRange > LowRange keeps span between 1 and 2^32-1; bounded(span) draws 0..span-1.
    // Example: 1000 and 1010 give span 10 and candidates 1000..1009.
    const auto span = quint32(qint64(HighRange) - qint64(LowRange));
    QRandomGenerator* random = QRandomGenerator::global();
    for (int attempt = 0; attempt < kFreeIDAttempts; ++attempt) {
        const auto candidate = qint32(qint64(LowRange) + qint64(random->bounded(span)));
        if (used.contains(candidate))
            continue;
        // A free draw of 0 or -1 throws instead of drawing again.
        if (candidate == 0 || candidate == -1)
            throw EInternalError(QStringLiteral("XMLDB: invalid database ID allocated"));
        return candidate;
    }
    throw EInternalError(exhausted);
}

QString PreparedCommitFileName(const QString& fileName)
{
    const QString temporary = TemporaryFileName(fileName);
    // Drops the last three characters of the temporary name and appends "new".
    return temporary.left(temporary.size() - 3) + QStringLiteral("new");
}

void XMLDB::Destroy()
{
    if (m_destroyed)
        return;
    // If Commit throws, m_destroyed stays false and the list is kept, so Destroy can be called
    // again; after success, Save throws.
    Commit();
    FreeComitted();
    m_list.clear();
    m_destroyed = true;
}
