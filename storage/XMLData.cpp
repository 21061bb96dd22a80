#include "XMLData.h"

#include "CodePage.h"
#include "Exceptions.h"

#include <QIODevice>
#include <QtEndian>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>
#include <zlib.h>

// The byte form: "<Name key="8-bit" key='wide\0\0'>text\r\n<Child>...</Child>\r\n</Name>\r\n".
// Values are escaped; a value whose escaped text survives the trip through the 8-bit code
// page is written as those bytes, any other as UTF-16LE code units ending in two zero bytes.
// The whole text of a root is stored zlib-compressed behind "#" when that is shorter.

namespace {

constexpr char kCompressedMarker = '#';
constexpr char kBinaryMarker = '>';
// Inflating stops here: no real file comes near it, and a damaged one must not exhaust memory.
constexpr qsizetype kMaxInflatedSize = qsizetype(1) << 30;

// ---- writing --------------------------------------------------------------------------

// Escaping replaces & < > " ' by their entities. Applying the replacements one after another,
// "&" first, gives the same text as this single pass.
const char* EntityOf(char16_t c)
{
    switch (c) {
    case '&': return "&amp;";
    case '<': return "&lt;";
    case '>': return "&gt;";
    case '"': return "&quot;";
    case '\'': return "&apos;";
    default: return nullptr;
    }
}

// Appends the escaped value in the 8-bit code page and returns true; returns false and
// appends nothing when a character has no byte there, so the value needs the wide form.
bool AppendEscaped8Bit(QByteArray& out, QStringView value)
{
    // Most values are plain ASCII: one byte per character, written in place.
    const qsizetype mark = out.size();
    out.resize(mark + value.size());
    char* plain = out.data() + mark;
    qsizetype i = 0;
    for (; i < value.size(); ++i) {
        const char16_t c = value[i].unicode();
        if (c >= 0x80 || EntityOf(c))
            break;
        plain[i] = char(c);
    }
    out.truncate(mark + i);
    for (QChar qc : value.mid(i)) {
        const char16_t c = qc.unicode();
        if (const char* entity = EntityOf(c)) {
            out.append(entity);
            continue;
        }
        const int byte = c < 0x80 ? int(c) : CodePage::ByteOf(c);
        if (byte < 0) {
            out.truncate(mark);
            return false;
        }
        out.append(char(byte));
    }
    return true;
}

// Appends the escaped value as UTF-16LE code units and the two zero bytes that end it. A zero
// code unit inside would end the value early when read and leave the rest as garbage that
// makes the whole file unreadable, so such units are left out.
void AppendEscapedWide(QByteArray& out, QStringView value)
{
    char unit[2];
    for (QChar qc : value) {
        const char16_t c = qc.unicode();
        if (c == 0)
            continue;
        if (const char* entity = EntityOf(c)) {
            for (; *entity; ++entity) {
                out.append(*entity);
                out.append('\0');
            }
            continue;
        }
        qToLittleEndian<quint16>(c, unit);
        out.append(unit, 2);
    }
    out.append(2, '\0');
}

// Names are written as they are; one that is not letters and underscores cannot be read back.
void AppendName(QByteArray& out, const QString& name)
{
    const qsizetype mark = out.size();
    out.resize(mark + name.size());
    char* d = out.data() + mark;
    for (QChar c : name) {
        const int byte = CodePage::ByteOf(c.unicode());
        *d++ = byte < 0 ? '?' : char(byte);
    }
}

// "<Name attrs>", the text and the line end that follow it.
void AppendStartTag(QByteArray& out, const XMLNode& node)
{
    out += '<';
    AppendName(out, node.Name);
    for (const XMLAttr& a : node.Attrs) {
        out += ' ';
        AppendName(out, a.Key);
        out += "=\"";
        if (AppendEscaped8Bit(out, a.Value)) {
            out += '"';
        } else {
            out.back() = '\'';
            AppendEscapedWide(out, a.Value);
        }
    }
    out += '>';
    if (node.Value.isEmpty()) {
        out += "\r\n";
        return;
    }
    if (!AppendEscaped8Bit(out, node.Value)) {
        out += '\'';
        AppendEscapedWide(out, node.Value);
    }
    if (!node.Children.empty())
        out += "\r\n";
}

void AppendEndTag(QByteArray& out, const XMLNode& node)
{
    out += "</";
    AppendName(out, node.Name);
    out += ">\r\n";
}

// Depth-first without recursion: a tree read from a file may be nested arbitrarily deep.
void AppendTree(QByteArray& out, const XMLNode& root)
{
    struct Frame {
        const XMLNode* node;
        std::size_t nextChild;
    };
    std::vector<Frame> stack;
    AppendStartTag(out, root);
    stack.push_back({&root, 0});
    while (!stack.empty()) {
        const XMLNode* node = stack.back().node;
        const std::size_t index = stack.back().nextChild++;
        if (index < node->Children.size()) {
            const XMLNode* child = node->Children[index].get();
            AppendStartTag(out, *child);
            stack.push_back({child, 0});
        } else {
            AppendEndTag(out, *node);
            stack.pop_back();
        }
    }
}

// ---- reading --------------------------------------------------------------------------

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

// Copies [p, end) to `out` (room for as many units) with the entities undone; returns the
// end of what was written.
template <typename Char>
char16_t* CopyUnescaped(const Char* p, const Char* end, char16_t* out)
{
    while (p < end) {
        char16_t c = *p;
        const int length = c == '&' ? EntityAt(p, end, c) : 0;
        *out++ = c;
        p += length ? length : 1;
    }
    return out;
}

template <typename Char>
QString Unescaped(const Char* p, const Char* end)
{
    QString out(end - p, Qt::Uninitialized);
    char16_t* begin = reinterpret_cast<char16_t*>(out.data());
    out.truncate(CopyUnescaped(p, end, begin) - begin);
    return out;
}

void Unescape(QString& s)
{
    if (s.contains(QLatin1Char('&'))) {
        const char16_t* p = reinterpret_cast<const char16_t*>(s.constData());
        s = Unescaped(p, p + s.size());
    }
}

// A run of 8-bit text: its bytes, and whether any is above 0x7F or starts an entity.
struct Span8Bit {
    const unsigned char* from;
    const unsigned char* to;
    bool high;
    bool entity;
};

// 8-bit bytes to text with the entities undone; plain ASCII takes Qt's fast path.
QString Decode8Bit(const Span8Bit& span)
{
    const unsigned char* p = span.from;
    const unsigned char* end = span.to;
    const bool entity = span.entity;
    if (span.high) {
        QString text = CodePage::Decode(reinterpret_cast<const char*>(p), end - p);
        if (entity)
            Unescape(text);
        return text;
    }
    if (!entity)
        return QString::fromLatin1(reinterpret_cast<const char*>(p), end - p);
    return Unescaped(p, end);
}

// Element and attribute names repeat throughout a file; one shared string per distinct name
// saves an allocation for each.
class NameCache {
public:
    QString Get(const unsigned char* p, qsizetype size)
    {
        for (const Entry& e : m_entries)
            if (e.size == size && e.bytes[0] == p[0] && std::equal(p + 1, p + size, e.bytes + 1))
                return e.name;
        QString name = QString::fromLatin1(reinterpret_cast<const char*>(p), size);
        if (m_entries.size() < 64)
            m_entries.push_back({p, size, name});
        return name;
    }

private:
    struct Entry {
        const unsigned char* bytes;
        qsizetype size;
        QString name;
    };
    std::vector<Entry> m_entries;
};

bool SameName(const QString& name, const unsigned char* from, const unsigned char* to)
{
    if (name.size() != to - from)
        return false;
    const QChar* c = name.constData();
    for (; from < to; ++from, ++c)
        if (c->unicode() != *from)
            return false;
    return true;
}

class TextReader {
public:
    TextReader(const char* data, qsizetype size)
        : m_p(reinterpret_cast<const unsigned char*>(data)), m_end(m_p + size)
    {
    }

