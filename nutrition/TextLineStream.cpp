/*
 * Reads a file through zlib's gz calls into one buffer and hands out its lines as views into that
 * buffer. Next looks for '\n' in the unread bytes and calls Fill only when there is none. Fill
 * moves the unfinished tail to the front and appends the next read, so a view given earlier is
 * invalid once Next runs again. m_atEnd is set once Fill reads nothing; from then on the bytes
 * left form the last line.
 */
#include "TextLineStream.h"

#include "FoodSource.h"

#include <QFile>

#include <cstring>

#include <zlib.h>

namespace {

constexpr qsizetype kReadSize = 1 << 20;

gzFile File(void* file) { return static_cast<gzFile>(file); }

} // namespace

TextLineStream::TextLineStream(const QString& fileName) : m_fileName(fileName)
{
    m_file = gzopen(QFile::encodeName(fileName).constData(), "rb");
    if (!m_file)
        throw EFoodSourceError(QStringLiteral("%1: cannot be opened").arg(fileName));
    // zlib's own input buffer, 1 << 17 = 128 KiB, sits in front of the 1 MiB reads.
    gzbuffer(File(m_file), 1 << 17);
    m_buffer.resize(kReadSize);
}

TextLineStream::~TextLineStream() { gzclose(File(m_file)); }

bool TextLineStream::Fill()
{
    // Keep the unfinished line, moved to the front; grow only for a line longer than a read.
    const qsizetype kept = m_end - m_start;
    if (m_start > 0 && kept > 0)
        std::memmove(m_buffer.data(), m_buffer.constData() + m_start, std::size_t(kept));
    m_start = 0;
    m_end = kept;
    // Less than half a read of room left means the kept line is long; for example, 700 KiB kept in
    // 1 MiB leaves 324 KiB, under 512 KiB, so the buffer becomes 2 MiB.
    if (m_buffer.size() - m_end < kReadSize / 2)
        m_buffer.resize(m_buffer.size() * 2);
    const int got = gzread(File(m_file), m_buffer.data() + m_end, unsigned(m_buffer.size() - m_end));
    int error = Z_OK;
    const char* message = gzerror(File(m_file), &error);
    // gzread can return bytes and still report damage through gzerror, so the error code is
    // checked even when got is not negative.
    if (got < 0 || (error != Z_OK && error != Z_STREAM_END))
        throw EFoodSourceError(
            QStringLiteral("%1: cannot be read (%2)").arg(m_fileName, QString::fromLocal8Bit(message)));
    m_end += got;
    return got > 0;
}

bool TextLineStream::Next(QByteArrayView& line)
{
    for (;;) {
        const char* begin = m_buffer.constData() + m_start;
        const auto* newline = static_cast<const char*>(std::memchr(begin, '\n', std::size_t(m_end - m_start)));
        if (newline || (m_atEnd && m_start < m_end)) {
            const qsizetype length = newline ? newline - begin : m_end - m_start;
            // The '\n' is stepped over; the last line at the end has none to skip.
            m_start += length + (newline ? 1 : 0);
            line = QByteArrayView(begin, length);
            if (line.endsWith('\r'))
                line.chop(1);
            ++m_lineNumber;
            return true;
        }
        if (m_atEnd)
            return false;
        // An empty read marks the end; the loop then gives any bytes left as a line, or false.
        m_atEnd = !Fill();
    }
}
