#include "XMLPullReader.h"

#include "CodePage.h"
#include "Exceptions.h"

#include <QtAlgorithms>
#include <QtEndian>

#include <algorithm>
#include <array>
#include <cstring>
#include <zlib.h>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

constexpr char kCompressedMarker = '#';
// Inflating stops here: no real file comes near it, and a damaged one must not exhaust memory.
constexpr qsizetype kMaxInflatedSize = qsizetype(1) << 30;

[[noreturn]] void Malformed() { throw EInvalidXMLFile(); }

// Character classes of the text: whitespace is CR, LF and space only (not tab); names are
// ASCII letters and "_"; 8-bit text stops at either quote, "<" and ">".
enum : unsigned char { kSpace = 1, kName = 2, kStop = 4 };

constexpr std::array<unsigned char, 256> kClasses = [] {
    std::array<unsigned char, 256> classes{};
    classes['\r'] = classes['\n'] = classes[' '] = kSpace;
    for (int c = 'A'; c <= 'Z'; ++c)
        classes[c] = classes[c + 'a' - 'A'] = kName;
    classes['_'] = kName;
    classes['"'] = classes['\''] = classes['<'] = classes['>'] = kStop;
    return classes;
}();

inline bool IsSpace(unsigned char c) { return kClasses[c] & kSpace; }
inline bool IsNameChar(unsigned char c) { return kClasses[c] & kName; }
inline bool IsStop(unsigned char c) { return kClasses[c] & kStop; }

// The character of every code page byte.
const std::array<char16_t, 256> kCodePageChars = [] {
    QByteArray bytes(256, Qt::Uninitialized);
    for (int b = 0; b < 256; ++b)
        bytes[b] = char(b);
    const QString chars = CodePage::Decode(bytes);
    std::array<char16_t, 256> table{};
    for (int b = 0; b < 256; ++b)
        table[std::size_t(b)] = chars.at(b).unicode();
    return table;
}();

// Reading undoes the entities in the order &apos; &quot; &gt; &lt; &amp;, each over the whole
// text. Entities cannot overlap and no replacement can make a new entity for a later one, so
// decoding them in one pass from the left gives the same text ("&amp;lt;" reads as "&lt;").
// Returns the entity's length and its character, or 0 when `p` does not start one.
template <typename Char>
int EntityAt(const Char* p, const Char* end, char16_t& c)
{
    const auto is = [&](const char* entity, int length) {
        if (end - p < length)
            return false;
        for (int i = 1; i < length; ++i)
            if (p[i] != Char(entity[i]))
                return false;
        return true;
    };
    switch (p + 1 < end ? char(p[1]) : '\0') {
    case 'a':
        if (is("&apos;", 6)) { c = '\''; return 6; }
        if (is("&amp;", 5)) { c = '&'; return 5; }
        return 0;
    case 'q':
        if (is("&quot;", 6)) { c = '"'; return 6; }
        return 0;
    case 'g':
        if (is("&gt;", 4)) { c = '>'; return 4; }
        return 0;
    case 'l':
        if (is("&lt;", 4)) { c = '<'; return 4; }
        return 0;
    default:
        return 0;
    }
}

// Undoes the entities of [p, end) in place; returns the new end.
char16_t* UnescapeInPlace(char16_t* p, char16_t* end)
{
    char16_t* out = std::find(p, end, u'&');
    for (p = out; p < end;) {
        char16_t c = *p;
        const int length = c == '&' ? EntityAt<char16_t>(p, end, c) : 0;
        *out++ = c;
        p += length ? length : 1;
    }
    return out;
}

// Names are short: a plain loop beats a call to memcmp.
inline bool SameBytes(std::string_view name, const unsigned char* from, const unsigned char* to)
{
    if (qsizetype(name.size()) != to - from)
        return false;
    for (std::size_t i = 0; i < name.size(); ++i)
        if (static_cast<unsigned char>(name[i]) != from[i])
            return false;
    return true;
}

// ASCII bytes to UTF-16 units; returns the end of what was written.
inline char16_t* WidenAscii(const unsigned char* p, const unsigned char* end, char16_t* out)
{
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128();
    for (; end - p >= 16; p += 16, out += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_unpacklo_epi8(bytes, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 8), _mm_unpackhi_epi8(bytes, zero));
    }
#endif
    for (; p < end; ++p)
        *out++ = *p;
    return out;
}

} // namespace

// ---- XMLRawText -------------------------------------------------------------------------

