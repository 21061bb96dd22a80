/*
 * Paints a month grid itself and maps mouse positions back to days through the same geometry.
 * UpdateLayout derives the scale, cell size, bar height and day top from the widget font, and
 * every rectangle, sizeHint and hit test reads those fields, so a font change must run it again.
 * The shown month and the selection are kept apart: the arrows move only the shown month, a day
 * click selects and, for a drop-down, hides, and hiding always brings the selected month back into
 * view.
 */
#include "MyCalendar.h"

#include "ControlScale.h"
#include "shell/DateText.h"
#include "storage/DayNumber.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>

namespace {

// Fills both the day-name band and the selected day's cell.
const QColor kBandColor(166, 202, 240);
// Arrow side in design pixels; DrawArrow also divides by it to scale the triangle's corners.
constexpr int kArrowSquare = 19;
// Monday first: band column c shows entry (c + firstDOW) % 7, matching FirstColumn, which also
// counts firstDOW from Monday as 0.
const QString kDayLetters[7] = {QStringLiteral("M"), QStringLiteral("T"), QStringLiteral("W"), QStringLiteral("T"),
                                QStringLiteral("F"), QStringLiteral("S"), QStringLiteral("S")};

} // namespace

TMyCalendar::TMyCalendar(QWidget* parent)
    : QWidget(parent),
      m_selected(DayNumber::TodayDate()),
      m_shownMonth(m_selected.month()),
      m_shownYear(m_selected.year()),
      m_firstDOW(AppConfigurator().FirstDOW())
{
    // Move events arrive without a button held, so the arrows can light up on hover.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // The scale and every size field are valid only after this runs.
    UpdateLayout();
}

void TMyCalendar::UpdateLayout()
{
    m_scale = ControlScale::Factor(*this);
    const QFontMetrics metrics = fontMetrics();
    m_barHeight = ControlScale::Px(30, m_scale);
    // Cell width fits four digits; the height is one text line plus 3 design pixels.
    m_cell = QSize(metrics.horizontalAdvance(QStringLiteral("9999")), metrics.height() + ControlScale::Px(3, m_scale));
    // Week rows start below the bar, the band row and a 3-pixel gap.
    m_dayTop = m_barHeight + m_cell.height() + ControlScale::Px(3, m_scale);
    // The size policy is fixed, so the widget is resized to its hint here and layouts are told.
    resize(sizeHint());
    updateGeometry();
}

QSize TMyCalendar::sizeHint() const
{
    // Seven cell heights: the band plus six weeks, then the bar and the gap. With cell 30 x 19,
    // bar 30 and gap 3 this gives 210 x 166.
    return {7 * m_cell.width(), 7 * m_cell.height() + m_barHeight + ControlScale::Px(3, m_scale)};
}

void TMyCalendar::SetSelectedDate(const QDate& date)
{
    // Returning before the signal means OnSelectDate fires only for a real change to a valid date.
    if (date == m_selected || !date.isValid())
        return;
    m_selected = date;
    m_shownMonth = date.month();
    m_shownYear = date.year();
    update();
    emit OnSelectDate();
}

void TMyCalendar::ShowMonth(int year, int month)
{
    m_shownYear = year;
    m_shownMonth = month;
    update();
}

void TMyCalendar::ShowCurrentSelDate() { ShowMonth(m_selected.year(), m_selected.month()); }

void TMyCalendar::SetFirstDOW(TWeekDays day)
{
    m_firstDOW = day;
    update();
}

void TMyCalendar::SetStaticCalendar(bool value)
{
    // False does not hide a shown calendar; it only makes the next day click or Escape hide it.
    m_static = value;
    if (value)
        show();
}

QRect TMyCalendar::LeftArrowRect() const
{
    const int side = ControlScale::Px(kArrowSquare, m_scale);
    return {ControlScale::Px(9, m_scale), ControlScale::Px(5, m_scale), side, side};
}

