#include "XMLUtil.h"

#include "CodePage.h"
#include "Exceptions.h"
#include "XMLData.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QtEndian>

#include <filesystem>
#include <zlib.h>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

constexpr qint64 kHeaderSize = 16;

inline quint32 CrcStep(quint32 crc, unsigned char b)
{
    static const z_crc_t* table = get_crc_table();
    return table[(crc ^ b) & 0xFF] ^ (crc >> 8);
}

[[noreturn]] void IOError(const QFile& file)
{
    throw EXMLIOError(QStringLiteral("%1: %2").arg(file.fileName(), file.errorString()));
}

// Makes a file's contents, or a folder's entries, durable.
void SyncPath(const QString& path, bool folder)
{
#ifdef Q_OS_UNIX
    const int fd = ::open(QFile::encodeName(path).constData(), folder ? O_RDONLY | O_DIRECTORY : O_RDONLY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
#else
    Q_UNUSED(path);
    Q_UNUSED(folder);
#endif
}

} // namespace

// ---- TGarbledStream ---------------------------------------------------------------------

TGarbledStream::TGarbledStream(const QString& fileName, int mode, const QString& password, qint64 headerStart)
    : Garbling(mode != ModeRead), HeaderIndex(headerStart), m_file(fileName)
{
    if (Garbling) {
        const QIODevice::OpenMode openMode =
            mode == ModeReadWrite ? QIODevice::ReadWrite : (QIODevice::WriteOnly | QIODevice::Truncate);
        if (mode == ModeReadWrite && !m_file.exists())
            throw EXMLIOError(QStringLiteral("%1: the file does not exist").arg(fileName));
        if (!m_file.open(openMode) || !m_file.seek(headerStart + kHeaderSize))
            IOError(m_file);
        InitKeys(password);
        QRandomGenerator random = QRandomGenerator::securelySeeded();
        for (unsigned char& b : G.H) {
            const auto plain = static_cast<unsigned char>(random.bounded(256));
            b = plain ^ DecryptByte();
            UpdateKeys(plain);
        }
        QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    } else {
        if (!m_file.open(QIODevice::ReadOnly))
            IOError(m_file);
        if (m_file.size() <= headerStart + kHeaderSize)
            throw EInvalidXMLFile();
        char header[kHeaderSize];
        if (!m_file.seek(headerStart) || m_file.read(header, kHeaderSize) != kHeaderSize)
            IOError(m_file);
        G.CRC32 = qFromLittleEndian<quint32>(header);
        std::memcpy(G.H.data(), header + 4, G.H.size());
        InitKeys(password);
        for (unsigned char b : G.H)
            UpdateKeys(b ^ DecryptByte());
        QIODevice::open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    m_crc = 0; // zlib's running form of the 0xFFFFFFFF start value
}

TGarbledStream::~TGarbledStream() = default;

void TGarbledStream::InitKeys(const QString& password)
{
    m_keys[0] = 0x12345678u;
    m_keys[1] = 0x23456789u;
    m_keys[2] = 0x34567890u;
    QByteArray bytes;
    if (!CodePage::Encode(password, bytes))
        bytes = password.toLatin1();
    for (char c : bytes)
        UpdateKeys(static_cast<unsigned char>(c));
}

unsigned char TGarbledStream::DecryptByte() const
{
    const quint32 temp = (m_keys[2] | 2) & 0xFFFF;
    return static_cast<unsigned char>((temp * (temp ^ 1)) >> 8);
}

void TGarbledStream::UpdateKeys(unsigned char plain)
{
    m_keys[0] = CrcStep(m_keys[0], plain);
    m_keys[1] = (m_keys[1] + (m_keys[0] & 0xFF)) * 134775813u + 1;
    m_keys[2] = CrcStep(m_keys[2], static_cast<unsigned char>(m_keys[1] >> 24));
}

void TGarbledStream::ReadBody(char* buffer, qint64 count)
{
    if (m_file.read(buffer, count) != count)
        throw EInvalidXMLFile();
    auto* p = reinterpret_cast<unsigned char*>(buffer);
    for (qint64 i = 0; i < count; ++i) {
        p[i] ^= DecryptByte();
        UpdateKeys(p[i]);
    }
    m_crc = quint32(crc32(m_crc, p, uInt(count)));
}

void TGarbledStream::WriteBody(const char* buffer, qint64 count)
{
    constexpr qint64 kChunk = 64 * 1024;
    QByteArray chunk(std::min(count, kChunk), Qt::Uninitialized);
    m_crc = quint32(crc32(m_crc, reinterpret_cast<const Bytef*>(buffer), uInt(count)));
    for (qint64 done = 0; done < count;) {
        const qint64 n = std::min(kChunk, count - done);
        auto* out = reinterpret_cast<unsigned char*>(chunk.data());
        const auto* in = reinterpret_cast<const unsigned char*>(buffer + done);
        for (qint64 i = 0; i < n; ++i) {
            out[i] = in[i] ^ DecryptByte();
            UpdateKeys(in[i]);
        }
        if (m_file.write(chunk.constData(), n) != n)
            IOError(m_file);
        done += n;
    }
}

void TGarbledStream::Finish()
{
    if (m_finished)
        return;
    m_finished = true;
    if (Garbling) {
        G.CRC32 = m_crc;
        char header[kHeaderSize];
        qToLittleEndian<quint32>(G.CRC32, header);
        std::memcpy(header + 4, G.H.data(), G.H.size());
        if (!m_file.seek(HeaderIndex) || m_file.write(header, kHeaderSize) != kHeaderSize || !m_file.flush())
            IOError(m_file);
        m_file.close();
        if (m_file.error() != QFileDevice::NoError)
            IOError(m_file);
    } else {
        m_file.close();
        if (m_crc != G.CRC32)
            throw EInvalidXMLFile();
    }
    QIODevice::close();
}

qint64 TGarbledStream::readData(char* data, qint64 maxSize)
{
    const qint64 available = std::min(maxSize, m_file.bytesAvailable());
    ReadBody(data, available);
    return available;
}

qint64 TGarbledStream::writeData(const char* data, qint64 maxSize)
{
    WriteBody(data, maxSize);
    return maxSize;
}

// ---- load and save ----------------------------------------------------------------------

QString GetDataPassword() { return QStringLiteral("4815339271"); }

QString TemporaryFileName(const QString& fileName)
{
    const QFileInfo info(fileName);
    const QString name = info.fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const QString base = dot < 0 ? name : name.left(dot);
    return info.dir().filePath(base + QStringLiteral("tmp"));
}

void ReplaceFile(const QString& from, const QString& to)
{
    std::error_code ec;
    std::filesystem::rename(std::filesystem::path(QFile::encodeName(from).toStdString()),
                            std::filesystem::path(QFile::encodeName(to).toStdString()), ec);
    if (ec)
        throw EXMLIOError(QStringLiteral("%1: %2").arg(to, QString::fromStdString(ec.message())));
    SyncPath(QFileInfo(to).absolutePath(), true);
}

namespace {

std::unique_ptr<XMLNode> LoadBlock(const QString& fileName, const QString& password, qint64 headerStart,
                                   qint64 size)
{
    TGarbledStream stream(fileName, TGarbledStream::ModeRead, password, headerStart);
    const qint64 fileSize = QFileInfo(fileName).size();
    if (size < 0)
        size = fileSize - headerStart;
    if (size <= kHeaderSize || headerStart + size > fileSize)
        throw EInvalidXMLFile();
    QByteArray body(size - kHeaderSize, Qt::Uninitialized);
    stream.ReadBody(body.data(), body.size());
    stream.Finish(); // a CRC mismatch wins over whatever the text would parse to
    try {
        return XMLNode::Create(body);
    } catch (const ECompressionError&) {
        throw;
    } catch (const EInvalidXMLFile&) {
        return nullptr;
    }
}

} // namespace

std::unique_ptr<XMLNode> LoadXMLFromFile(const QString& fileName, const QString& password)
{
    if (!QFile::exists(fileName)) {
        // A save interrupted after the old file was removed leaves only the temporary file;
        // take it when it is complete and valid.
        const QString temporary = TemporaryFileName(fileName);
        if (QFile::exists(temporary)) {
            std::unique_ptr<XMLNode> tree;
            try {
                tree = LoadBlock(temporary, password, 0, -1);
            } catch (const EBrelvaneError&) {
                tree = nullptr;
            }
            if (tree) {
                ReplaceFile(temporary, fileName);
                return tree;
            }
        }
    }
    return LoadBlock(fileName, password, 0, -1);
}

std::unique_ptr<XMLNode> LoadXMLFromFileAt(const QString& fileName, const QString& password, qint64 headerStart,
                                           qint64 size)
{
    return LoadBlock(fileName, password, headerStart, size);
}

void SaveXMLToFile(const XMLNode& node, const QString& fileName, const QString& password)
{
    const QString temporary = TemporaryFileName(fileName);
    QFile::remove(temporary);
    try {
        {
            TGarbledStream stream(temporary, TGarbledStream::ModeCreate, password);
            const QByteArray bytes = node.SaveToBytes();
            stream.WriteBody(bytes.constData(), bytes.size());
            stream.Finish();
        }
        SyncPath(temporary, false);
        ReplaceFile(temporary, fileName);
    } catch (...) {
        QFile::remove(temporary);
        throw;
    }
}

qint64 SaveXMLToFileAt(const XMLNode& node, const QString& fileName, const QString& password, qint64 headerStart)
{
    if (!QFile::exists(fileName))
        throw EXMLIOError(QStringLiteral("%1: the file does not exist").arg(fileName));
    TGarbledStream stream(fileName, TGarbledStream::ModeReadWrite, password, headerStart);
    const QByteArray bytes = node.SaveToBytes();
    stream.WriteBody(bytes.constData(), bytes.size());
    stream.Finish();
    return kHeaderSize + bytes.size();
}
