#pragma once

#include "shell/Configurator.h"

#include <QDate>
#include <QWidget>

// A small month calendar drawn by the program itself: the title ("January, 2008") between
// two arrows, a light blue band of one-letter day names starting at FirstDOW, and six rows
// of day cells with the selected day in bold white on the band colour. The left arrow shows
// the previous month, the right arrow the next; clicking a day selects it. A calendar that is
// not static (the drop-down of TMyDate) hides itself after a day is clicked.
//
// Geometry, from the widget font's metrics (design pixels scale as in ControlScale.h):
// cell = width of "9999" x (text height + 3); bar (title row) 30; width 7 cells; height
// bar + 7 cells + 3; arrows are 19 x 19 squares at (9, 5) and (width - 28, 5); the band
// fills the first cell row under the bar; day row r starts at bar + cell height + 3 +
// r x cell height. The functions below expose it so that callers and tests need no pixels.
class TMyCalendar : public QWidget {
    Q_OBJECT
public:
    explicit TMyCalendar(QWidget* parent = nullptr);

    QDate SelectedDate() const { return m_selected; }
    // A different date also shows its month, emits OnSelectDate and repaints; the same date
    // does nothing.
    void SetSelectedDate(const QDate& date);

    int ShownMonth() const { return m_shownMonth; }
    int ShownYear() const { return m_shownYear; }
    // Shows another month without changing the selection.
    void ShowMonth(int year, int month);
    // Shows the month of the selected date again (also done whenever the calendar hides).
    void ShowCurrentSelDate();

    TWeekDays FirstDOW() const { return m_firstDOW; }
    void SetFirstDOW(TWeekDays day);

    // Static (the default) for a calendar placed in a screen; TMyDate's drop-down is not.
    bool StaticCalendar() const { return m_static; }
    // True also shows a hidden calendar.
    void SetStaticCalendar(bool value);

    // Drawing geometry, in widget coordinates.
    int BarHeight() const { return m_barHeight; }
    QSize CellSize() const { return m_cell; }
    QRect LeftArrowRect() const;
    QRect RightArrowRect() const;
    QRect DayBandRect() const;
    QRect DayCellRect(int row, int column) const;
    // The day of the shown month in a cell (row 0..5, column 0..6), or -1.
    int DayAt(int row, int column) const;
    // The cell under a point as (column, row), or (-1, -1).
    QPoint CellAt(const QPoint& point) const;
    QString TitleText() const;
    // The one-letter name of the day shown in a band column.
    QString DayLetter(int column) const;
    bool LeftArrowHovered() const { return m_leftHover; }
    bool RightArrowHovered() const { return m_rightHover; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

signals:
    void OnSelectDate();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void UpdateLayout();
    void SetHover(bool left, bool right);
    void DrawArrow(QPainter& painter, const QRect& square, bool pointsLeft, bool hovered) const;
    int FirstColumn() const;

    QDate m_selected;
    int m_shownMonth;
    int m_shownYear;
    TWeekDays m_firstDOW;
    bool m_static = true;
    bool m_leftHover = false;
    bool m_rightHover = false;
    int m_barHeight = 30;
    int m_dayTop = 0;
    QSize m_cell;
    double m_scale = 1;
};
