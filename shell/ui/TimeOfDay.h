#pragma once

#include <QTimeEdit>

// A time-of-day picker showing "HH:mm" on the 24-hour clock of the settings and "hh:mm AP"
// (08:34 PM) on the 12-hour clock, switching as soon as the setting changes. Starts at the
// current time (DayNumber::Now). The time is QTimeEdit's time() / setTime().
class TTimeOfDay : public QTimeEdit {
    Q_OBJECT
public:
    explicit TTimeOfDay(QWidget* parent = nullptr);
    ~TTimeOfDay() override;

    // Subscribed to clock format changes; reapplies the display format.
    void OnTimeFormatChange();
};
