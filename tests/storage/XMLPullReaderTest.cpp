#include "storage/Exceptions.h"
#include "storage/XMLData.h"
#include "storage/XMLFileText.h"
#include "storage/XMLPullReader.h"

#include <gtest/gtest.h>

namespace {

// The events of a text as one line: +Name[key=value,...]"text" for a start, - for an end.
QString Events(const QByteArray& text)
{
    XMLPullReader reader(text.constData(), text.size());
    QString out;
    for (;;) {
        switch (reader.Next()) {
        case XMLPullReader::StartElement:
            out += u'+' + QString::fromLatin1(reader.Name().data(), qsizetype(reader.Name().size()));
            for (const XMLRawAttr& a : reader.Attrs())
                out += u'[' + QString::fromLatin1(a.Key.data(), qsizetype(a.Key.size())) + u'=' + a.Value.Decoded() + u']';
            if (!reader.Text().IsEmpty())
                out += u'"' + reader.Text().Decoded() + u'"';
            out += QString::number(reader.Depth());
            break;
        case XMLPullReader::EndElement:
            out += u'-' + QString::number(reader.Depth());
            break;
        case XMLPullReader::EndOfDocument:
            return out;
        }
    }
}

} // namespace

TEST(XMLPullReader, EventsWithNamesValuesTextAndDepth)
{
    XMLNode root("Root", "  top text \t");
    root.AddAttr("a", "x < y & 'z'");
    root.AddAttr("w", QString::fromUtf8("\u00e9\u4e2d&amp;"));
    XMLNode* child = root.AddNode("Child");
    child->AddAttr("e", "");
    child->AddAttr("h", QString::fromUtf8("caf\u00e9 \u20ac5"));
    child->AddNode("Leaf");
    root.AddNode("Last");
    EXPECT_EQ(Events(root.TextBytes() + "trailing bytes are ignored"),
              QString::fromUtf8("+Root[a=x < y & 'z'][w=\u00e9\u4e2d&amp;]\"top text\"1"
                                "+Child[e=][h=caf\u00e9 \u20ac5]2+Leaf3-2-1+Last2-1-0"));

    // Raw views: 8-bit values keep their escapes and say what decoding them needs.
    const QByteArray text = root.TextBytes();
    XMLPullReader reader(text.constData(), text.size());
    ASSERT_EQ(reader.Next(), XMLPullReader::StartElement);
    const XMLRawAttr* a = reader.FindAttr("a");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->Value.Bytes(), "x &lt; y &amp; &apos;z&apos;");
    EXPECT_TRUE(a->Value.Entity);
    EXPECT_FALSE(a->Value.IsPlainAscii());
    EXPECT_TRUE(reader.FindAttr("w")->Value.Wide);
    EXPECT_EQ(reader.FindAttr("b"), nullptr);
    ASSERT_EQ(reader.Next(), XMLPullReader::StartElement);
    EXPECT_TRUE(reader.FindAttr("e")->Value.IsEmpty());
    EXPECT_TRUE(reader.FindAttr("h")->Value.High);
    EXPECT_FALSE(reader.FindAttr("h")->Value.Wide);
}

TEST(XMLPullReader, LongPlainValuesAndStopsAtEveryOffset)
{
    // Values are scanned sixteen or eight bytes at a time: every length around a block's end,
    // with an entity and a byte above 0x7F at every place, must come back exactly. The euro
    // sign's byte (0x80) reads as another character when its value is taken for ASCII.
    for (int length = 0; length < 40; ++length) {
        for (int at = 0; at <= length; ++at) {
            QString value(length, u'v');
            XMLNode n("N");
            n.AddAttr("p", value);
            if (at < length) {
                QString withEntity = value;
                withEntity[at] = u'&';
                n.AddAttr("e", withEntity);
                QString withHigh = value;
                withHigh[at] = QChar(0x20AC);
                n.AddAttr("h", withHigh);
            }
            const auto back = XMLNode::Create(n.TextBytes());
            ASSERT_EQ(back->Attrs.size(), n.Attrs.size());
            for (std::size_t i = 0; i < n.Attrs.size(); ++i)
                ASSERT_EQ(back->Attrs[i].Value, n.Attrs[i].Value) << length << " " << at << " " << i;
        }
    }
}

