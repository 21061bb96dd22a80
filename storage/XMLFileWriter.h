#pragma once

#include "XMLData.h"
#include "XMLUtil.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <memory>
#include <span>

// A whole-file save written as its text is made, for a file too large to hold as a tree first:
// the text is compressed and scrambled piece by piece into the temporary name, and Commit()
// puts it in place as SaveXMLToFile does. The file holds what SaveXMLToFile writes for the
// tree of the same text: behind "#" the zlib form, the same bytes deflate gives the whole text
// at once, or the plain text when that is not longer. Which of the two is known only at the
// end, so the writer holds the text, and its zlib form so far, until it has passed
// kUndecidedBytes; a longer text is always stored compressed (a text of elements that long
// always shrinks).
//
// Memory stays the same however long the text: zlib's state and a buffer.
class TXMLFileWriter {
public:
    static constexpr qsizetype kUndecidedBytes = 1 << 20;

    // Throws EXMLIOError when the temporary file cannot be made.
    TXMLFileWriter(const QString& fileName, const QString& password);
    // Without Commit(): removes the temporary file; the old file stays as it was.
    ~TXMLFileWriter();
    TXMLFileWriter(const TXMLFileWriter&) = delete;
    TXMLFileWriter& operator=(const TXMLFileWriter&) = delete;

    // An element without text of its own; its children follow until EndElement().
    void StartElement(const QString& name, std::span<const XMLAttr> attrs = {});
    void EndElement();
    // Text already in the stored form (whole elements made with AppendXMLStartTag and
    // AppendXMLEndTag), inside the element open now.
    void WriteText(QByteArrayView text);
    // Ends the open elements, finishes the file and renames it over the old one. Every
    // failure, here and before, throws EXMLIOError and leaves the old file as it was.
    void Commit();

private:
    struct Deflate;
    void Compress(QByteArrayView text, bool finish);
    void Store(QByteArrayView bytes);
    void StoreCompressed();

    QString m_fileName;
    QString m_temporary;
    std::unique_ptr<TGarbledStream> m_stream;
    std::unique_ptr<Deflate> m_deflate;
    QStringList m_open;
    QByteArray m_piece;
    // While undecided: the plain text and its zlib form so far.
    bool m_undecided = true;
    QByteArray m_plain;
    QByteArray m_packed;
    bool m_committed = false;
};
