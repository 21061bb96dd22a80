#pragma once

#include "nutrition/FoodData.h"

#include <QDialog>
#include <memory>

class TMyCalendar;

// "Open food log...": a day picked on a month calendar (today at first, with buttons for the
// days around it). "Open" ends the dialog with that day's log: the stored one, or a new one
// with the default meals.
class TFOpenLog : public QDialog {
    Q_OBJECT
public:
    explicit TFOpenLog(QWidget* parent = nullptr);

    // The day picked, a whole day number.
    double SelectedDay() const;
    // The log read when the dialog ended with "Open"; the caller owns it.
    std::unique_ptr<TDaysMeals> TakeLog() { return std::move(m_log); }

    void accept() override;

private:
    TMyCalendar* m_calendar;
    std::unique_ptr<TDaysMeals> m_log;
};