    std::unique_ptr<XMLNode> ReadRoot()
    {
        SkipSpace();
        Expect('<');
        auto root = std::make_unique<XMLNode>(ReadName());
        XMLNode* current = root.get();
        ReadElementBody(*current);
        for (;;) {
            if (Peek() == '/') {
                ++m_p;
                const unsigned char* start = m_p;
                while (m_p < m_end && IsNameChar(*m_p))
                    ++m_p;
                if (!SameName(current->Name, start, m_p))
                    Malformed();
                SkipSpace();
                Expect('>');
                if (current == root.get())
                    return root;
                current = current->Parent;
                SkipSpace();
                Expect('<');
            } else if (IsNameChar(Peek())) {
                current = current->AddNode(std::make_unique<XMLNode>(ReadName()));
                ReadElementBody(*current);
            } else {
                Malformed();
            }
        }
    }

private:
    unsigned char Peek() const
    {
        if (m_p >= m_end)
            Malformed();
        return *m_p;
    }

    void Expect(unsigned char c)
    {
        if (Peek() != c)
            Malformed();
        ++m_p;
    }

    void SkipSpace()
    {
        while (m_p < m_end && IsSpace(*m_p))
            ++m_p;
    }

    QString ReadName()
    {
        const unsigned char* start = m_p;
        while (m_p < m_end && IsNameChar(*m_p))
            ++m_p;
        if (m_p == start)
            Malformed();
        return m_names.Get(start, m_p - start);
    }

