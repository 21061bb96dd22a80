/*
 * Logs extra physical activities for the day chosen in the calendar and shows what is logged for
 * that day, keeping changes in m_log until they are saved. DayChanged reads the day's RMR and
 * refreshes both the logged list and the figures. Choosing a dictionary row or a logged row fills
 * the entry fields, and any edit of MET, duration or name reruns ShowFigures, which also decides
 * whether Log Activity is enabled. Logging and deleting change m_log; Save writes it, OK saves
 * before closing, and Cancel asks whether to save, discard or stay. m_loggedPositions and m_shown
 * map the rows of the two tables back to log positions and ActivityList indexes.
 */
#include "FSportsLog.h"

#include "ActivityWidgets.h"

#include "activity/ActivityEnergy.h"
#include "activity/ActivitySearch.h"
#include "activity/SportsDB.h"
#include "shell/DateText.h"
#include "shell/NumberText.h"
#include "shell/ui/DialogButtonRow.h"
#include "shell/ui/MyCalendar.h"
#include "shell/ui/Prompt.h"
#include "shell/ui/ScreenParts.h"
#include "shell/ui/TimeOfDay.h"
#include "storage/DayNumber.h"
#include "storage/Exceptions.h"

#include <QAction>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace ActivityWidgets;

namespace {

QLineEdit* Field(const QString& objectName, QWidget* parent)
{
    auto* field = new QLineEdit(parent);
    field->setObjectName(objectName);
    return field;
}

} // namespace

