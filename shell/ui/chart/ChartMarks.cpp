/*
 * Paints the bars and arrows of the chart data as one graphics item the size of the plot area.
 * Position maps a data point through the viewport's visible ranges to chart coordinates, swapping
 * the axes for horizontal charts. Both PaintBars and PaintArrow place everything through it. The
 * item holds references to a chart, data and viewport owned by its creator, so those must outlive
 * it. Refresh re-reads the plot area after it or the data change.
 */
#include "ChartMarks.h"

#include <QChart>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {

// A bar takes this share of a day's (or category's) width, up to a limit in pixels.
constexpr double kBarShare = 0.7;
// For example, a 600 px plot showing 10 days gives 60 px per day, so the bar is 42 px wide; with 2
// days, 300 px per day would give 210 px, capped at 60.
constexpr double kMaxBarWidth = 60;
constexpr double kArrowWidth = 2;
constexpr double kArrowHeadLength = 11;
constexpr double kArrowHeadHalfAngle = 0.42; // radians, about 24 degrees
constexpr int kOutlineDarkness = 150;

QColor ToQColor(const TChartColor& color) { return QColor(color.R, color.G, color.B); }

} // namespace

TChartMarks::TChartMarks(const QChart& chart, const TChartData& data, const TChartViewport& viewport)
    : m_chart(chart), m_data(data), m_viewport(viewport)
{
}

void TChartMarks::Refresh()
{
    // Tells the scene first, because boundingRect follows the plot area, which may have moved.
    prepareGeometryChange();
    update();
}

QRectF TChartMarks::boundingRect() const { return m_chart.plotArea(); }

QPointF TChartMarks::Position(const TChartPoint& point) const
{
    const QRectF plot = m_chart.plotArea();
    // 0 at the visible minimum and 1 at the maximum; values outside that range land outside the
    // plot and are clipped.
    const double fx = (point.X - m_viewport.X.Min) / m_viewport.X.Span();
    const double fy = (point.Y - m_viewport.Y.Min) / m_viewport.Y.Span();
    if (m_data.Horizontal) // the first category at the top
        return {plot.left() + fy * plot.width(), plot.top() + fx * plot.height()};
    // Screen y grows downward, so the value is measured up from the plot's bottom.
    return {plot.left() + fx * plot.width(), plot.bottom() - fy * plot.height()};
}

void TChartMarks::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    painter->save();
    painter->setClipRect(m_chart.plotArea());
    painter->setRenderHint(QPainter::Antialiasing);
    for (const TChartSeries& series : m_data.Series) {
        if (!series.Active)
            continue;
        if (series.Kind == TChartSeriesKind::Bar)
            PaintBars(*painter, series);
        for (const TChartArrow& arrow : series.Arrows)
            PaintArrow(*painter, arrow, ToQColor(series.Color));
    }
    painter->restore();
}

void TChartMarks::PaintBars(QPainter& painter, const TChartSeries& series) const
{
    const QRectF plot = m_chart.plotArea();
    // Pixels per X unit along the category direction, which is the plot's height for horizontal
    // bars.
    const double unit = (m_data.Horizontal ? plot.height() : plot.width()) / m_viewport.X.Span();
    const double half = std::min(unit * kBarShare, kMaxBarWidth) / 2;
    for (std::size_t i = 0; i < series.Points.size(); ++i) {
        const TChartPoint& p = series.Points[i];
        // A bar spans from value 0 to the point's value at the same X. normalized() below fixes
        // the inverted rectangles that negative values give.
        const QPointF base = Position({p.X, 0});
        const QPointF end = Position(p);
        const QRectF bar = m_data.Horizontal
                               ? QRectF(QPointF(base.x(), base.y() - half), QPointF(end.x(), base.y() + half))
                               : QRectF(QPointF(base.x() - half, end.y()), QPointF(base.x() + half, base.y()));
        const QColor color = ToQColor(series.BarColor(i));
        painter.setPen(QPen(color.darker(kOutlineDarkness), 1));
        painter.setBrush(color);
        painter.drawRect(bar.normalized());
    }
}

void TChartMarks::PaintArrow(QPainter& painter, const TChartArrow& arrow, const QColor& color) const
{
    const QPointF from = Position(arrow.From);
    const QPointF to = Position(arrow.To);
    painter.setPen(QPen(color, kArrowWidth, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(from, to);
    // A zero-length arrow has no direction, so it gets no head.
    if (from == to)
        return;
    // The angle points from the tip back toward the tail, so the two sides at ±0.42 rad fan out
    // behind the tip.
    const double angle = std::atan2(from.y() - to.y(), from.x() - to.x());
    QPainterPath head(to);
    for (const double side : {-kArrowHeadHalfAngle, kArrowHeadHalfAngle})
        head.lineTo(to + QPointF(std::cos(angle + side), std::sin(angle + side)) * kArrowHeadLength);
    head.closeSubpath();
    painter.setPen(QPen(color, 1));
    painter.setBrush(color);
    painter.drawPath(head);
}
