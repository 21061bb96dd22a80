#include "XMLData.h"

#include "CodePage.h"
#include "Exceptions.h"

#include <QIODevice>
#include <QtEndian>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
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

// ---- escaping -------------------------------------------------------------------------

bool NeedsEscape(QStringView s)
{
    for (QChar c : s) {
        const char16_t u = c.unicode();
        if (u == '&' || u == '<' || u == '>' || u == '"' || u == '\'')
            return true;
    }
    return false;
}

QString Escape(const QString& s)
{
    if (!NeedsEscape(s))
        return s;
    QString out;
    out.reserve(s.size() + 16);
    for (QChar c : s) {
        switch (c.unicode()) {
        case '&': out += QLatin1String("&amp;"); break;
        case '<': out += QLatin1String("&lt;"); break;
        case '>': out += QLatin1String("&gt;"); break;
        case '"': out += QLatin1String("&quot;"); break;
        case '\'': out += QLatin1String("&apos;"); break;
        default: out += c;
        }
    }
    return out;
}

// The inverse replacements, one after another in this order, so "&amp;lt;" reads as "&lt;".
void Unescape(QString& s)
{
    if (!s.contains(QLatin1Char('&')))
        return;
    s.replace(QLatin1String("&apos;"), QLatin1String("'"));
    s.replace(QLatin1String("&quot;"), QLatin1String("\""));
    s.replace(QLatin1String("&gt;"), QLatin1String(">"));
    s.replace(QLatin1String("&lt;"), QLatin1String("<"));
    s.replace(QLatin1String("&amp;"), QLatin1String("&"));
}

// ---- writing --------------------------------------------------------------------------

void AppendName(QByteArray& out, const QString& name)
{
    QByteArray bytes;
    if (!CodePage::Encode(name, bytes))
        bytes = name.toLatin1(); // unreadable either way: names are letters and underscores
    out += bytes;
}

void AppendWide(QByteArray& out, const QString& escaped)
{
    const qsizetype start = out.size();
    out.resize(start + escaped.size() * 2 + 2);
    char* dst = out.data() + start;
    for (QChar c : escaped) {
        qToLittleEndian<quint16>(c.unicode(), dst);
        dst += 2;
    }
    dst[0] = 0;
    dst[1] = 0;
}

// Appends the escaped value as 8-bit bytes and returns true, or returns false (appending
// nothing) when it needs the wide form.
bool TryAppend8Bit(QByteArray& out, const QString& escaped, QByteArray& scratch)
{
    if (!CodePage::Encode(escaped, scratch))
        return false;
    out += scratch;
    return true;
}

// ---- reading --------------------------------------------------------------------------

[[noreturn]] void Malformed() { throw EInvalidXMLFile(); }

inline bool IsSpace(unsigned char c) { return c == 13 || c == 10 || c == 32; }
inline bool IsNameChar(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
inline bool IsStop(unsigned char c) { return c == '"' || c == '\'' || c == '<' || c == '>'; }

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
                const QString name = ReadName();
                if (name != current->Name)
                    Malformed();
                SkipSpace();
                Expect('>');
                if (current == root.get())
                    return root;
                current = current->Parent;
                SkipSpace();
                Expect('<');
            } else if (IsNameChar(Peek())) {
                current = current->AddNode(ReadName());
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
        return QString::fromLatin1(reinterpret_cast<const char*>(start), m_p - start);
    }

    // 8-bit bytes up to the first stop character, which is left unread.
    QString Read8Bit()
    {
        const unsigned char* start = m_p;
        while (m_p < m_end && !IsStop(*m_p))
            ++m_p;
        if (m_p >= m_end)
            Malformed();
        return CodePage::Decode(reinterpret_cast<const char*>(start), m_p - start);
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
        return s;
    }

    // Attributes, ">", the optional text and the "<" that follows it.
    void ReadElementBody(XMLNode& node)
    {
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
                value = Read8Bit();
                Expect('"');
            } else if (quote == '\'') {
                value = ReadWide();
            } else {
                Malformed();
            }
            Unescape(value);
            node.Attrs.push_back({std::move(key), std::move(value)});
            SkipSpace();
        }
        ++m_p;
        SkipSpace();
        const unsigned char next = Peek();
        if (next == '\'') {
            ++m_p;
            node.Value = ReadWide();
            Unescape(node.Value);
        } else if (next != '<') {
            QString text = Read8Bit();
            qsizetype from = 0;
            qsizetype to = text.size();
            while (from < to && text.at(from).unicode() <= 32)
                ++from;
            while (to > from && text.at(to - 1).unicode() <= 32)
                --to;
            node.Value = text.mid(from, to - from);
            Unescape(node.Value);
        }
        SkipSpace();
        Expect('<');
    }

    const unsigned char* m_p;
    const unsigned char* m_end;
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
    out.resize(std::max<qsizetype>(size * 4, 4096));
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