QRect TMyCalendar::RightArrowRect() const
{
    const int side = ControlScale::Px(kArrowSquare, m_scale);
    // Measured from the hint's width, which is also the widget's fixed width.
    return {sizeHint().width() - ControlScale::Px(28, m_scale), ControlScale::Px(5, m_scale), side, side};
}

QRect TMyCalendar::DayBandRect() const { return {0, m_barHeight, sizeHint().width(), m_cell.height()}; }

QRect TMyCalendar::DayCellRect(int row, int column) const
{
    return {column * m_cell.width(), m_dayTop + row * m_cell.height(), m_cell.width(), m_cell.height()};
}

int TMyCalendar::FirstColumn() const
{
    const QDate first(m_shownYear, m_shownMonth, 1);
    // Column of day 1. Monday first (0) with a month starting on Wednesday (dayOfWeek 3) gives 2;
    // Sunday first (6) gives (3 - 1 - 6 + 7) % 7 = 3. The + 7 keeps the remainder non-negative.
    return (first.dayOfWeek() - 1 - int(m_firstDOW) + 7) % 7;
}

int TMyCalendar::DayAt(int row, int column) const
{
    // Cells outside the grid, including CellAt's (-1, -1), give -1.
    if (row < 0 || row > 5 || column < 0 || column > 6)
        return -1;
    // With first column 2, row 0 column 2 is day 1 and row 1 column 0 is 7 - 2 + 1 = 6.
    const int day = row * 7 + column - FirstColumn() + 1;
    const int daysInMonth = QDate(m_shownYear, m_shownMonth, 1).daysInMonth();
    return day >= 1 && day <= daysInMonth ? day : -1;
}

QPoint TMyCalendar::CellAt(const QPoint& point) const
{
    // Points in the bar or the band hit no day cell.
    if (point.x() < 0 || point.y() < m_dayTop)
        return {-1, -1};
    const int row = (point.y() - m_dayTop) / m_cell.height();
    const int column = point.x() / m_cell.width();
    // Right of seven columns or below six rows.
    if (row > 5 || column > 6)
        return {-1, -1};
    // x is the column and y the row, the reverse of DayAt's argument order.
    return {column, row};
}

QString TMyCalendar::TitleText() const { return LongMonthName(m_shownMonth) + QStringLiteral(", ") + QString::number(m_shownYear); }

QString TMyCalendar::DayLetter(int column) const { return kDayLetters[(column + int(m_firstDOW)) % 7]; }

void TMyCalendar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Painted over the hint's area, which UpdateLayout made the widget's size.
    const QRect whole(QPoint(0, 0), sizeHint());
    painter.fillRect(whole, Qt::white);

    QFont bold = font();
    bold.setBold(true);
    painter.setPen(Qt::black);
    painter.setFont(bold);
    const QRect titleRect(0, ControlScale::Px(8, m_scale), whole.width(), QFontMetrics(bold).height());
    painter.drawText(titleRect, Qt::AlignHCenter | Qt::AlignTop, TitleText());

    const QRect band = DayBandRect();
    painter.fillRect(band, kBandColor);
    // Lines just above and just below the band; bottom() is the band's last row, so + 1 lies under
    // it.
    painter.fillRect(QRect(0, band.top() - 1, whole.width(), 1), Qt::black);
    painter.fillRect(QRect(0, band.bottom() + 1, whole.width(), 1), Qt::black);
    painter.setFont(font());
    for (int column = 0; column < 7; ++column) {
        const QRect cell(column * m_cell.width(), band.top(), m_cell.width(), m_cell.height());
        painter.drawText(cell, Qt::AlignCenter, DayLetter(column));
    }

    // The highlight appears only while the selected date's month is the one shown.
    const bool selectedShown = m_selected.year() == m_shownYear && m_selected.month() == m_shownMonth;
    for (int row = 0; row < 6; ++row) {
        for (int column = 0; column < 7; ++column) {
            const int day = DayAt(row, column);
            if (day < 0)
                continue;
            const QRect cell = DayCellRect(row, column);
            if (selectedShown && day == m_selected.day()) {
                painter.fillRect(cell, kBandColor);
                painter.setFont(bold);
                painter.setPen(Qt::white);
                painter.drawText(cell, Qt::AlignCenter, QString::number(day));
                // Font and pen go back so the remaining days draw plain.
                painter.setFont(font());
                painter.setPen(Qt::black);
            } else {
                painter.drawText(cell, Qt::AlignCenter, QString::number(day));
            }
        }
    }

    DrawArrow(painter, LeftArrowRect(), true, m_leftHover);
    DrawArrow(painter, RightArrowRect(), false, m_rightHover);

    // Drawn last so the outline sits on top of every fill.
    ControlScale::DrawOutline(painter, whole, QColor(128, 128, 128));
}

