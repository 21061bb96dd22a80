/*
 * Writes small XMLDB files by hand and reads them back through the resource-string and help-topic
 * lookups. Each record is saved with an id, a second key, a password and the file's sub-signature,
 * and the tests show which combinations the readers accept: strings need the second key equal to
 * the id and the id's decimal text as password, while help topics need second key 0 and the data
 * password. A record of another kind stored in the help file is refused with an error that calls
 * it a recipe.
 */
#include "shell/HelpSystem.h"
#include "shell/ResStrings.h"
#include "storage/Exceptions.h"
#include "storage/XMLData.h"
#include "storage/XMLDatabase.h"
#include "storage/XMLUtil.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Sub-signatures the test files are created with; the help value is the same literal
// ShippedDataTest uses to open the built Help.dat.
constexpr qint32 kStringsSubSign = 654;
constexpr qint32 kHelpSubSign = 1394257;

// A string record is an element named "S" whose value is the string itself.
std::unique_ptr<XMLNode> Text(const QString& value) { return std::make_unique<XMLNode>(QStringLiteral("S"), value); }

// A help record is a "T" element; a null title or content leaves that attribute out entirely,
// which topic 21 uses to show that missing attributes read as empty strings.
std::unique_ptr<XMLNode> Topic(const QString& title, const QString& content)
{
    auto node = std::make_unique<XMLNode>(QStringLiteral("T"));
    if (!title.isNull())
        node->AddAttr(QStringLiteral("Topic"), title);
    if (!content.isNull())
        node->AddAttr(QStringLiteral("Content"), content);
    return node;
}

} // namespace

TEST(ResStrings, StringsAreFoundByNumberWithTheirOwnPassword)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("rs.dat"));
    {
        XMLDB db(file, kStringsSubSign);
        db.Save(Text(QStringLiteral("1.2.3")), 10, 10, QStringLiteral("10"));
        db.Save(Text(QStringLiteral("Neues Passwort:")), 18, 18, QStringLiteral("18"));
        // Keyed (19, 0) instead of (19, 19), and 20 under the data password: neither is string N.
        db.Save(Text(QStringLiteral("wrong date")), 19, 0, QStringLiteral("19"));
        db.Save(Text(QStringLiteral("wrong password")), 20, 20, GetDataPassword());
        db.Destroy();
    }
    OpenResStrings(file);
    EXPECT_EQ(GetResString(10), QStringLiteral("1.2.3"));
    EXPECT_EQ(GetResString(18), QStringLiteral("Neues Passwort:"));
    // A record saved under the wrong password is not treated as missing: it throws EInvalidXMLFile
    // rather than the "bad sid" error.
    EXPECT_THROW(GetResString(20), EInvalidXMLFile);
    // 19 is stored under the wrong second key, while 7 and 1000 were never written; all three must
    // give the same EInternalError, whose message is "bad sid" followed by the number, for example
    // "bad sid19".
    for (int missing : {19, 7, 1000}) {
        try {
            GetResString(missing);
            ADD_FAILURE() << "string " << missing << " was found";
        } catch (const EInternalError& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("bad sid") + QString::number(missing));
        }
    }
    CloseResStrings();
}

TEST(HelpSystem, TopicsAreLoadedFromTheHelpFile)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("Help.dat"));
    {
        XMLDB db(file, kHelpSubSign);
        db.Save(Topic(QStringLiteral("Main window"), QStringLiteral("<p>Ünïcode &amp; more</p>")), 20, 0, GetDataPassword());
        db.Save(Topic(QString(), QString()), 21, 0, GetDataPassword());
        db.Save(Topic(QStringLiteral("dated"), QString()), 22, 5, GetDataPassword());
        db.Destroy();
    }
    OpenHelpFile(file);
    const auto main = LoadHelpScreen(20);
    ASSERT_TRUE(main);
    // The loaded topic's HelpID is 0, not the record number 20 it was looked up by.
    EXPECT_EQ(main->HelpID, 0);
    EXPECT_EQ(main->HelpTopic, QStringLiteral("Main window"));
    EXPECT_EQ(main->HelpContent, QStringLiteral("<p>Ünïcode &amp; more</p>"));

    const auto bare = LoadHelpScreen(21);
    ASSERT_TRUE(bare);
    EXPECT_TRUE(bare->HelpTopic.isEmpty());
    EXPECT_TRUE(bare->HelpContent.isEmpty());

    // Neither the record keyed on day 5 nor number 35, which was never written, is found; both
    // calls return an empty pointer rather than throwing.
    EXPECT_FALSE(LoadHelpScreen(22)) << "topics are keyed on day 0";
    EXPECT_FALSE(LoadHelpScreen(35));
    CloseHelpFile();
}

TEST(HelpSystem, ARecipeFileOpenedAsTheHelpFileIsRefused)
{
    // The two files share their signature; only the record tells them apart.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("Help.dat"));
    {
        XMLDB db(file, kHelpSubSign);
        // A "Food" element with Name and R attributes, saved with the same key and password a help
        // topic would use.
        auto recipe = std::make_unique<XMLNode>(QStringLiteral("Food"));
        recipe->AddAttr(QStringLiteral("Name"), QStringLiteral("Soup"));
        recipe->AddAttr(QStringLiteral("R"), QStringLiteral("1"));
        db.Save(std::move(recipe), 40, 0, GetDataPassword());
        db.Destroy();
    }
    OpenHelpFile(file);
    try {
        LoadHelpScreen(40);
        ADD_FAILURE() << "a recipe was shown as a help topic";
    } catch (const EInvalidXMLFile& e) {
        // The error must name the record as a recipe, not just report a bad file.
        EXPECT_TRUE(e.Message().contains(QStringLiteral("recipe"))) << e.Message().toStdString();
    }
    CloseHelpFile();
}
