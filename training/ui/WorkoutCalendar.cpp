/*
 * Paints workout marks over the base calendar's day cells. The marker source, made once per
 * calendar, answers whether a day holds workouts. paintEvent lets the base class draw first, then
 * repaints each day of the shown month that holds workouts with a bold number and a short bar near
 * the cell's bottom. On the selected day, only the bar is drawn, in white.
 */
#include "WorkoutCalendar.h"

#include "WorkoutDayMarkers.h"

#include "storage/DayNumber.h"

#include <QPainter>

#include <algorithm>

TWorkoutCalendar::TWorkoutCalendar(QWidget* parent) : TMyCalendar(parent), m_workouts(WorkoutMarkerSource()) {}

bool TWorkoutCalendar::HoldsWorkouts(const QDate& day) const
{
    TDayMarkers markers;
    // Any icon counts as a workout, because the workout marker source adds no other icon.
    m_workouts.Mark(int(DayNumber::FromDate(day)), markers);
    return !markers.Icons.empty();
}

void TWorkoutCalendar::paintEvent(QPaintEvent* event)
{
    TMyCalendar::paintEvent(event);
    QPainter painter(this);
    QFont bold = font();
    bold.setBold(true);
    painter.setFont(bold);
    // The grid is 6 weeks of 7 days; DayAt gives a negative value for cells outside the shown
    // month.
    for (int row = 0; row < 6; ++row) {
        for (int column = 0; column < 7; ++column) {
            const int day = DayAt(row, column);
            if (day < 0)
                continue;
            const QDate date(ShownYear(), ShownMonth(), day);
            if (!HoldsWorkouts(date))
                continue;
            const QRect cell = DayCellRect(row, column);
            // The selected day is bold already, white on the band colour.
            const bool selected = date == SelectedDate();
            if (!selected) {
                painter.fillRect(cell, Qt::white);
                painter.setPen(Qt::black);
                painter.drawText(cell, Qt::AlignCenter, QString::number(day));
            }
            // The bar is an eighth of the cell's height but at least 2 pixels, and half the cell's
            // width, centred. A 40-pixel-high cell gets a 5-pixel bar.
            const int barHeight = std::max(2, cell.height() / 8);
            const QRect bar(cell.left() + cell.width() / 4, cell.bottom() - barHeight, cell.width() / 2, barHeight);
            painter.fillRect(bar, selected ? QColor(Qt::white) : kMarkColor);
        }
    }
}
