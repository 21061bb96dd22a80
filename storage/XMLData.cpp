#include "XMLData.h"

#include "CodePage.h"
#include "Exceptions.h"
#include "XMLFileText.h"
#include "XMLPullReader.h"

#include <QIODevice>
#include <QtEndian>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <deque>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>
#include <zlib.h>

// The byte form: "<Name key="8-bit" key='wide\0\0'>text\r\n<Child>...</Child>\r\n</Name>\r\n".
// Values are escaped; a value whose escaped text survives the trip through the 8-bit code
// page is written as those bytes, any other as UTF-16LE code units ending in two zero bytes.
// The whole text of a root is stored zlib-compressed behind "#" when that is shorter.

namespace {

constexpr char kBinaryMarker = '>';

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
void AppendName(QByteArray& out, QStringView name)
{
    const qsizetype mark = out.size();
    out.resize(mark + name.size());
    char* d = out.data() + mark;
    for (QChar c : name) {
        const int byte = CodePage::ByteOf(c.unicode());
        *d++ = byte < 0 ? '?' : char(byte);
    }
}

// "<Name attrs>", without the text and line end that follow it.
void AppendOpening(QByteArray& out, QStringView name, std::span<const XMLAttr> attrs)
{
    out += '<';
    AppendName(out, name);
    for (const XMLAttr& a : attrs) {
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
}

// "<Name attrs>", the text and the line end that follow it.
void AppendStartTag(QByteArray& out, const XMLNode& node)
{
    AppendOpening(out, node.Name, node.Attrs);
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

void AppendEndTag(QByteArray& out, QStringView name)
{
    out += "</";
    AppendName(out, name);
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
            AppendEndTag(out, node->Name);
            stack.pop_back();
        }
    }
}

// ---- reading --------------------------------------------------------------------------

[[noreturn]] void Malformed() { throw EInvalidXMLFile(); }

// Element and attribute names, like values of one or two characters, come from a small
// vocabulary. Each distinct one is kept once for the whole run in memory that is never
// released, and trees refer to it without owning it (QString::fromRawData): it then costs no
// allocation and no reference counting, and stays valid however long a copy of it is kept;
// changing a copy copies it first. A damaged file could bring any number of new names, so the
// registry stops growing at a bound; later ones are ordinary strings (NameCache keeps them).
class NameRegistry {
public:
    // The kept name, which stays where it is for the whole run; null once the registry is full.
    static const QString* Intern(std::string_view name)
    {
        static NameRegistry* const registry = new NameRegistry; // lives as long as the process
        return registry->Get(name);
    }

private:
    static constexpr std::size_t kMaxNames = 4096;
    static constexpr qsizetype kChunkUnits = 4096;
    static constexpr qsizetype kMaxUnits = 64 * kChunkUnits;

    const QString* Get(std::string_view name)
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        if (const auto it = m_names.find(std::string(name)); it != m_names.end())
            return &it->second;
        const auto size = qsizetype(name.size());
        if (m_names.size() >= kMaxNames || m_units + size > kMaxUnits)
            return nullptr;
        if (size > m_room) {
            m_free = new char16_t[std::size_t(std::max(kChunkUnits, size))];
            m_room = std::max(kChunkUnits, size);
        }
        std::copy(name.begin(), name.end(), m_free);
        QString interned = QString::fromRawData(reinterpret_cast<const QChar*>(m_free), size);
        m_free += size;
        m_room -= size;
        m_units += size;
        return &m_names.emplace(std::string(name), interned).first->second;
    }

    std::mutex m_mutex;
    std::unordered_map<std::string, QString> m_names; // its elements never move
    char16_t* m_free = nullptr;
    qsizetype m_room = 0;
    qsizetype m_units = 0;
};

// The names met while reading one text, so that the registry is asked once per distinct name.
// A name of up to eight bytes is told exactly by its length and a key made of at most eight of
// its bytes, so the common case compares two numbers; longer names compare their bytes too.
// The names it gives stay where they are while it lives, so that several can be held at once
// and copied straight into the node that takes them.
class NameCache {
    static constexpr int kSlotBits = 6;
    struct Entry {
        quint64 key = 0;
        std::size_t size = 0; // 0: unused, as no name is empty
        std::string bytes;
        const QString* name = nullptr;
    };

public:
    const QString& Get(std::string_view name)
    {
        const quint64 key = Key(name);
        Entry& e = m_entries[(key * 0x9E3779B97F4A7C15ull + name.size()) >> (64 - kSlotBits)];
        if (e.size == name.size() && e.key == key && (name.size() <= 8 || e.bytes == name))
            return *e.name;
        return Miss(e, name, key);
    }

private:
    // All the bytes of a name of up to eight: the first and last four (overlapping when
    // shorter than eight), or for one to three bytes the first, middle and last.
    static quint64 Key(std::string_view name)
    {
        const auto* p = reinterpret_cast<const unsigned char*>(name.data());
        const std::size_t n = name.size();
        if (n >= 4)
            return qFromUnaligned<quint32>(p) | quint64(qFromUnaligned<quint32>(p + n - 4)) << 32;
        return p[0] | quint64(p[n / 2]) << 8 | quint64(p[n - 1]) << 16;
    }

