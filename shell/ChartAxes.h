#pragma once

#include "ChartData.h"

#include <vector>

// The visible ranges of a chart's two axes: X is the date or category axis, Y the value axis.
// Fitted to the active series, then zoomed about the centre and scrolled by the user.
struct TChartViewport {
    TChartRange X;
    TChartRange Y;

    // Covers every point, bar (with its base at 0) and arrow end of the active series and the
    // chart's XExtent: 4 % of the X span (at least half a day or category) beyond the outer X
    // values, and 5 % of the value span beyond the values (none below a base of 0). A chart
    // without data shows today.
    static TChartViewport Fit(const TChartData& chart);

    // Both axes about their centres: 120 shows 1/1.2 of each span (zoom in), 80 shows 1/0.8
    // (zoom out). A percentage of 0 or less changes nothing.
    void Zoom(double percent);
    // Moves one axis' visible range by a percentage of its span: +10 raises both ends by a
    // tenth of it (right on the X axis, up on the Y axis), -10 lowers them.
    void ScrollX(double percent);
    void ScrollY(double percent);
};

struct TChartTick {
    double Value = 0;
    QString Label;
};

// Axis labels for a visible range, at most maxTicks of them (at least 1 is asked for).
// Values: multiples of 1, 2, 2.5 or 5 times a power of ten, written with the settings' decimal
// character and followed by the suffix.
std::vector<TChartTick> ValueTicks(const TChartRange& range, int maxTicks, const QString& suffix);
// Days: every day, or every 2, 3, 7 or 14 days, or the first of every 1, 2, 3, 6 or 12 months,
// as short dates ("15 Jan 2008"). The same days stay labelled while the range scrolls.
std::vector<TChartTick> DateTicks(const TChartRange& range, int maxTicks);
// Categories inside the range, every one or every n-th; n is a multiple of labelStep.
std::vector<TChartTick> CategoryTicks(const TChartRange& range, const QStringList& categories, int maxTicks,
                                      int labelStep = 1);
