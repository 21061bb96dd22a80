#include "storage/CodePage.h"
#include "storage/Exceptions.h"
#include "storage/XMLData.h"

#include <QBuffer>
#include <QRandomGenerator>
#include <gtest/gtest.h>

#include <charconv>
#include <clocale>
#include <cmath>
#include <limits>
#include <zlib.h>

namespace {

QByteArray Bytes(const char* s, qsizetype n) { return QByteArray(s, n); }
template <std::size_t N>
QByteArray Bytes(const char (&s)[N]) { return QByteArray(s, qsizetype(N - 1)); }

// The tree as one line, independent of the writer: Name[key=value,...]"text"(children).
QString Describe(const XMLNode& n)
{
    QString out = n.Name;
    if (!n.Attrs.empty()) {
        QStringList attrs;
        for (const XMLAttr& a : n.Attrs)
            attrs << a.Key + u'=' + a.Value;
        out += u'[' + attrs.join(u',') + u']';
    }
    if (!n.Value.isEmpty())
        out += u'"' + n.Value + u'"';
    if (!n.Children.empty()) {
        QStringList children;
        for (const auto& c : n.Children)
            children << Describe(*c);
        out += u'(' + children.join(u',') + u')';
    }
    return out;
}

std::unique_ptr<XMLNode> RoundTrip(const XMLNode& n) { return XMLNode::Create(n.SaveToBytes()); }

QByteArray ZlibCompress(const QByteArray& text)
{
    uLongf length = compressBound(uLong(text.size()));
    QByteArray out(qsizetype(length), Qt::Uninitialized);
    compress2(reinterpret_cast<Bytef*>(out.data()), &length, reinterpret_cast<const Bytef*>(text.constData()),
              uLong(text.size()), Z_DEFAULT_COMPRESSION);
    out.resize(qsizetype(length));
    return out;
}

} // namespace

TEST(XMLData, ByteFormOfTheThreeExamples)
{
    XMLNode n("N", "t");
    n.AddAttr("a", "1");
    EXPECT_EQ(n.TextBytes(), QByteArray("<N a=\"1\">t</N>\r\n"));
    EXPECT_EQ(XMLNode("N").TextBytes(), QByteArray("<N>\r\n</N>\r\n"));
    XMLNode a("A");
    a.AddNode("B");
    a.AddNode("C");
    EXPECT_EQ(a.TextBytes(), QByteArray("<A>\r\n<B>\r\n</B>\r\n<C>\r\n</C>\r\n</A>\r\n"));
    // Text and children together: the text ends its line.
    XMLNode t("T", "x");
    t.AddNode("C");
    EXPECT_EQ(t.TextBytes(), QByteArray("<T>x\r\n<C>\r\n</C>\r\n</T>\r\n"));
}

TEST(XMLData, OrderDuplicatesAndNestingSurviveARoundTrip)
{
    XMLNode root("Root");
    root.AddAttr("k", "first");
    root.AddAttr("k", "second");
    root.AddAttrI("Int", -2147483647 - 1);
    for (const char* name : {"Z", "A", "Z", "M"}) {
        XMLNode* child = root.AddNode(name);
        child->AddAttr("id", QString::fromLatin1(name) + u'1');
        child->AddNode("Leaf")->Value = QStringLiteral("v");
    }
    const auto back = RoundTrip(root);
    ASSERT_TRUE(back);
    EXPECT_EQ(Describe(*back), Describe(root));
    EXPECT_EQ(back->GetAttrS(u"k"), u"first");
    EXPECT_EQ(back->FindNode(u"Z"), back->Children[0].get());
    EXPECT_EQ(back->FindNodeWithAttr(u"id", u"Z1"), back->Children[0].get());
    EXPECT_EQ(back->FindNodeWithAttr(u"id", u"M1"), back->Children[3].get());
    EXPECT_EQ(back->FindNodeWithAttr(u"id", u"m1"), nullptr); // exact, case-sensitive
    EXPECT_EQ(back->Children[2]->Parent, back.get());
    EXPECT_EQ(back->Children[2]->Children[0]->Parent, back->Children[2].get());
    EXPECT_EQ(back->Parent, nullptr);
}

