/*
 * Reads and writes the scrambled blocks that hold the data files' text. TGarbledStream enciphers
 * or deciphers body bytes in order with three running keys and keeps a CRC-32 of the plain bytes,
 * which Finish() writes into the block's header or checks against it. Whole-file saves go through
 * a temporary name and ReplaceFile, which renames it over the old file and syncs file and folder;
 * while a TDeferredSync lives, those syncs are gathered in a process-wide set and done once.
 * Loading parses a block through XMLFileText and recovers a file that survives only as its
 * temporary copy.
 */
#include "XMLUtil.h"

#include "CodePage.h"
#include "Exceptions.h"
#include "XMLData.h"
#include "XMLFileText.h"
#include "XMLPullReader.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QRandomGenerator>
#include <QtEndian>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <zlib.h>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

// zlib's own CRC-32 table, shared so the cipher's key updates step the same polynomial one byte at
// a time.
const z_crc_t* const kCrcTable = get_crc_table();

// One byte of the table-driven CRC-32 update, without the inversions crc32_z adds at start and
// end; the keys use this raw form.
inline quint32 CrcStep(quint32 crc, unsigned char b) { return kCrcTable[(crc ^ b) & 0xFF] ^ (crc >> 8); }

// The three cipher keys, kept in locals while a buffer is processed.
struct CipherKeys {
    quint32 k0, k1, k2;

    // Depends only on the low 16 bits of k2; the key byte is bits 8-15 of temp * (temp ^ 1).
    unsigned char KeyByte() const
    {
        const quint32 temp = (k2 | 2) & 0xFFFF;
        return static_cast<unsigned char>((temp * (temp ^ 1)) >> 8);
    }
    // Keys advance on the plain byte, so both directions must update with the same byte: the input
    // when writing, the deciphered result when reading.
    void Update(unsigned char plain)
    {
        k0 = CrcStep(k0, plain);
        k1 = (k1 + (k0 & 0xFF)) * 134775813u + 1;
        k2 = CrcStep(k2, static_cast<unsigned char>(k1 >> 24));
    }
};

// Names the file and gives Qt's reason for its last failure.
[[noreturn]] void IOError(const QFile& file)
{
    throw EXMLIOError(QStringLiteral("%1: %2").arg(file.fileName(), file.errorString()));
}

// A write the system takes only in part (the disk filled up) is tried again for the rest, so
// the error reported is the system's reason rather than a short count.
void WriteAll(QFile& file, const char* data, qint64 size)
{
    // A count of zero is taken as a failure too, so a device that stops taking bytes cannot loop
    // forever.
    while (size > 0) {
        const qint64 written = file.write(data, size);
        if (written <= 0)
            IOError(file);
        data += written;
        size -= written;
    }
}

} // namespace

// ---- TGarbledStream ---------------------------------------------------------------------