TFSportsLog::TFSportsLog(const QDate& day, QWidget* parent)
    : QDialog(parent),
      m_calendar(new TMyCalendar(this)),
      m_logged(new QTableWidget(this)),
      m_filter(Field(QStringLiteral("filterEdit"), this)),
      m_dictionary(new QTableWidget(this)),
      m_activity(Field(QStringLiteral("activityEdit"), this)),
      m_met(Field(QStringLiteral("metEdit"), this)),
      m_duration(Field(QStringLiteral("durationEdit"), this)),
      m_time(new TTimeOfDay(this)),
      m_burned(FigureField(QStringLiteral("burnedEdit"), this)),
      m_additional(FigureField(QStringLiteral("additionalEdit"), this)),
      m_logButton(MakeButton(QStringLiteral("Log Activity"), QStringLiteral("logButton"), this)),
      m_deleteButton(MakeButton(QStringLiteral("Delete (unlog) activity"), QStringLiteral("deleteButton"), this)),
      m_saveButton(MakeButton(QStringLiteral("Save Changes"), QStringLiteral("saveButton"), this))
{
    setObjectName(QStringLiteral("sportsLog"));
    setWindowTitle(QStringLiteral("Log Physical Activities"));

    m_calendar->setObjectName(QStringLiteral("calendar"));
    // The screen opens on the day passed in, and each later calendar selection goes through
    // DayChanged.
    m_calendar->SetSelectedDate(day);
    connect(m_calendar, &TMyCalendar::OnSelectDate, this, &TFSportsLog::DayChanged);

    m_logged->setObjectName(QStringLiteral("loggedList"));
    SetUpList(m_logged, {QStringLiteral("Logged Activities"), QStringLiteral("Duration"), QStringLiteral("Burned"),
                         QStringLiteral("Added")});
    m_logged->setSelectionMode(QAbstractItemView::SingleSelection);
    m_logged->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int column = 1; column < 4; ++column)
        m_logged->horizontalHeader()->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    // The filter watches the list's focus, so Delete can be disabled when the list loses it.
    m_logged->installEventFilter(this);
    connect(m_logged, &QTableWidget::itemSelectionChanged, this, &TFSportsLog::LoggedRowChosen);
    m_deleteAction = new QAction(QStringLiteral("Delete (unlog) activity"), this);
    m_deleteAction->setObjectName(QStringLiteral("deleteAction"));
    connect(m_deleteAction, &QAction::triggered, this, &TFSportsLog::DeleteActivity);
    m_logged->setContextMenuPolicy(Qt::ActionsContextMenu);
    // The delete action also serves as the list's right-click menu.
    m_logged->addAction(m_deleteAction);
    // The button must not take the focus from the list, which would disable it.
    m_deleteButton->setFocusPolicy(Qt::NoFocus);
    connect(m_deleteButton, &QPushButton::clicked, this, &TFSportsLog::DeleteActivity);

    m_dictionary->setObjectName(QStringLiteral("dictionaryList"));
    SetUpList(m_dictionary, {QStringLiteral("Activity")});
    m_dictionary->setSelectionMode(QAbstractItemView::SingleSelection);
    m_dictionary->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_dictionary->horizontalHeader()->hide();
    m_dictionary->setShowGrid(false);
    connect(m_dictionary, &QTableWidget::itemSelectionChanged, this, &TFSportsLog::DictionaryRowChosen);
    connect(m_filter, &QLineEdit::textChanged, this, &TFSportsLog::Filter);

    // Duration takes only digits, that is whole minutes, as ReadDuration returns an int.
    AcceptDigitsOnly(m_duration);
    m_time->setObjectName(QStringLiteral("timeEdit"));
    m_time->setTime(QTime(m_time->time().hour(), m_time->time().minute())); // a time a person sets has no seconds
    connect(m_met, &QLineEdit::textChanged, this, &TFSportsLog::ShowFigures);
    connect(m_duration, &QLineEdit::textChanged, this, &TFSportsLog::ShowFigures);
    // An empty name only disables logging. With a name, ShowFigures recomputes the figures and
    // enables logging if they are valid too.
    connect(m_activity, &QLineEdit::textChanged, this, [this] {
        if (!m_activity->text().trimmed().isEmpty())
            ShowFigures();
        else
            m_logButton->setEnabled(false);
    });
    connect(m_logButton, &QPushButton::clicked, this, &TFSportsLog::LogActivity);
    connect(m_saveButton, &QPushButton::clicked, this, &TFSportsLog::Save);

    // Layout: calendar and logged list on top, the dictionary and the entry fields below.
    auto* top = new QHBoxLayout;
    auto* calendarColumn = new QVBoxLayout;
    calendarColumn->addWidget(m_calendar);
    calendarColumn->addStretch();
    top->addLayout(calendarColumn);
    top->addWidget(m_logged, 1);

    auto* dictionaryBox = new QGroupBox(QStringLiteral("Physical Activities"), this);
    auto* dictionaryLayout = new QVBoxLayout(dictionaryBox);
    auto* filterRow = new QHBoxLayout;
    auto* filterLabel = new QLabel(QStringLiteral("Filter Activities:"), this);
    filterLabel->setBuddy(m_filter);
    filterRow->addWidget(filterLabel);
    filterRow->addWidget(m_filter, 1);
    dictionaryLayout->addLayout(filterRow);
    dictionaryLayout->addWidget(m_dictionary, 1);

    auto* entryBox = new QGroupBox(QStringLiteral("Activity"), this);
    auto* entry = new QFormLayout(entryBox);
    entry->addRow(QStringLiteral("Activity:"), m_activity);
    entry->addRow(QStringLiteral("MET Value:"), m_met);
    auto* durationRow = new QHBoxLayout;
    durationRow->addWidget(m_duration, 1);
    durationRow->addWidget(new QLabel(QStringLiteral("minutes"), this));
    entry->addRow(QStringLiteral("Duration:"), durationRow);
    entry->addRow(QStringLiteral("Time:"), m_time);
    entry->addRow(QStringLiteral("Burned:"), m_burned);
    entry->addRow(QStringLiteral("Additional:"), m_additional);
    auto* actions = new QVBoxLayout;
    actions->addWidget(m_logButton);
    actions->addWidget(m_deleteButton);
    actions->addWidget(m_saveButton);
    entry->addRow(actions);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(dictionaryBox, 3);
    bottom->addWidget(entryBox, 2);

    const TDialogButtonRow buttons = MakeOkCancelRow(this);
    // None of these buttons becomes the default button just by getting the focus.
    for (QPushButton* button : {buttons.Accept, buttons.Cancel, buttons.Help})
        button->setAutoDefault(false);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Heading(QStringLiteral("Log *Extra* Physical Activities"), this));
    layout->addLayout(top, 2);
    layout->addLayout(bottom, 3);
    layout->addWidget(buttons.Box);
    resize(780, 580);

    // Nothing is unsaved and nothing is selected yet. Filter runs before DayChanged, so any
    // figures Filter triggers are recomputed with the day's RMR.
    m_saveButton->setEnabled(false);
    SetDeleteEnabled(false);
    Filter();
    DayChanged();
}

