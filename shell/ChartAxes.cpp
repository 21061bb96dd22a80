/*
 * Fits a chart's visible X and Y ranges to its data, zooms and scrolls them, and picks axis
 * labels. Fit gathers the extents of the active series and pads them, using ValueRange for the
 * value axis. Zoom and the scroll methods rescale or shift those ranges through Scale and Shift.
 * Each tick function tries steps from finest to coarsest and keeps the first that gives at most
 * maxTicks labels, placing ticks at absolute multiples so the labels stay put while scrolling.
 */
#include "ChartAxes.h"

#include "DateText.h"
#include "NumberText.h"
#include "storage/DayNumber.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace {

// Beyond the outer X values: a share of their span, at least half a day or category (a bar's
// half width), so that nothing ends on the frame.
constexpr double kEndPadding = 0.5;
// Share of the X span added beyond each end (at least kEndPadding).
constexpr double kXPadding = 0.04;
// Share of the value span added beyond each end.
constexpr double kValuePadding = 0.05;
// A value axis over one value shows this share of it on each side (or 0.5 around 0).
constexpr double kSingleValuePadding = 0.05;

// The smallest and largest of the values added.
struct TExtent {
    // Infinite starting bounds let the first Add set both ends, and Low > High marks an extent
    // with nothing added.
    double Low = std::numeric_limits<double>::infinity();
    double High = -std::numeric_limits<double>::infinity();

    void Add(double value)
    {
        Low = std::min(Low, value);
        High = std::max(High, value);
    }
    bool Empty() const { return Low > High; }
};

TChartRange ValueRange(const TExtent& values, bool zeroBase)
{
    // No values at all gives the axis 0 to 1.
    if (values.Empty())
        return {0, 1};
    const double span = values.High - values.Low;
    double pad = span * kValuePadding;
    // One distinct value: 80 pads by 4 to 76..84, while 0 pads by 0.5 to -0.5..0.5.
    if (span == 0)
        pad = values.High != 0 ? std::fabs(values.High) * kSingleValuePadding : kEndPadding;
    TChartRange range{values.Low - pad, values.High + pad};
    // Bars stand on 0, so the axis ends there instead of below or above it.
    if (zeroBase && values.Low == 0)
        range.Min = 0;
    if (zeroBase && values.High == 0)
        range.Max = 0;
    // All-zero values with a base collapse to 0..0 and become 0..1 here.
    if (range.Max <= range.Min)
        range.Max = range.Min + 1;
    return range;
}

void Scale(TChartRange& range, double percent)
{
    if (percent <= 0)
        return;
    // Span 10 at 120 % gives half = 5 x 100 / 120, about 4.17, so the range narrows about its
    // centre.
    const double half = range.Span() / 2 * 100 / percent;
    const double centre = range.Centre();
    range = {centre - half, centre + half};
}

void Shift(TChartRange& range, double percent)
{
    const double shift = range.Span() * percent / 100;
    range = {range.Min + shift, range.Max + shift};
}

// Number of multiples of `step` (whole) between lo and hi.
int MultiplesBetween(double lo, double hi, double step)
{
    // For lo 0.3, hi 2.7 and step 1: floor(2.7) - ceil(0.3) + 1 = 2, counting 1 and 2.
    return int(std::floor(hi / step) - std::ceil(lo / step)) + 1;
}

// Months counted from year 0, so March of year Y is 12Y + 2; MonthStart divides this back into a
// year and month.
int MonthIndex(const QDate& date) { return date.year() * 12 + date.month() - 1; }

QDate MonthStart(int monthIndex) { return {monthIndex / 12, monthIndex % 12 + 1, 1}; }

} // namespace

TChartViewport TChartViewport::Fit(const TChartData& chart)
{
    TExtent x;
    TExtent y;
    bool zeroBase = chart.ValuesFromZero;
    for (const TChartSeries& series : chart.Series) {
        if (!series.Active)
            continue;
        for (const TChartPoint& p : series.Points) {
            x.Add(p.X);
            y.Add(p.Y);
        }
        for (const TChartArrow& a : series.Arrows) {
            for (const TChartPoint& p : {a.From, a.To}) {
                x.Add(p.X);
                y.Add(p.Y);
            }
        }
        // Any bar series with points puts the value axis on a base of 0, whatever ValuesFromZero
        // says.
        if (series.Kind == TChartSeriesKind::Bar && !series.Points.empty())
            zeroBase = true;
    }
    if (chart.XExtent) {
        x.Add(chart.XExtent->Min);
        x.Add(chart.XExtent->Max);
    }
    // Category i sits at X = i, so n categories span 0..n-1.
    if (chart.XAxis == TChartXAxis::Category && !chart.Categories.isEmpty()) {
        x.Add(0);
        x.Add(double(chart.Categories.size() - 1));
    }
    // With no X data, a date axis centres on today and a category axis on 0.
    if (x.Empty())
        x.Add(chart.XAxis == TChartXAxis::Date ? DayNumber::Today() : 0);
    // 0 is added only when there are values, so a chart without any keeps ValueRange's 0..1.
    if (zeroBase && !y.Empty())
        y.Add(0);

    TChartViewport viewport;
    // X data 0..100 pads by max(0.5, 4) to -4..104; a single day pads by 0.5 to a one-day-wide
    // window.
    const double xPad = std::max(kEndPadding, (x.High - x.Low) * kXPadding);
    viewport.X = {x.Low - xPad, x.High + xPad};
    viewport.Y = ValueRange(y, zeroBase);
    return viewport;
}

