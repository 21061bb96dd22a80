#pragma once

#include "XMLNodeMemory.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

class QIODevice;
class XMLPullReader;

// One attribute of an element. Values are held unescaped, as the program uses them.
struct XMLAttr {
    QString Key;
    QString Value;
};

// One element of a stored tree. Every file and every stored record is such a tree; its
// byte form (see XMLData.cpp) is what the scrambled files carry.
//
// Attributes and children keep their insertion order; duplicates are allowed and every
// lookup returns the first match. A node owns its attributes and its whole subtree.
class XMLNode {
public:
    QString Name;
    QString Value;
    std::vector<XMLAttr, XMLNodeMemory::Allocator<XMLAttr>> Attrs;
    std::vector<std::unique_ptr<XMLNode>> Children;
    XMLNode* Parent = nullptr;
    // A binary node carries raw buffers (Buffers) instead of attributes and children.
    bool Binary = false;
    QList<QByteArray> Buffers;

    XMLNode() = default;
    explicit XMLNode(bool isBinary);
    explicit XMLNode(QString name);
    // Without this a string literal would pick the bool constructor and make a binary node.
    explicit XMLNode(const char* name) : XMLNode(QString::fromUtf8(name)) {}
    XMLNode(QString name, QString value);
    XMLNode(const XMLNode&) = delete;
    XMLNode& operator=(const XMLNode&) = delete;
    ~XMLNode();

    static void* operator new(std::size_t bytes) { return XMLNodeMemory::Allocate(bytes); }
    static void operator delete(void* node, std::size_t bytes) noexcept { XMLNodeMemory::Release(node, bytes); }

    // Parses the stored form (plain text, "#" + zlib data, or a binary node) into a new
    // root. Throws EInvalidXMLFile on malformed input and ECompressionError when the
    // compressed text cannot be inflated.
    static std::unique_ptr<XMLNode> Create(const char* bytes, qsizetype size);
    static std::unique_ptr<XMLNode> Create(const QByteArray& bytes) { return Create(bytes.constData(), bytes.size()); }
    // The tree of the text a reader is about to read; throws as the reader does.
    static std::unique_ptr<XMLNode> Read(XMLPullReader& reader);

    // A deep copy without a parent.
    std::unique_ptr<XMLNode> Clone() const;

    // The stored form of this node and its subtree: the text compressed behind "#" when
    // that is strictly shorter, else the plain text; a binary node is never compressed.
    QByteArray SaveToBytes() const;
    // Writes SaveToBytes() to the device; throws EXMLIOError when the device fails or stops
    // accepting bytes before all are written.
    void SaveToStream(QIODevice& stream) const;
    // The plain text form, never compressed.
    QByteArray TextBytes() const;

    // Attributes.
    XMLAttr& AddAttr(const QString& key, const QString& value);
    XMLAttr& AddAttr(XMLAttr attr);
    XMLAttr& AddAttrI(const QString& key, qint32 value);
    XMLAttr& AddAttrF(const QString& key, double value);
    // Booleans are stored as "-1" and "0".
    XMLAttr& AddAttrB(const QString& key, bool value);

    XMLAttr* FindAttr(QStringView key);
    const XMLAttr* FindAttr(QStringView key) const;
    XMLAttr* GetAttr(QStringView key) { return FindAttr(key); }
    XMLAttr* GetAttrL(QStringView key) { return FindAttr(key); }

    // The value, or "" when the attribute is missing; never fails.
    QString GetAttrS(QStringView key) const;
    // The following require the attribute and throw EMissingAttribute when it is missing
    // or (for numbers) does not read as one.
    QString GetAttrSL(QStringView key) const;
    qint32 GetAttrI(QStringView key) const;
    double GetAttrF(QStringView key) const;
    bool GetAttrB(QStringView key) const;
    // Variants for optional attributes: the fallback when missing, the read value otherwise.
    qint32 GetAttrI(QStringView key, qint32 fallback) const;
    double GetAttrF(QStringView key, double fallback) const;
    bool GetAttrB(QStringView key, bool fallback) const;

    // Children.
    XMLNode* AddNode(const QString& name);
    XMLNode* AddNode(std::unique_ptr<XMLNode> node);
    XMLNode* FindNode(QStringView name) const;
    XMLNode* FindNodeWithAttr(QStringView key, QStringView value) const;
    // Detaches and returns a child; null when `child` is not one of this node's children.
    std::unique_ptr<XMLNode> TakeNode(const XMLNode* child);

    // Buffers of a binary node.
    void AddBuffer(QByteArray buffer);
    void AddBuffer(const char* buffer, qsizetype size) { AddBuffer(QByteArray(buffer, size)); }
    // Removes the first buffer whose data is `buffer` (by address); nothing when none is.
    void DelBuffer(const char* buffer);
    const QByteArray& GetBuffer(qsizetype index) const { return Buffers.at(index); }
};

// The text form an element at a time, for a writer that makes a large text as it goes instead
// of from a tree: the same bytes XMLNode::TextBytes() gives for the same elements.
// "<name key="value"...>" and its line end, for an element without text of its own.
void AppendXMLStartTag(QByteArray& out, QStringView name, std::span<const XMLAttr> attrs);
// "</name>" and its line end.
void AppendXMLEndTag(QByteArray& out, QStringView name);

// Number texts of the stored form; independent of the user's decimal character.
namespace XMLNumbers {
// The 23-character scientific form: " 7.25000000000000E+0001".
QString FloatText(double value);
// A decimal number with "." as the only decimal point; false when the text is not one.
bool ReadFloat(QStringView text, double& value);
// The same for the bytes of a text that is ASCII: false for any other byte.
bool ReadFloat(std::string_view text, double& value);
bool ReadInt(QStringView text, qint32& value);
// Any non-zero number, or "True"/"False".
bool ReadBool(QStringView text, bool& value);
} // namespace XMLNumbers
