/*
 * Builds the main window and runs its log-in cycle. The constructor puts the calendar beside a
 * hidden, scrollable column of day panels made from the registered factories, then fills the menus
 * and tool bar from the action tables, making each named action once and sharing it. On first show
 * a zero-delay timer calls Activate, which brings a user in and selects today. The panels follow
 * the selection and the shown month through StatusPanelsRefresh, and a closed screen refreshes
 * them and, if its table entry says so, redraws the day markers. Log off and close both save first
 * and leave everything as it was if saving throws.
 */
#include "FMainForm.h"

#include "DayPanels.h"
#include "MainActions.h"
#include "Pictograms.h"
#include "ScreenOpeners.h"
#include "shell/ResStrings.h"
#include "shell/UsersData.h"
#include "shell/ui/HelpForm.h"
#include "shell/ui/MyBigCalendar.h"
#include "shell/ui/Prompt.h"
#include "shell/ui/accounts/AccountSession.h"
#include "shell/ui/accounts/FAddUserForm.h"
#include "shell/ui/accounts/FLoginForm.h"
#include "storage/DayNumber.h"
#include "storage/Exceptions.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QScrollArea>
#include <QStatusBar>
#include <QTableView>
#include <QTimer>
#include <QToolBar>

namespace {

// The main window's title, as every start-up names the program.
const QString kTitle = QStringLiteral("Brelvane ");

} // namespace

TFMainForm::TFMainForm(QWidget* parent)
    : QMainWindow(parent),
      m_calendar(new TMyBigCalendar(this)),
      m_statusPanels(new QWidget(this)),
      m_statusScroller(new QScrollArea(this)),
      m_versionLine(new QLabel(this)),
      m_markerIcons(DayMarkerIcons())
{
    setObjectName(QStringLiteral("mainForm"));
    setWindowTitle(kTitle);
    setWindowIcon(ApplicationIcon());

    m_calendar->setObjectName(QStringLiteral("calendar"));
    m_calendar->setGridVisible(true);
    // While painting, the calendar asks for each cell's markers through DrawFlags, and DrawMarkers
    // answers from m_markers.
    connect(m_calendar, &TMyBigCalendar::DrawFlags, this, &TFMainForm::DrawMarkers);
    // A new selection and a new month page both refresh the panels; RefreshPanels does nothing
    // while no user is logged in.
    connect(m_calendar, &QCalendarWidget::selectionChanged, this, &TFMainForm::RefreshPanels);
    connect(m_calendar, &QCalendarWidget::currentPageChanged, this, &TFMainForm::RefreshPanels);

    m_statusPanels->setObjectName(QStringLiteral("statusPanelArea"));
    auto* panelLayout = new QVBoxLayout(m_statusPanels);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    for (const TDayPanelFactory& makePanel : DayPanelFactories()) {
        TDayPanel* panel = makePanel(m_statusPanels);
        panelLayout->addWidget(panel);
        // Every panel listens to the one signal, so a refresh gives all of them the same day; they
        // stack top to bottom in registration order.
        connect(this, &TFMainForm::StatusPanelsRefresh, panel, &TDayPanel::ShowDay);
    }
    // A window too short for every line (a large system font, say) scrolls the panels rather
    // than squeezing their lines until the text is cut.
    m_statusScroller->setObjectName(QStringLiteral("statusPanelScroller"));
    m_statusScroller->setWidget(m_statusPanels);
    m_statusScroller->setWidgetResizable(true);
    m_statusScroller->setFrameShape(QFrame::NoFrame);
    m_statusScroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The panels only show; Tab goes on past them as before.
    m_statusScroller->setFocusPolicy(Qt::NoFocus);
    // Hidden until a user is logged in: Activate shows it and LogOff hides it again.
    m_statusScroller->hide();

    auto* central = new QWidget(this);
    auto* layout = new QHBoxLayout(central);
    // Calendar and panels share the width in fixed parts, whatever the panels' texts say: the
    // calendar must not move when the day changes.
    // In a large window the panels stop growing before their lines grow hard to follow.
    m_statusScroller->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // The cap is 48 line heights of the window's font, so it follows the font size: a 16-pixel
    // line allows 768 pixels.
    m_statusScroller->setMaximumWidth(fontMetrics().height() * 48);
    // Stretch 1 to 2 with the panels' size hint ignored: the panels get about two thirds of the
    // width, until their maximum stops them and the calendar takes the rest.
    layout->addWidget(m_calendar, 1);
    layout->addWidget(m_statusScroller, 2);
    setCentralWidget(central);

    m_versionLine->setObjectName(QStringLiteral("versionLine"));
    statusBar()->addPermanentWidget(m_versionLine);

    BuildMenus();
    BuildToolBar();
    resize(1180, 760);
}