char16_t* XMLRawText::DecodeInto(char16_t* out) const
{
    if (Wide) {
        const qsizetype units = MaxUnits();
        for (qsizetype i = 0; i < units; ++i)
            out[i] = qFromLittleEndian<quint16>(From + 2 * i);
        return UnescapeInPlace(out, out + units);
    }
    if (High) {
        // Entities are ASCII, which the code page keeps as it is: undoing them on the bytes
        // and then decoding gives the same text as decoding first.
        for (const unsigned char* p = From; p < To;) {
            char16_t c = kCodePageChars[*p];
            const int length = c == '&' ? EntityAt(p, To, c) : 0;
            *out++ = c;
            p += length ? length : 1;
        }
        return out;
    }
    // ASCII: runs of plain bytes widened, and the entities between them.
    for (const unsigned char* p = From;;) {
        const auto* amp = Entity ? static_cast<const unsigned char*>(std::memchr(p, '&', std::size_t(To - p))) : nullptr;
        out = WidenAscii(p, amp ? amp : To, out);
        if (!amp)
            return out;
        char16_t c = '&';
        const int length = EntityAt(amp, To, c);
        *out++ = c;
        p = amp + (length ? length : 1);
    }
}

QString XMLRawText::Decoded() const
{
    QString text(MaxUnits(), Qt::Uninitialized);
    char16_t* begin = reinterpret_cast<char16_t*>(text.data());
    text.truncate(DecodeInto(begin) - begin);
    return text;
}

// ---- XMLStringBlock -----------------------------------------------------------------------

XMLStringBlock::XMLStringBlock(qsizetype units, int strings)
{
    auto [header, data] = QTypedArrayData<char16_t>::allocate(units);
    if (!header)
        throw std::bad_alloc();
    header->ref_.storeRelaxed(strings);
    m_header = header;
    m_free = data;
}

QString XMLStringBlock::Take(const XMLRawText& text) noexcept { return Take(text.DecodeInto(m_free)); }

QString XMLStringBlock::Take(char16_t* end) noexcept
{
    char16_t* begin = m_free;
    *end = u'\0';
    m_free = end + 1;
    return QString(QString::DataPointer(m_header, begin, end - begin));
}

// ---- XMLPullReader ----------------------------------------------------------------------

XMLPullReader::XMLPullReader(const char* text, qsizetype size)
    : m_p(reinterpret_cast<const unsigned char*>(text)), m_end(m_p + size)
{
}

const XMLRawAttr* XMLPullReader::FindAttr(std::string_view key) const
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(key.data());
    for (const XMLRawAttr& a : m_attrs)
        if (SameBytes(a.Key, bytes, bytes + key.size()))
            return &a;
    return nullptr;
}

XMLPullReader::Event XMLPullReader::Next()
{
    if (!m_started) {
        m_started = true;
        SkipSpace();
        Expect('<');
        m_name = ReadName();
        ReadElementBody();
        m_open.push_back(m_name);
        return StartElement;
    }
    if (m_open.empty())
        return EndOfDocument;
    // Every boundary but the last leaves the reader just past a "<".
    if (Peek() == '/') {
        ++m_p;
        const unsigned char* start = m_p;
        while (m_p < m_end && IsNameChar(*m_p))
            ++m_p;
        if (!SameBytes(m_open.back(), start, m_p))
            Malformed();
        SkipSpace();
        Expect('>');
        m_open.pop_back();
        if (!m_open.empty()) {
            SkipSpace();
            Expect('<');
        }
        return EndElement;
    }
    if (!IsNameChar(Peek()))
        Malformed();
    m_name = ReadName();
    ReadElementBody();
    m_open.push_back(m_name);
    return StartElement;
}

inline unsigned char XMLPullReader::Peek() const
{
    if (m_p >= m_end) [[unlikely]]
        Malformed();
    return *m_p;
}

inline void XMLPullReader::Expect(unsigned char c)
{
    if (Peek() != c) [[unlikely]]
        Malformed();
    ++m_p;
}

inline void XMLPullReader::SkipSpace()
{
    while (m_p < m_end && IsSpace(*m_p))
        ++m_p;
}

inline std::string_view XMLPullReader::ReadName()
{
    const unsigned char* start = m_p;
    while (m_p < m_end && IsNameChar(*m_p))
        ++m_p;
    if (m_p == start) [[unlikely]]
        Malformed();
    return {reinterpret_cast<const char*>(start), std::size_t(m_p - start)};
}

