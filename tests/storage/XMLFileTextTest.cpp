// Large compressed blocks are inflated on a second thread while the tree is read from the text
// made so far. These tests hold such loads to what reading the whole body first gives: the same
// tree, and the same outcome for every kind of damage.
#include "LoadOutcome.h"
#include "storage/Exceptions.h"
#include "storage/XMLData.h"
#include "storage/XMLFileText.h"
#include "storage/XMLPullReader.h"
#include "storage/XMLUtil.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <zlib.h>

namespace {

// Values that do not pack well, so that the body is far above the size read on one thread.
std::unique_ptr<XMLNode> LargeTree(int elements, quint32 seed)
{
    QRandomGenerator random(seed);
    auto root = std::make_unique<XMLNode>("Foods");
    for (int i = 0; i < elements; ++i) {
        XMLNode* food = root->AddNode("Food");
        food->AddAttrI("ID", i);
        food->AddAttr("Name", QStringLiteral("Food %1 & \u00E9 %2").arg(random.generate()).arg(i));
        food->AddAttrF("Energy", random.bounded(1000.0));
        if (i % 100 == 0)
            food->AddNode("Note")->Value = QStringLiteral("\u4E2D %1").arg(random.generate64());
    }
    // One value far longer than the reader looks ahead.
    QString longValue;
    for (int i = 0; i < 300000; ++i)
        longValue += QChar(u'a' + random.bounded(26));
    root->AddNode("Long")->AddAttr("Text", longValue);
    return root;
}

QByteArray Packed(const QByteArray& text)
{
    uLongf length = compressBound(uLong(text.size()));
    QByteArray out(qsizetype(length) + 1, Qt::Uninitialized);
    out[0] = '#';
    EXPECT_EQ(compress2(reinterpret_cast<Bytef*>(out.data() + 1), &length,
                        reinterpret_cast<const Bytef*>(text.constData()), uLong(text.size()), 6),
              Z_OK);
    out.resize(qsizetype(length) + 1);
    return out;
}

// A whole file of one block with this plain body, its CRC right.
void WriteBlock(const QString& file, const QByteArray& body)
{
    TGarbledStream stream(file, TGarbledStream::ModeCreate, GetDataPassword());
    stream.WriteBody(body.constData(), body.size());
    stream.Finish();
}

} // namespace

TEST(XMLFileText, LargeBlocksLoadAsSaved)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("CI.DAT"));
    // The second text is far larger than the memory a load starts with, which then grows while
    // the reader holds views into it.
    QByteArray repeated = QByteArray("<Foods>\r\n");
    for (int i = 0; i < 100000; ++i)
        repeated += QByteArray("<Food Name=\"The same food with a long name, again and again\" Kind=\"x\">\r\n</Food>\r\n");
    repeated += LargeTree(2000, 7)->TextBytes().mid(7); // the random foods inside the same root
    const std::unique_ptr<XMLNode> trees[] = {LargeTree(30000, 1), XMLNode::Create(repeated)};
    for (const auto& tree : trees) {
        const QByteArray text = tree->TextBytes();
        SaveXMLToFile(*tree, file, GetDataPassword());
        ASSERT_GT(QFile(file).size(), 64 * 1024);
        std::unique_ptr<XMLNode> loaded;
        ASSERT_EQ(LoadOutcome(file, &loaded), Outcome::Loads);
        EXPECT_TRUE(loaded->TextBytes() == text);
    }

    // A block inside a file, between others.
    const QString blocks = dir.filePath(QStringLiteral("R.DAT"));
    QFile(blocks).open(QIODevice::WriteOnly);
    const qint64 first = SaveXMLToFileAt(XMLNode("Small"), blocks, GetDataPassword(), 0);
    const qint64 second = SaveXMLToFileAt(*trees[0], blocks, GetDataPassword(), first);
    SaveXMLToFileAt(XMLNode("After"), blocks, GetDataPassword(), first + second);
    const auto loaded = LoadXMLFromFileAt(blocks, GetDataPassword(), first, second);
    ASSERT_TRUE(loaded);
    EXPECT_TRUE(loaded->TextBytes() == trees[0]->TextBytes());
}

// Every fault is told as when the body was checked whole before its text was read: a CRC
// mismatch wins over whatever the text or the zlib data would give.
TEST(XMLFileText, DamagedLargeBlocks)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("CI.DAT"));
    const QByteArray text = LargeTree(20000, 3)->TextBytes();
    const QByteArray good = Packed(text);
    ASSERT_GT(good.size(), 64 * 1024);

    QByteArray damagedZlib = good;
    for (qsizetype i = good.size() / 2; i < good.size() / 2 + 64; ++i)
        damagedZlib[i] = char(damagedZlib[i] ^ 0x5A);
    const struct {
        const char* name;
        QByteArray body;
        bool flipStoredByte; // after enciphering: the CRC no longer matches
        Outcome outcome;
    } cases[] = {
        {"whole", good, false, Outcome::Loads},
        {"bytes after the zlib data", good + QByteArray(5000, 'x'), false, Outcome::Loads},
        {"zlib data damaged", damagedZlib, false, Outcome::Compression},
        {"zlib data cut short", good.left(good.size() * 3 / 4), false, Outcome::Compression},
        {"root not closed", Packed(text.left(text.lastIndexOf("</Foods>"))), false, Outcome::Null},
        {"tag broken near the start", Packed(QByteArray(text).insert(text.indexOf("<Food ", 500) + 5, '=')), false,
         Outcome::Null},
        {"stored byte flipped early", good, true, Outcome::Invalid},
        {"zlib data damaged and CRC wrong", damagedZlib, true, Outcome::Invalid},
    };
    for (const auto& c : cases) {
        WriteBlock(file, c.body);
        if (c.flipStoredByte) {
            QFile f(file);
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            QByteArray bytes = f.readAll();
            bytes[40] = char(bytes[40] ^ 0x01);
            f.seek(0);
            f.write(bytes);
        }
        std::unique_ptr<XMLNode> tree;
        EXPECT_EQ(LoadOutcome(file, &tree), c.outcome) << c.name;
        if (tree) {
            EXPECT_TRUE(tree->TextBytes() == text) << c.name;
        }
    }
}

// A reader may stop at any point (a fault of its own, or the program closing): the text's
// second thread is stopped and waited for, and the memory of an unfinished text is not reused
// while that thread could still write into it.
TEST(XMLFileText, AReaderMayStopAnywhere)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("CI.DAT"));
    const auto tree = LargeTree(20000, 5);
    SaveXMLToFile(*tree, file, GetDataPassword());
    for (int round = 0; round < 30; ++round) {
        {
            XMLFileText text(file, GetDataPassword(), 0, -1);
            ASSERT_TRUE(text.Compressed());
            XMLPullReader reader(text);
            for (int i = 0; i < round * 300; ++i)
                reader.Next();
        }
        const auto loaded = LoadXMLFromFile(file, GetDataPassword());
        ASSERT_TRUE(loaded);
        EXPECT_EQ(loaded->Children.size(), tree->Children.size());
    }
}