    Q_NEVER_INLINE const QString& Miss(Entry& e, std::string_view name, quint64 key)
    {
        e.name = NameRegistry::Intern(name);
        if (!e.name)
            e.name = &m_unkept.emplace_back(QString::fromLatin1(name.data(), qsizetype(name.size())));
        e.bytes.assign(name);
        e.key = key;
        e.size = name.size();
        return *e.name;
    }

    std::array<Entry, std::size_t(1) << kSlotBits> m_entries{};
    std::deque<QString> m_unkept; // names met after the registry filled up
};

// The values of a text's elements (attribute values and texts) share blocks of memory: each
// value string refers to its own part of a block, ended by a zero unit as every string's data
// is, and a block is released with the last of its strings. Reading a tree thus allocates once
// per few hundred values rather than once per element. A kept value keeps its block (a few
// kilobytes) until it is released; changing a value while others still share its block
// copies it first, as for any shared string, and the last one left may reuse the room of its
// dead neighbours.
//
// How many strings a block will hold is known only when the reading moves on to the next
// block, so a block starts with a count its room can never be outnumbered by (every string
// takes at least two units) and gives back the strings it did not hand out when it is left.
// However the strings and the reading end, the last one of them releases the block.
class ValueArena {
public:
    ValueArena() = default;
    ValueArena(const ValueArena&) = delete;
    ValueArena& operator=(const ValueArena&) = delete;
    ~ValueArena() { Leave(); }

    // Makes sure the current block has room for `units` more units.
    void Reserve(qsizetype units)
    {
        if (m_header && units <= m_end - m_free)
            return;
        Leave();
        const qsizetype room = std::max(units, kBlockUnits);
        auto [header, data] = QTypedArrayData<char16_t>::allocate(room);
        if (!header)
            throw std::bad_alloc();
        m_count = int(room / 2) + 1; // one for the arena itself
        header->ref_.storeRelaxed(m_count);
        m_header = header;
        m_free = data;
        m_end = data + room;
    }

    // A string of the reserved room; never throws.
    QString Take(const XMLRawText& text) noexcept
    {
        char16_t* begin = m_free;
        char16_t* end = text.DecodeInto(begin);
        *end = u'\0';
        m_free = end + 1;
        --m_count;
        return QString(QString::DataPointer(m_header, begin, end - begin));
    }

    // Room for a value with its ending zero unit.
    static qsizetype UnitsFor(const XMLRawText& text) { return text.IsEmpty() ? 0 : text.MaxUnits() + 1; }

private:
    static constexpr qsizetype kBlockUnits = 2048;

    // Gives back the counts of the strings not handed out and the arena's own.
    void Leave()
    {
        if (!m_header)
            return;
        if (m_header->ref_.fetchAndSubOrdered(m_count) == m_count)
            QTypedArrayData<char16_t>::deallocate(m_header);
        m_header = nullptr;
    }

    QTypedArrayData<char16_t>* m_header = nullptr;
    char16_t* m_free = nullptr;
    char16_t* m_end = nullptr;
    int m_count = 0;
};

// What an empty value reads as: empty, not null, and shared by all without reference counting.
const QString& EmptyValue()
{
    static const QString empty = QString::fromLatin1("", 0);
    return empty;
}

// Values of one or two plain characters ("0", "-1", "Y") are as common as names and just as
// few, and are shared the same way.
bool IsTinyValue(const XMLRawText& value) { return value.IsPlainAscii() && value.MaxUnits() <= 2; }

// The element the reader has just started, with its attributes and text.
std::unique_ptr<XMLNode> NewNode(const XMLPullReader& reader, NameCache& names, ValueArena& values)
{
    auto node = std::make_unique<XMLNode>(names.Get(reader.Name()));
    const std::vector<XMLRawAttr>& raw = reader.Attrs();
    const XMLRawText& text = reader.Text();
    qsizetype units = ValueArena::UnitsFor(text);
    for (const XMLRawAttr& a : raw)
        if (!a.Value.IsEmpty() && !IsTinyValue(a.Value))
            units += ValueArena::UnitsFor(a.Value);
    if (units > 0)
        values.Reserve(units);
    // Each attribute is made with its final value: assigning the value afterwards went through
    // a temporary string that the processor had to wait for.
    node->Attrs.reserve(raw.size());
    for (const XMLRawAttr& a : raw) {
        const QString& key = names.Get(a.Key);
        if (a.Value.IsEmpty())
            node->Attrs.push_back({key, EmptyValue()});
        else if (IsTinyValue(a.Value))
            node->Attrs.push_back({key, names.Get(a.Value.Bytes())});
        else
            node->Attrs.push_back({key, values.Take(a.Value)});
    }
    if (!text.IsEmpty())
        node->Value = values.Take(text);
    return node;
}