QByteArray Deflate(const QByteArray& text)
{
    uLongf length = compressBound(uLong(text.size()));
    QByteArray out(qsizetype(length) + 1, Qt::Uninitialized);
    out[0] = kCompressedMarker;
    const int rc = compress2(reinterpret_cast<Bytef*>(out.data() + 1), &length,
                             reinterpret_cast<const Bytef*>(text.constData()), uLong(text.size()),
                             Z_DEFAULT_COMPRESSION);
    if (rc != Z_OK)
        return {};
    out.resize(qsizetype(length) + 1);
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

} // namespace

// ---- XMLNode ----------------------------------------------------------------------------

XMLNode::XMLNode(bool isBinary) : Binary(isBinary) {}
XMLNode::XMLNode(QString name) : Name(std::move(name)) {}
XMLNode::XMLNode(QString name, QString value) : Name(std::move(name)), Value(std::move(value)) {}
XMLNode::~XMLNode() = default;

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
    auto copy = std::make_unique<XMLNode>(Name, Value);
    copy->Binary = Binary;
    copy->Attrs = Attrs;
    copy->Buffers = Buffers;
    copy->Children.reserve(Children.size());
    for (const auto& child : Children)
        copy->AddNode(child->Clone());
    return copy;
}

void XMLNode::AppendText(QByteArray& out) const
{
    QByteArray scratch;
    out += '<';
    AppendName(out, Name);
    for (const XMLAttr& a : Attrs) {
        out += ' ';
        AppendName(out, a.Key);
        const QString escaped = Escape(a.Value);
        out += '=';
        const qsizetype mark = out.size();
        out += '"';
        if (TryAppend8Bit(out, escaped, scratch)) {
            out += '"';
        } else {
            out.resize(mark);
            out += '\'';
            AppendWide(out, escaped);
        }
    }
    out += '>';
    if (!Value.isEmpty()) {
        const QString escaped = Escape(Value);
        if (!TryAppend8Bit(out, escaped, scratch)) {
            out += '\'';
            AppendWide(out, escaped);
        }
        if (!Children.empty())
            out += "\r\n";
    } else {
        out += "\r\n";
    }
    for (const auto& child : Children)
        child->AppendText(out);
    out += "</";
    AppendName(out, Name);
    out += ">\r\n";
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
    AppendText(out);
    return out;
}

QByteArray XMLNode::SaveToBytes() const
{
    QByteArray text = TextBytes();
    if (Binary)
        return text;
    QByteArray packed = Deflate(text);
    if (!packed.isEmpty() && packed.size() < text.size())
        return packed;
    return text;
}

void XMLNode::SaveToStream(QIODevice& stream) const
{
    const QByteArray bytes = SaveToBytes();
    if (stream.write(bytes) != bytes.size())
        throw EXMLIOError(stream.errorString());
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
    // "d.ddddddddddddddE+xx": 15 significant digits, rounded to nearest.
    std::snprintf(buf, sizeof buf, "%.14E", std::fabs(value));
    const char* e = std::strchr(buf, 'E');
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
    if (ec != std::errc() || ptr != rest.data() + rest.size())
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
    if (i < end && s[i] == '+')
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
