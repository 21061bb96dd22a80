#include "MyBigCalendar.h"

#include "ControlScale.h"
#include "shell/Configurator.h"

#include <QEvent>
#include <QHeaderView>
#include <QPainter>
#include <QTableView>
#include <QTextCharFormat>

namespace {

constexpr int kFlagSide = 10;
constexpr int kFlagPitch = 11;
constexpr int kIconSide = 16;
constexpr int kIconPitch = 18;
constexpr int kMarkerMargin = 2;
constexpr int kHeadingPadding = 8;

} // namespace

TMyBigCalendar::TMyBigCalendar(QWidget* parent) : QCalendarWidget(parent)
{
    setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    setGridVisible(true); // markers sit at the cell edges, so the edges should show
    QTextCharFormat heading = headerTextFormat();
    heading.setBackground(QColor(240, 240, 240));
    setHeaderTextFormat(heading);
    FollowFirstDayOfWeek();
    // The settings are read when the days are drawn, so a changed first day shows at once.
    if (auto* view = findChild<QTableView*>())
        view->viewport()->installEventFilter(this);
    FitHeadingRow();
}

void TMyBigCalendar::FitHeadingRow()
{
    // The weekday names need one line; the weeks share the rest of the height.
    auto* view = findChild<QTableView*>();
    if (!view || view->model()->rowCount() == 0)
        return;
    QHeaderView* rows = view->verticalHeader();
    rows->setSectionResizeMode(0, QHeaderView::Fixed);
    rows->resizeSection(0, fontMetrics().height() + ControlScale::Px(kHeadingPadding, MarkerScale()));
}

void TMyBigCalendar::changeEvent(QEvent* event)
{
    QCalendarWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        FitHeadingRow();
}

void TMyBigCalendar::FollowFirstDayOfWeek()
{
    const auto first = Qt::DayOfWeek(int(AppConfigurator().FirstDOW()) + 1);
    if (firstDayOfWeek() != first)
        setFirstDayOfWeek(first);
}

bool TMyBigCalendar::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Paint)
        FollowFirstDayOfWeek();
    return QCalendarWidget::eventFilter(watched, event);
}

double TMyBigCalendar::MarkerScale() const { return ControlScale::Factor(*this); }

QRect TMyBigCalendar::FlagRect(int index, const QRect& cell, double scale)
{
    if (index < 0 || index > 3)
        return {};
    const int side = ControlScale::Px(kFlagSide, scale);
    return {cell.left() + ControlScale::Px(index * kFlagPitch + kMarkerMargin, scale),
            cell.top() + ControlScale::Px(kMarkerMargin, scale), side, side};
}

QRect TMyBigCalendar::IconRect(int place, const QRect& cell, double scale)
{
    const int side = ControlScale::Px(kIconSide, scale);
    const int pitch = ControlScale::Px(kIconPitch, scale);
    // A narrow cell (a small window) takes the icons that do not fit its bottom row on a row above.
    int perRow = 1;
    while (ControlScale::Px(perRow * kIconPitch + kMarkerMargin, scale) + side <= cell.width())
        ++perRow;
    const int column = place % perRow;
    const int row = place / perRow;
    // QRect::bottom() is the last row inside; the design counts from the edge below it.
    return {cell.left() + ControlScale::Px(column * kIconPitch + kMarkerMargin, scale),
            cell.top() + cell.height() - (row + 1) * pitch, side, side};
}

void TMyBigCalendar::paintCell(QPainter* painter, const QRect& rect, QDate date) const
{
    QCalendarWidget::paintCell(painter, rect, date);
    if (date.year() != yearShown() || date.month() != monthShown())
        return;
    m_iconCount = 0;
    m_painter = painter;
    painter->save();
    emit DrawFlags(date, rect);
    painter->restore();
    m_painter = nullptr;
}

void TMyBigCalendar::DrawFlag(int FlagIndex, const QColor& FlagColor, const QRect& ARect)
{
    const QRect square = FlagRect(FlagIndex, ARect, MarkerScale());
    if (!m_painter || square.isNull())
        return;
    m_painter->fillRect(square, FlagColor);
}

void TMyBigCalendar::DrawIcon(const QList<QIcon>& IList, int ImgIndex, const QRect& ARect)
{
    if (!m_painter || ImgIndex < 0 || ImgIndex >= IList.size())
        return;
    IList[ImgIndex].paint(m_painter, IconRect(m_iconCount, ARect, MarkerScale()));
    ++m_iconCount;
}