    // 8-bit text up to the first stop character, which is left unread.
    Span8Bit Read8Bit()
    {
        Span8Bit span{m_p, m_p, false, false};
        unsigned char any = 0;
        const unsigned char* p = m_p;
        for (; p < m_end && !IsStop(*p); ++p) {
            any |= *p;
            span.entity |= *p == '&';
        }
        if (p >= m_end)
            Malformed();
        span.to = m_p = p;
        span.high = any & 0x80;
        return span;
    }

    // UTF-16LE code units up to a zero unit; at least one byte must follow that unit.
    QString ReadWide()
    {
        const unsigned char* start = m_p;
        for (;;) {
            if (m_end - m_p < 2)
                Malformed();
            if (m_p[0] == 0 && m_p[1] == 0)
                break;
            m_p += 2;
        }
        const qsizetype units = (m_p - start) / 2;
        m_p += 2;
        if (m_p >= m_end)
            Malformed();
        QString s(units, Qt::Uninitialized);
        QChar* dst = s.data();
        for (qsizetype i = 0; i < units; ++i)
            dst[i] = QChar(qFromLittleEndian<quint16>(start + 2 * i));
        Unescape(s);
        return s;
    }

    // Attributes, ">", the optional text and the "<" that follows it.
    void ReadElementBody(XMLNode& node)
    {
        m_attrs.clear();
        SkipSpace();
        while (Peek() != '>') {
            if (!IsNameChar(Peek()))
                Malformed();
            QString key = ReadName();
            SkipSpace();
            Expect('=');
            SkipSpace();
            const unsigned char quote = Peek();
            ++m_p;
            QString value;
            if (quote == '"') {
                value = Decode8Bit(Read8Bit());
                Expect('"');
            } else if (quote == '\'') {
                value = ReadWide();
            } else {
                Malformed();
            }
            m_attrs.push_back({std::move(key), std::move(value)});
            SkipSpace();
        }
        if (!m_attrs.empty())
            node.Attrs.assign(std::make_move_iterator(m_attrs.begin()), std::make_move_iterator(m_attrs.end()));
        ++m_p;
        SkipSpace();
        const unsigned char next = Peek();
        if (next == '\'') {
            ++m_p;
            node.Value = ReadWide();
        } else if (next != '<') {
            // Bytes 0-32 decode to the characters 0-32 and no others, so trimming the bytes
            // trims the text.
            Span8Bit text = Read8Bit();
            while (text.from < text.to && *text.from <= 32)
                ++text.from;
            while (text.to > text.from && text.to[-1] <= 32)
                --text.to;
            node.Value = Decode8Bit(text);
        }
        SkipSpace();
        Expect('<');
    }