void TChartViewport::Zoom(double percent)
{
    Scale(X, percent);
    Scale(Y, percent);
}

void TChartViewport::ScrollX(double percent) { Shift(X, percent); }

void TChartViewport::ScrollY(double percent) { Shift(Y, percent); }

std::vector<TChartTick> ValueTicks(const TChartRange& range, int maxTicks, const QString& suffix)
{
    maxTicks = std::max(maxTicks, 1);
    const double span = range.Span();
    // Zero, negative, NaN or infinite spans give no ticks; !(span > 0) also catches NaN.
    if (!(span > 0) || !std::isfinite(span))
        return {};
    // step = multiple x 10^exponent; values are made as k x multiple, then scaled, so that
    // 3 x 0.2 is 0.6 exactly as the label says.
    int exponent = int(std::floor(std::log10(span / maxTicks)));
    double multiple = 1;
    for (const double m : {1.0, 2.0, 2.5, 5.0, 10.0}) {
        multiple = m;
        if (MultiplesBetween(range.Min, range.Max, m * std::pow(10.0, exponent)) <= maxTicks)
            break;
    }
    // The loop ends on 10 when it fits or when no smaller multiple did; it is then written as 1 at
    // the next power.
    if (multiple == 10) {
        multiple = 1;
        ++exponent;
    }
    const double scale = std::pow(10.0, std::abs(exponent));
    const auto valueOf = [&](qint64 k) {
        return exponent < 0 ? double(k) * multiple / scale : double(k) * multiple * scale;
    };
    // A multiple of 2.5 needs one more decimal: at exponent -1 the steps are 0.25, written with 2
    // decimals.
    const int decimals = std::max(0, -exponent + (multiple == 2.5 ? 1 : 0));
    const double step = exponent < 0 ? multiple / scale : multiple * scale;
    std::vector<TChartTick> ticks;
    // Starts at the first multiple of step at or above Min.
    for (auto k = qint64(std::ceil(range.Min / step)); valueOf(k) <= range.Max; ++k)
        ticks.push_back({valueOf(k), FormatNumber(decimals, valueOf(k)) + suffix});
    return ticks;
}

std::vector<TChartTick> DateTicks(const TChartRange& range, int maxTicks)
{
    maxTicks = std::max(maxTicks, 1);
    // Only whole day numbers inside the range can carry a tick.
    const double lo = std::ceil(range.Min);
    const double hi = std::floor(range.Max);
    std::vector<TChartTick> ticks;
    if (hi < lo)
        return ticks;
    // Ticks sit at day numbers that are multiples of step, not offsets from lo, so they stay fixed
    // while scrolling.
    for (const double step : {1.0, 2.0, 3.0, 7.0, 14.0}) {
        if (MultiplesBetween(lo, hi, step) > maxTicks)
            continue;
        for (double day = std::ceil(lo / step) * step; day <= hi; day += step)
            ticks.push_back({day, ShortDateText(day)});
        return ticks;
    }
    // Months: the first days of every n-th month inside the range.
    const int firstMonth = MonthIndex(DayNumber::ToDate(lo));
    const int lastMonth = MonthIndex(DayNumber::ToDate(hi));
    const auto monthStarts = [&](int step) {
        std::vector<double> days;
        // Starts at the first month index that is a multiple of step: for step 3, February of Y
        // (12Y + 1) moves to April (12Y + 3), giving quarters.
        for (int month = firstMonth + (step - firstMonth % step) % step; month <= lastMonth; month += step) {
            const double day = DayNumber::FromDate(MonthStart(month));
            // The first month's start may lie before the range; it is skipped.
            if (day >= lo)
                days.push_back(day);
        }
        return days;
    };
    std::vector<double> days;
    for (const int step : {1, 2, 3, 6, 12}) {
        days = monthStarts(step);
        if (int(days.size()) <= maxTicks)
            break;
    }
    // Beyond a year per label, whole years: as many as it takes to stay within maxTicks.
    if (int(days.size()) > maxTicks)
        days = monthStarts(12 * ((lastMonth - firstMonth) / (12 * maxTicks) + 1));
    for (const double day : days)
        ticks.push_back({day, ShortDateText(day)});
    return ticks;
}

std::vector<TChartTick> CategoryTicks(const TChartRange& range, const QStringList& categories, int maxTicks,
                                      int labelStep)
{
    maxTicks = std::max(maxTicks, 1);
    labelStep = std::max(labelStep, 1);
    // Clamped to the categories that exist; an empty list gives hi < lo and no ticks.
    const int lo = std::max(0, int(std::ceil(range.Min)));
    const int hi = std::min(int(categories.size()) - 1, int(std::floor(range.Max)));
    std::vector<TChartTick> ticks;
    if (hi < lo)
        return ticks;
    // 21 categories (hi 20) with maxTicks 5 and labelStep 1 give step 20 / 5 + 1 = 5: ticks at 0,
    // 5, 10, 15 and 20.
    const int step = ((hi - lo) / maxTicks / labelStep + 1) * labelStep;
    for (int i = lo; i <= hi; ++i) {
        // Absolute multiples of step keep the same categories labelled while scrolling.
        if (i % step == 0)
            ticks.push_back({double(i), categories[i]});
    }
    return ticks;
}