void TFSportsLog::SetDeleteEnabled(bool enabled)
{
    m_deleteButton->setEnabled(enabled);
    m_deleteAction->setEnabled(enabled);
}

// The calendar date as a day number, the form in which m_log takes its days.
double TFSportsLog::Day() const { return DayNumber::FromDate(m_calendar->SelectedDate()); }

bool TFSportsLog::eventFilter(QObject* watched, QEvent* event)
{
    // Leaving the logged list disables Delete, except when the focus moves to the list's
    // right-click menu, whose Delete action must stay usable.
    if (watched == m_logged && event->type() == QEvent::FocusOut &&
        static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
        SetDeleteEnabled(false);
    return QDialog::eventFilter(watched, event);
}

void TFSportsLog::DayChanged()
{
    try {
        // When the log raises EInvalidXMLFile, the profile's RMR is used instead and the error is
        // shown; the screen stays usable.
        m_rmr = m_log.CurRMR(Day());
    } catch (const EInvalidXMLFile& e) {
        m_rmr = ProfileRMR();
        Prompt::Error(this, e.Message());
    }
    // Both the logged rows and the entry figures depend on m_rmr, so both are redone for the new
    // day.
    ShowLogged();
    ShowFigures();
}

void TFSportsLog::ShowLogged()
{
    m_logged->horizontalHeaderItem(0)->setText(QStringLiteral("Logged Activities ") + ShortDateText(Day()));
    // The rows come already formatted as text, with energies for m_rmr. m_loggedPositions[r] keeps
    // the log position of row r, which EntryAt and Delete need; row and position need not be
    // equal.
    const std::vector<TActivityLog::TRow> rows = m_log.Rows(Day(), m_rmr);
    m_loggedPositions.clear();
    m_logged->clearContents();
    m_logged->setRowCount(int(rows.size()));
    for (int row = 0; row < int(rows.size()); ++row) {
        const TActivityLog::TRow& logged = rows[std::size_t(row)];
        m_loggedPositions.push_back(logged.Position);
        const QString texts[] = {logged.Activity, logged.Duration, logged.Burned, logged.Added};
        for (int column = 0; column < 4; ++column) {
            auto* item = new QTableWidgetItem(texts[column]);
            if (column > 0)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m_logged->setItem(row, column, item);
        }
    }
    // The rebuilt table has no selection, so Delete is disabled.
    SetDeleteEnabled(false);
}

void TFSportsLog::Filter()
{
    // MET and duration are emptied first, so with no match the fields do not keep the figures of
    // an activity that is no longer listed; the activity name is left as it is.
    m_met->clear();
    m_duration->clear();
    const TSportList& list = ActivityList();
    const TActivityMatches matches =
        FilterActivities(m_filter->text().trimmed(), int(list.size()), [&list](int index) { return list[std::size_t(index)]->Activity; });
    m_shown = matches.Indexes;
    // Selection signals are blocked while the rows are rebuilt and selected, and
    // DictionaryRowChosen is then called once directly.
    const QSignalBlocker blocker(m_dictionary);
    m_dictionary->clearContents();
    m_dictionary->setRowCount(int(m_shown.size()));
    for (int row = 0; row < int(m_shown.size()); ++row)
        m_dictionary->setItem(row, 0, new QTableWidgetItem(DisplayedName(*list[std::size_t(m_shown[std::size_t(row)])])));
    SelectRow(m_dictionary, matches.Best);
    DictionaryRowChosen();
}

void TFSportsLog::DictionaryRowChosen()
{
    const int row = SingleSelectedRow(m_dictionary);
    // With no selection, the entry fields keep what they hold.
    if (row < 0)
        return;
    const TSport& sport = *ActivityList()[std::size_t(m_shown[std::size_t(row)])];
    // Each setText below fires the fields' text signals, so ShowFigures follows the new MET,
    // duration and name.
    m_met->setText(FormatNumber(2, sport.METValue));
    m_duration->setText(QString::number(sport.DefaultPeriod));
    m_activity->setText(DisplayedName(sport));
    m_activity->setCursorPosition(0);
}

void TFSportsLog::LoggedRowChosen()
{
    const int row = SingleSelectedRow(m_logged);
    SetDeleteEnabled(row >= 0);
    if (row < 0)
        return;
    // The entry is looked up by its log position for the shown day; a null result leaves the
    // fields as they are.
    const TSECERec* entry = m_log.EntryAt(Day(), m_loggedPositions[std::size_t(row)]);
    if (!entry)
        return;
    m_activity->setText(entry->secName);
    m_activity->setCursorPosition(0);
    m_met->setText(FormatNumber(2, entry->secMET));
    m_duration->setText(QString::number(entry->secDUR));
    // secTime is turned back into a time of day for the editor, the reverse of what LogActivity
    // stores.
    m_time->setTime(DayNumber::ToTime(entry->secTime));
    // Called directly as well, so the figures are current even if no field text changed.
    ShowFigures();
}

void TFSportsLog::ShowFigures()
{
    const TActivityFigures figures = ActivityFigures(m_met->text(), m_duration->text(), m_rmr);
    m_burned->setText(figures.Burned);
    m_additional->setText(figures.Added);
    // Logging is enabled only when ActivityFigures gave a Burned text and the name is not blank.
    m_logButton->setEnabled(!figures.Burned.isEmpty() && !m_activity->text().trimmed().isEmpty());
}

void TFSportsLog::LogActivity()
{
    // The inputs are parsed again when logging; if any is invalid, the button is disabled and
    // nothing is logged.
    const std::optional<double> met = ReadMET(m_met->text());
    const std::optional<int> minutes = ReadDuration(m_duration->text());
    if (!met || !minutes || m_activity->text().trimmed().isEmpty()) {
        m_logButton->setEnabled(false);
        return;
    }
    const QTime time = m_time->time();
    // The time is stored as a fraction of a day: 06:00 is 21,600,000 ms, and 21,600,000 /
    // 86,400,000 = 0.25.
    m_log.Log(Day(), m_activity->text(), *met, *minutes, time.msecsSinceStartOfDay() / 86400000.0);
    ShowLogged();
    // The entry is now in m_log but not yet saved, so Save Changes is enabled.
    m_saveButton->setEnabled(true);
}

void TFSportsLog::DeleteActivity()
{
    const int row = SingleSelectedRow(m_logged);
    if (row < 0)
        return;
    const int position = m_loggedPositions[std::size_t(row)];
    // The entry is read to name it in the question; if the position no longer holds an entry,
    // nothing happens.
    const TSECERec* entry = m_log.EntryAt(Day(), position);
    if (!entry)
        return;
    if (Prompt::Question(this, TActivityLog::DeleteQuestion(entry->secName)) != Prompt::Answer::Yes)
        return;
    m_log.Delete(Day(), position);
    // The list is rebuilt from the log after the deletion, which also disables Delete.
    ShowLogged();
}

bool TFSportsLog::Save()
{
    try {
        m_log.Save();
    } catch (const EBrelvaneError& e) {
        // The working copies stay, so nothing logged is lost and saving can be tried again.
        Prompt::Error(this, QStringLiteral("The logged activities could not be saved.\n\n%1").arg(e.Message()));
        // false tells accept and reject that saving failed, so they keep the window open.
        return false;
    }
    m_saveButton->setEnabled(false);
    // After saving, the day is reloaded, so the RMR and rows reflect what was written.
    DayChanged();
    return true;
}

void TFSportsLog::accept()
{
    // OK saves only when there are working copies, and a failed save keeps the dialog open.
    if (m_log.HasWorkingCopies() && !Save())
        return;
    QDialog::accept();
}

void TFSportsLog::reject()
{
    // Asks only when working copies exist and saving is enabled; otherwise Cancel closes without a
    // question.
    if (m_log.HasWorkingCopies() && m_log.SaveEnabled()) {
        switch (Prompt::SaveChanges(this, TActivityLog::SaveQuestion)) {
        case Prompt::Answer::Save:
            if (!Save())
                return;
            break;
        case Prompt::Answer::Discard: break;
        default: return; // Cancel: the window and the logged activities stay
        }
    }
    // Every path that gets here drops the working copies, including after a successful save.
    m_log.Discard();
    QDialog::reject();
}