    const unsigned char* m_p;
    const unsigned char* m_end;
    NameCache m_names;
    std::vector<XMLAttr> m_attrs;
};

std::unique_ptr<XMLNode> ReadBinary(const char* data, qsizetype size)
{
    auto node = std::make_unique<XMLNode>(true);
    if (size == 5 && qFromLittleEndian<qint32>(data + 1) == -1)
        return node;
    qsizetype pos = 0;
    while (pos < size) {
        if (size - pos < 5 || data[pos] != kBinaryMarker)
            Malformed();
        const qint32 length = qFromLittleEndian<qint32>(data + pos + 1);
        pos += 5;
        if (length < 0 || length > size - pos)
            Malformed();
        node->AddBuffer(QByteArray(data + pos, length));
        pos += length;
    }
    return node;
}

QByteArray Inflate(const char* data, qsizetype size)
{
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

// One deflate stream per thread, reset between texts: setting up zlib's window for every
// record was most of the cost of committing a file of many small records. The output is the
// same as compress2's at the default level.
class Deflater {
public:
    Deflater() { m_ready = deflateInit(&m_stream, Z_DEFAULT_COMPRESSION) == Z_OK; }
    ~Deflater()
    {
        if (m_ready)
            deflateEnd(&m_stream);
    }
    Deflater(const Deflater&) = delete;
    Deflater& operator=(const Deflater&) = delete;

    // Writes the zlib form of `text` at `out` (room for deflateBound bytes); returns its
    // length, or -1 on failure.
    qsizetype Compress(const QByteArray& text, char* out, qsizetype room)
    {
        if (!m_ready || deflateReset(&m_stream) != Z_OK)
            return -1;
        m_stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.constData()));
        m_stream.avail_in = uInt(text.size());
        m_stream.next_out = reinterpret_cast<Bytef*>(out);
        m_stream.avail_out = uInt(room);
        if (deflate(&m_stream, Z_FINISH) != Z_STREAM_END)
            return -1;
        return qsizetype(m_stream.total_out);
    }

    uLong Bound(uLong size) { return m_ready ? deflateBound(&m_stream, size) : compressBound(size); }

private:
    z_stream m_stream{};
    bool m_ready = false;
};

// "#" and the zlib form of the text when the zlib form alone is strictly shorter than the
// text, else an empty array.
QByteArray CompressedForm(const QByteArray& text)
{
    thread_local Deflater deflater;
    const qsizetype room = qsizetype(deflater.Bound(uLong(text.size())));
    QByteArray out(room + 1, Qt::Uninitialized);
    out[0] = kCompressedMarker;
    const qsizetype length = deflater.Compress(text, out.data() + 1, room);
    if (length < 0 || length >= text.size())
        return {};
    out.resize(length + 1);
    return out;
}

[[noreturn]] void MissingAttribute(QStringView key, const char* what)
{
    throw EMissingAttribute(QStringLiteral("attribute \"%1\" %2").arg(key.toString(), QLatin1String(what)));
}

// Copies a short number text into a NUL-free char buffer; false when it holds non-ASCII.
bool ToAscii(QStringView text, std::string& out)
{
    out.resize(std::size_t(text.size()));
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c == 0 || c > 0x7F)
            return false;
        out[std::size_t(i)] = char(c);
    }
    return true;
}

