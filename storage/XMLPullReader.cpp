#include "XMLPullReader.h"

#include "CodePage.h"
#include "Exceptions.h"
#include "XMLFileText.h"

#include <QtAlgorithms>
#include <QtEndian>

#include <algorithm>
#include <array>
#include <cstring>
#include <new>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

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

// ---- XMLStringPool ------------------------------------------------------------------------

XMLStringPool::~XMLStringPool() { Release(); }

void XMLStringPool::Release()
{
    if (m_header && !m_header->deref())
        QTypedArrayData<char16_t>::deallocate(m_header);
    m_header = nullptr;
}

QString XMLStringPool::Take(const XMLRawText& text)
{
    if (text.IsEmpty())
        return {};
    const qsizetype room = text.MaxUnits() + 1; // with the zero unit
    if (room > m_blockUnits / 4)
        return text.Decoded();
    if (!m_header || m_end - m_free < room) {
        Release();
        auto [header, data] = QTypedArrayData<char16_t>::allocate(m_blockUnits);
        if (!header)
            throw std::bad_alloc();
        m_header = header; // its one reference is the pool's
        m_free = data;
        m_end = data + m_blockUnits;
    }
    char16_t* begin = m_free;
    char16_t* end = text.DecodeInto(begin);
    *end = u'\0';
    m_free = end + 1;
    m_header->ref();
    return QString(QString::DataPointer(m_header, begin, end - begin));
}

// ---- XMLPullReader ----------------------------------------------------------------------

XMLPullReader::XMLPullReader(const char* text, qsizetype size)
    : m_base(reinterpret_cast<const unsigned char*>(text)), m_p(m_base), m_end(m_p + size)
{
}

XMLPullReader::XMLPullReader(XMLFileText& text) : m_p(nullptr), m_end(nullptr), m_source(&text), m_sourceEnded(false)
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

// The reading steps work on a local position, kept in a register: a position held in the
// reader would be stored back after every byte, as any store of a byte could change it.
namespace {

inline void Require(bool ok)
{
    if (!ok) [[unlikely]]
        Malformed();
}

// The byte at p, which must be there.
inline unsigned char At(const unsigned char* p, const unsigned char* end)
{
    Require(p < end);
    return *p;
}

inline const unsigned char* SkipSpace(const unsigned char* p, const unsigned char* end)
{
    while (p < end && IsSpace(*p))
        ++p;
    return p;
}

// p past the byte c, which must be at p.
inline const unsigned char* Expect(const unsigned char* p, const unsigned char* end, unsigned char c)
{
    Require(At(p, end) == c);
    return p + 1;
}

// A name of at least one character at p; returns its end.
inline const unsigned char* ReadName(const unsigned char* p, const unsigned char* end, std::string_view& name)
{
    const unsigned char* start = p;
    while (p < end && IsNameChar(*p))
        ++p;
    Require(p != start);
    name = {reinterpret_cast<const char*>(start), std::size_t(p - start)};
    return p;
}

// 8-bit text up to the first stop character, which is left unread; returns its position.
// Values are mostly plain ASCII, so they are looked at sixteen (or eight) bytes at a time and
// the stop is found within them without a loop over the bytes; after a word of eight with a
// byte above 0x7F the rest goes byte by byte.
inline const unsigned char* Read8Bit(const unsigned char* p, const unsigned char* end, XMLRawText& text)
{
    constexpr quint64 kOnes = 0x0101010101010101ull;
    constexpr quint64 kHighs = 0x8080808080808080ull;
    // The high bit of the lowest byte of `w` that equals `c` is set, and no bit below it; bits
    // above it may be set too. Exact for words without bytes above 0x7F.
    const auto equal = [](quint64 w, unsigned char c) {
        const quint64 x = w ^ (kOnes * c);
        return (x - kOnes) & ~x & kHighs;
    };
    const unsigned char* from = p;
    quint64 entity = 0;
    unsigned high = 0;
#ifdef __SSE2__
    // Sixteen bytes at a time where the text allows: each kind of byte sought is one compare.
    const __m128i quote = _mm_set1_epi8('"'), apostrophe = _mm_set1_epi8('\'');
    const __m128i less = _mm_set1_epi8('<'), greater = _mm_set1_epi8('>'), ampersand = _mm_set1_epi8('&');
    while (end - p >= 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const auto stops = unsigned(_mm_movemask_epi8(_mm_or_si128(
            _mm_or_si128(_mm_cmpeq_epi8(v, quote), _mm_cmpeq_epi8(v, apostrophe)),
            _mm_or_si128(_mm_cmpeq_epi8(v, less), _mm_cmpeq_epi8(v, greater)))));
        const auto amps = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(v, ampersand)));
        const auto highs = unsigned(_mm_movemask_epi8(v));
        if (stops) {
            const unsigned before = (stops & (0u - stops)) - 1; // the bytes before the first stop
            p += qCountTrailingZeroBits(stops);
            text = {from, p, false, (high | (highs & before)) != 0, (entity | (amps & before)) != 0};
            return p;
        }
        entity |= amps;
        high |= highs;
        p += 16;
    }
