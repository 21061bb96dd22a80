/*
 * Runs one lazily created help window. A navigator object keeps the history and writes the page
 * file. The window shows that file in a text browser, routes every link click through the
 * navigator and enables Back/Forward from its state. Each topic request reparents the window onto
 * the active modal screen, if any, and an event filter on that screen drops the parent again
 * before the screen hides. Losing activation hides the window unless its own print dialog is open.
 * A global pointer holds the window and is cleared at shutdown or whenever the window is
 * destroyed.
 */
#include "HelpForm.h"

#include "BrowserPrinting.h"
#include "shell/HelpNumbers.h"
#include "shell/HelpSystem.h"
#include "shell/UsersData.h"

#include <QApplication>
#include <QDesktopServices>
#include <QEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QScreen>
#include <QStyle>
#include <QTextBrowser>
#include <QToolBar>
#include <QUrl>

namespace {

// The single help window. It is parentless except while standing over a modal screen, and null
// before the first request or after destruction.
THelpForm* g_helpWindow = nullptr;

void DestroyHelpWindow()
{
    // Run as a post routine, so the window goes while the application object still exists.
    delete g_helpWindow;
    g_helpWindow = nullptr;
}

// The address as the help links are written: the fragment undecoded, after the first "#".
QString LinkAddress(const QUrl& url)
{
    // The URL without its fragment, plus "#" and the fully decoded fragment when there is one.
    QString address = url.toString(QUrl::RemoveFragment);
    if (url.hasFragment())
        address += QLatin1Char('#') + url.fragment(QUrl::FullyDecoded);
    return address;
}

// Relative links and file: URLs both count as local.
bool IsLocal(const QUrl& url) { return url.isRelative() || url.isLocalFile(); }

// Sets a flag for the lifetime of a scope and clears it on leaving, even through an exception.
// changeEvent thus sees the window's own dialog as open only while it runs.
class DialogFlag {
public:
    explicit DialogFlag(bool& flag) : m_flag(flag) { m_flag = true; }
    ~DialogFlag() { m_flag = false; }
    DialogFlag(const DialogFlag&) = delete;
    DialogFlag& operator=(const DialogFlag&) = delete;

private:
    bool& m_flag;
};

} // namespace

// A top-level window with title, system menu, maximise and close buttons but no minimise button.
THelpForm::THelpForm(std::unique_ptr<THelpNavigator> navigator, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                              Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint),
      m_navigator(std::move(navigator)), m_view(new QTextBrowser(this))
{
    setObjectName(QStringLiteral("helpForm"));
    setWindowTitle(QStringLiteral("Brelvane Help System"));

    m_view->setObjectName(QStringLiteral("helpView"));
    // The browser follows no link itself: every click goes to FollowLink, which consults the
    // navigator first.
    m_view->setOpenLinks(false);
    m_view->setFrameShape(QFrame::NoFrame);
    m_view->document()->setDocumentMargin(14);
    connect(m_view, &QTextBrowser::anchorClicked, this, &THelpForm::FollowLink);
    setCentralWidget(m_view);

    QToolBar* toolBar = addToolBar(QStringLiteral("Help"));
    toolBar->setObjectName(QStringLiteral("helpToolBar"));
    toolBar->setMovable(false);
    toolBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);

    QAction* previewAction = toolBar->addAction(QIcon::fromTheme(QStringLiteral("document-print-preview")),
                                                QStringLiteral("Print Preview"), this, &THelpForm::PrintPreview);
    previewAction->setObjectName(QStringLiteral("printPreviewAction"));
    QAction* printAction = toolBar->addAction(QIcon::fromTheme(QStringLiteral("document-print")),
                                              QStringLiteral("Print"), this, &THelpForm::Print);
    printAction->setObjectName(QStringLiteral("printAction"));
    printAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    toolBar->addSeparator();
    m_backAction = toolBar->addAction(style()->standardIcon(QStyle::SP_ArrowBack), QStringLiteral("Back"), this,
                                      &THelpForm::Back);
    m_backAction->setObjectName(QStringLiteral("backAction"));
    m_backAction->setToolTip(QStringLiteral("<<Back"));
    // Stays disabled until Refresh reads the navigator's history.
    m_backAction->setEnabled(false);
    m_forwardAction = toolBar->addAction(style()->standardIcon(QStyle::SP_ArrowForward), QStringLiteral("Forward"),
                                         this, &THelpForm::Forward);
    m_forwardAction->setObjectName(QStringLiteral("forwardAction"));
    m_forwardAction->setToolTip(QStringLiteral("Forward>>"));
    m_forwardAction->setEnabled(false);
    toolBar->addSeparator();
    QAction* closeAction = toolBar->addAction(style()->standardIcon(QStyle::SP_DialogCloseButton),
                                              QStringLiteral("Close"), this, &QWidget::close);
    closeAction->setObjectName(QStringLiteral("closeAction"));
    // Esc closes, which only hides the window; the global pointer keeps it for the next request.
    closeAction->setShortcut(QKeySequence(Qt::Key_Escape));

    resize(752, 486);
    // Centred on the primary screen's available area; with no screen it keeps its default
    // position.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

THelpForm::~THelpForm() = default;

