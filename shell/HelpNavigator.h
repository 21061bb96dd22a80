#pragma once

#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

// One help topic as stored in the help file.
struct THelpScreen {
    int HelpID = 0;
    QString HelpTopic;   // the title, plain text
    QString HelpContent; // an HTML fragment
};

// Finds a topic by number; null when there is none.
using THelpTopicLookup = std::function<std::unique_ptr<THelpScreen>(int)>;

// The page template is topic 10; topics up to 10 are never shown as pages.
constexpr int kHelpTemplateTopic = 10;

// Where a link in a help page leads.
struct THelpLink {
    enum class Kind {
        Page,     // any other address: shown in the help view as it is
        Topic,    // "#N": topic N, added to the history
        External, // "#" + a web or mail address: opened by the desktop
        Anchor,   // "#" + a name: a place in the page shown
    };
    Kind kind;
    QString target;
};

// The help window's state without the window: the topic shown, the back/forward history,
// and the rendering of a topic into the page file through the template.
class THelpNavigator {
public:
    THelpNavigator(QString pageFileName, THelpTopicLookup lookup);

    // Topic N with a fresh history.
    void ShowTopic(int topic);
    // Classifies a link; a topic link also becomes the current topic, dropping every
    // history entry after the current one.
    THelpLink FollowLink(const QString& address);
    bool Back();
    bool Forward();
    bool CanGoBack() const { return m_position > 0; }
    bool CanGoForward() const { return m_position < m_history.size() - 1; }

    int Current() const { return m_current; }
    const QList<int>& History() const { return m_history; }
    qsizetype Position() const { return m_position; }
    const QString& PageFileName() const { return m_pageFileName; }

    // Writes the current topic's page, UTF-8, unless it is the topic rendered last. Returns
    // whether the file was written. Throws EXMLIOError when it cannot be written.
    bool Render();

private:
    QString PageTemplate();

    QString m_pageFileName;
    THelpTopicLookup m_lookup;
    int m_current = 0;
    QList<int> m_history;
    qsizetype m_position = -1;
    std::optional<int> m_lastRendered;
    std::optional<QString> m_template;
};

// The template with every "___topic" replaced by the title (escaped, as it is plain text),
// then every "___content" by the content.
QString BuildHelpPage(const QString& pageTemplate, const QString& title, const QString& content);
