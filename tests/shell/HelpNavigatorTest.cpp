/*
 * Tests THelpNavigator, which fetches numbered help topics through a lookup callback, writes them
 * into an HTML page file through the template held by topic 10, keeps a back/forward history of
 * topics and sorts followed links into topics, anchors, external addresses and pages. The fixture
 * serves topics from a map and counts every request per number, so tests can check that the
 * template is fetched once and that low numbers are never fetched. The free BuildHelpPage is
 * tested alone, and a last test feeds a lookup that fails for every topic.
 */
#include "shell/HelpNavigator.h"
#include "storage/Exceptions.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <map>

namespace {

// Same markers as the real template: ___topic fills both the title and the heading, ___content
// fills the div, so Expected can rebuild a whole page from a title and a body.
const QString kTemplate = QStringLiteral("<title>___topic</title><h1>___topic</h1><div>___content</div>");

// A help file in memory that counts how often each topic is looked up.
class HelpNavigatorTest : public ::testing::Test {
protected:
    // The page file lives in the temporary folder, and the callback serves the topics map. An
    // unknown number gives nullptr, which is how the navigator's "No Help Found" page is reached.
    HelpNavigatorTest()
        : navigator(dir.filePath(QStringLiteral("help.htm")), [this](int n) -> std::unique_ptr<THelpScreen> {
              // Counting before the search means misses are counted too, so a zero count for topic
              // 5 proves it was never requested at all.
              ++lookups[n];
              const auto it = topics.find(n);
              if (it == topics.end())
                  return nullptr;
              return std::make_unique<THelpScreen>(THelpScreen{0, it->second.first, it->second.second});
          })
    {
    }

    // Reads the page back as UTF-8. An unreadable file gives a visible "(no page)" text, so a
    // failed comparison shows the real cause instead of an empty string.
    QString Page() const
    {
        QFile file(navigator.PageFileName());
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QStringLiteral("(no page)");
    }

    static QString Expected(const QString& title, const QString& content)
    {
        // %1 appears twice, so the title fills both the title and the h1, as the ___topic markers
        // do in kTemplate.
        return QStringLiteral("<title>%1</title><h1>%1</h1><div>%2</div>").arg(title, content);
    }

    // Declared before navigator: members are built in declaration order, so dir exists when the
    // constructor calls dir.filePath, and the map and counters exist before any lookup runs.
    QTemporaryDir dir;
    // 5 is hidden behind the cutoff, 10 is the template, 20 links to 35, and 36 has a title with
    // &, < and > to test escaping.
    std::map<int, std::pair<QString, QString>> topics = {
        {5, {QStringLiteral("Hidden"), QStringLiteral("<p>five</p>")}},
        {10, {QStringLiteral("Page template"), kTemplate}},
        {20, {QStringLiteral("Main window"), QStringLiteral("<p>See <a href=\"#35\">recipes</a>.</p>")}},
        {35, {QStringLiteral("Recipe book"), QStringLiteral("<p>recipes</p>")}},
        {36, {QStringLiteral("Ingredients & amounts <new>"), QStringLiteral("<p>ingredients</p>")}},
    };
    std::map<int, int> lookups;
    THelpNavigator navigator;
};

} // namespace

TEST_F(HelpNavigatorTest, RendersTopicsThroughTheTemplate)
{
    navigator.ShowTopic(20);
    ASSERT_TRUE(navigator.Render());
    EXPECT_EQ(Page(), Expected(QStringLiteral("Main window"), topics[20].second));

    // The title is plain text; the content is HTML and goes in as it is.
    navigator.ShowTopic(36);
    ASSERT_TRUE(navigator.Render());
    // Only the title is escaped (& to &amp;, < to &lt;, > to &gt;). The content stays raw HTML, as
    // topic 20's link shows.
    EXPECT_EQ(Page(), Expected(QStringLiteral("Ingredients &amp; amounts &lt;new&gt;"), QStringLiteral("<p>ingredients</p>")));
    // Two renders led to one request for 10, so the template is kept after the first fetch.
    EXPECT_EQ(lookups[10], 1) << "the template is loaded once and kept";
}

TEST_F(HelpNavigatorTest, TemplateAndUnknownTopicsShowNoHelpFound)
{
    const QString noHelp = Expected(QStringLiteral("No Help Found"), QString());
    // 0, 5 and 10 are at or below the cutoff. -666 is negative. 11 and 999 are above it but
    // missing from the map, so the callback returns nullptr. Every one must give the same empty
    // "No Help Found" page.
    for (int topic : {0, 5, 10, -666, 11, 999}) {
        SCOPED_TRACE(topic);
        navigator.ShowTopic(topic);
        ASSERT_TRUE(navigator.Render());
        EXPECT_EQ(Page(), noHelp);
    }
    EXPECT_EQ(lookups[5], 0) << "numbers up to 10 are never looked up as pages";
}

