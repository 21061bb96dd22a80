// The file written an element at a time holds exactly what the whole-tree save writes for the
// same text, in both stored forms, and a writer that fails or is dropped leaves the old file.
#include "DecipheredBody.h"
#include "FileSizeLimit.h"

#include "storage/Exceptions.h"
#include "storage/XMLData.h"
#include "storage/XMLFileWriter.h"
#include "storage/XMLUtil.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <random>

namespace {


// A tree of `items` elements, each with a child or two, whose values need escaping, the 8-bit
// code page or the wide form; written to the writer as it is built, by elements and by text
// made apart, in pieces of every size.
std::unique_ptr<XMLNode> WriteTree(int items, TXMLFileWriter& writer)
{
    std::mt19937 random(7);
    const QString words[] = {QStringLiteral("plain"), QStringLiteral("Tom & Jerry's <best> \"bar\""),
                             QStringLiteral("Crème brûlée"), QStringLiteral("Ψωμί ολικής"), QString(),
                             QStringLiteral("12.5")};
    auto root = std::make_unique<XMLNode>("Root");
    writer.StartElement(root->Name);
    QByteArray made;
    for (int i = 0; i < items; ++i) {
        XMLNode* item = root->AddNode(QStringLiteral("Item"));
        item->AddAttr(QStringLiteral("name"), words[random() % 6] + QString::number(random() % 100000));
        item->AddAttr(QStringLiteral("v"), words[random() % 6]);
        XMLNode* child = item->AddNode(QStringLiteral("w"));
        child->AddAttr(QStringLiteral("desc"), words[random() % 6]);
        if (i % 3 == 0) {
            writer.WriteText(made);
            made.clear();
            writer.StartElement(item->Name, item->Attrs);
            writer.StartElement(child->Name, child->Attrs);
            writer.EndElement();
            writer.EndElement();
            continue;
        }
        AppendXMLStartTag(made, item->Name, item->Attrs);
        AppendXMLStartTag(made, child->Name, child->Attrs);
        AppendXMLEndTag(made, child->Name);
        AppendXMLEndTag(made, item->Name);
        if (random() % 4 == 0) {
            writer.WriteText(made);
            made.clear();
        }
    }
    writer.WriteText(made);
    return root; // the root is ended by Commit()
}

} // namespace

TEST(XMLFileWriter, WritesWhatTheTreeSaveWritesInBothForms)
{
    QTemporaryDir dir;
    struct Case {
        int items;
        bool compressed;
    };
    const Case cases[] = {
        {0, false},     // "<Root>" alone: its zlib form is longer
        {1, true},      // one element is already shorter compressed
        {2000, true},   // decided at the end
        {60000, true},  // past the undecided bytes: stored as it is made
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.items);
        const QString file = dir.filePath(QStringLiteral("F%1.DAT").arg(c.items));
        TXMLFileWriter writer(file, GetDataPassword());
        const std::unique_ptr<XMLNode> tree = WriteTree(c.items, writer);
        writer.Commit();
        const QByteArray expected = tree->SaveToBytes();
        const QByteArray body = DecipheredBody(file);
        EXPECT_EQ(body.size(), expected.size());
        EXPECT_TRUE(body == expected);
        EXPECT_EQ(body.startsWith('#'), c.compressed);
        if (c.items == 60000) {
            EXPECT_GT(tree->TextBytes().size(), TXMLFileWriter::kUndecidedBytes);
        }
        EXPECT_EQ(LoadXMLFromFile(file, GetDataPassword())->TextBytes(), tree->TextBytes());
        EXPECT_FALSE(QFile::exists(TemporaryFileName(file)));
    }
}

TEST(XMLFileWriter, AWriterDroppedOrFailingLeavesTheOldFile)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("FOODS.DAT"));
    XMLNode old("Old");
    old.AddAttr(QStringLiteral("k"), QStringLiteral("v"));
    SaveXMLToFile(old, file, GetDataPassword());
    const QByteArray before = DecipheredBody(file);

    {
        TXMLFileWriter dropped(file, GetDataPassword());
        WriteTree(100, dropped);
        EXPECT_TRUE(QFile::exists(TemporaryFileName(file)));
    }
    EXPECT_EQ(DecipheredBody(file), before);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("FOODS.DAT")});

    // The disk fills up midway: files cannot grow past 64 KiB.
    QString message;
    try {
        const FileSizeLimit limit(64 * 1024);
        TXMLFileWriter full(file, GetDataPassword());
        WriteTree(60000, full);
        full.Commit();
    } catch (const EXMLIOError& e) {
        message = e.Message();
    }
    EXPECT_EQ(message, TemporaryFileName(file) + QStringLiteral(": File too large"));
    EXPECT_EQ(DecipheredBody(file), before);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("FOODS.DAT")});

    EXPECT_THROW(TXMLFileWriter(dir.filePath(QStringLiteral("missing/FOODS.DAT")), GetDataPassword()), EXMLIOError);
}