TEST(XMLData, EscapingExample)
{
    XMLNode n("R");
    n.AddAttr("v", "a<b & 'c'");
    EXPECT_EQ(n.TextBytes(), QByteArray("<R v=\"a&lt;b &amp; &apos;c&apos;\">\r\n</R>\r\n"));
    EXPECT_EQ(RoundTrip(n)->GetAttrS(u"v"), u"a<b & 'c'");

    // All five characters, 8-bit and wide, as attribute and as text.
    const QString special = QStringLiteral("&<>\"' &amp;");
    XMLNode all("R", special);
    all.AddAttr("a", special);
    all.AddAttr("w", special + QChar(0x4E2D));
    all.AddNode("C")->Value = special + QChar(0x4E2D);
    const auto back = RoundTrip(all);
    EXPECT_EQ(back->Value, special);
    EXPECT_EQ(back->GetAttrS(u"a"), special);
    EXPECT_EQ(back->GetAttrS(u"w"), special + QChar(0x4E2D));
    EXPECT_EQ(back->Children[0]->Value, special + QChar(0x4E2D));

    // Reading undoes the entities one kind after another: "&amp;lt;" is "&lt;", not "<".
    EXPECT_EQ(XMLNode::Create(QByteArray("<R v=\"&amp;lt;\">&amp;gt;</R>"))->GetAttrS(u"v"), u"&lt;");
    EXPECT_EQ(XMLNode::Create(QByteArray("<R v=\"&amp;lt;\">&amp;gt;</R>"))->Value, u"&gt;");

    // Any mix of entity pieces, 8-bit and wide, reads as those replacements made in order.
    const auto inOrder = [](QString s) {
        return s.replace(QStringLiteral("&apos;"), QStringLiteral("'"))
            .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
            .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
            .replace(QStringLiteral("&lt;"), QStringLiteral("<"))
            .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    };
    QRandomGenerator random(42);
    const QString pieces[] = {"&", "&amp;", "amp;", "&apos;", "&quot;", "&gt;", "&lt;", "lt;", ";", "a", "\u00E9"};
    for (int i = 0; i < 2000; ++i) {
        QString raw;
        for (int count = random.bounded(8); count > 0; --count)
            raw += pieces[random.bounded(int(std::size(pieces)))];
        QByteArray eightBit;
        ASSERT_TRUE(CodePage::Encode(raw, eightBit));
        const QByteArray wide(reinterpret_cast<const char*>(raw.utf16()), raw.size() * 2);
        const auto read = XMLNode::Create("<R a=\"" + eightBit + "\" w='" + wide + Bytes("\0\0>") + eightBit + "</R>");
        EXPECT_EQ(read->GetAttrS(u"a"), inOrder(raw)) << qPrintable(raw);
        EXPECT_EQ(read->GetAttrS(u"w"), inOrder(raw)) << qPrintable(raw);
        EXPECT_EQ(read->Value, inOrder(raw)) << qPrintable(raw);
    }
}

TEST(XMLData, WideValuesRoundTripExactly)
{
    const QString cjk = QStringLiteral("  \u4E2D\u6587 text\t\r\n ");
    XMLNode n("R", cjk);
    n.AddAttr("a", cjk);
    const QByteArray bytes = n.TextBytes();
    // The attribute: "='", UTF-16LE code units, two zero bytes, no closing quote.
    const QByteArray wideSpaces = Bytes(" \0 \0", 4);
    EXPECT_TRUE(bytes.startsWith(QByteArray("<R a='") + wideSpaces + Bytes("\x2D\x4E", 2))) << bytes.toHex().data();
    EXPECT_TRUE(bytes.contains(Bytes(" \0\0\0>'", 6))) << bytes.toHex().data();
    const auto back = RoundTrip(n);
    EXPECT_EQ(back->Value, cjk);
    EXPECT_EQ(back->GetAttrS(u"a"), cjk);
}

TEST(XMLData, EightBitTextIsTrimmedAttributesAreNot)
{
    const QString padded = QStringLiteral(" \t\r\n x \t\r\n");
    XMLNode n("R", padded);
    n.AddAttr("a", padded);
    n.AddNode("C")->Value = QStringLiteral("\x01 y\x1F"); // codes 0-32 are all trimmed
    const auto back = RoundTrip(n);
    EXPECT_EQ(back->Value, u"x");
    EXPECT_EQ(back->GetAttrS(u"a"), padded);
    EXPECT_EQ(back->Children[0]->Value, u"y");
}

