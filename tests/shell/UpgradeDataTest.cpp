/*
 * Covers the start-up record that keeps each of two data upgrades, recipes and menus, from running
 * more than once. TUpgradeInfo reads the two flags from UPH.DAT when it is built; each Once call
 * runs its function only while that flag is false, then sets the flag and writes the file, while a
 * function that throws leaves its flag false so the next start tries again. The tests count runs
 * over several starts, read the written file back with the data password, and check that a damaged
 * file is reported by name and left exactly as it was.
 */
#include "shell/UpgradeData.h"
#include "storage/Exceptions.h"
#include "storage/XMLData.h"
#include "storage/XMLUtil.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// How often each upgrade function ran, summed over every RunStart given the same counts.
struct Start {
    int recipes = 0;
    int menus = 0;
};

// One start-up: the flags are read, then both upgrades are offered in load order.
void RunStart(const QString& file, Start& counts)
{
    // Each call builds a fresh TUpgradeInfo, so the flags it sees come only from what an earlier
    // start wrote to the file.
    TUpgradeInfo info(file);
    info.UpgradeRecipesOnce([&] { ++counts.recipes; });
    info.UpgradeMenusOnce([&] { ++counts.menus; });
}

} // namespace

TEST(UpgradeData, FirstStartRunsBothUpgradesOnce)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("UPH.DAT"));
    // Built on a missing file, both flags read false and nothing is created; the file first
    // appears once an upgrade has run.
    const TUpgradeInfo fresh(file);
    EXPECT_FALSE(fresh.RecipesUpgraded);
    EXPECT_FALSE(fresh.MenusUpgraded);
    EXPECT_FALSE(QFile::exists(file));

    Start counts;
    RunStart(file, counts);
    EXPECT_EQ(counts.recipes, 1);
    EXPECT_EQ(counts.menus, 1);

    // The written file has the root and exactly two attributes, in this order, with true stored as
    // "-1".
    const auto root = LoadXMLFromFile(file, GetDataPassword());
    ASSERT_TRUE(root);
    EXPECT_EQ(root->Name, QStringLiteral("UpgradeInformation"));
    ASSERT_EQ(root->Attrs.size(), 2u);
    EXPECT_EQ(root->Attrs[0].Key, QStringLiteral("RecipesUpgraded"));
    EXPECT_EQ(root->Attrs[0].Value, QStringLiteral("-1"));
    EXPECT_EQ(root->Attrs[1].Key, QStringLiteral("MenusUpgraded"));
    EXPECT_EQ(root->Attrs[1].Value, QStringLiteral("-1"));

    RunStart(file, counts);
    RunStart(file, counts);
    EXPECT_EQ(counts.recipes, 1);
    EXPECT_EQ(counts.menus, 1);
}

TEST(UpgradeData, FailedUpgradeRunsAgainNextStart)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("UPH.DAT"));
    {
        TUpgradeInfo info(file);
        // The call returns true for an upgrade it ran.
        EXPECT_TRUE(info.UpgradeRecipesOnce([] {}));
        // The exception reaches the caller with its own type, and the menus flag stays false in
        // memory.
        EXPECT_THROW(info.UpgradeMenusOnce([] { throw EXMLIOError(QStringLiteral("menus unreadable")); }), EXMLIOError);
        EXPECT_FALSE(info.MenusUpgraded);
    }
    // A new TUpgradeInfo read from disk shows the recipes flag was saved before the menus upgrade
    // threw, and the menus flag was not.
    const TUpgradeInfo next(file);
    EXPECT_TRUE(next.RecipesUpgraded);
    EXPECT_FALSE(next.MenusUpgraded);
}

TEST(UpgradeData, DamagedFileIsReportedByName)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("UPH.DAT"));
    // Builds the bytes of an UpgradeInformation root with only the given attributes, so a case can
    // be saved with the right password but wrong contents.
    auto withAttrs = [](std::initializer_list<std::pair<QString, QString>> attrs) {
        XMLNode root(QStringLiteral("UpgradeInformation"));
        for (const auto& [key, value] : attrs)
            root.AddAttr(key, value);
        return root.SaveToBytes();
    };
    const struct {
        const char* fault;
        std::function<void()> write;
    } cases[] = {
        {"garbage", [&] {
             QFile f(file);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             // 64 'x' bytes: not a file written by SaveXMLToFile at all.
             f.write(QByteArray(64, 'x'));
         }},
        {"wrong password", [&] {
             XMLNode root(QStringLiteral("UpgradeInformation"));
             root.AddAttrB(QStringLiteral("RecipesUpgraded"), true);
             root.AddAttrB(QStringLiteral("MenusUpgraded"), true);
             // The right root and both flags, but saved under a password the reader does not use.
             SaveXMLToFile(root, file, QStringLiteral("not the data password"));
         }},
        {"menus flag missing", [&] {
             // Right password, but only the recipes flag is present.
             const auto root = XMLNode::Create(withAttrs({{QStringLiteral("RecipesUpgraded"), QStringLiteral("-1")}}));
             SaveXMLToFile(*root, file, GetDataPassword());
         }},
        {"flag not a boolean", [&] {
             // The recipes flag holds "yes" instead of a numeric value such as the "-1" written
             // for true.
             const auto root = XMLNode::Create(withAttrs({{QStringLiteral("RecipesUpgraded"), QStringLiteral("yes")},
                                                          {QStringLiteral("MenusUpgraded"), QStringLiteral("0")}}));
             SaveXMLToFile(*root, file, GetDataPassword());
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault);
        // Removes the previous case's file so each write starts from nothing.
        QFile::remove(file);
        c.write();
        // The bytes are taken before the read, to show that reading never rewrites a damaged file.
        const QByteArray before = [&] {
            QFile f(file);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();
        try {
            TUpgradeInfo info(file);
            ADD_FAILURE() << "a damaged file was read";
        } catch (const EInvalidXMLFile& e) {
            // For each of the four faults the message must name the file and say it is damaged.
            EXPECT_TRUE(e.Message().contains(QStringLiteral("UPH.DAT"))) << e.what();
            EXPECT_TRUE(e.Message().contains(QStringLiteral("damaged"))) << e.what();
        }
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), before) << "the damaged file is left for the user to restore";
    }
}
