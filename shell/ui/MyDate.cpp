/*
 * An editable combo box holding a date: its text shows the long form of m_date, and its drop-down
 * is a non-static TMyCalendar popup made on first use. Typed text is read on Enter, on losing
 * focus and on opening the popup; a readable date is accepted, an unreadable one beeps and opens
 * the calendar. AcceptDate emits UserOnDateChange only for a changed date while SetDate never
 * does; both keep the calendar's selection in step with its signals blocked.
 */
#include "MyDate.h"

#include "MyCalendar.h"
#include "shell/ConvertError.h"
#include "shell/DateText.h"
#include "storage/DayNumber.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>

namespace {

// Text that cannot be parsed yields an invalid QDate instead of an exception.
QDate ReadDate(const QString& text)
{
    try {
        return DayNumber::ToDate(ParseDateText(text));
    } catch (const EConvertError&) {
        return {};
    }
}

} // namespace

TMyDate::TMyDate(QWidget* parent) : QComboBox(parent), m_date(DayNumber::TodayDate())
{
    setEditable(true);
    // Enter must not add the typed text as a list item.
    setInsertPolicy(QComboBox::NoInsert);
    ShowDate();
}

void TMyDate::ShowDate() { setEditText(LongDateText(DayNumber::FromDate(m_date))); }

void TMyDate::SetDate(const QDate& date)
{
    if (!date.isValid())
        return;
    m_date = date;
    ShowDate();
    if (m_calendar) {
        // Blocked so the calendar's OnSelectDate does not come back through AcceptDate and emit
        // UserOnDateChange.
        const QSignalBlocker quiet(m_calendar);
        m_calendar->SetSelectedDate(date);
    }
}

void TMyDate::AcceptDate(const QDate& date)
{
    const bool changed = date != m_date;
    m_date = date;
    // The text is rewritten even when the date is the same, so a typed date always ends up in long
    // form.
    ShowDate();
    if (!changed)
        return;
    if (m_calendar) {
        const QSignalBlocker quiet(m_calendar);
        m_calendar->SetSelectedDate(date);
    }
    emit UserOnDateChange();
}

void TMyDate::MakeCalendar()
{
    m_calendar = new TMyCalendar(this);
    m_calendar->setWindowFlags(Qt::Popup);
    m_calendar->setFont(font());
    m_calendar->SetStaticCalendar(false);
    {
        const QSignalBlocker quiet(m_calendar);
        m_calendar->SetSelectedDate(m_date);
    }
    // A day clicked in the calendar is the only way its selection comes back into the field.
    connect(m_calendar, &TMyCalendar::OnSelectDate, this, [this] { AcceptDate(m_calendar->SelectedDate()); });
    m_calendar->installEventFilter(this);
}

void TMyDate::showPopup()
{
    if (!m_calendar)
        MakeCalendar();
    const QDate typed = ReadDate(currentText());
    // Accepted before opening so the calendar starts at the typed date; unreadable text gives way
    // to the current date.
    AcceptDate(typed.isValid() ? typed : m_date);
    // Below the field and inside its window: a field at the window's right edge opens the
    // calendar leftwards, one near its bottom above itself.
    QRect area(mapToGlobal(QPoint(0, height() + 1)), m_calendar->sizeHint());
    const QRect inside = isWindow() ? area : QRect(window()->mapToGlobal(QPoint(0, 0)), window()->size());
    if (area.right() > inside.right())
        area.moveRight(inside.right());
    if (area.left() < inside.left())
        area.moveLeft(inside.left());
    // Moved above the field, its bottom one pixel over the field's top.
    if (area.bottom() > inside.bottom())
        area.moveBottom(mapToGlobal(QPoint(0, -1)).y());
    if (area.top() < inside.top())
        area.moveTop(inside.top());
    m_calendar->setGeometry(area);
    m_calendar->show();
    // The popup reason tells focusOutEvent not to check the text again.
    m_calendar->setFocus(Qt::PopupFocusReason);
}

void TMyDate::hidePopup()
{
    if (m_calendar)
        m_calendar->hide();
    QComboBox::hidePopup();
}

void TMyDate::CheckDate()
{
    // A hidden field is not checked.
    if (!isVisible())
        return;
    const QDate typed = ReadDate(currentText());
    if (typed.isValid()) {
        AcceptDate(typed);
        return;
    }
    QApplication::beep();
    // Opening the popup also replaces the unreadable text with the current date.
    showPopup();
}

void TMyDate::focusOutEvent(QFocusEvent* event)
{
    QComboBox::focusOutEvent(event);
    // Opening the calendar or a message box only lends the focus.
    if (event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason)
        CheckDate();
}

void TMyDate::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        CheckDate();
        return;
    }
    QComboBox::keyPressEvent(event);
}

bool TMyDate::eventFilter(QObject* watched, QEvent* event)
{
    // The calendar closing (a day chosen, Escape, a click elsewhere) leaves its date shown.
    if (watched == m_calendar && event->type() == QEvent::Hide)
        ShowDate();
    return QComboBox::eventFilter(watched, event);
}
