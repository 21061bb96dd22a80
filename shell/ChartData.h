#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// A chart as plain values: the core code that owns the data computes one, TChartView
// (shell/ui/chart) only draws it. A point's X is a day number on a date axis or a category's
// index on a category axis; Y is a value in the unit the chart shows.
//
//   TChartData chart;
//   chart.Title = QStringLiteral("Body Composition Graph");
//   chart.ValueCaption = QStringLiteral("Weight in KG");
//   TChartSeries& weighIns = chart.AddSeries(TChartSeriesKind::Line, QStringLiteral("Reported Bodyweight"),
//                                            {67, 214, 41});
//   weighIns.AddPoint(day, 80);

struct TChartColor {
    int R = 0;
    int G = 0;
    int B = 0;
    friend bool operator==(const TChartColor&, const TChartColor&) = default;
};

// The named colours the charts use.
namespace ChartColors {
constexpr TChartColor Red{255, 0, 0};
constexpr TChartColor Green{0, 128, 0};
constexpr TChartColor Lime{0, 255, 0};
constexpr TChartColor Blue{0, 0, 255};
constexpr TChartColor Yellow{255, 255, 0};
constexpr TChartColor Silver{192, 192, 192};
constexpr TChartColor Fuchsia{255, 0, 255};
constexpr TChartColor Black{0, 0, 0};
} // namespace ChartColors

enum class TChartSeriesKind { Line, Bar, Arrow };

struct TChartPoint {
    double X = 0;
    double Y = 0;
    friend bool operator==(const TChartPoint&, const TChartPoint&) = default;
};

struct TChartArrow {
    TChartPoint From;
    TChartPoint To;
};

struct TChartSeries {
    TChartSeriesKind Kind = TChartSeriesKind::Line;
    QString Title; // the legend's entry
    TChartColor Color;
    // Inactive series are neither drawn, listed in the legend nor fitted by the axes.
    bool Active = true;
    // Line series: a marker at every point (off for dense series such as one point a minute).
    bool ShowPoints = true;
    // Line series: off for marks alone, such as records beside the line they stand out from.
    bool ShowLine = true;
    std::vector<TChartPoint> Points;    // line and bar series, in X order
    std::vector<TChartColor> BarColors; // bar series: one per point, or empty for Color throughout
    std::vector<TChartArrow> Arrows;    // arrow series

    void AddPoint(double x, double y) { Points.push_back({x, y}); }
    // A bar in a colour of its own (the other bars of the series keep Color).
    void AddBar(double x, double y, TChartColor color);
    void AddArrow(double x0, double y0, double x1, double y1) { Arrows.push_back({{x0, y0}, {x1, y1}}); }
    void Clear();
    TChartColor BarColor(std::size_t point) const;
    bool Empty() const { return Points.empty() && Arrows.empty(); }
};

enum class TChartXAxis { Date, Category };

struct TChartRange {
    double Min = 0;
    double Max = 1;
    double Span() const { return Max - Min; }
    double Centre() const { return (Min + Max) / 2; }
    friend bool operator==(const TChartRange&, const TChartRange&) = default;
};

struct TChartData {
    QString Title;
    TChartXAxis XAxis = TChartXAxis::Date;
    QStringList Categories;  // category axis: category i sits at X = i
    // Category labels only at multiples of this index step (60 labels minutes by the hour).
    int CategoryLabelStep = 1;
    QString ValueCaption;    // the value axis' caption
    QString ValueSuffix;     // follows every value axis label, e.g. " kg"
    bool ShowLegend = true;
    // The date or category axis runs down the left and the values along the bottom, so bars
    // lie horizontally.
    bool Horizontal = false;
    // The fitted value axis starts at 0 (lower only for negative values).
    bool ValuesFromZero = false;
    // Days (or categories) the fitted x axis always covers, such as a graph's whole period.
    std::optional<TChartRange> XExtent;
    std::vector<TChartSeries> Series;

    TChartSeries& AddSeries(TChartSeriesKind kind, const QString& title, TChartColor color);
};