std::unique_ptr<XMLNode> ReadText(XMLPullReader& reader)
{
    NameCache names;
    ValueArena values;
    std::unique_ptr<XMLNode> root;
    XMLNode* current = nullptr;
    for (;;) {
        switch (reader.Next()) {
        case XMLPullReader::StartElement:
            if (current) {
                current = current->AddNode(NewNode(reader, names, values));
            } else {
                root = NewNode(reader, names, values);
                current = root.get();
            }
            break;
        case XMLPullReader::EndElement:
            current = current->Parent;
            break;
        case XMLPullReader::EndOfDocument:
            return root;
        }
    }
}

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

// Freeing a large tree waits mostly on its memory: each node and its attributes are read once
// to find what they own. The nodes to come are known from the list being freed, so their
// memory is asked for that many nodes ahead (the attributes half as far, as their address is
// read from the node). This took a third off freeing a tree of 10,000 elements on a busy
// machine, a tenth on a quiet one.
constexpr std::size_t kFreeAhead = 16;

void PrefetchBytes(const void* from, std::size_t bytes)
{
#if defined(__GNUC__) || defined(__clang__)
    constexpr std::uintptr_t kLine = 64;
    const auto first = reinterpret_cast<std::uintptr_t>(from) & ~(kLine - 1);
    const auto last = reinterpret_cast<std::uintptr_t>(from) + bytes;
    for (std::uintptr_t line = first; line < last; line += kLine)
        __builtin_prefetch(reinterpret_cast<const void*>(line));
#else
    (void)from;
    (void)bytes;
#endif
}

} // namespace

// ---- XMLNode ----------------------------------------------------------------------------

XMLNode::XMLNode(bool isBinary) : Binary(isBinary) {}
XMLNode::XMLNode(QString name) : Name(std::move(name)) {}
XMLNode::XMLNode(QString name, QString value) : Name(std::move(name)), Value(std::move(value)) {}
// Releases the subtree without recursion, so a deeply nested tree cannot exhaust the stack:
// each child's own children join the list before the child goes, so no destructor recurses.
// The list is walked from its front, level by level in the order the nodes were read, which
// is the order of their memory: a large tree is freed some 15% faster than from the back, and
// the nodes ahead in the list are fetched while the current one goes (kFreeAhead).
XMLNode::~XMLNode()
{
    std::vector<std::unique_ptr<XMLNode>> pending = std::move(Children);
    for (std::size_t i = 0; i < pending.size(); ++i) {
        if (i + kFreeAhead < pending.size())
            PrefetchBytes(pending[i + kFreeAhead].get(), sizeof(XMLNode));
        if (i + kFreeAhead / 2 < pending.size()) {
            const auto& attrs = pending[i + kFreeAhead / 2]->Attrs;
            PrefetchBytes(attrs.data(), attrs.size() * sizeof(XMLAttr));
        }
        std::unique_ptr<XMLNode> child = std::move(pending[i]);
        if (child->Children.empty())
            continue;
        for (auto& grandchild : child->Children)
            pending.push_back(std::move(grandchild));
        child->Children.clear();
    }
}

std::unique_ptr<XMLNode> XMLNode::Create(const char* bytes, qsizetype size)
{
    if (size > 0 && bytes[0] == kBinaryMarker)
        return ReadBinary(bytes, size);
    const QByteArray text = XMLStoredText(bytes, size);
    XMLPullReader reader(text.constData(), text.size());
    return ReadText(reader);
}

std::unique_ptr<XMLNode> XMLNode::Read(XMLPullReader& reader) { return ReadText(reader); }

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

void AppendXMLStartTag(QByteArray& out, QStringView name, std::span<const XMLAttr> attrs)
{
    AppendOpening(out, name, attrs);
    out += "\r\n";
}

void AppendXMLEndTag(QByteArray& out, QStringView name) { AppendEndTag(out, name); }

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
namespace {

// Plain decimals such as "52" or "0.35", the bulk of what files hold: with at most 15 digits the
// digits make an exact double and so does the power of ten, and one division of the two rounds
// exactly as from_chars does. False for any other form, which takes the general path.
inline bool ReadPlainDecimal(std::string_view s, double& value)
{
    static constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7,
                                              1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    if (s.empty() || s.size() > 16)
        return false;
    quint64 digits = 0;
    int count = 0;
    int fraction = -1; // digits after the point, once there is one
    for (char c : s) {
        if (c >= '0' && c <= '9') {
            digits = digits * 10 + quint64(c - '0');
            ++count;
            if (fraction >= 0)
                ++fraction;
        } else if (c == '.' && fraction < 0 && count > 0) {
            fraction = 0;
        } else {
            return false;
        }
    }
    if (count > 15 || fraction == 0)
        return false;
    value = fraction > 0 ? double(digits) / kPowersOfTen[fraction] : double(digits);
    return true;
}

} // namespace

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
    return ToAscii(text, s) && ReadFloat(std::string_view(s), value);
}

bool ReadFloat(std::string_view s, double& value)
{
    if (ReadPlainDecimal(s, value))
        return true;
    if (std::any_of(s.begin(), s.end(), [](char c) { return c == '\0' || static_cast<unsigned char>(c) > 0x7F; }))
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
