/*
 * Drives the help window end to end: writes a small help database with a page template and three
 * linked topics, opens it, and checks which topic a screen gets, link clicks, back and forward,
 * handing web links to the desktop URL handler, hiding when another window is activated, and
 * behaviour beside an application-modal dialog. All tests share the one window from HelpWindow();
 * only the first test writes and opens the help file, and the later tests use what it left.
 * ClickLink clicks on the rendered link text with QTest, so navigation takes the same mouse path a
 * user does.
 */
#include "shell/HelpSystem.h"
#include "shell/ui/HelpForm.h"
#include "storage/XMLData.h"
#include "storage/XMLDatabase.h"
#include "storage/XMLUtil.h"
#include "TestDataFolder.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QUrl>
#include <gtest/gtest.h>

namespace testscreens {

// Stand-ins for screens: the help number goes by class name, namespaces aside.
class TFMainForm : public QDialog {
    Q_OBJECT
};
// No topic is written for this class, yet the test expects it to get 20, the same as TFMainForm.
class TFMainFormVariant : public TFMainForm {
    Q_OBJECT
};

} // namespace testscreens

namespace {

// Collects URLs that QDesktopServices would hand to the browser; it must be a slot because
// setUrlHandler calls it by the name "open".
class UrlCatcher : public QObject {
    Q_OBJECT
public slots:
    void open(const QUrl& url) { urls << url; }

public:
    QList<QUrl> urls;
};

// Each topic is saved as a "T" node with Topic and Content attributes under its topic number.
void WriteHelpFile(const QString& fileName)
{
    XMLDB db(fileName, 1394257);
    auto topic = [&](int n, const QString& title, const QString& content) {
        auto node = std::make_unique<XMLNode>(QStringLiteral("T"));
        node->AddAttr(QStringLiteral("Topic"), title);
        node->AddAttr(QStringLiteral("Content"), content);
        db.Save(std::move(node), n, 0, GetDataPassword());
    };
    // Topic 10 is the page template; the test expects each page's title to come out as its topic's
    // title, so ___topic is replaced by it.
    topic(10, QStringLiteral("Page template"),
          QStringLiteral("<html><head><meta charset=\"utf-8\"><title>___topic</title></head>"
                         "<body><h1>___topic</h1>___content</body></html>"));
    // A link is "#" followed by a topic number, or "#" followed by a web address.
    topic(20, QStringLiteral("Main window"),
          QStringLiteral("<p>Open the <a href=\"#35\">recipe book</a>.</p>"
                         "<p>Visit <a href=\"#http://example.com/brelvane\">our site</a>.</p>"));
    topic(35, QStringLiteral("Recipe book"), QStringLiteral("<p>Recipes and their <a href=\"#36\">ingredients</a>.</p>"));
    topic(36, QStringLiteral("Ingredients"), QStringLiteral("<p>Amounts.</p>"));
    db.Destroy();
}

// Clicks the first link to `href` the way a user does, on the text of the link.
bool ClickLink(QTextBrowser& view, const QString& href)
{
    // Anchors live in character formats, so every fragment of every block is searched.
    for (QTextBlock block = view.document()->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.charFormat().anchorHref() != href)
                continue;
            QTextCursor cursor(view.document());
            // One character in puts the cursor inside the link text, so the click lands on the
            // link and not on the text before it.
            cursor.setPosition(fragment.position() + 1);
            const QPoint at = view.cursorRect(cursor).center();
            QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, at);
            return true;
        }
    }
    // Callers ASSERT on this so a missing link stops the test before anything is clicked.
    return false;
}

} // namespace

TEST(HelpForm, OpensOnAScreensTopicFollowsLinksAndGoesBack)
{
    // A fresh folder so the help file is written from nothing.
    ResetDataFolder();
    WriteHelpFile(TestDataFolder() + QStringLiteral("Help.dat"));
    OpenHelpFile(TestDataFolder() + QStringLiteral("Help.dat"));

    const testscreens::TFMainFormVariant screen;
    const QDialog plain;
    EXPECT_EQ(HelpNumberOf(&screen), 20);
    // A screen class with no topic gets 0.
    EXPECT_EQ(HelpNumberOf(&plain), 0);

    // No help window exists before the first request.
    ASSERT_EQ(HelpWindow(), nullptr);
    ShowScreenHelp(&screen);
    THelpForm* help = HelpWindow();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    EXPECT_FALSE(help->isModal());
    EXPECT_EQ(help->windowTitle(), QStringLiteral("Brelvane Help System"));
    // The help form itself answers -666.
    EXPECT_EQ(HelpNumberOf(help), -666);

    auto* view = help->findChild<QTextBrowser*>(QStringLiteral("helpView"));
    auto* back = help->findChild<QAction*>(QStringLiteral("backAction"));
    auto* forward = help->findChild<QAction*>(QStringLiteral("forwardAction"));
    ASSERT_TRUE(view && back && forward);
    // The view shows help.htm in the data folder, not the .dat file.
    EXPECT_EQ(view->source(), QUrl::fromLocalFile(TestDataFolder() + QStringLiteral("help.htm")));
    EXPECT_EQ(view->documentTitle(), QStringLiteral("Main window"));
    // A first page leaves both directions disabled.
    EXPECT_FALSE(back->isEnabled());
    EXPECT_FALSE(forward->isEnabled());

    ASSERT_TRUE(ClickLink(*view, QStringLiteral("#35")));
    EXPECT_EQ(view->documentTitle(), QStringLiteral("Recipe book"));
    EXPECT_TRUE(back->isEnabled());
    EXPECT_FALSE(forward->isEnabled());

    // Going back enables forward and, at the first page, disables back.
    back->trigger();
    EXPECT_EQ(view->documentTitle(), QStringLiteral("Main window"));
    EXPECT_FALSE(back->isEnabled());
    EXPECT_TRUE(forward->isEnabled());

    // A web address after "#" goes to the user's browser; the page stays.
    UrlCatcher browser;
    // Sends http URLs to browser.open; it is unset right after so no later test hands URLs to this
    // local object.
    QDesktopServices::setUrlHandler(QStringLiteral("http"), &browser, "open");
    ASSERT_TRUE(ClickLink(*view, QStringLiteral("#http://example.com/brelvane")));
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    EXPECT_EQ(browser.urls, QList<QUrl>{QUrl(QStringLiteral("http://example.com/brelvane"))});
    EXPECT_EQ(view->documentTitle(), QStringLiteral("Main window"));
    // The web link added nothing to the history, so forward still leads to 35.
    EXPECT_EQ(help->Navigator().History(), (QList<int>{20, 35}));

    forward->trigger();
    EXPECT_EQ(view->documentTitle(), QStringLiteral("Recipe book"));
}