TEST(XMLPullReader, MalformedTextThrowsAtTheBoundaryThatBreaks)
{
    const QByteArray text = "<A><B x=\"1\"></C></A>";
    XMLPullReader reader(text.constData(), text.size());
    EXPECT_EQ(reader.Next(), XMLPullReader::StartElement);
    EXPECT_EQ(reader.Next(), XMLPullReader::StartElement);
    EXPECT_THROW(reader.Next(), EInvalidXMLFile);

    const QByteArray cut = "<A><B x=\"1";
    XMLPullReader early(cut.constData(), cut.size());
    EXPECT_EQ(early.Next(), XMLPullReader::StartElement);
    EXPECT_THROW(early.Next(), EInvalidXMLFile);
}

// Inflating reuses the memory of the thread's previous text once nobody holds it: a text still
// held must keep its bytes when the next one is inflated, and each result must be its own.
TEST(XMLPullReader, InflatedTextsStayTheirOwnWhileHeld)
{
    const auto packed = [](int elements, const char* name) {
        XMLNode root("Root");
        for (int i = 0; i < elements; ++i)
            root.AddNode(name)->AddAttrI("i", i);
        const QByteArray bytes = root.SaveToBytes();
        EXPECT_TRUE(bytes.startsWith('#'));
        return std::make_pair(bytes, root.TextBytes());
    };
    const auto [bigPacked, bigText] = packed(5000, "Big");
    const auto [smallPacked, smallText] = packed(40, "Small");

    QByteArray held = XMLStoredText(bigPacked.constData(), bigPacked.size());
    const QByteArray small = XMLStoredText(smallPacked.constData(), smallPacked.size());
    EXPECT_EQ(held, bigText);
    EXPECT_EQ(small, smallText);
    held.clear(); // let go: the next text may take its memory
    const QByteArray again = XMLStoredText(smallPacked.constData(), smallPacked.size());
    const QByteArray big = XMLStoredText(bigPacked.constData(), bigPacked.size());
    EXPECT_EQ(again, smallText);
    EXPECT_EQ(big, bigText);
    EXPECT_EQ(small, smallText);
}

// Values kept from a pool stay whole and their own after the pool and the text are gone, and a
// change to one leaves the others sharing its block as they were.
TEST(XMLStringPool, StringsOutliveThePoolAndStayTheirOwn)
{
    XMLNode root("Foods");
    for (int i = 0; i < 301; ++i) {
        XMLNode* food = root.AddNode("Food");
        food->AddAttr("name", i < 300 ? QStringLiteral("Food %1 & more").arg(i) : QString(200, u'y'));
        food->AddAttr("n", i < 300 ? QString(i % 17, u'x') : QString());
    }
    QByteArray text = root.TextBytes();
    std::vector<QString> names;
    std::vector<QString> others;
    {
        XMLStringPool pool(256); // small blocks: many strings share each, and a value may not fit
        XMLPullReader reader(text.constData(), text.size());
        for (auto event = reader.Next(); event != XMLPullReader::EndOfDocument; event = reader.Next()) {
            if (event != XMLPullReader::StartElement || reader.Depth() != 2)
                continue;
            ASSERT_EQ(reader.Attrs().size(), 2u);
            names.push_back(pool.Take(reader.Attrs()[0].Value));
            others.push_back(pool.Take(reader.Attrs()[1].Value));
        }
        text.fill('z'); // nothing may still refer to the text
    }
    ASSERT_EQ(names.size(), 301u);
    for (int i = 0; i < 300; ++i) {
        EXPECT_EQ(names[std::size_t(i)], QStringLiteral("Food %1 & more").arg(i));
        EXPECT_EQ(others[std::size_t(i)], QString(i % 17, u'x'));
    }
    EXPECT_EQ(names.back(), QString(200, u'y'));
    EXPECT_TRUE(others.back().isEmpty());

    names[1] += QStringLiteral(" changed");
    names[2].replace(0, 4, QStringLiteral("Meal"));
    EXPECT_EQ(names[0], QStringLiteral("Food 0 & more"));
    EXPECT_EQ(names[1], QStringLiteral("Food 1 & more changed"));
    EXPECT_EQ(names[2], QStringLiteral("Meal 2 & more"));
    EXPECT_EQ(names[3], QStringLiteral("Food 3 & more"));
    EXPECT_EQ(others[1], QStringLiteral("x"));
    // The last of a block to go may grow where the others were.
    names.resize(1);
    others.clear();
    names[0].append(QString(100, u'q'));
    EXPECT_EQ(names[0], QStringLiteral("Food 0 & more") + QString(100, u'q'));
}