void TMyCalendar::DrawArrow(QPainter& painter, const QRect& square, bool pointsLeft, bool hovered) const
{
    // Hover inverts the square: a black face with a white triangle.
    const QColor face = hovered ? Qt::black : Qt::white;
    const QColor ink = hovered ? Qt::white : Qt::black;
    painter.fillRect(square, face);
    ControlScale::DrawOutline(painter, square, Qt::black);

    // Corners on the 19-pixel design square: the right arrow (3, 3), (3, 15), (16, 9).
    const double unit = double(square.width()) / kArrowSquare;
    // at() scales a design corner by side / 19, so the triangle keeps its shape at any scale.
    const auto at = [&](int x, int y) {
        return QPointF(square.left() + x * unit, square.top() + y * unit);
    };
    // The left arrow mirrors the right one across the square's middle: x 3 and 16 swap.
    const QPolygonF triangle = pointsLeft ? QPolygonF{at(16, 3), at(16, 15), at(3, 9)}
                                          : QPolygonF{at(3, 3), at(3, 15), at(16, 9)};
    // Save and restore keep the antialiasing and brush from reaching later drawing.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(ink);
    painter.drawPolygon(triangle);
    painter.restore();
}

void TMyCalendar::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint point = event->position().toPoint();
    if (LeftArrowRect().contains(point)) {
        // Stepping from day 1 means no day needs clamping; January steps back to December of the
        // year before.
        const QDate previous = QDate(m_shownYear, m_shownMonth, 1).addMonths(-1);
        ShowMonth(previous.year(), previous.month());
        return;
    }
    if (RightArrowRect().contains(point)) {
        const QDate next = QDate(m_shownYear, m_shownMonth, 1).addMonths(1);
        ShowMonth(next.year(), next.month());
        return;
    }
    const QPoint cell = CellAt(point);
    const int day = DayAt(cell.y(), cell.x());
    if (day < 0)
        return;
    // The selection emits only when the day differs, but a drop-down hides either way.
    SetSelectedDate(QDate(m_shownYear, m_shownMonth, day));
    if (!m_static)
        hide();
}

void TMyCalendar::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    SetHover(LeftArrowRect().contains(point), RightArrowRect().contains(point));
}

void TMyCalendar::leaveEvent(QEvent*) { SetHover(false, false); }

void TMyCalendar::SetHover(bool left, bool right)
{
    // Skips the repaint on mouse moves that change no arrow.
    if (left == m_leftHover && right == m_rightHover)
        return;
    m_leftHover = left;
    m_rightHover = right;
    update();
}

void TMyCalendar::keyPressEvent(QKeyEvent* event)
{
    // On a static calendar Escape goes to the default handling.
    if (!m_static && event->key() == Qt::Key_Escape) {
        hide();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TMyCalendar::hideEvent(QHideEvent* event)
{
    SetHover(false, false);
    // The next showing starts at the selected month, with no arrow left lit.
    ShowCurrentSelDate();
    QWidget::hideEvent(event);
}

void TMyCalendar::changeEvent(QEvent* event)
{
    // Geometry is rebuilt before the base class handles the change.
    if (event->type() == QEvent::FontChange)
        UpdateLayout();
    QWidget::changeEvent(event);
}