#endif
    while (!high && end - p >= 8) {
        const quint64 w = qFromLittleEndian<quint64>(p);
        if (w & kHighs)
            break;
        const quint64 stops = equal(w, '"') | equal(w, '\'') | equal(w, '<') | equal(w, '>');
        const quint64 amps = equal(w, '&');
        if (stops) {
            const int bit = qCountTrailingZeroBits(stops); // 8 * byte + 7
            entity |= amps & ((quint64(1) << bit) - 1);
            p += bit / 8;
            text = {from, p, false, false, entity != 0};
            return p;
        }
        entity |= amps;
        p += 8;
    }
    unsigned char any = high ? 0x80 : 0;
    for (; p < end && !IsStop(*p); ++p) {
        any |= *p;
        entity |= *p == '&';
    }
    Require(p < end);
    text = {from, p, false, (any & 0x80) != 0, entity != 0};
    return p;
}

// UTF-16LE code units up to a zero unit; returns the position past that unit, where at least
// one byte must follow.
const unsigned char* ReadWide(const unsigned char* p, const unsigned char* end, XMLRawText& text)
{
    const unsigned char* from = p;
    for (;;) {
        Require(end - p >= 2);
        if (p[0] == 0 && p[1] == 0)
            break;
        p += 2;
    }
    text = {from, p, true, false, false};
    p += 2;
    Require(p < end);
    return p;
}

} // namespace

// Steps are taken with this much text ahead whenever more is to come: a step then seldom
// runs into the end of what has been made so far.
constexpr qsizetype kLookAhead = 4096;

XMLPullReader::Event XMLPullReader::Next()
{
    if (!m_source)
        return Step();
    for (;;) {
        if (!m_sourceEnded && m_end - m_p < kLookAhead) {
            TakeMoreText();
            continue;
        }
        Event event;
        try {
            event = Step();
        } catch (const EInvalidXMLFile&) {
            if (!m_sourceEnded) {
                TakeMoreText(); // most likely the step met the end of the text made so far
                continue;
            }
            m_source->Ready(); // the block's own fault wins
            throw;
        }
        if (event == EndOfDocument)
            m_source->Ready();
        return event;
    }
}

void XMLPullReader::TakeMoreText()
{
    // More than the text at hand, and the look-ahead if it can be had.
    const qsizetype wanted = std::max<qsizetype>(m_end - m_base + 1, m_p - m_base + kLookAhead);
    const XMLFileText::Part part = m_source->WaitFor(wanted);
    const auto* base = reinterpret_cast<const unsigned char*>(part.Text);
    if (base != m_base) {
        m_p = base + (m_p - m_base);
        for (std::string_view& name : m_open)
            name = {reinterpret_cast<const char*>(base) + (name.data() - reinterpret_cast<const char*>(m_base)),
                    name.size()};
        m_base = base;
    }
    m_end = base + part.Size;
    m_sourceEnded = part.Ended;
}

XMLPullReader::Event XMLPullReader::Step()
{
    const unsigned char* p = m_p;
    const unsigned char* const end = m_end;
    if (!m_started) {
        p = Expect(SkipSpace(p, end), end, '<');
        p = ReadName(p, end, m_name);
        m_p = ReadElementBody(p);
        m_open.push_back(m_name);
        m_started = true;
        return StartElement;
    }
    if (m_open.empty())
        return EndOfDocument;
    // Every boundary but the last leaves the reader just past a "<".
    if (At(p, end) == '/') {
        ++p;
        const unsigned char* start = p;
        while (p < end && IsNameChar(*p))
            ++p;
        if (!SameBytes(m_open.back(), start, p))
            Malformed();
        p = Expect(SkipSpace(p, end), end, '>');
        if (m_open.size() > 1)
            p = Expect(SkipSpace(p, end), end, '<');
        m_open.pop_back();
        m_p = p;
        return EndElement;
    }
    if (!IsNameChar(At(p, end)))
        Malformed();
    p = ReadName(p, end, m_name);
    m_p = ReadElementBody(p);
    m_open.push_back(m_name);
    return StartElement;
}

// Attributes, ">", the optional text and the "<" that follows it; returns the position past
// that "<".
const unsigned char* XMLPullReader::ReadElementBody(const unsigned char* p)
{
    const unsigned char* const end = m_end;
    m_attrs.clear();
    p = SkipSpace(p, end);
    while (At(p, end) != '>') {
        if (!IsNameChar(*p))
            Malformed();
        // Filled in place: a copy of a part-written attribute stalls on its own stores.
        XMLRawAttr& attr = m_attrs.emplace_back();
        p = ReadName(p, end, attr.Key);
        p = SkipSpace(Expect(SkipSpace(p, end), end, '='), end);
        const unsigned char quote = At(p, end);
        ++p;
        if (quote == '"') {
            p = Expect(Read8Bit(p, end, attr.Value), end, '"');
        } else if (quote == '\'') {
            p = ReadWide(p, end, attr.Value);
        } else {
            Malformed();
        }
        p = SkipSpace(p, end);
    }
    p = SkipSpace(p + 1, end);
    m_text = XMLRawText{};
    const unsigned char next = At(p, end);
    if (next == '\'') {
        p = ReadWide(p + 1, end, m_text);
    } else if (next != '<') {
        // Bytes 0-32 decode to the characters 0-32 and no others, so trimming the bytes
        // trims the text.
        p = Read8Bit(p, end, m_text);
        while (m_text.From < m_text.To && *m_text.From <= 32)
            ++m_text.From;
        while (m_text.To > m_text.From && m_text.To[-1] <= 32)
            --m_text.To;
    }
    return Expect(SkipSpace(p, end), end, '<');
}
