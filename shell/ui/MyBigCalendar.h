#pragma once

#include <QCalendarWidget>
#include <QIcon>
#include <QList>

// The main window's month calendar. The week starts at the settings' first day of the week,
// checked at every repaint; the heading cells are drawn in (240, 240, 240), in a row one line
// high. After a day cell
// of the shown month is drawn, DrawFlags is emitted with its date and rectangle; from a slot
// connected to it directly, DrawFlag and DrawIcon put markers into that cell:
//   connect(calendar, &TMyBigCalendar::DrawFlags, [calendar](const QDate& day, const QRect& cell) {
//       calendar->DrawFlag(0, phaseColour, cell);      // up to four squares along the top
//       calendar->DrawIcon(markerIcons, 2, cell);      // icons left to right along the bottom
//   });
//
// Marker geometry in design pixels, scaled by the font height against 13 pixels (see
// ControlScale.h): flag i (0..3) is a 10 x 10 square at (left + 11 i + 2, top + 2); icon n of
// the cell is 16 x 16 at (left + 18 n + 2, bottom - 18), so the third icon starts at left + 38;
// icons that would reach past the cell's right edge go on on a row 18 higher.
class TMyBigCalendar : public QCalendarWidget {
    Q_OBJECT
public:
    explicit TMyBigCalendar(QWidget* parent = nullptr);

    // Only while DrawFlags is handled; other flag indexes than 0..3 draw nothing.
    void DrawFlag(int FlagIndex, const QColor& FlagColor, const QRect& ARect);
    // Draws IList[ImgIndex] at the next icon place of the cell.
    void DrawIcon(const QList<QIcon>& IList, int ImgIndex, const QRect& ARect);
    // Icons drawn in the cell being painted.
    int IconCount() const { return m_iconCount; }

    double MarkerScale() const;
    // Where markers go in a cell; FlagRect is null for indexes outside 0..3.
    static QRect FlagRect(int index, const QRect& cell, double scale);
    static QRect IconRect(int place, const QRect& cell, double scale);

signals:
    // A day cell of the shown month has been painted: its markers go in now.
    void DrawFlags(const QDate& day, const QRect& cell) const;

protected:
    void paintCell(QPainter* painter, const QRect& rect, QDate date) const override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void FollowFirstDayOfWeek();
    void FitHeadingRow();

    // Set while a cell is painted, for DrawFlag and DrawIcon.
    mutable QPainter* m_painter = nullptr;
    mutable int m_iconCount = 0;
};