// 8-bit text up to the first stop character, which is left unread. Values are mostly plain
// ASCII, so they are looked at eight bytes at a time and the stop is found within its word
// without a loop over the bytes; a word with a byte above 0x7F goes byte by byte.
inline void XMLPullReader::Read8Bit(XMLRawText& text)
{
    constexpr quint64 kOnes = 0x0101010101010101ull;
    constexpr quint64 kHighs = 0x8080808080808080ull;
    // The high bit of the lowest byte of `w` that equals `c` is set, and no bit below it; bits
    // above it may be set too. Exact for words without bytes above 0x7F.
    const auto equal = [](quint64 w, unsigned char c) {
        const quint64 x = w ^ (kOnes * c);
        return (x - kOnes) & ~x & kHighs;
    };
    text.From = m_p;
    text.Wide = false;
    text.High = false;
    quint64 entity = 0;
    const unsigned char* p = m_p;
    while (m_end - p >= 8) {
        const quint64 w = qFromLittleEndian<quint64>(p);
        if (w & kHighs)
            break;
        const quint64 stops = equal(w, '"') | equal(w, '\'') | equal(w, '<') | equal(w, '>');
        const quint64 amps = equal(w, '&');
        if (stops) {
            const int bit = qCountTrailingZeroBits(stops); // 8 * byte + 7
            entity |= amps & ((quint64(1) << bit) - 1);
            p += bit / 8;
            text.To = m_p = p;
            text.Entity = entity != 0;
            return;
        }
        entity |= amps;
        p += 8;
    }
    unsigned char any = 0;
    for (; p < m_end && !IsStop(*p); ++p) {
        any |= *p;
        entity |= *p == '&';
    }
    if (p >= m_end) [[unlikely]]
        Malformed();
    text.To = m_p = p;
    text.High = any & 0x80;
    text.Entity = entity != 0;
}

// UTF-16LE code units up to a zero unit; at least one byte must follow that unit.
void XMLPullReader::ReadWide(XMLRawText& text)
{
    text.Wide = true;
    text.High = false;
    text.Entity = false;
    text.From = m_p;
    for (;;) {
        if (m_end - m_p < 2)
            Malformed();
        if (m_p[0] == 0 && m_p[1] == 0)
            break;
        m_p += 2;
    }
    text.To = m_p;
    m_p += 2;
    if (m_p >= m_end)
        Malformed();
}

// Attributes, ">", the optional text and the "<" that follows it.
void XMLPullReader::ReadElementBody()
{
    m_attrs.clear();
    SkipSpace();
    while (Peek() != '>') {
        if (!IsNameChar(Peek()))
            Malformed();
        // Filled in place: a copy of a part-written attribute stalls on its own stores.
        XMLRawAttr& attr = m_attrs.emplace_back();
        attr.Key = ReadName();
        SkipSpace();
        Expect('=');
        SkipSpace();
        const unsigned char quote = Peek();
        ++m_p;
        if (quote == '"') {
            Read8Bit(attr.Value);
            Expect('"');
        } else if (quote == '\'') {
            ReadWide(attr.Value);
        } else {
            Malformed();
        }
        SkipSpace();
    }
    ++m_p;
    SkipSpace();
    m_text = XMLRawText{};
    const unsigned char next = Peek();
    if (next == '\'') {
        ++m_p;
        ReadWide(m_text);
    } else if (next != '<') {
        // Bytes 0-32 decode to the characters 0-32 and no others, so trimming the bytes
        // trims the text.
        Read8Bit(m_text);
        while (m_text.From < m_text.To && *m_text.From <= 32)
            ++m_text.From;
        while (m_text.To > m_text.From && m_text.To[-1] <= 32)
            --m_text.To;
    }
    SkipSpace();
    Expect('<');
}

// ---- stored text --------------------------------------------------------------------------

QByteArray XMLStoredText(const char* bytes, qsizetype size)
{
    if (size == 0 || bytes[0] != kCompressedMarker)
        return QByteArray::fromRawData(bytes, size);
    const char* data = bytes + 1;
    size -= 1;
    z_stream zs{};
    if (inflateInit(&zs) != Z_OK)
        throw ECompressionError(QStringLiteral("zlib could not start"));
    QByteArray out;
    out.resize(std::clamp<qsizetype>(size * 8, 4096, kMaxInflatedSize)); // text usually packs 5-10 to 1
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data));
    zs.avail_in = uInt(size);
    int rc = Z_OK;
    while (rc != Z_STREAM_END) {
        if (zs.total_out >= uLong(out.size())) {
            if (out.size() >= kMaxInflatedSize) {
                inflateEnd(&zs);
                throw ECompressionError(QStringLiteral("compressed data too large"));
            }
            out.resize(std::min(out.size() * 2, kMaxInflatedSize));
        }
        zs.next_out = reinterpret_cast<Bytef*>(out.data() + zs.total_out);
        zs.avail_out = uInt(out.size() - qsizetype(zs.total_out));
        rc = inflate(&zs, Z_NO_FLUSH);
        if (rc == Z_BUF_ERROR && zs.avail_in == 0 && zs.avail_out > 0)
            rc = Z_DATA_ERROR; // the input ended before the stream did
        if (rc != Z_OK && rc != Z_STREAM_END && rc != Z_BUF_ERROR) {
            inflateEnd(&zs);
            throw ECompressionError(QStringLiteral("compressed data is damaged"));
        }
    }
    out.resize(qsizetype(zs.total_out));
    inflateEnd(&zs);
    return out;
}
