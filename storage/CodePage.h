#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

// The 8-bit code page of every data file: Windows-1252. Bytes the code page leaves
// undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the control characters of the same
// number, as Windows itself does, so every byte reads and writes back unchanged.
namespace CodePage {

// The code page byte of a character, or -1 when the code page has none.
int ByteOf(char16_t c);

// The text as code page bytes. Returns false (and leaves `out` partly filled) when a
// character has no byte in the code page.
bool Encode(QStringView text, QByteArray& out);

// The text as code page bytes, "?" standing for each character the code page lacks (as the
// system's own conversion does, e.g. for passwords).
QByteArray EncodeLossy(QStringView text);

QString Decode(const char* bytes, qsizetype size);
inline QString Decode(const QByteArray& bytes) { return Decode(bytes.constData(), bytes.size()); }

} // namespace CodePage
