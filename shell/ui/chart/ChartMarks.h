#pragma once

#include "shell/ChartAxes.h"

#include <QGraphicsItem>

class QChart;

// The bars and arrows of a chart, which Qt Charts cannot draw at day positions with a colour
// per bar: painted over the plot area (above the grid, below the line series) from the chart's
// data and visible ranges.
class TChartMarks : public QGraphicsItem {
public:
    TChartMarks(const QChart& chart, const TChartData& data, const TChartViewport& viewport);

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    // The plot area or the data changed: repaint over the new area.
    void Refresh();

    // Where a point of the data is drawn, in the chart's coordinates.
    QPointF Position(const TChartPoint& point) const;

private:
    void PaintBars(QPainter& painter, const TChartSeries& series) const;
    void PaintArrow(QPainter& painter, const TChartArrow& arrow, const QColor& color) const;

    const QChart& m_chart;
    const TChartData& m_data;
    const TChartViewport& m_viewport;
};