TEST(XMLData, AWideValueWithAZeroCodeUnitLeavesTheFileReadable)
{
    // A zero unit would end the wide value early and make the rest of the file unreadable;
    // the writer leaves it out. 8-bit values keep it.
    XMLNode n("R");
    n.AddAttr("w", QStringLiteral("a") + QChar(0) + QChar(0x4E2D));
    n.AddAttr("e", QStringLiteral("a") + QChar(0) + QStringLiteral("b"));
    n.AddNode("After");
    const auto back = RoundTrip(n);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->GetAttrS(u"w"), QStringLiteral("a") + QChar(0x4E2D));
    EXPECT_EQ(back->GetAttrS(u"e"), QStringLiteral("a") + QChar(0) + QStringLiteral("b"));
    EXPECT_EQ(Describe(*back->Children.at(0)), u"After");
}

TEST(XMLData, Windows1252RoundTripOfAllBytes)
{
    QByteArray all(256, Qt::Uninitialized);
    for (int i = 0; i < 256; ++i)
        all[i] = char(i);
    const QString text = CodePage::Decode(all);
    EXPECT_EQ(text.at(0x80), QChar(0x20AC));
    EXPECT_EQ(text.at(0x9F), QChar(0x0178));
    EXPECT_EQ(text.at(0x81), QChar(0x0081)); // undefined in the code page: kept as the control
    QByteArray encoded;
    ASSERT_TRUE(CodePage::Encode(text, encoded));
    EXPECT_EQ(encoded, all);
    QByteArray unused;
    EXPECT_FALSE(CodePage::Encode(QString(QChar(0x0080)), unused)); // no byte for U+0080
    EXPECT_EQ(CodePage::EncodeLossy(QStringLiteral("\u20AC\u4E2D")), QByteArray("\x80?"));

    // In an attribute all 256 go in the 8-bit form and come back.
    XMLNode n("R");
    n.AddAttr("a", text);
    EXPECT_TRUE(n.TextBytes().startsWith("<R a=\""));
    EXPECT_EQ(RoundTrip(n)->GetAttrS(u"a"), text);
}

TEST(XMLData, CompressedOnlyWhenStrictlyShorter)
{
    // Trees of growing size around the point where zlib starts to pay off; each must carry
    // "#" exactly when zlib's output alone is shorter than the text.
    int compressed = 0;
    int plain = 0;
    bool sawEqualLengths = false;
    for (int length = 0; length < 160; ++length) {
        XMLNode n("R");
        QString value;
        for (int i = 0; i < length; ++i)
            value += QChar(u'a' + (i * 7 + i / 3) % 26);
        n.AddAttr("v", value);
        const QByteArray text = n.TextBytes();
        const QByteArray zlib = ZlibCompress(text);
        const QByteArray stored = n.SaveToBytes();
        sawEqualLengths |= zlib.size() + 1 == text.size();
        if (zlib.size() < text.size()) {
            ++compressed;
            EXPECT_EQ(stored, '#' + zlib) << length;
        } else {
            ++plain;
            EXPECT_EQ(stored, text) << length;
        }
        EXPECT_EQ(XMLNode::Create(stored)->GetAttrS(u"v"), value);
    }
    EXPECT_GT(compressed, 0);
    EXPECT_GT(plain, 0);
    EXPECT_TRUE(sawEqualLengths); // the case where "#" makes the stored form as long as the text
}

TEST(XMLData, BinaryNodes)
{
    XMLNode empty(true);
    EXPECT_EQ(empty.SaveToBytes(), Bytes(">\xFF\xFF\xFF\xFF"));
    const auto emptyBack = XMLNode::Create(empty.SaveToBytes());
    EXPECT_TRUE(emptyBack->Binary);
    EXPECT_TRUE(emptyBack->Buffers.isEmpty());

    XMLNode n(true);
    const QByteArray big(5000, 'x'); // compressible, yet never compressed
    n.AddBuffer("ab", 2);
    n.AddBuffer(QByteArray());
    n.AddBuffer(big);
    const QByteArray stored = n.SaveToBytes();
    EXPECT_EQ(stored.left(18), Bytes(">\x02\0\0\0ab>\0\0\0\0>\x88\x13\0\0x"));
    EXPECT_EQ(stored.size(), 5 + 2 + 5 + 5 + 5000);
    const auto back = XMLNode::Create(stored);
    ASSERT_EQ(back->Buffers.size(), 3);
    EXPECT_EQ(back->GetBuffer(0), "ab");
    EXPECT_EQ(back->GetBuffer(1), "");
    EXPECT_EQ(back->GetBuffer(2), big);

    back->DelBuffer(big.constData()); // not one of its buffers: nothing happens
    EXPECT_EQ(back->Buffers.size(), 3);
    back->DelBuffer(back->GetBuffer(0).constData());
    ASSERT_EQ(back->Buffers.size(), 2);
    EXPECT_EQ(back->GetBuffer(1), big);
}

