// The strings and help files the build makes from data/strings.tsv and data/help/.
#include "shell/HelpNumbers.h"
#include "shell/HelpSystem.h"
#include "shell/ResStrings.h"
#include "storage/XMLDatabase.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <set>

namespace {

// A copy of a built file: opening a missing file would create it, and the build must never
// see a file it did not make.
QString CopyOfBuilt(const QTemporaryDir& dir, const QString& name)
{
    // The build folder comes from a compile-time string macro joined to "/". A missing built file
    // is reported as a failure, but the copy's path is still returned, so the test goes on to open
    // it.
    const QString built = QStringLiteral(BRELVANE_BUILD_DATA "/") + name;
    const QString copy = dir.filePath(name);
    if (!QFile::copy(built, copy))
        ADD_FAILURE() << "the build made no " << built.toStdString();
    return copy;
}

// Topics the program opens directly: the food log tips, the training log tips, the FAQ menu.
const std::set<int> kDirectTopics = {51, 52, 53, 54, 55, 56, 91, 92, 93, 94, 95, 96, 97, 98, 99,
                                     21, 22, 23, 24, 25, 27, 201, 203, 205, 206, 207, 300};

// Lists the numbers in the set's ascending order, for example {7, 3} gives "3, 7".
QString Join(const std::set<int>& numbers)
{
    QStringList texts;
    for (int n : numbers)
        texts << QString::number(n);
    return texts.join(QStringLiteral(", "));
}

} // namespace

TEST(ShippedData, StringsHoldTheVersionAndThePasswordTexts)
{
    QTemporaryDir dir;
    OpenResStrings(CopyOfBuilt(dir, QStringLiteral("rs.dat")));
    // String 10 must equal the version the build was configured with.
    EXPECT_EQ(GetResString(10), QStringLiteral(BRELVANE_VERSION));
    // Strings 17 to 21 must each contain something besides whitespace.
    for (int n = 17; n <= 21; ++n)
        EXPECT_FALSE(GetResString(n).trimmed().isEmpty()) << n;
    CloseResStrings();
}

TEST(ShippedData, EveryHelpNumberAndLinkHasItsTopic)
{
    QTemporaryDir dir;
    const QString file = CopyOfBuilt(dir, QStringLiteral("Help.dat"));
    std::set<int> stored;
    {
        // Collects the id of every record the XMLDB lists, independently of LoadHelpScreen, so
        // records that are stored but fail to load still count as present.
        const XMLDB help(file, 1394257);
        for (const XMLHandle& h : help.XMList())
            stored.insert(h.hXMLID);
    }
    OpenHelpFile(file);

    // Topic 10 is the page template, with ___topic and ___content as the places a topic's title
    // and text go.
    const auto pageTemplate = LoadHelpScreen(10);
    ASSERT_TRUE(pageTemplate);
    EXPECT_TRUE(pageTemplate->HelpContent.contains(QStringLiteral("___topic")));
    EXPECT_TRUE(pageTemplate->HelpContent.contains(QStringLiteral("___content")));

    std::set<int> wanted = kDirectTopics;
    for (const TScreenHelp& screen : ScreenHelpNumbers()) {
        // Numbers 10 and below are not required here: 10 is the template, already checked above.
        if (screen.HelpNumber > 10)
            wanted.insert(screen.HelpNumber);
    }
    std::set<int> missing;
    for (int n : wanted) {
        if (!stored.contains(n))
            missing.insert(n);
    }
    EXPECT_TRUE(missing.empty()) << "help topics used by the program but not written: " << Join(missing).toStdString();

    // Matches in-page links such as href="#42" or HREF = '#-3': either quote, any case, optional
    // spaces around "="; group 1 is the number, sign included.
    static const QRegularExpression topicLink(QStringLiteral("href\\s*=\\s*[\"']#(-?\\d+)[\"']"),
                                              QRegularExpression::CaseInsensitiveOption);
    for (int n : stored) {
        // Numbers up to 10 are not topics and need no title.
        if (n <= 10)
            continue;
        const auto topic = LoadHelpScreen(n);
        ASSERT_TRUE(topic) << n;
        EXPECT_FALSE(topic->HelpTopic.trimmed().isEmpty()) << "topic " << n << " has no title";
        std::set<int> broken;
        for (const QRegularExpressionMatch& m : topicLink.globalMatch(topic->HelpContent)) {
            const int target = m.captured(1).toInt();
            // A link to 10 or below counts as broken even if that record exists, for example
            // href="#10" pointing at the template.
            if (target <= 10 || !stored.contains(target))
                broken.insert(target);
        }
        EXPECT_TRUE(broken.empty()) << "topic " << n << " links to missing topics " << Join(broken).toStdString();
    }
    CloseHelpFile();
}