TGarbledStream::TGarbledStream(const QString& fileName, int mode, const QString& password, qint64 headerStart)
    : Garbling(mode != ModeRead), HeaderIndex(headerStart), m_file(fileName)
{
    // A negative start is refused before the file is touched.
    if (headerStart < 0)
        throw EInvalidXMLFile();
    if (Garbling) {
        const QIODevice::OpenMode openMode =
            mode == ModeReadWrite ? QIODevice::ReadWrite : (QIODevice::WriteOnly | QIODevice::Truncate);
        if (mode == ModeReadWrite && !m_file.exists())
            throw EXMLIOError(QStringLiteral("%1: the file does not exist").arg(fileName));
        // The body starts HeaderSize bytes past headerStart; the header space is left for
        // Finish(), which fills it once the CRC of the whole body is known.
        if (!m_file.open(openMode) || !m_file.seek(headerStart + HeaderSize))
            IOError(m_file);
        InitKeys(password);
        // Readers never check these bytes; the process-wide generator (seeded once from the
        // system) is enough, and seeding a new one per block dominated commits of many records.
        QRandomGenerator* random = QRandomGenerator::global();
        // The 12 header bytes are random plain bytes enciphered with the password's keys, so the
        // keys that reach the body depend on them as well as on the password; reading replays the
        // same updates.
        for (unsigned char& b : G.H) {
            const auto plain = static_cast<unsigned char>(random->bounded(256));
            b = plain ^ DecryptByte();
            UpdateKeys(plain);
        }
        // Unbuffered, so every write() reaches writeData, and so WriteBody, at once and in order.
        QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    } else {
        if (!m_file.open(QIODevice::ReadOnly))
            IOError(m_file);
        // The file must reach past the header: a 16-byte file read at headerStart 0 gives 16 - 16
        // <= 0 and is refused.
        if (m_file.size() - HeaderSize <= headerStart)
            throw EInvalidXMLFile();
        char header[HeaderSize];
        if (!m_file.seek(headerStart) || m_file.read(header, HeaderSize) != HeaderSize)
            IOError(m_file);
        // Header layout: a 4-byte little-endian CRC, then the 12 cipher header bytes.
        G.CRC32 = qFromLittleEndian<quint32>(header);
        std::memcpy(G.H.data(), header + 4, G.H.size());
        InitKeys(password);
        // Each header byte is deciphered and its plain value fed to the keys, as when it was
        // written, bringing the keys to the state the body was enciphered with.
        for (unsigned char b : G.H)
            UpdateKeys(b ^ DecryptByte());
        QIODevice::open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    // Reset after the header loop, which touches only the keys, so the CRC covers body bytes
    // alone.
    m_crc = 0; // zlib's running form of the 0xFFFFFFFF start value
}

TGarbledStream::~TGarbledStream() = default;

void TGarbledStream::InitKeys(const QString& password)
{
    // The cipher's fixed start keys; each password byte is then fed in as a plain byte.
    m_keys[0] = 0x12345678u;
    m_keys[1] = 0x23456789u;
    m_keys[2] = 0x34567890u;
    // The password is keyed by its code-page bytes, not by its UTF-16 units.
    for (char c : CodePage::EncodeLossy(password))
        UpdateKeys(static_cast<unsigned char>(c));
}

unsigned char TGarbledStream::DecryptByte() const { return CipherKeys{m_keys[0], m_keys[1], m_keys[2]}.KeyByte(); }

void TGarbledStream::UpdateKeys(unsigned char plain)
{
    // The per-byte form, used for the header; the body loops copy the keys into locals once per
    // buffer instead.
    CipherKeys keys{m_keys[0], m_keys[1], m_keys[2]};
    keys.Update(plain);
    m_keys[0] = keys.k0;
    m_keys[1] = keys.k1;
    m_keys[2] = keys.k2;
}

qint64 TGarbledStream::FileSize() const { return m_file.size(); }

void TGarbledStream::ReadBody(char* buffer, qint64 count)
{
    ReadRaw(buffer, count);
    Decipher(buffer, count);
}

void TGarbledStream::ReadRaw(char* buffer, qint64 count)
{
    const qint64 got = m_file.read(buffer, count);
    if (got < 0)
        IOError(m_file);
    // A short read means the file ended inside the block, which is a malformed block rather than
    // an I/O failure.
    if (got != count)
        throw EInvalidXMLFile(); // the block runs past the end of the file
}

void TGarbledStream::Decipher(char* buffer, qint64 count)
{
    auto* p = reinterpret_cast<unsigned char*>(buffer);
    CipherKeys keys{m_keys[0], m_keys[1], m_keys[2]};
    for (qint64 i = 0; i < count; ++i) {
        p[i] ^= keys.KeyByte();
        // The keys take the deciphered byte, the same plain byte the writer fed them.
        keys.Update(p[i]);
    }
    m_keys[0] = keys.k0;
    m_keys[1] = keys.k1;
    m_keys[2] = keys.k2;
    // crc32_z continues from m_crc, so a body deciphered in pieces, in order, gives the same CRC
    // as one read of it all.
    m_crc = quint32(crc32_z(m_crc, p, std::size_t(count)));
}

void TGarbledStream::WriteBody(const char* buffer, qint64 count)
{
    constexpr qint64 kChunk = 64 * 1024;
    // At most 64 KiB, reused for every piece, so a large body is never copied whole; a count of
    // zero makes an empty buffer and writes nothing.
    QByteArray chunk(std::min(count, kChunk), Qt::Uninitialized);
    // The CRC is taken over the plain input, before enciphering, to match what the reader computes
    // after deciphering.
    m_crc = quint32(crc32_z(m_crc, reinterpret_cast<const Bytef*>(buffer), std::size_t(count)));
    CipherKeys keys{m_keys[0], m_keys[1], m_keys[2]};
    for (qint64 done = 0; done < count;) {
        const qint64 n = std::min(kChunk, count - done);
        auto* out = reinterpret_cast<unsigned char*>(chunk.data());
        const auto* in = reinterpret_cast<const unsigned char*>(buffer + done);
        for (qint64 i = 0; i < n; ++i) {
            out[i] = in[i] ^ keys.KeyByte();
            keys.Update(in[i]);
        }
        WriteAll(m_file, chunk.constData(), n);
        done += n;
    }
    // The keys are stored back only after every piece is written; if a write throws, the member
    // keys stay as they were before the call.
    m_keys[0] = keys.k0;
    m_keys[1] = keys.k1;
    m_keys[2] = keys.k2;
}

void TGarbledStream::Finish()
{
    // A second call does nothing, so a caller may finish on its main path and again on a shared
    // one.
    if (m_finished)
        return;
    m_finished = true;
    if (Garbling) {
        G.CRC32 = m_crc;
        char header[HeaderSize];
        qToLittleEndian<quint32>(G.CRC32, header);
        std::memcpy(header + 4, G.H.data(), G.H.size());
        // The header goes back at HeaderIndex after the body; flush hands the bytes to the
        // operating system, and the error check after close catches a failure reported only then.
        if (!m_file.seek(HeaderIndex) || m_file.write(header, HeaderSize) != HeaderSize || !m_file.flush())
            IOError(m_file);
        m_file.close();
        if (m_file.error() != QFileDevice::NoError)
            IOError(m_file);
    } else {
        m_file.close();
        // The CRC covers every byte deciphered so far, so it matches only when the whole body has
        // been read.
        if (m_crc != G.CRC32)
            throw EInvalidXMLFile();
    }
    QIODevice::close();
}

qint64 TGarbledStream::readData(char* data, qint64 maxSize)
{
    // Gives at most what the file still holds past its position, so at the end of the file it
    // returns 0.
    const qint64 available = std::min(maxSize, m_file.bytesAvailable());
    ReadBody(data, available);
    return available;
}

qint64 TGarbledStream::writeData(const char* data, qint64 maxSize)
{
    // The whole count is taken or WriteBody throws; a short count is never returned.
    WriteBody(data, maxSize);
    return maxSize;
}

// ---- load and save ----------------------------------------------------------------------

QString GetDataPassword() { return QStringLiteral("4815339271"); }

// Only the file name's last dot counts: "data/CI.DAT" gives "data/CItmp", "a.b.c" gives "a.btmp",
// and "X" with no dot gives "Xtmp".
QString TemporaryFileName(const QString& fileName)
{
    const QFileInfo info(fileName);
    const QString name = info.fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const QString base = dot < 0 ? name : name.left(dot);
    return info.dir().filePath(base + QStringLiteral("tmp"));
}

void SyncPath(const QString& path, bool folder)
{
#ifdef Q_OS_UNIX
    const int fd = ::open(QFile::encodeName(path).constData(), folder ? O_RDONLY | O_DIRECTORY : O_RDONLY);
    // A path that cannot be opened, such as a file deleted since, is passed over without error.
    if (fd < 0)
        return;
    const int rc = ::fsync(fd);
    ::close(fd);
    // A folder may refuse fsync on some file systems; only a file's failure is an error.
    if (rc != 0 && !folder)
        throw EXMLIOError(QStringLiteral("%1: could not be written to disk").arg(path));
#else
    // Elsewhere nothing is synced.
    Q_UNUSED(path);
    Q_UNUSED(folder);
#endif
}

namespace {

// What the living TDeferredSync has still to sync; null while none lives.
struct TPendingSyncs {
    // Sets, so a file replaced at many commits is synced once.
    QSet<QString> Files;
    QSet<QString> Folders;
};
// Created and deleted by the TDeferredSync that owns it.
TPendingSyncs* g_pendingSyncs = nullptr;

} // namespace

void ReplaceFile(const QString& from, const QString& to, TFileSynced synced)
{
    // The file is synced before the rename so the new name never points at data not yet on disk;
    // skipped when the caller has synced it or while syncs are deferred.
    if (!g_pendingSyncs && synced == TFileSynced::Not)
        SyncPath(from, false);
    std::error_code ec;
    // std::filesystem::rename replaces an existing target; the error-code form lets its message go
    // into EXMLIOError.
    std::filesystem::rename(std::filesystem::path(QFile::encodeName(from).toStdString()),
                            std::filesystem::path(QFile::encodeName(to).toStdString()), ec);
    if (ec)
        throw EXMLIOError(QStringLiteral("%1: %2").arg(to, QString::fromStdString(ec.message())));
    // While deferring, only the new name and its folder are recorded for Finish().
    if (g_pendingSyncs) {
        g_pendingSyncs->Files.insert(to);
        g_pendingSyncs->Folders.insert(QFileInfo(to).absolutePath());
        return;
    }
    // Syncing the folder makes the rename itself survive a crash.
    SyncPath(QFileInfo(to).absolutePath(), true);
}

TDeferredSync::TDeferredSync()
{
    // A guard made while another lives keeps m_owner false and leaves the first one's set alone.
    if (g_pendingSyncs)
        return;
    g_pendingSyncs = new TPendingSyncs;
    m_owner = true;
}

TDeferredSync::~TDeferredSync()
{
    if (!m_owner)
        return;
    try {
        Finish();
    } catch (const EXMLIOError&) {
        // Reporting is Finish()'s; a guard that goes without it is on an error path already.
    }
    // The set goes even when Finish() failed, so after the guard ReplaceFile syncs at once again.
    delete g_pendingSyncs;
    g_pendingSyncs = nullptr;
}

void TDeferredSync::Finish()
{
    if (!m_owner)
        return;
    // A file replaced and then deleted again needs nothing: SyncPath passes over it.
    for (auto it = g_pendingSyncs->Files.begin(); it != g_pendingSyncs->Files.end();) {
        SyncPath(*it, false);
        it = g_pendingSyncs->Files.erase(it);
    }
    // Folders are synced only after every file is.
    for (const QString& folder : std::as_const(g_pendingSyncs->Folders))
        SyncPath(folder, true);
    g_pendingSyncs->Folders.clear();
}

namespace {

std::unique_ptr<XMLNode> LoadBlock(const QString& fileName, const QString& password, qint64 headerStart,
                                   qint64 size)
{
    XMLFileText text(fileName, password, headerStart, size);
    try {
        // An uncompressed body is parsed from its whole text; a compressed one is read through the
        // pull reader as the text is made.
        if (!text.Compressed())
            return XMLNode::Create(text.Body());
        XMLPullReader reader(text);
        return XMLNode::Read(reader);
    } catch (const ECompressionError&) {
        // A compression failure is passed on as it is, never turned into a null tree.
        throw;
    } catch (const EInvalidXMLFile&) {
        // Only malformed text in a block that is itself whole gives null; a failed block rethrows.
        if (text.Failed())
            throw; // the block itself is damaged, not just its text
        return nullptr;
    }
}

// A save interrupted after the old file was removed (as older versions saved) leaves only the
// temporary file. When it holds a complete, valid block, it is the latest data: put it in place.
std::unique_ptr<XMLNode> RecoverFromTemporary(const QString& fileName, const QString& password)
{
    const QString temporary = TemporaryFileName(fileName);
    if (!QFile::exists(temporary))
        return nullptr;
    std::unique_ptr<XMLNode> tree;
    try {
        // Size -1 reads the whole file as one block from offset 0.
        tree = LoadBlock(temporary, password, 0, -1);
    } catch (const EBrelvaneError&) {
        return nullptr; // incomplete: the file was never saved whole
    }
    // The temporary copy is put in place only when it parsed; ReplaceFile syncs it first.
    if (tree) {
        try {
            ReplaceFile(temporary, fileName);
        } catch (const EXMLIOError&) {
            // The data was read; the rename is tried again on the next load.
        }
    }
    return tree;
}

} // namespace

std::unique_ptr<XMLNode> LoadXMLFromFile(const QString& fileName, const QString& password)
{
    // The temporary copy is consulted only when the main file is missing; otherwise it is left
    // alone.
    if (!QFile::exists(fileName)) {
        if (auto tree = RecoverFromTemporary(fileName, password))
            return tree;
    }
    // When nothing was recovered, loading the missing file reports the error.
    return LoadBlock(fileName, password, 0, -1);
}

std::unique_ptr<XMLNode> LoadXMLFromFileAt(const QString& fileName, const QString& password, qint64 headerStart,
                                           qint64 size)
{
    // A negative size is refused here; -1, the whole-file size, is left to LoadXMLFromFile.
    if (size < 0)
        throw EInvalidXMLFile();
    return LoadBlock(fileName, password, headerStart, size);
}

void SaveXMLToFile(const XMLNode& node, const QString& fileName, const QString& password)
{
    const QString temporary = TemporaryFileName(fileName);
    // A temporary copy left by an earlier save is removed first.
    QFile::remove(temporary);
    try {
        TGarbledStream stream(temporary, TGarbledStream::ModeCreate, password);
        const QByteArray bytes = node.SaveToBytes();
        stream.WriteBody(bytes.constData(), bytes.size());
        // Finish() writes the header and closes the file before the rename.
        stream.Finish();
        ReplaceFile(temporary, fileName);
    } catch (...) {
        // On any failure the temporary copy is removed and the error rethrown, leaving the old
        // file untouched.
        QFile::remove(temporary);
        throw;
    }
}

qint64 SaveXMLToFileAt(const XMLNode& node, const QString& fileName, const QString& password, qint64 headerStart)
{
    if (!QFile::exists(fileName))
        throw EXMLIOError(QStringLiteral("%1: the file does not exist").arg(fileName));
    // Written in place, with no temporary copy and no sync.
    TGarbledStream stream(fileName, TGarbledStream::ModeReadWrite, password, headerStart);
    const QByteArray bytes = node.SaveToBytes();
    stream.WriteBody(bytes.constData(), bytes.size());
    stream.Finish();
    // A 1000-byte text gives 16 + 1000 = 1016.
    return TGarbledStream::HeaderSize + bytes.size();
}
