#pragma once

#include <QComboBox>
#include <QDate>

class TMyCalendar;

// A date field: an editable drop-down whose text is a date in the long form ("15 January
// 2008"; today at first) and whose drop-down is a TMyCalendar, made on first use as a popup
// just below the field and kept for the field's lifetime.
//
// The user may type any date ParseDateText reads ("5", "20 dec", "3/4/16"). Leaving the field
// or pressing Enter rewrites a readable text in the long form; an unreadable one beeps and
// opens the calendar at the last valid date, which the text shows again. Choosing a day in the
// calendar shows it in the field. UserOnDateChange is emitted whenever the user changes the
// date (typed or chosen), not when the program sets it.
class TMyDate : public QComboBox {
    Q_OBJECT
public:
    explicit TMyDate(QWidget* parent = nullptr);

    // The last valid date the field held.
    QDate Date() const { return m_date; }
    void SetDate(const QDate& date);

    // The drop-down calendar; null until the first drop-down.
    TMyCalendar* Calendar() const { return m_calendar; }

    // Reads the text as described above; done when the field is left or Enter is pressed.
    void CheckDate();

    void showPopup() override;
    void hidePopup() override;

signals:
    void UserOnDateChange();

protected:
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void MakeCalendar();
    void AcceptDate(const QDate& date);
    void ShowDate();

    QDate m_date;
    TMyCalendar* m_calendar = nullptr;
};
