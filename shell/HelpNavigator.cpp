/*
 * Tracks the help topic shown and its back/forward history, and renders the current topic into one
 * page file. The lookup function fetches a topic's title and content, which fill the page
 * template. The template is itself topic kHelpTemplateTopic and is cached after its first
 * successful load. Following a numeric "#N" link cuts the history after the current position and
 * appends N, while Back and Forward only move the position. Render skips the write when the
 * current topic is the one written last, so callers may call it after every move.
 */
#include "HelpNavigator.h"

#include "HTMLText.h"
#include "storage/Exceptions.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace {

const QString kNoHelpTitle = QStringLiteral("No Help Found");

// Stands in when the help file has no template, so that a topic still reads.
const QString kFallbackTemplate = QStringLiteral(
    "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">"
    "<title>___topic</title></head><body><h1>___topic</h1>___content</body></html>");

const QString kDamagedTopic =
    QStringLiteral("<p>This topic is damaged in the help file. Reinstalling Brelvane repairs it.</p>");

// The page's folder is created first. QSaveFile writes to a temporary file and replaces the target
// only on commit, so a failed write leaves the previous page in place.
void WritePage(const QString& fileName, const QString& page)
{
    QDir().mkpath(QFileInfo(fileName).absolutePath());
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(page.toUtf8()) < 0 || !file.commit())
        throw EXMLIOError(QStringLiteral("Cannot write the help page %1: %2").arg(fileName, file.errorString()));
}

} // namespace

QString BuildHelpPage(const QString& pageTemplate, const QString& title, const QString& content)
{
    QString page = pageTemplate;
    page.replace(QStringLiteral("___topic"), HTMLEscape(title));
    page.replace(QStringLiteral("___content"), content);
    return page;
}

THelpNavigator::THelpNavigator(QString pageFileName, THelpTopicLookup lookup)
    : m_pageFileName(std::move(pageFileName)), m_lookup(std::move(lookup))
{
}

void THelpNavigator::ShowTopic(int topic)
{
    m_current = topic;
    m_history = {topic};
    m_position = 0;
}

THelpLink THelpNavigator::FollowLink(const QString& address)
{
    const qsizetype hash = address.indexOf(QLatin1Char('#'));
    // An address shorter than two characters or without "#" is a page address, so "#" alone is a
    // Page.
    if (address.size() < 2 || hash < 0)
        return {THelpLink::Kind::Page, address};
    // Everything after the first "#" is the target, so "page.htm#12" is handled like "#12" and
    // leads to topic 12.
    const QString target = address.mid(hash + 1);
    bool isNumber = false;
    const int topic = target.toInt(&isNumber);
    if (isNumber) {
        // Drops the forward entries: history [5,7,9] at position 0, following "#12", becomes
        // [5,12] at position 1. Before any ShowTopic the position is -1, so the history becomes
        // just [12] at position 0.
        m_history.resize(m_position + 1);
        m_history.append(topic);
        m_position = m_history.size() - 1;
        m_current = topic;
        return {THelpLink::Kind::Topic, target};
    }
    if (target.contains(QLatin1Char(':')) || target.startsWith(QLatin1String("www."), Qt::CaseInsensitive))
        return {THelpLink::Kind::External, target};
    return {THelpLink::Kind::Anchor, target};
}

bool THelpNavigator::Back()
{
    if (!CanGoBack())
        return false;
    m_current = m_history.at(--m_position);
    return true;
}

bool THelpNavigator::Forward()
{
    if (!CanGoForward())
        return false;
    m_current = m_history.at(++m_position);
    return true;
}

QString THelpNavigator::PageTemplate()
{
    if (m_template)
        return *m_template;
    try {
        if (const auto stored = m_lookup(kHelpTemplateTopic)) {
            m_template = stored->HelpContent;
            return *m_template;
        }
    } catch (const EInvalidXMLFile&) {
        // A damaged template: the plain stand-in still shows every topic.
    }
    return kFallbackTemplate;
}

bool THelpNavigator::Render()
{
    // m_lastRendered starts empty, so the first call always writes.
    if (m_lastRendered == m_current)
        return false;
    const QString pageTemplate = PageTemplate();
    QString page;
    try {
        // Topic numbers up to the template's are never looked up and give the "No Help Found"
        // page, as does any number the lookup returns null for.
        const auto topic = m_current > kHelpTemplateTopic ? m_lookup(m_current) : nullptr;
        page = topic ? BuildHelpPage(pageTemplate, topic->HelpTopic, topic->HelpContent)
                     : BuildHelpPage(pageTemplate, kNoHelpTitle, QString());
    } catch (const EInvalidXMLFile&) {
        // One damaged topic must not take the help window (or the program) down.
        page = BuildHelpPage(pageTemplate, kNoHelpTitle, kDamagedTopic);
    }
    WritePage(m_pageFileName, page);
    // Set only after the write succeeded, so a topic whose page could not be written is written
    // again by the next Render.
    m_lastRendered = m_current;
    return true;
}