QAction* TFMainForm::MakeAction(const TMainAction& action)
{
    const QString name = QString::fromLatin1(action.Name);
    // An action in both a menu and the tool bar is made once; the second call finds it among the
    // window's direct children by name and returns it.
    if (auto* made = findChild<QAction*>(name, Qt::FindDirectChildrenOnly))
        return made;
    auto* made = new QAction(QString::fromLatin1(action.Caption), this);
    made->setObjectName(name);
    made->setIcon(ActionIcon(name));
    made->setIconVisibleInMenu(false);
    // Tests the first character, so an empty hint sets neither tool tip nor status tip.
    if (*action.Hint) {
        made->setToolTip(QString::fromLatin1(action.Hint));
        made->setStatusTip(QString::fromLatin1(action.Hint));
    }
    // Log off and Exit are wired to the window itself; any other action is enabled only when a
    // screen opener exists for its name, and its lambda holds a reference into the static action
    // table, which lasts as long as the program.
    if (action.Name == std::string_view("LogOffAction"))
        connect(made, &QAction::triggered, this, &TFMainForm::LogOff);
    else if (action.Name == std::string_view("ExitAction"))
        connect(made, &QAction::triggered, this, &QWidget::close);
    else if (ScreenOpenerFor(name))
        connect(made, &QAction::triggered, this, [this, &action] { RunAction(action); });
    else
        made->setEnabled(false); // its screen is not part of the program yet
    return made;
}

void TFMainForm::BuildMenus()
{
    // Twelve menus share the window's width: a little less room around each caption keeps the
    // last of them in view at 800 pixels instead of behind the bar's "more" button.
    menuBar()->setStyleSheet(QStringLiteral("QMenuBar::item { padding: 3px 3px; }"));
    for (const TMenuGroup& group : MenuBar()) {
        QMenu* menu = menuBar()->addMenu(QString::fromLatin1(group.Title));
        // Each menu gets its direct actions first, then its sub-menus; MainAction throws for a
        // name not in the table, which ends construction.
        for (const char* name : group.Actions)
            menu->addAction(MakeAction(MainAction(QString::fromLatin1(name))));
        for (const TMenuEntry& entry : group.SubMenus) {
            QMenu* sub = menu->addMenu(QString::fromLatin1(entry.Title));
            for (const char* name : entry.Actions)
                sub->addAction(MakeAction(MainAction(QString::fromLatin1(name))));
        }
        if (group.Title == std::string_view("FAQ")) {
            // The FAQ group has no actions of its own; each FAQ entry's topic is copied into its
            // lambda, so every entry opens its own topic.
            for (const TFaqEntry& faq : FaqEntries())
                connect(menu->addAction(QString::fromLatin1(faq.Caption)), &QAction::triggered, this,
                        [topic = faq.Topic] { ShowHelpTopic(topic); });
        }
    }
}

void TFMainForm::BuildToolBar()
{
    QToolBar* bar = addToolBar(QStringLiteral("Main"));
    bar->setObjectName(QStringLiteral("mainToolBar"));
    bar->setMovable(false);
    bar->setIconSize(QSize(32, 32));
    for (const char* name : ToolBarActions())
        bar->addAction(MakeAction(MainAction(QString::fromLatin1(name))));
}