// The power of ten just above the leading digit of a well-formed decimal number ("123.4" is 3,
// "0.05" is -1, "1e5" is 6); only its sign matters to the caller.
long long DecimalOrder(std::string_view number)
{
    const std::size_t e = std::min(number.find_first_of("eE"), number.size());
    long long exponent = 0;
    bool negativeExponent = false;
    for (std::size_t i = e + 1; i < number.size(); ++i) {
        if (number[i] == '-')
            negativeExponent = true;
        else if (number[i] >= '0' && number[i] <= '9')
            exponent = std::min(exponent * 10 + (number[i] - '0'), 1000000LL);
    }
    const std::string_view mantissa = number.substr(0, e);
    const long long integerDigits = qsizetype(std::min(mantissa.find('.'), mantissa.size()));
    long long leadingZeros = 0;
    for (char c : mantissa) {
        if (c == '.')
            continue;
        if (c != '0')
            break;
        ++leadingZeros;
    }
    return integerDigits - leadingZeros + (negativeExponent ? -exponent : exponent);
}

} // namespace

// ---- XMLNode ----------------------------------------------------------------------------

XMLNode::XMLNode(bool isBinary) : Binary(isBinary) {}
XMLNode::XMLNode(QString name) : Name(std::move(name)) {}
XMLNode::XMLNode(QString name, QString value) : Name(std::move(name)), Value(std::move(value)) {}
// Releases the subtree without recursion, so a deeply nested tree cannot exhaust the stack.
// Each child's own children move up into this node's list before the child goes, so no
// destructor recurses; the list itself serves as the stack.
XMLNode::~XMLNode()
{
    while (!Children.empty()) {
        std::unique_ptr<XMLNode> child = std::move(Children.back());
        Children.pop_back();
        for (auto& grandchild : child->Children)
            Children.push_back(std::move(grandchild));
        child->Children.clear();
    }
}

std::unique_ptr<XMLNode> XMLNode::Create(const char* bytes, qsizetype size)
{
    if (size > 0 && bytes[0] == kBinaryMarker)
        return ReadBinary(bytes, size);
    if (size > 0 && bytes[0] == kCompressedMarker) {
        const QByteArray text = Inflate(bytes + 1, size - 1);
        return TextReader(text.constData(), text.size()).ReadRoot();
    }
    return TextReader(bytes, size).ReadRoot();
}

std::unique_ptr<XMLNode> XMLNode::Clone() const
{
    const auto copyOne = [](const XMLNode& from) {
        auto copy = std::make_unique<XMLNode>(from.Name, from.Value);
        copy->Binary = from.Binary;
        copy->Attrs = from.Attrs;
        copy->Buffers = from.Buffers;
        copy->Children.reserve(from.Children.size());
        return copy;
    };
    auto root = copyOne(*this);
    std::vector<std::pair<const XMLNode*, XMLNode*>> pending{{this, root.get()}};
    while (!pending.empty()) {
        const auto [from, to] = pending.back();
        pending.pop_back();
        for (const auto& child : from->Children)
            pending.emplace_back(child.get(), to->AddNode(copyOne(*child)));
    }
    return root;
}

QByteArray XMLNode::TextBytes() const
{
    QByteArray out;
    if (Binary) {
        if (Buffers.isEmpty()) {
            out += kBinaryMarker;
            out += QByteArray(4, char(0xFF));
        }
        for (const QByteArray& b : Buffers) {
            char size[4];
            qToLittleEndian<qint32>(qint32(b.size()), size);
            out += kBinaryMarker;
            out += QByteArray(size, 4);
            out += b;
        }
        return out;
    }
    out.reserve(256);
    AppendTree(out, *this);
    return out;
}

QByteArray XMLNode::SaveToBytes() const
{
    QByteArray text = TextBytes();
    if (Binary)
        return text;
    QByteArray packed = CompressedForm(text);
    return packed.isEmpty() ? text : packed;
}