TEST(HelpForm, HidesWhenAnotherWindowIsActivatedAndComesBackFresh)
{
    ShowHelpTopic(35);
    THelpForm* help = HelpWindow();
    ASSERT_NE(help, nullptr);
    auto* view = help->findChild<QTextBrowser*>(QStringLiteral("helpView"));
    ASSERT_TRUE(ClickLink(*view, QStringLiteral("#36")));
    // The window must be active before another window can take the activation away.
    ASSERT_TRUE(QTest::qWaitForWindowActive(help));

    QDialog other;
    other.show();
    other.activateWindow();
    // Hiding follows the activation change through the event loop, so the test waits up to two
    // seconds.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !help->isVisible(); }, 2000));

    ShowHelpTopic(20);
    EXPECT_TRUE(help->isVisible());
    EXPECT_EQ(HelpWindow(), help) << "one help window for the program";
    EXPECT_EQ(view->documentTitle(), QStringLiteral("Main window"));
    // A window shown again starts a new history of just the requested topic, dropping 35 and 36.
    EXPECT_EQ(help->Navigator().History(), QList<int>{20});
    EXPECT_FALSE(help->findChild<QAction*>(QStringLiteral("backAction"))->isEnabled());
}

TEST(HelpForm, BesideAModalScreenNeitherBlocksTheOther)
{
    ShowHelpTopic(20);
    THelpForm* help = HelpWindow();
    ASSERT_NE(help, nullptr);
    // Hidden first so the next request shows it from inside the modal screen.
    help->hide();

    {
        QDialog screen;
        auto* field = new QLineEdit(&screen);
        // Application modality blocks input to other windows; the steps below check that the help
        // window still gets input.
        screen.setWindowModality(Qt::ApplicationModal);
        screen.show();
        field->setFocus();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
        ASSERT_EQ(QApplication::activeModalWidget(), &screen);
        ShowHelpTopic(35);
        EXPECT_FALSE(help->isModal());
        // Showing help neither makes it modal nor replaces the screen as the active modal widget.
        EXPECT_EQ(QApplication::activeModalWidget(), &screen);
        EXPECT_EQ(help->Navigator().Current(), 35);

        // The help window takes the activation and the keys (the screen does not block it):
        // Esc closes it.
        ASSERT_TRUE(QTest::qWaitFor([help] { return QApplication::activeWindow() == help; }, 2000));
        ASSERT_TRUE(help->isVisible());
        // Esc hides the window and leaves the modal screen open.
        QTest::keyClick(help->windowHandle(), Qt::Key_Escape);
        EXPECT_FALSE(help->isVisible());

        // ... and the screen under the open help window still takes what is typed.
        ShowHelpTopic(36);
        ASSERT_TRUE(help->isVisible());
        // Keys sent to the screen while help is showing still reach its field.
        for (const char key : {'a', 'b', 'c'})
            QTest::keyClick(screen.windowHandle(), key);
        EXPECT_EQ(field->text(), QStringLiteral("abc"));
    } // the screen closes and goes; the help window stays for the next request

    // The same window outlives the dialog; a null parentWidget shows it never belonged to the
    // dialog.
    ASSERT_EQ(HelpWindow(), help);
    ShowHelpTopic(20);
    EXPECT_TRUE(help->isVisible());
    EXPECT_EQ(help->parentWidget(), nullptr);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(help));
    QTest::keyClick(help->windowHandle(), Qt::Key_Escape);
    EXPECT_FALSE(help->isVisible()) << "Esc closes it over the main window too";

    // Shown again so the tool bar's close action has something to close.
    ShowHelpTopic(20);

    // The close button on the window's tool bar.
    auto* close = help->findChild<QAction*>(QStringLiteral("closeAction"));
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->text(), QStringLiteral("Close"));
    close->trigger();
    EXPECT_FALSE(help->isVisible());
}

#include "HelpFormTest.moc"