void THelpForm::ShowTopic(int topic)
{
    m_navigator->ShowTopic(topic);
    // A modal screen blocks every window that is not its own, so over a screen the help window
    // becomes that screen's window; over the main window it is a window of its own.
    QWidget* modal = QApplication::activeModalWidget();
    // With no modal screen, or when the active modal widget is this window, it stands over nothing
    // and becomes top-level again.
    StandOver(modal != this ? modal : nullptr);
    show();
    raise();
    activateWindow();
    // Activation renders the page too; rendering here as well keeps the window right where
    // the platform delivers no activation.
    Refresh();
}

void THelpForm::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::ActivationChange)
        return;
    if (isActiveWindow())
        Refresh();
    else if (!m_dialogOpen && isVisible())
        hide();
}

void THelpForm::StandOver(QWidget* screen)
{
    // Skips the work when nothing would change: the same screen, or no screen while already
    // parentless.
    if (screen == m_screen && (screen || !parentWidget()))
        return;
    if (m_screen)
        m_screen->removeEventFilter(this);
    m_screen = screen;
    // Saved before setParent, which hides the window, and restored after it, so the window keeps
    // its place across parents. Only ShowTopic's show() makes it visible again.
    const QRect place = geometry();
    setParent(screen, windowFlags()); // hides the window
    setGeometry(place);
    if (screen)
        screen->installEventFilter(this);
}

bool THelpForm::eventFilter(QObject* watched, QEvent* event)
{
    // The screen goes (hidden before it is destroyed): the window must not go with it.
    if (watched == m_screen && event->type() == QEvent::Hide)
        StandOver(nullptr);
    return QMainWindow::eventFilter(watched, event);
}

void THelpForm::Refresh()
{
    // The buttons follow the navigator's history at every refresh.
    m_backAction->setEnabled(m_navigator->CanGoBack());
    m_forwardAction->setEnabled(m_navigator->CanGoForward());
    const bool written = m_navigator->Render();
    const QUrl page = QUrl::fromLocalFile(m_navigator->PageFileName());
    // A different page file is loaded anew. The same file is reloaded only when Render reports it
    // rewrote the file, so an activation without changes leaves the view alone.
    if (m_view->source() != page)
        m_view->setSource(page);
    else if (written)
        m_view->reload();
}

void THelpForm::FollowLink(const QUrl& url)
{
    const THelpLink link = m_navigator->FollowLink(LinkAddress(url));
    switch (link.kind) {
    // The navigator has already moved to the topic; Refresh renders it.
    case THelpLink::Kind::Topic:
        Refresh();
        break;
    case THelpLink::Kind::External:
        // fromUserInput turns a bare address into a URL the desktop can open.
        QDesktopServices::openUrl(QUrl::fromUserInput(link.target));
        break;
    case THelpLink::Kind::Anchor:
        // Scrolls within the page already shown.
        m_view->scrollToAnchor(link.target);
        break;
    case THelpLink::Kind::Page:
        // The view shows local pages only; anything on the web belongs to the user's browser.
        if (IsLocal(url))
            m_view->setSource(url);
        else
            QDesktopServices::openUrl(url);
        break;
    }
}

void THelpForm::Back()
{
    // Back returns false at the start of the history, and the page stays as it is.
    if (m_navigator->Back())
        Refresh();
}

void THelpForm::Forward()
{
    if (m_navigator->Forward())
        Refresh();
}

void THelpForm::Print()
{
    // Keeps m_dialogOpen set while the print dialog is up, so losing activation to that dialog
    // does not hide the window.
    const DialogFlag flag(m_dialogOpen);
    PrintWithDialog(*m_view, this);
}

void THelpForm::PrintPreview()
{
    const DialogFlag flag(m_dialogOpen);
    ShowPrintPreview(*m_view, this);
}

THelpForm* HelpWindow() { return g_helpWindow; }

void ShowHelpTopic(int topic)
{
    if (!g_helpWindow) {
        // Created parentless on the first request; the navigator renders from help.htm in the data
        // folder and is handed LoadHelpScreen.
        g_helpWindow = new THelpForm(
            std::make_unique<THelpNavigator>(GetDataFolder() + QStringLiteral("help.htm"), LoadHelpScreen));
        // Released before the application object goes, like every window.
        qAddPostRoutine(DestroyHelpWindow);
        // Should a screen ever take the window with it, the next request makes a new one.
        QObject::connect(g_helpWindow, &QObject::destroyed, [] { g_helpWindow = nullptr; });
    }
    g_helpWindow->ShowTopic(topic);
}

int HelpNumberOf(const QWidget* screen)
{
    // Walks from the screen's own class up through its bases, stripping any namespace
    // ("ns::TFOptions" becomes "TFOptions"). The first non-zero number wins; a null screen or no
    // match gives 0.
    for (const QMetaObject* meta = screen ? screen->metaObject() : nullptr; meta; meta = meta->superClass()) {
        const QString name = QString::fromLatin1(meta->className()).section(QStringLiteral("::"), -1);
        if (const int number = ScreenHelpNumber(QStringView(name)))
            return number;
    }
    return 0;
}

void ShowScreenHelp(const QWidget* screen) { ShowHelpTopic(HelpNumberOf(screen)); }