TEST(XMLData, AcceptedTextForms)
{
    const struct {
        QByteArray text;
        QString tree;
    } cases[] = {
        {"<A><B></B><C></C></A>", "A(B,C)"},
        {"\r\n <A>\r\n<B>\r\n</B>\r\n<C>\r\n</C>\r\n</A>\r\n", "A(B,C)"},
        {"<A x=\"1\"y=\"2\"></A>", "A[x=1,y=2]"},
        {"<A x = \"1\"  y=\"\" ></A >", "A[x=1,y=]"},
        {"<A>text<B>in</B></A>", "A\"text\"(B\"in\")"},
        {"<A>  </A>", "A"},
        {Bytes("<A></A>\r\n trailing <junk \x00\xFF"), "A"},
        {Bytes("<A>\0</A>"), "A"}, // a NUL is text, trimmed like a space
        {"<a_Z></a_Z>", "a_Z"},
        {Bytes("<A w='\x41\0\x42\0\0\0>'\x43\0\0\0 </A>"), "A[w=AB]\"C\""},
        {Bytes("<A w='\0\0v='\x42\0\0\0></A>"), "A[w=,v=B]"},
    };
    for (const auto& c : cases) {
        std::unique_ptr<XMLNode> n;
        ASSERT_NO_THROW(n = XMLNode::Create(c.text)) << c.text.toHex().data();
        EXPECT_EQ(Describe(*n), c.tree) << c.text.toHex().data();
    }
}

TEST(XMLData, MalformedInputIsRejected)
{
    const QByteArray cases[] = {
        "",
        "   \r\n",
        "<A>",
        "<A></A",
        "<A><B></B>",
        "<A></B>",
        "<A></a>",
        "<A><B></A></B>",
        "< A></A>",
        "<A></ A>",
        "<A/>",
        "<A><B/></A>",
        "<!-- c --><A></A>",
        "<?xml version=\"1.0\"?><A></A>",
        "<A><!-- c --></A>",
        "<A x=1></A>",
        "<A x=\"1></A>",
        "<A x=\"1'></A>",
        "<A x></A>",
        "<A =\"1\"></A>",
        "<A x=\"a<b\"></A>",
        "<A><B></B>text</A>",
        "<A>a>b</A>",
        "<A>a\"b</A>",
        "<Set1></Set1>",
        "<A b-c=\"1\"></A>",
        "<A\t></A>",
        "\t<A></A>",
        "A",
        "<>",
        Bytes("<A w='\x41\0\0\0"),      // nothing after the wide value's end
        Bytes("<A w='\x41\0\x42"),      // the wide value never ends
        Bytes("<A>'\x41\0\0\0</B></A>"),
        Bytes("<A w='\0\0 '></A>"),      // a stray quote after a wide value
        ">",                            // binary, but no size
        Bytes(">\xFF\xFF\xFF"),
        Bytes(">\xFF\xFF\xFF\xFF>"),    // an empty node is exactly five bytes
        Bytes(">\x01\0\0\0ab"),         // bytes after the last block
        Bytes(">\x03\0\0\0ab"),         // the block runs past the end
        Bytes(">\x00\0\0\0>\xFE\xFF\xFF\xFF"),
        Bytes(">\x00\0\0\0<\0\0\0\0"),  // a second block with the wrong marker
        Bytes(">\x00\x00\x00\x80"),
    };
    for (const QByteArray& text : cases) {
        try {
            XMLNode::Create(text);
            ADD_FAILURE() << "accepted: " << text.toHex().data();
        } catch (const ECompressionError&) {
            ADD_FAILURE() << "not compressed: " << text.toHex().data();
        } catch (const EInvalidXMLFile& e) {
            EXPECT_TRUE(e.Message().isEmpty());
        }
    }
}

