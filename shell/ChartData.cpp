/*
 * Keeps a bar series' per-point colours aligned with its points, and appends new series to a
 * chart.
 */
#include "ChartData.h"

void TChartSeries::AddBar(double x, double y, TChartColor color)
{
    // Pads colours for points added without one: after three AddPoint calls BarColors grows to
    // three copies of Color, then this bar's colour is fourth.
    BarColors.resize(Points.size(), Color);
    Points.push_back({x, y});
    BarColors.push_back(color);
}

void TChartSeries::Clear()
{
    Points.clear();
    BarColors.clear();
    Arrows.clear();
}

TChartColor TChartSeries::BarColor(std::size_t point) const
{
    // Points beyond the colour list, or every point when it is empty, use Color.
    return point < BarColors.size() ? BarColors[point] : Color;
}

TChartSeries& TChartData::AddSeries(TChartSeriesKind kind, const QString& title, TChartColor color)
{
    // The returned reference stays valid only until Series grows again, since the vector may
    // reallocate.
    TChartSeries& series = Series.emplace_back();
    series.Kind = kind;
    series.Title = title;
    series.Color = color;
    return series;
}
