/*
 * Streams a whole-file save into a scrambled temporary file: tags and text gather in m_piece, each
 * full piece passes through one deflate stream, and Commit() closes the open elements, finishes
 * the stream and renames the temporary over the target. Until the plain text passes
 * kUndecidedBytes, both it and its deflated bytes are held, so the shorter form can still be
 * chosen at the end. After that point compressed output goes straight to the file behind the
 * marker. The destructor removes the temporary unless Commit() completed.
 */
#include "XMLFileWriter.h"

#include "Exceptions.h"
#include "XMLFileText.h"

#include <QFile>

#include <zlib.h>

namespace {

constexpr qsizetype kOutChunk = 64 * 1024;
// Text is gathered into pieces of this size before it is compressed: fewer calls into zlib.
constexpr qsizetype kPieceBytes = 64 * 1024;

[[noreturn]] void CompressionFailed(const QString& fileName)
{
    throw EXMLIOError(QStringLiteral("%1: the text could not be compressed").arg(fileName));
}

} // namespace

// zlib's state at the level XMLNode::SaveToBytes compresses with: fed the text in pieces it
// gives the same bytes as fed it at once, as no piece is flushed.
struct TXMLFileWriter::Deflate {
    z_stream Stream{};
    bool Ready = false;

    Deflate() { Ready = deflateInit(&Stream, Z_DEFAULT_COMPRESSION) == Z_OK; }
    ~Deflate()
    {
        if (Ready)
            deflateEnd(&Stream);
    }
};

TXMLFileWriter::TXMLFileWriter(const QString& fileName, const QString& password)
    : m_fileName(fileName),
      m_temporary(TemporaryFileName(fileName)),
      m_deflate(std::make_unique<Deflate>())
{
    if (!m_deflate->Ready)
        CompressionFailed(m_fileName);
    // Clears whatever already sits at the temporary name before the stream creates it anew.
    QFile::remove(m_temporary);
    try {
        m_stream = std::make_unique<TGarbledStream>(m_temporary, TGarbledStream::ModeCreate, password);
    } catch (...) {
        QFile::remove(m_temporary);
        throw;
    }
    // StartElement and EndElement append a whole tag before checking the size, so a piece can run
    // past kPieceBytes; the spare room absorbs a small overrun without a reallocation.
    m_piece.reserve(kPieceBytes + 4096);
}

TXMLFileWriter::~TXMLFileWriter()
{
    if (m_committed)
        return;
    m_stream.reset(); // closes the file, so it can go on every system
    QFile::remove(m_temporary);
}

void TXMLFileWriter::StartElement(const QString& name, std::span<const XMLAttr> attrs)
{
    AppendXMLStartTag(m_piece, name, attrs);
    m_open.push_back(name);
    if (m_piece.size() >= kPieceBytes) {
        Compress(m_piece, false);
        m_piece.clear();
    }
}

void TXMLFileWriter::EndElement()
{
    AppendXMLEndTag(m_piece, m_open.takeLast());
    if (m_piece.size() >= kPieceBytes) {
        Compress(m_piece, false);
        m_piece.clear();
    }
}

void TXMLFileWriter::WriteText(QByteArrayView text)
{
    // Text that would fill the piece is not copied: the piece so far is compressed first, keeping
    // the order, then the text straight from the caller's memory.
    if (m_piece.size() + text.size() < kPieceBytes) {
        m_piece.append(text);
        return;
    }
    Compress(m_piece, false);
    m_piece.clear();
    Compress(text, false);
}

void TXMLFileWriter::Compress(QByteArrayView text, bool finish)
{
    if (m_undecided)
        m_plain.append(text);
    z_stream& z = m_deflate->Stream;
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    z.avail_in = uInt(text.size());
    char out[kOutChunk];
    for (;;) {
        z.next_out = reinterpret_cast<Bytef*>(out);
        z.avail_out = uInt(sizeof out);
        const int rc = deflate(&z, finish ? Z_FINISH : Z_NO_FLUSH);
        if (rc == Z_STREAM_ERROR)
            CompressionFailed(m_fileName);
        const qsizetype made = qsizetype(sizeof out) - qsizetype(z.avail_out);
        if (m_undecided)
            m_packed.append(out, made);
        else
            Store(QByteArrayView(out, made));
        // With Z_NO_FLUSH the loop stops once all input is taken and the output buffer was not
        // filled; with Z_FINISH it runs until zlib reports the stream's end.
        if (finish ? rc == Z_STREAM_END : (z.avail_in == 0 && z.avail_out != 0))
            break;
    }
    // Past the limit the held zlib bytes go out behind the marker, and every later chunk is stored
    // directly.
    if (m_undecided && m_plain.size() > kUndecidedBytes)
        StoreCompressed();
}

void TXMLFileWriter::Store(QByteArrayView bytes)
{
    if (!bytes.isEmpty())
        m_stream->WriteBody(bytes.data(), bytes.size());
}

void TXMLFileWriter::StoreCompressed()
{
    const char marker = kCompressedMarker;
    Store(QByteArrayView(&marker, 1));
    Store(m_packed);
    m_undecided = false;
    m_plain = QByteArray();
    m_packed = QByteArray();
}

void TXMLFileWriter::Commit()
{
    while (!m_open.isEmpty())
        EndElement();
    // The final Z_FINISH call also covers an empty piece, emitting zlib's buffered tail.
    Compress(m_piece, true);
    m_piece = QByteArray();
    if (m_undecided) {
        // As XMLNode::SaveToBytes: the zlib form only when it alone is strictly shorter.
        if (m_packed.size() < m_plain.size()) {
            StoreCompressed();
        } else {
            Store(m_plain);
            m_undecided = false;
        }
    }
    m_stream->Finish();
    m_stream.reset();
    ReplaceFile(m_temporary, m_fileName);
    // Set only after the rename returns, so a throw anywhere above still lets the destructor
    // remove the temporary.
    m_committed = true;
}