TEST(XMLData, UndecodableCompressedTextIsACompressionError)
{
    const QByteArray good = '#' + ZlibCompress("<A></A>");
    EXPECT_EQ(Describe(*XMLNode::Create(good)), u"A");
    const QByteArray cases[] = {"#", "#garbage", good.left(good.size() - 3), '#' + ZlibCompress("not a tree")};
    EXPECT_THROW(XMLNode::Create(cases[0]), ECompressionError);
    EXPECT_THROW(XMLNode::Create(cases[1]), ECompressionError);
    EXPECT_THROW(XMLNode::Create(cases[2]), ECompressionError);
    // Inflates fine but is not a tree: an ordinary malformed text.
    try {
        XMLNode::Create(cases[3]);
        ADD_FAILURE();
    } catch (const ECompressionError&) {
        ADD_FAILURE();
    } catch (const EInvalidXMLFile&) {
    }
}

// A read element's values share one block of memory, and names and one- or two-character values
// are shared by every tree; none of that may show through the strings.
TEST(XMLData, ReadStringsAreIndependentOfTheirTreeAndOfEachOther)
{
    XMLNode source("Item", "some text");
    source.AddAttr("Name", "Cheese & more");
    source.AddAttr("Wide", QString::fromUtf8("\u4e2d\u6587 ok"));
    source.AddAttr("Flag", "-1");
    source.AddAttr("Note", "plain note");
    source.AddAttr("Empty", "");
    const QByteArray bytes = source.TextBytes();

    auto tree = XMLNode::Create(bytes);
    QString name = tree->Attrs[0].Value;
    QString wide = tree->Attrs[1].Value;
    QString flag = tree->Attrs[2].Value;
    QString note = tree->Attrs[3].Value;
    QString text = tree->Value;
    QString key = tree->Attrs[0].Key;
    QString element = tree->Name;
    for (const QString* s : {&name, &wide, &flag, &note, &text, &key, &element})
        EXPECT_EQ(std::char_traits<char16_t>::length(reinterpret_cast<const char16_t*>(s->utf16())), std::size_t(s->size())) << s->toStdString();
    EXPECT_TRUE(tree->Attrs[4].Value.isEmpty());

    // Changing one value while the tree lives changes neither the tree nor its neighbours.
    tree->Attrs[3].Value.append(u" and a much longer tail that needs more room than the block had");
    tree->Attrs[0].Value[0] = u'X';
    EXPECT_EQ(name, u"Cheese & more");
    EXPECT_EQ(note, u"plain note");
    EXPECT_EQ(tree->Attrs[1].Value, wide);
    EXPECT_EQ(tree->Value, u"some text");
    tree->Attrs[2].Value.append(u'0');
    key.append(u's');
    element[0] = u'J';

    tree.reset();
    EXPECT_EQ(name, u"Cheese & more");
    EXPECT_EQ(wide, QString::fromUtf8("\u4e2d\u6587 ok"));
    EXPECT_EQ(flag, u"-1");
    EXPECT_EQ(note, u"plain note");
    EXPECT_EQ(text, u"some text");
    // The last holder of a block may grow into it; the others it shared with are gone.
    text.append(u" grown");
    note.prepend(u"a ");
    EXPECT_EQ(text, u"some text grown");
    EXPECT_EQ(note, u"a plain note");
    EXPECT_EQ(name, u"Cheese & more");

    // Shared names and short values are untouched by what was done to copies of them.
    const auto again = XMLNode::Create(bytes);
    EXPECT_EQ(again->Name, u"Item");
    EXPECT_EQ(again->Attrs[0].Key, u"Name");
    EXPECT_EQ(again->Attrs[2].Value, u"-1");
    EXPECT_EQ(Describe(*again), Describe(source));
}