void TFMainForm::RunAction(const TMainAction& action)
{
    // The opener is looked up again by name; MakeAction only connects this for names that have
    // one.
    ScreenOpenerFor(QString::fromLatin1(action.Name))(this, SelectedDay());
    // RefreshRepaint redraws the markers and then, like Refresh, refreshes the panels; Nothing
    // does neither.
    if (action.After == TAfterScreen::RefreshRepaint)
        RepaintMarkers();
    if (action.After != TAfterScreen::Nothing)
        RefreshPanels();
}

QDate TFMainForm::SelectedDay() const { return m_calendar->selectedDate(); }

void TFMainForm::RefreshPanels()
{
    // With nobody logged in the panels are left as they are.
    if (CurrentUser())
        emit StatusPanelsRefresh(SelectedDay());
}

void TFMainForm::RepaintMarkers()
{
    m_markers.Clear();
    // The calendar's day grid is its QTableView child; updating its viewport repaints every cell,
    // which asks DrawMarkers again for each.
    if (auto* view = m_calendar->findChild<QTableView*>())
        view->viewport()->update();
}

void TFMainForm::DrawMarkers(const QDate& day, const QRect& cell)
{
    const TDayMarkers markers = m_markers.MarkersOf(DayNumber::FromDate(day));
    // The i-th phase colour is drawn as flag i, and each icon's integer value picks its picture
    // from m_markerIcons, so TDayIcon values follow the order DayMarkerIcons builds.
    for (std::size_t i = 0; i < markers.PhaseColours.size(); ++i)
        m_calendar->DrawFlag(int(i), markers.PhaseColours[i], cell);
    for (TDayIcon icon : markers.Icons)
        m_calendar->DrawIcon(m_markerIcons, int(icon), cell);
}

void TFMainForm::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // Only the first show schedules Activate; later show events do nothing here.
    if (!m_activated) {
        m_activated = true;
        // A zero-delay timer runs Activate from the event loop after showEvent returns, so the
        // modal screens open over a window already shown.
        QTimer::singleShot(0, this, &TFMainForm::Activate);
    }
}

void TFMainForm::Activate()
{
    m_versionLine->setText(QStringLiteral("Brelvane ") + GetResString(10));
    // With no users at all the new-user screen comes first; the login screen opens only if still
    // nobody is current after it.
    if (UserList().Count() == 0) {
        TFAddUserForm newUser(this);
        newUser.exec();
    }
    if (!CurrentUser()) {
        TFLoginForm login(this);
        login.exec();
    }
    // Markers are cleared whoever logs in, so none drawn for a previous user remain.
    RepaintMarkers();
    if (!CurrentUser()) {
        // Nobody logged in: the window closes through closeEvent like any other close.
        close();
        return;
    }
    m_statusScroller->show();
    const QDate today = DayNumber::TodayDate();
    m_calendar->setSelectedDate(today);
    // RefreshPanels follows because selectionChanged fires only on a change, e.g. not when today
    // was already selected.
    m_calendar->setCurrentPage(today.year(), today.month());
    RefreshPanels();
}

void TFMainForm::LogOff()
{
    try {
        // If saving throws, the user stays logged in and the panels stay shown.
        RunLogOffSequence();
    } catch (const EBrelvaneError& e) {
        Prompt::Error(this, QStringLiteral("Your data could not be saved, so you are still logged in.\n\n%1")
                                .arg(e.Message()));
        return;
    }
    m_statusScroller->hide();
    // Activate runs again, offering the new-user or login screen for the next user.
    Activate();
}

void TFMainForm::closeEvent(QCloseEvent* event)
{
    try {
        CommitUserSession();
    } catch (const EBrelvaneError& e) {
        Prompt::Error(this, QStringLiteral("Your data could not be saved, so Brelvane stays open.\n\n%1")
                                .arg(e.Message()));
        // Ignoring the event keeps the window open, so the user can try closing again.
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}
