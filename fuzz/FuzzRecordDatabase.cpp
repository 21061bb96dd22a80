// Arbitrary bytes as a record database file. The first byte picks the form: odd, the rest
// follows a valid file header (magic, sub-signature 666), so the directory is always reached;
// even, the rest is the whole file.
// An open that succeeds must have a directory that tiles the file; every record then reads
// (direct or by key) to a tree, null or a storage exception; a delete, a save and a commit
// must write a file whose directory is the one in memory and whose unchanged records are
// byte for byte the old ones, in order.
#include "storage/Exceptions.h"
#include "storage/XMLData.h"
#include "storage/XMLDatabase.h"
#include "storage/XMLUtil.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QtEndian>

#include <bit>
#include <cstdint>
#include <cstdlib>

namespace {

const QString& FuzzFile()
{
    // A memory file system when there is one: every commit syncs its file.
    static const QString folder = QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QDir::tempPath();
    static const QString file =
        QDir(folder).filePath(QStringLiteral("brelvane-fuzz-db-%1.dat").arg(QCoreApplication::applicationPid()));
    return file;
}

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    Check(f.open(QIODevice::ReadOnly));
    return f.readAll();
}

QByteArray RecordBytes(const QByteArray& file, const XMLHandle& h)
{
    return file.mid(h.hFilePosition - kXMLDBRecordHeaderSize, kXMLDBRecordHeaderSize + h.hXMLSize);
}

void ReadEveryRecord(XMLDB& db, const QString& password)
{
    for (const XMLHandle& h : db.XMList()) {
        try {
            LoadXMLFromFileAt(db.FileName(), password, h.hFilePosition, h.hXMLSize);
        } catch (const EInvalidXMLFile&) {
        }
        try {
            db.Load(h.hXMLID, h.hXMLDate, password);
        } catch (const EInvalidXMLFile&) {
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    QByteArray bytes;
    if (data[0] & 1) {
        char header[kXMLDBFileHeaderSize];
        qToLittleEndian<qint32>(kXMLDBMagic, header);
        qToLittleEndian<qint32>(666, header + 4);
        bytes.append(header, kXMLDBFileHeaderSize);
    }
    bytes.append(reinterpret_cast<const char*>(data) + 1, qsizetype(size) - 1);
    {
        QFile f(FuzzFile());
        Check(f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size());
    }
    const qint32 sub = bytes.size() >= 8 ? qFromLittleEndian<qint32>(bytes.constData() + 4) : 666;
    const QString password = GetDataPassword();

    std::unique_ptr<XMLDB> db;
    try {
        db = std::make_unique<XMLDB>(FuzzFile(), sub);
    } catch (const EXMLIOError&) {
        Check(ReadAll(FuzzFile()) == bytes); // refused, and left alone
        return 0;
    }
    qint64 end = kXMLDBFileHeaderSize;
    for (const XMLHandle& h : db->XMList()) {
        Check(h.hFilePosition == end + kXMLDBRecordHeaderSize && h.hXMLSize >= kXMLDBRecordHeaderSize);
        end = h.hFilePosition + h.hXMLSize;
    }
    Check(end == bytes.size());
    ReadEveryRecord(*db, password);

    std::vector<QByteArray> before;
    const QByteArray old = ReadAll(FuzzFile());
    for (const XMLHandle& h : db->XMList())
        before.push_back(RecordBytes(old, h));
    if (!db->XMList().empty())
        db->Delete(db->XMList().front().hXMLID, db->XMList().front().hXMLDate);
    auto tree = std::make_unique<XMLNode>(QStringLiteral("New"));
    tree->AddAttrI(QStringLiteral("N"), int(size));
    db->Save(std::move(tree), 7, 0.0, password);
    db->Commit();
    db->FreeComitted();

    XMLDB reopened(FuzzFile(), sub);
    const QByteArray written = ReadAll(FuzzFile());
    const auto& now = reopened.XMList();
    Check(now.size() == db->XMList().size() && !now.empty());
    std::size_t next = 0;
    for (std::size_t i = 0; i < now.size(); ++i) {
        const XMLHandle& a = now[i];
        const XMLHandle& b = db->XMList()[i];
        Check(a.hXMLID == b.hXMLID && std::bit_cast<quint64>(a.hXMLDate) == std::bit_cast<quint64>(b.hXMLDate) &&
              a.hXMLSize == b.hXMLSize && a.hFilePosition == b.hFilePosition);
        if (i + 1 == now.size())
            break;
        const QByteArray record = RecordBytes(written, a);
        while (next < before.size() && before[next] != record)
            ++next;
        Check(next < before.size());
        ++next;
    }
    const XMLNode* added = reopened.Load(7, 0.0, password);
    Check(added && added->GetAttrI(u"N") == int(size));
    ReadEveryRecord(reopened, password);
    return 0;
}