// A damaged file may bring any number of distinct names: past the bound of the names kept for
// the whole run they are read as ordinary strings, every one still right where it is used.
TEST(XMLData, MoreDistinctNamesThanAreKeptAllReadRight)
{
    constexpr int kNames = 6000; // more than are ever kept for the whole run
    const auto letters = [](int i) { // names are letters only
        QString name;
        for (; i > 0; i /= 26)
            name += QChar(u'a' + i % 26);
        return name;
    };
    XMLNode source("Names");
    for (int i = 0; i < kNames; ++i) {
        XMLNode* child = source.AddNode(u'E' + letters(i));
        // Short values are kept like names; the later ones are met only after the bound.
        const QString shortValue =
            i < kNames / 2 ? QStringLiteral("1") : QString(QChar(u'A' + i % 26)) + QChar(u'a' + i / 26 % 26);
        child->AddAttr(u'k' + letters(i), shortValue);
        child->AddAttr(u'K' + letters(i % 97), QStringLiteral("v%1").arg(i));
    }
    const QByteArray bytes = source.TextBytes();
    for (int round = 0; round < 2; ++round) { // the second reads with the registry already full
        const auto tree = XMLNode::Create(bytes);
        ASSERT_EQ(tree->Children.size(), std::size_t(kNames));
        EXPECT_EQ(Describe(*tree), Describe(source));
    }
}

// The values of many elements share blocks of memory: values kept from all over a large tree
// outlive it, changing one leaves its neighbours alone, and a text that turns out damaged
// half-way releases what it had read (the sanitizer builds check the memory).
TEST(XMLData, ValuesKeptFromALargeTreeOutliveIt)
{
    XMLNode source("Root");
    for (int i = 0; i < 3000; ++i) {
        XMLNode* n = source.AddNode("Item");
        n->AddAttr("Name", QStringLiteral("item number %1 of the list").arg(i));
        n->AddAttr("Note", QString::fromUtf8("\u00e9t\u00e9 %1").arg(i));
        n->Value = QStringLiteral("text %1").arg(i);
    }
    const QByteArray text = source.TextBytes();
    std::vector<QString> kept;
    {
        const auto tree = XMLNode::Create(text);
        for (std::size_t i = 0; i < tree->Children.size(); i += 7) {
            kept.push_back(tree->Children[i]->Attrs[0].Value);
            kept.push_back(tree->Children[i]->Attrs[1].Value);
            kept.push_back(tree->Children[i]->Value);
        }
        tree->Children[1]->Attrs[0].Value.append(u" changed");
        tree->Children[1]->Value[0] = u'T';
        EXPECT_EQ(tree->Children[0]->Attrs[0].Value, u"item number 0 of the list");
        EXPECT_EQ(tree->Children[2]->Attrs[0].Value, u"item number 2 of the list");
        EXPECT_EQ(tree->Children[1]->Value, u"Text 1");
        EXPECT_EQ(tree->Children[2]->Value, u"text 2");
    }
    for (std::size_t k = 0; k < kept.size(); k += 3) {
        const int i = int(k / 3) * 7;
        EXPECT_EQ(kept[k], QStringLiteral("item number %1 of the list").arg(i));
        EXPECT_EQ(kept[k + 1], QString::fromUtf8("\u00e9t\u00e9 %1").arg(i));
        EXPECT_EQ(kept[k + 2], QStringLiteral("text %1").arg(i));
    }
    kept[0].append(u'!');
    EXPECT_EQ(kept[3], u"item number 7 of the list");

    EXPECT_THROW(XMLNode::Create(text.left(text.size() * 2 / 3)), EInvalidXMLFile);
    EXPECT_THROW(XMLNode::Create(text.left(text.size() - 3) + "x>\r\n"), EInvalidXMLFile);
}

TEST(XMLData, DeepNestingNeitherOverflowsTheStackWhenReadWrittenNorDestroyed)
{
    constexpr int kDepth = 200000;
    QByteArray text;
    for (int i = 0; i < kDepth; ++i)
        text += "<a>";
    // Unclosed: the partly built tree is destroyed.
    EXPECT_THROW(XMLNode::Create(text), EInvalidXMLFile);
    for (int i = 0; i < kDepth; ++i)
        text += "</a>";
    const auto n = XMLNode::Create(text);
    const auto copy = n->Clone();
    const auto back = RoundTrip(*copy);
    const XMLNode* p = back.get();
    int depth = 1;
    while (!p->Children.empty()) {
        p = p->Children[0].get();
        ++depth;
    }
    EXPECT_EQ(depth, kDepth);
}

