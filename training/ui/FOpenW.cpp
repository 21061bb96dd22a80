/*
 * Shows the "Open a workout" dialog, with a calendar beside a two-tab list: tab 0 lists the
 * workouts logged on the calendar's day, and tab 1 lists the workout templates. Picking a day
 * renames tab 0 and either refills the list or switches to tab 0, whose currentChanged signal
 * refills it. Fill rebuilds the list and turns Open off until exactly one line is selected. accept
 * records that line's position and the day, or -1 for a template, before closing.
 */
#include "FOpenW.h"

#include "WorkoutCalendar.h"

#include "training/WorkoutDocuments.h"

#include "shell/DateText.h"
#include "shell/ui/DialogButtonRow.h"
#include "storage/DayNumber.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTabBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Tab 0 is the tab whose caption DayChosen rewrites and whose lines come from LoggedWorkoutLines;
// any other tab lists TemplateLines.
constexpr int kLoggedTab = 0;

} // namespace

TFOpenW::TFOpenW(double date, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Open a workout"));
    m_calendar = new TWorkoutCalendar(this);
    m_calendar->setObjectName(QStringLiteral("calendar"));
    m_calendar->SetSelectedDate(DayNumber::ToDate(date));
    m_tabs = new QTabBar(this);
    m_tabs->setObjectName(QStringLiteral("workoutTabs"));
    // Left blank here because DayChosen sets it, with the date, before the dialog is shown.
    m_tabs->addTab(QString());
    m_tabs->addTab(QStringLiteral("Workout Templates"));
    m_tabs->setExpanding(false);
    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("workoutList"));
    m_list->setRootIsDecorated(false);
    m_list->setHeaderLabels({QStringLiteral("Workout"), QStringLiteral("Duration")});
    m_list->header()->setStretchLastSection(false);
    m_list->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_list->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);

    const TDialogButtonRow buttons = MakeDialogButtonRow(this, QStringLiteral("Open"), "openButton", THelpButton::Without);
    m_open = buttons.Accept;
    m_open->setDefault(true);

    auto* heading = new QLabel(QStringLiteral("Open a logged workout or a workout template"), this);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    auto* listColumn = new QVBoxLayout;
    listColumn->setSpacing(0);
    listColumn->addWidget(m_tabs);
    listColumn->addWidget(m_list, 1);
    auto* calendarColumn = new QVBoxLayout;
    calendarColumn->addWidget(m_calendar);
    calendarColumn->addStretch();
    auto* body = new QHBoxLayout;
    body->addLayout(calendarColumn);
    body->addLayout(listColumn, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addLayout(body, 1);
    layout->addWidget(buttons.Box);
    resize(620, 320);

    connect(m_calendar, &TMyCalendar::OnSelectDate, this, &TFOpenW::DayChosen);
    connect(m_tabs, &QTabBar::currentChanged, this, &TFOpenW::Fill);
    connect(m_list, &QTreeWidget::itemSelectionChanged, this,
            [this] { m_open->setEnabled(m_list->selectedItems().size() == 1); });
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (m_list->selectedItems().size() == 1)
            accept();
    });
    // Runs once after every signal is connected; the current tab is still 0, so this fills the
    // list directly.
    DayChosen();
}

void TFOpenW::DayChosen()
{
    const double day = DayNumber::FromDate(m_calendar->SelectedDate());
    m_tabs->setTabText(kLoggedTab, QStringLiteral("Logged Workouts ") + ShortDateText(day));
    // On the template tab, setCurrentIndex emits currentChanged, which runs Fill, so each branch
    // fills the list exactly once.
    if (m_tabs->currentIndex() == kLoggedTab)
        Fill();
    else
        m_tabs->setCurrentIndex(kLoggedTab);
}

void TFOpenW::Fill()
{
    m_list->clear();
    const bool logged = m_tabs->currentIndex() == kLoggedTab;
    const auto lines = logged ? LoggedWorkoutLines(DayNumber::FromDate(m_calendar->SelectedDate())) : TemplateLines();
    for (const TOpenLine& line : lines)
        new QTreeWidgetItem(m_list, {line.Workout, line.Duration});
    // The new lines have no selection yet, so Open stays off until itemSelectionChanged finds a
    // single line.
    m_open->setEnabled(false);
}

void TFOpenW::accept()
{
    const auto selected = m_list->selectedItems();
    if (selected.size() != 1)
        return;
    // The row position equals the position in the list Fill built from, which is what Index()
    // reports.
    m_index = m_list->indexOfTopLevelItem(selected.front());
    // The day is read again from the calendar; -1 marks a template, as Date() documents.
    m_date = m_tabs->currentIndex() == kLoggedTab ? DayNumber::FromDate(m_calendar->SelectedDate()) : -1.0;
    QDialog::accept();
}