void XMLNode::SaveToStream(QIODevice& stream) const
{
    const QByteArray bytes = SaveToBytes();
    for (qsizetype done = 0; done < bytes.size();) {
        const qint64 written = stream.write(bytes.constData() + done, bytes.size() - done);
        if (written <= 0)
            throw EXMLIOError(stream.errorString());
        done += written;
    }
}

XMLAttr& XMLNode::AddAttr(const QString& key, const QString& value)
{
    Attrs.push_back({key, value});
    return Attrs.back();
}

XMLAttr& XMLNode::AddAttr(XMLAttr attr)
{
    Attrs.push_back(std::move(attr));
    return Attrs.back();
}

XMLAttr& XMLNode::AddAttrI(const QString& key, qint32 value) { return AddAttr(key, QString::number(value)); }
XMLAttr& XMLNode::AddAttrF(const QString& key, double value) { return AddAttr(key, XMLNumbers::FloatText(value)); }
XMLAttr& XMLNode::AddAttrB(const QString& key, bool value)
{
    return AddAttr(key, value ? QStringLiteral("-1") : QStringLiteral("0"));
}

XMLAttr* XMLNode::FindAttr(QStringView key)
{
    for (XMLAttr& a : Attrs)
        if (a.Key == key)
            return &a;
    return nullptr;
}

const XMLAttr* XMLNode::FindAttr(QStringView key) const
{
    for (const XMLAttr& a : Attrs)
        if (a.Key == key)
            return &a;
    return nullptr;
}

QString XMLNode::GetAttrS(QStringView key) const
{
    const XMLAttr* a = FindAttr(key);
    return a ? a->Value : QString();
}

QString XMLNode::GetAttrSL(QStringView key) const
{
    const XMLAttr* a = FindAttr(key);
    if (!a)
        MissingAttribute(key, "is missing");
    return a->Value;
}

qint32 XMLNode::GetAttrI(QStringView key) const
{
    qint32 v = 0;
    if (!XMLNumbers::ReadInt(GetAttrSL(key), v))
        MissingAttribute(key, "is not an integer");
    return v;
}

double XMLNode::GetAttrF(QStringView key) const
{
    double v = 0;
    if (!XMLNumbers::ReadFloat(GetAttrSL(key), v))
        MissingAttribute(key, "is not a number");
    return v;
}

bool XMLNode::GetAttrB(QStringView key) const
{
    bool v = false;
    if (!XMLNumbers::ReadBool(GetAttrSL(key), v))
        MissingAttribute(key, "is not a boolean");
    return v;
}

qint32 XMLNode::GetAttrI(QStringView key, qint32 fallback) const { return FindAttr(key) ? GetAttrI(key) : fallback; }
double XMLNode::GetAttrF(QStringView key, double fallback) const { return FindAttr(key) ? GetAttrF(key) : fallback; }
bool XMLNode::GetAttrB(QStringView key, bool fallback) const { return FindAttr(key) ? GetAttrB(key) : fallback; }

XMLNode* XMLNode::AddNode(const QString& name) { return AddNode(std::make_unique<XMLNode>(name)); }

XMLNode* XMLNode::AddNode(std::unique_ptr<XMLNode> node)
{
    node->Parent = this;
    Children.push_back(std::move(node));
    return Children.back().get();
}

XMLNode* XMLNode::FindNode(QStringView name) const
{
    for (const auto& c : Children)
        if (c->Name == name)
            return c.get();
    return nullptr;
}

XMLNode* XMLNode::FindNodeWithAttr(QStringView key, QStringView value) const
{
    for (const auto& c : Children) {
        const XMLAttr* a = c->FindAttr(key);
        if (a && a->Value == value)
            return c.get();
    }
    return nullptr;
}

std::unique_ptr<XMLNode> XMLNode::TakeNode(const XMLNode* child)
{
    for (auto it = Children.begin(); it != Children.end(); ++it) {
        if (it->get() == child) {
            std::unique_ptr<XMLNode> taken = std::move(*it);
            Children.erase(it);
            taken->Parent = nullptr;
            return taken;
        }
    }
    return nullptr;
}

