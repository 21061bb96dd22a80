/*
 * Converts between UTF-16 text and Windows-1252 bytes, one byte per character. Everything outside
 * 0x80..0x9F maps straight through, and that range goes through a 32-entry table of code points.
 */
#include "CodePage.h"

#include <array>

namespace CodePage {
namespace {

// Unicode code points of bytes 0x80..0x9F; the rest of the code page equals Latin-1.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

} // namespace

int ByteOf(char16_t c)
{
    // For example, U+00E9 gives 0xE9. A character found at table index i gives 0x80 + i, after a
    // linear search.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return c;
    for (std::size_t i = 0; i < kHighControls.size(); ++i)
        if (kHighControls[i] == c)
            return int(0x80 + i);
    return -1;
}

bool Encode(QStringView text, QByteArray& out)
{
    // The output has one byte per UTF-16 unit. A surrogate pair therefore fails, since ByteOf
    // finds no byte for either half.
    out.resize(text.size());
    char* dst = out.data();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < 0x80) {
            dst[i] = char(c);
            continue;
        }
        const int b = ByteOf(c);
        if (b < 0)
            return false;
        dst[i] = char(b);
    }
    return true;
}

QByteArray EncodeLossy(QStringView text)
{
    QByteArray out(text.size(), Qt::Uninitialized);
    char* dst = out.data();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const int b = ByteOf(text[i].unicode());
        // Each unmapped unit, including each half of a surrogate pair, becomes one '?'.
        dst[i] = b < 0 ? '?' : char(b);
    }
    return out;
}

QString Decode(const char* bytes, qsizetype size)
{
    QString text(size, Qt::Uninitialized);
    QChar* dst = text.data();
    for (qsizetype i = 0; i < size; ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        // Only 0x80..0x9F need the table; every other byte decodes to the code point of the same
        // number.
        dst[i] = (b >= 0x80 && b < 0xA0) ? QChar(kHighControls[b - 0x80]) : QChar(b);
    }
    return text;
}

} // namespace CodePage