TEST(XMLData, FloatForm)
{
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {72.5, " 7.25000000000000E+0001"},
        {-0.125, "-1.25000000000000E-0001"},
        {0.0, " 0.00000000000000E+0000"},
        {-0.0, " 0.00000000000000E+0000"},
        {inf, "                   +Inf"},
        {-inf, "                   -Inf"},
        {std::nan(""), "                    Nan"},
        {1.0 / 3, " 3.33333333333333E-0001"},
        {2.0 / 3, " 6.66666666666667E-0001"},
        {0.1 + 0.2, " 3.00000000000000E-0001"},
        {999999999999999.9, " 1.00000000000000E+0015"},
        {-123456789012345678.0, "-1.23456789012346E+0017"},
        {1e-300, " 1.00000000000000E-0300"},
        {5e-324, " 4.94065645841247E-0324"},
        {1.7976931348623157e308, " 1.79769313486232E+0308"},
        {45000.5, " 4.50005000000000E+0004"},
    };
    for (const auto& c : cases) {
        XMLNode n("R");
        n.AddAttrF("f", c.value);
        EXPECT_EQ(n.GetAttrS(u"f"), QLatin1String(c.text)) << c.value;
        EXPECT_EQ(n.GetAttrS(u"f").size(), 23);
        const double back = RoundTrip(n)->GetAttrF(u"f");
        if (std::isnan(c.value))
            EXPECT_TRUE(std::isnan(back));
        else if (c.value == 1.7976931348623157e308)
            EXPECT_EQ(back, inf); // 15 digits round it past the largest double
        else
            EXPECT_EQ(back, std::strtod(c.text, nullptr)) << c.text;
    }
}

// Qt sets the C locale from the environment; a decimal-comma locale must not leak into files.
TEST(XMLData, FloatFormIgnoresTheCLocale)
{
    const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8") && !std::setlocale(LC_NUMERIC, "fr_FR.UTF-8"))
        GTEST_SKIP() << "no decimal-comma locale installed";
    const QString text = XMLNumbers::FloatText(72.5);
    std::setlocale(LC_NUMERIC, saved.c_str());
    EXPECT_EQ(text, QStringLiteral(" 7.25000000000000E+0001"));
}

TEST(XMLData, NumberTexts)
{
    const struct {
        const char* text;
        bool isFloat;
        double f;
        bool isInt;
        qint32 i;
    } cases[] = {
        {"72.5", true, 72.5, false, 0},
        {"  -1.5e3", true, -1500, false, 0},
        {"1E+0001", true, 10, false, 0},
        {".5", true, 0.5, false, 0},
        {"+3", true, 3, true, 3},
        {"  -42", true, -42, true, -42},
        {"-2147483648", true, -2147483648.0, true, -2147483647 - 1},
        {"2147483648", true, 2147483648.0, false, 0},
        {"1,5", false, 0, false, 0},
        {"", false, 0, false, 0},
        {"  ", false, 0, false, 0},
        {"abc", false, 0, false, 0},
        {"1e", false, 0, false, 0},
        {"+-5", false, 0, false, 0},
        {"--5", false, 0, false, 0},
        {"0x10", false, 0, false, 0},
        {"1 2", false, 0, false, 0},
        {"1e999", true, HUGE_VAL, false, 0}, // out of range: the nearest double
        {"-1.8E+0308", true, -HUGE_VAL, false, 0},
        {"1e-999", true, 0, false, 0},
        {"4.94065645841247E-0324", true, 5e-324, false, 0},
    };
    for (const auto& c : cases) {
        const QString text = QLatin1String(c.text);
        double f = -7;
        qint32 i = -7;
        EXPECT_EQ(XMLNumbers::ReadFloat(text, f), c.isFloat) << c.text;
        if (c.isFloat) {
            EXPECT_EQ(f, c.f) << c.text;
        }
        EXPECT_EQ(XMLNumbers::ReadInt(text, i), c.isInt) << c.text;
        if (c.isInt) {
            EXPECT_EQ(i, c.i) << c.text;
        }
    }
}