void XMLNode::AddBuffer(QByteArray buffer) { Buffers.append(std::move(buffer)); }

void XMLNode::DelBuffer(const char* buffer)
{
    for (qsizetype i = 0; i < Buffers.size(); ++i) {
        if (Buffers.at(i).constData() == buffer) {
            Buffers.removeAt(i);
            return;
        }
    }
}

// ---- number texts -----------------------------------------------------------------------

namespace XMLNumbers {

QString FloatText(double value)
{
    if (std::isnan(value))
        return QStringLiteral("Nan").rightJustified(23, QLatin1Char(' '));
    if (std::isinf(value))
        return QLatin1String(value > 0 ? "+Inf" : "-Inf").toString().rightJustified(23, QLatin1Char(' '));
    if (value == 0)
        value = 0; // no "-" for negative zero
    char buf[40];
    // "d.dddddddddddddde+xx": 15 significant digits, rounded to nearest. to_chars ignores the
    // C locale, which Qt sets from the environment: printf would write "7,25" under de_DE.
    const auto result = std::to_chars(buf, buf + sizeof buf - 1, std::fabs(value), std::chars_format::scientific, 14);
    *result.ptr = '\0';
    const char* e = std::strchr(buf, 'e');
    const int exponent = std::atoi(e + 1);
    char out[32];
    std::snprintf(out, sizeof out, "%c%.*sE%c%04d", value < 0 ? '-' : ' ', int(e - buf), buf,
                  exponent < 0 ? '-' : '+', std::abs(exponent));
    return QString::fromLatin1(out);
}

bool ReadFloat(QStringView text, double& value)
{
    std::string s;
    if (!ToAscii(text, s))
        return false;
    std::size_t i = 0;
    while (i < s.size() && s[i] == ' ')
        ++i;
    std::size_t end = s.size();
    while (end > i && s[end - 1] == ' ')
        --end;
    bool negative = false;
    if (i < end && (s[i] == '+' || s[i] == '-')) {
        negative = s[i] == '-';
        ++i;
    }
    const std::string_view rest(s.data() + i, end - i);
    if (rest == "Inf" || rest == "INF") {
        value = negative ? -HUGE_VAL : HUGE_VAL;
        return true;
    }
    if (rest == "Nan" || rest == "NAN") {
        value = std::nan("");
        return true;
    }
    if (rest.empty() || !(std::isdigit(static_cast<unsigned char>(rest[0])) || rest[0] == '.'))
        return false;
    double v = 0;
    const auto [ptr, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), v, std::chars_format::general);
    if (ptr != rest.data() + rest.size())
        return false;
    if (ec == std::errc::result_out_of_range)
        v = DecimalOrder(rest) > 0 ? HUGE_VAL : 0.0; // the nearest double, as the text was meant
    else if (ec != std::errc())
        return false;
    value = negative ? -v : v;
    return true;
}

bool ReadInt(QStringView text, qint32& value)
{
    std::string s;
    if (!ToAscii(text, s))
        return false;
    std::size_t i = 0;
    while (i < s.size() && s[i] == ' ')
        ++i;
    std::size_t end = s.size();
    while (end > i && s[end - 1] == ' ')
        --end;
    if (i < end && s[i] == '+' && i + 1 < end && s[i + 1] != '-')
        ++i;
    if (i == end)
        return false;
    qint32 v = 0;
    const auto [ptr, ec] = std::from_chars(s.data() + i, s.data() + end, v);
    if (ec != std::errc() || ptr != s.data() + end)
        return false;
    value = v;
    return true;
}

bool ReadBool(QStringView text, bool& value)
{
    const QStringView t = text.trimmed();
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) {
        value = true;
        return true;
    }
    if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) {
        value = false;
        return true;
    }
    double number = 0;
    if (!ReadFloat(t, number))
        return false;
    value = number != 0;
    return true;
}

} // namespace XMLNumbers
