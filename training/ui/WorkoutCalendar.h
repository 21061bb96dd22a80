#pragma once

#include "shell/ui/MyCalendar.h"
#include "shell/ui/mainwindow/CalendarMarkers.h"

// The month calendar of the open dialog, marking the days that hold logged workouts as the
// main calendar does with its workout icon: the day's number in bold over a short bar.
class TWorkoutCalendar : public TMyCalendar {
public:
    static constexpr QColor kMarkColor{0, 70, 160};

    explicit TWorkoutCalendar(QWidget* parent = nullptr);

    bool HoldsWorkouts(const QDate& day) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TMarkerSource m_workouts;
};