TEST_F(HelpNavigatorTest, LinksBuildTheHistory)
{
    navigator.ShowTopic(20);
    EXPECT_FALSE(navigator.CanGoBack());
    EXPECT_FALSE(navigator.CanGoForward());

    // Only the part after '#' counts. Here "35" is a number, so the link is a Topic and is pushed
    // onto the history after 20.
    const THelpLink toRecipes = navigator.FollowLink(QStringLiteral("file:///data/help.htm#35"));
    EXPECT_EQ(toRecipes.kind, THelpLink::Kind::Topic);
    EXPECT_EQ(navigator.Current(), 35);
    EXPECT_TRUE(navigator.CanGoBack());

    ASSERT_TRUE(navigator.Back());
    EXPECT_EQ(navigator.Current(), 20);
    EXPECT_TRUE(navigator.CanGoForward());
    // Position 0 has no earlier entry, so Back fails and leaves the current topic as it is.
    EXPECT_FALSE(navigator.Back());

    // A new link from here drops 35, which lay ahead.
    navigator.FollowLink(QStringLiteral("#36"));
    // Following a link from position 0 cuts off everything after it, so 35 is gone and 36 takes
    // its place.
    EXPECT_EQ(navigator.History(), (QList<int>{20, 36}));
    EXPECT_EQ(navigator.Position(), 1);
    EXPECT_FALSE(navigator.CanGoForward());

    ASSERT_TRUE(navigator.Back());
    ASSERT_TRUE(navigator.Forward());
    EXPECT_EQ(navigator.Current(), 36);

    // Showing a topic starts a fresh history.
    navigator.ShowTopic(50);
    EXPECT_EQ(navigator.History(), QList<int>{50});
    EXPECT_FALSE(navigator.CanGoBack());
}

TEST_F(HelpNavigatorTest, OtherLinksLeaveTheHistoryAlone)
{
    navigator.ShowTopic(20);
    const struct {
        QString address;
        THelpLink::Kind kind;
        QString target;
    } cases[] = {
        {QStringLiteral("file:///data/help.htm#http://example.com/a?b=1"), THelpLink::Kind::External, QStringLiteral("http://example.com/a?b=1")},
        {QStringLiteral("#mailto:support@example.com"), THelpLink::Kind::External, QStringLiteral("mailto:support@example.com")},
        {QStringLiteral("#www.example.com"), THelpLink::Kind::External, QStringLiteral("www.example.com")},
        {QStringLiteral("#fields"), THelpLink::Kind::Anchor, QStringLiteral("fields")},
        {QStringLiteral("file:///data/other.htm"), THelpLink::Kind::Page, QStringLiteral("file:///data/other.htm")},
        {QStringLiteral("#"), THelpLink::Kind::Page, QStringLiteral("#")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address.toStdString());
        const THelpLink link = navigator.FollowLink(c.address);
        EXPECT_EQ(link.kind, c.kind);
        EXPECT_EQ(link.target, c.target);
        EXPECT_EQ(navigator.History(), QList<int>{20});
        EXPECT_EQ(navigator.Current(), 20);
    }
}

TEST_F(HelpNavigatorTest, TheTopicRenderedLastIsNotWrittenAgain)
{
    navigator.ShowTopic(20);
    ASSERT_TRUE(navigator.Render());
    // Overwriting the page with a marker shows whether the next Render writes the file again.
    QFile page(navigator.PageFileName());
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    page.write("marker");
    page.close();

    navigator.ShowTopic(20);
    // Same topic as the last render, so Render returns false and the marker survives.
    EXPECT_FALSE(navigator.Render());
    EXPECT_EQ(Page(), QStringLiteral("marker"));

    // A different topic forces a write, and going back to 20 then writes 20 again, because only
    // the most recently rendered topic is skipped.
    navigator.FollowLink(QStringLiteral("#35"));
    EXPECT_TRUE(navigator.Render());
    navigator.Back();
    EXPECT_TRUE(navigator.Render());
    EXPECT_EQ(Page(), Expected(QStringLiteral("Main window"), topics[20].second));
}

TEST_F(HelpNavigatorTest, TopicZeroIsRenderedOnTheFirstRequest)
{
    // Nothing has been rendered yet, so even topic 0 produces a page.
    navigator.ShowTopic(0);
    EXPECT_TRUE(navigator.Render());
    // If the navigator started out remembering topic 0 as rendered, this call would return false
    // and no page would be written.
    EXPECT_EQ(Page(), Expected(QStringLiteral("No Help Found"), QString()));
}

TEST(HelpPage, EveryMarkerIsReplacedTitleFirst)
{
    // Every occurrence of each marker is replaced, not only the first one.
    EXPECT_EQ(BuildHelpPage(QStringLiteral("___topic|___content|___topic|___content"), QStringLiteral("T"),
                            QStringLiteral("<b>C</b>")),
              QStringLiteral("T|<b>C</b>|T|<b>C</b>"));
    // Exact, case-sensitive markers.
    EXPECT_EQ(BuildHelpPage(QStringLiteral("___Topic ___CONTENT"), QStringLiteral("T"), QStringLiteral("C")),
              QStringLiteral("___Topic ___CONTENT"));
}

TEST(HelpPage, MissingOrDamagedTemplateAndTopicStillGiveAPage)
{
    QTemporaryDir dir;
    // The template lookup returns nullptr and every other lookup throws EInvalidXMLFile. The
    // navigator must catch the exception and still write a page from a built-in layout that
    // declares UTF-8.
    THelpNavigator navigator(dir.filePath(QStringLiteral("help.htm")), [](int n) -> std::unique_ptr<THelpScreen> {
        if (n == 10)
            return nullptr;
        throw EInvalidXMLFile(QStringLiteral("damaged"));
    });
    navigator.ShowTopic(20);
    ASSERT_TRUE(navigator.Render());
    QFile page(navigator.PageFileName());
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(page.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("<h1>No Help Found</h1>")));
    // The message about damage is part of the page, so the user sees why no help appears.
    EXPECT_TRUE(text.contains(QStringLiteral("damaged in the help file")));
    EXPECT_TRUE(text.contains(QStringLiteral("charset=utf-8")));
}
