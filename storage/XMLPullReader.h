#pragma once

#include <QByteArray>
#include <QString>

#include <string_view>
#include <vector>

class XMLFileText;

// A value (attribute value or element text) as it lies in the stored text: still escaped,
// either 8-bit code page bytes or UTF-16LE code units (without the zero unit that ends them).
struct XMLRawText {
    const unsigned char* From = nullptr;
    const unsigned char* To = nullptr;
    bool Wide = false;
    bool High = false;   // 8-bit: some byte is above 0x7F
    bool Entity = false; // 8-bit: some byte is "&" (wide text is always checked)

    bool IsEmpty() const { return From == To; }
    // Decoding never gives more UTF-16 units than this.
    qsizetype MaxUnits() const { return Wide ? (To - From) / 2 : To - From; }
    // True when the bytes are plain ASCII without entities: they are then the value itself.
    bool IsPlainAscii() const { return !Wide && !High && !Entity; }
    std::string_view Bytes() const { return {reinterpret_cast<const char*>(From), std::size_t(To - From)}; }

    // Writes the value (decoded, entities undone) at `out`, which has room for MaxUnits();
    // returns the end of what was written.
    char16_t* DecodeInto(char16_t* out) const;
    QString Decoded() const;
};

// Strings made side by side in shared blocks: each refers to its own part of a block, ended
// by a zero unit as every string's data is, and a block is released with the last of its
// strings (the pool's own hold on its current block ends with the pool). Changing one while
// others still share its block copies it first, as for any shared string. A reader of many
// short values that are kept (the names of a large database) saves the header and the
// allocation of each.
class XMLStringPool {
public:
    explicit XMLStringPool(qsizetype blockUnits = 8192) : m_blockUnits(blockUnits) {}
    ~XMLStringPool();
    XMLStringPool(const XMLStringPool&) = delete;
    XMLStringPool& operator=(const XMLStringPool&) = delete;

    // The value decoded; empty for an empty value, a string of its own for one too large to
    // share a block.
    QString Take(const XMLRawText& text);

private:
    void Release();

    const qsizetype m_blockUnits;
    QTypedArrayData<char16_t>* m_header = nullptr;
    char16_t* m_free = nullptr;
    char16_t* m_end = nullptr;
};

struct XMLRawAttr {
    std::string_view Key; // ASCII letters and "_"
    XMLRawText Value;
};

// Reads the stored text form left to right, one element boundary at a time, without building
// anything: the tree reader and readers that fill their own objects straight from a file both
// stand on it. Names and values are handed out as views into the text, valid until the next
// call of Next(); the text must outlive the reader.
class XMLPullReader {
public:
    enum Event { StartElement, EndElement, EndOfDocument };

    XMLPullReader(const char* text, qsizetype size);
    // Reads a file's text while it is being made, waiting for it where it has not come yet.
    // EndOfDocument is given only once the block has ended well; the block's own faults
    // (see XMLFileText::Ready) win over malformed text.
    explicit XMLPullReader(XMLFileText& text);

    // The next boundary. StartElement comes with the element's name, attributes and text;
    // EndOfDocument follows the root's EndElement, whatever bytes come after it. Throws
    // EInvalidXMLFile on malformed text, including text that ends before the root does.
    Event Next();

    // The element just started.
    std::string_view Name() const { return m_name; }
    const std::vector<XMLRawAttr>& Attrs() const { return m_attrs; }
    // The first attribute with this key, or null.
    const XMLRawAttr* FindAttr(std::string_view key) const;
    // Its text: 8-bit text with the bytes 0-32 at either end cut off, or wide text as it is.
    const XMLRawText& Text() const { return m_text; }

    // Open elements: 1 after the root's StartElement, 0 after its EndElement.
    qsizetype Depth() const { return qsizetype(m_open.size()); }

private:
    // Next() within the text at hand. On a throw nothing has changed but the views of the
    // element, so a step cut short by the end of the text made so far can be taken again.
    Event Step();
    const unsigned char* ReadElementBody(const unsigned char* p);
    // Takes in the text made since, waiting for some; follows the text when it has moved.
    void TakeMoreText();

    const unsigned char* m_base = nullptr;
    const unsigned char* m_p;
    const unsigned char* m_end;
    XMLFileText* m_source = nullptr;
    bool m_sourceEnded = true;
    bool m_started = false;
    std::string_view m_name;
    std::vector<XMLRawAttr> m_attrs;
    XMLRawText m_text;
    std::vector<std::string_view> m_open;
};