TEST(XMLData, PlainDecimalsReadExactlyAsTheGeneralReaderDoes)
{
    // Short plain decimals take a quicker path than other number texts; it must give the very
    // double the general conversion gives, for every length and place of the point.
    QRandomGenerator random(20240607);
    for (int i = 0; i < 200000; ++i) {
        const int length = 1 + int(random.bounded(17));
        std::string text;
        for (int d = 0; d < length; ++d)
            text += char('0' + random.bounded(10));
        if (random.bounded(3) != 0)
            text.insert(std::size_t(random.bounded(length + 1)), 1, '.');
        double expected = 0;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), expected);
        const bool general = ec == std::errc() && end == text.data() + text.size() && text.front() != '.';
        double value = -1;
        const bool read = XMLNumbers::ReadFloat(std::string_view(text), value);
        if (!general || !read)
            continue; // forms such as ".5" and "5." are the general reader's own business
        ASSERT_EQ(value, expected) << text;
    }
    double value = 0;
    EXPECT_TRUE(XMLNumbers::ReadFloat(std::string_view("0.1"), value));
    EXPECT_EQ(value, 0.1);
    EXPECT_FALSE(XMLNumbers::ReadFloat(std::string_view("1.5\0", 4), value));
    EXPECT_FALSE(XMLNumbers::ReadFloat(std::string_view("1.\xE9" "5"), value));
}

TEST(XMLData, TypedAttributes)
{
    XMLNode n("R");
    n.AddAttrI("i", -17);
    n.AddAttrB("t", true);
    n.AddAttrB("f", false);
    n.AddAttr("word", "True");
    n.AddAttr("two", "2");
    n.AddAttr("text", "x7");
    EXPECT_EQ(n.GetAttrS(u"i"), u"-17");
    EXPECT_EQ(n.GetAttrS(u"t"), u"-1");
    EXPECT_EQ(n.GetAttrS(u"f"), u"0");
    EXPECT_EQ(n.GetAttrI(u"i"), -17);
    EXPECT_TRUE(n.GetAttrB(u"t"));
    EXPECT_FALSE(n.GetAttrB(u"f"));
    EXPECT_TRUE(n.GetAttrB(u"word"));
    EXPECT_TRUE(n.GetAttrB(u"two"));
    EXPECT_EQ(n.GetAttrS(u"none"), u"");
    EXPECT_EQ(n.GetAttrI(u"none", 5), 5);
    EXPECT_EQ(n.GetAttrF(u"none", 2.5), 2.5);

    // Missing or not a number: a damaged record, which callers handle like any other.
    EXPECT_THROW(n.GetAttrSL(u"none"), EMissingAttribute);
    EXPECT_THROW(n.GetAttrI(u"none"), EMissingAttribute);
    EXPECT_THROW(n.GetAttrF(u"none"), EInvalidXMLFile);
    EXPECT_THROW(n.GetAttrI(u"text"), EMissingAttribute);
    EXPECT_THROW(n.GetAttrF(u"text", 1.0), EMissingAttribute);
    EXPECT_THROW(n.GetAttrB(u"text"), EMissingAttribute);
}

TEST(XMLData, SaveToStreamReportsAFailingDevice)
{
    // Accepts up to `limit` bytes, `chunk` at a time, then fails.
    class FailDevice : public QIODevice {
    public:
        FailDevice(qint64 limit, qint64 chunk) : m_limit(limit), m_chunk(chunk) { open(WriteOnly | Unbuffered); }
        QByteArray written;

    protected:
        qint64 readData(char*, qint64) override { return -1; }
        qint64 writeData(const char* data, qint64 size) override
        {
            if (written.size() >= m_limit) {
                setErrorString(QStringLiteral("device full"));
                return -1;
            }
            const qint64 n = std::min({size, m_chunk, m_limit - written.size()});
            written.append(data, n);
            return n;
        }

    private:
        qint64 m_limit;
        qint64 m_chunk;
    };

    XMLNode n("R");
    for (int i = 0; i < 300; ++i)
        n.AddNode("Item")->AddAttrI("i", i);
    const QByteArray bytes = n.SaveToBytes();
    ASSERT_GT(bytes.size(), 512);

    FailDevice fails(512, 100);
    try {
        n.SaveToStream(fails);
        ADD_FAILURE() << "no error";
    } catch (const EXMLIOError& e) {
        EXPECT_EQ(e.Message(), u"device full");
    }
    // A device that takes the bytes a few at a time is not a failure.
    FailDevice slow(1 << 20, 7);
    n.SaveToStream(slow);
    EXPECT_EQ(slow.written, bytes);
}
