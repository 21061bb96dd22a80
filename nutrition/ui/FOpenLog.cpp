/*
 * Picks a day on a calendar, with buttons that jump to today or to the days around it. On Open,
 * accept loads that day's food log. A read error shows a message and keeps the dialog open. A day
 * with no stored log gets a new one built from the default meals. The result waits in m_log until
 * TakeLog.
 */
#include "FOpenLog.h"

#include "nutrition/DefaultMeals.h"
#include "nutrition/FoodLogs.h"
#include "shell/DateText.h"
#include "shell/ui/DialogButtonRow.h"
#include "shell/ui/MyCalendar.h"
#include "shell/ui/Prompt.h"
#include "storage/DayNumber.h"
#include "storage/Exceptions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TFOpenLog::TFOpenLog(QWidget* parent) : QDialog(parent), m_calendar(new TMyCalendar(this))
{
    setWindowTitle(QStringLiteral("Open food log..."));
    m_calendar->setObjectName(QStringLiteral("calendar"));
    m_calendar->SetStaticCalendar(true);
    m_calendar->SetSelectedDate(DayNumber::TodayDate());

    auto* days = new QVBoxLayout;
    const struct {
        const char* Caption;
        const char* Name;
        int Offset;
    } shortcuts[] = {{"Today", "todayButton", 0},
                     {"Yesterday", "yesterdayButton", -1},
                     {"The day before yesterday", "dayBeforeYesterdayButton", -2},
                     {"Tomorrow", "tomorrowButton", 1}};
    for (const auto& shortcut : shortcuts) {
        auto* button = new QPushButton(QString::fromLatin1(shortcut.Caption), this);
        button->setObjectName(QString::fromLatin1(shortcut.Name));
        button->setAutoDefault(false);
        // Each press reads today afresh and adds the offset, so "Yesterday" (-1) means the day
        // before the current date, even if the dialog stayed open past midnight.
        connect(button, &QPushButton::clicked, this, [this, offset = shortcut.Offset] {
            m_calendar->SetSelectedDate(DayNumber::TodayDate().addDays(offset));
        });
        days->addWidget(button);
    }
    days->addStretch();

    const TDialogButtonRow buttons = MakeDialogButtonRow(this, QStringLiteral("Open"), "openButton");
    buttons.Accept->setDefault(true);

    auto* heading = new QLabel(QStringLiteral("Open the food log for a date..."), this);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    auto* row = new QHBoxLayout;
    row->addWidget(m_calendar);
    row->addLayout(days);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addLayout(row);
    layout->addWidget(buttons.Box);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

double TFOpenLog::SelectedDay() const { return DayNumber::FromDate(m_calendar->SelectedDate()); }

void TFOpenLog::accept()
{
    const double day = SelectedDay();
    try {
        // A null result is taken to mean that no log is stored for the day.
        m_log = LoadFoodLog(day);
    } catch (const EInvalidXMLFile& e) {
        // The dialog stays open on this error, so another day can be picked.
        Prompt::Error(this, QStringLiteral("The food log of %1 cannot be read.\n\n%2").arg(LongDateText(day), e.Message()));
        return;
    }
    if (!m_log)
        m_log = std::make_unique<TDaysMeals>(day, DefaultMeals());
    QDialog::accept();
}
