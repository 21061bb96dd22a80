/*
 * Reads a whole scrambled file's body through TGarbledStream: the bytes after its 16-byte header,
 * throwing EInvalidXMLFile when nothing follows; Finish runs before returning.
 */
#include "XMLFileReader.h"

#include "Exceptions.h"
#include "XMLUtil.h"

namespace {

constexpr qint64 kHeaderSize = 16;

} // namespace

QByteArray ReadXMLFileBody(const QString& fileName, const QString& password)
{
    TGarbledStream stream(fileName, TGarbledStream::ModeRead, password);
    const qint64 size = stream.FileSize();
    if (size <= kHeaderSize)
        throw EInvalidXMLFile();
    QByteArray body(size - kHeaderSize, Qt::Uninitialized);
    stream.ReadBody(body.data(), body.size());
    stream.Finish();
    return body;
}
