/*
 * Tests the chart code in three layers: fitting and moving the visible ranges with TChartViewport,
 * choosing axis ticks with ValueTicks, DateTicks and CategoryTicks, and showing a TChartData in
 * the TChartView widget. SampleChart builds the shared input: a line, a bar series with per-bar
 * colours, a goal arrow, and an inactive line whose far-off point must never widen a range. The
 * fixture fixes the decimal character and pins today to kDay, because an empty chart is fitted
 * around today; TearDown restores both.
 */
#include "shell/ChartAxes.h"
#include "shell/Configurator.h"
#include "shell/DateText.h"
#include "shell/ui/chart/ChartView.h"
#include "storage/DayNumber.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCategoryAxis>
#include <QChart>
#include <QDir>
#include <QFileInfo>
#include <QLegend>
#include <QLineSeries>
#include <QPrinter>
#include <QTemporaryDir>

namespace {

constexpr double kDay = 42522; // 1 June 2016

// Weigh-ins as a line, recovery scores as bars coloured per bar, one goal arrow and a series
// that is switched off.
TChartData SampleChart()
{
    TChartData chart;
    chart.Title = QStringLiteral("Reported vs Projected vs Goal Weight Graph");
    chart.ValueCaption = QStringLiteral("Weight in KG");
    chart.ValueSuffix = QStringLiteral(" kg");
    // The colour is given as red, green and blue; the widget test checks that the line's pen keeps
    // it.
    TChartSeries& line = chart.AddSeries(TChartSeriesKind::Line, QStringLiteral("Reported Bodyweight"), {67, 214, 41});
    line.AddPoint(kDay, 80);
    line.AddPoint(kDay + 10, 78);
    TChartSeries& bars = chart.AddSeries(TChartSeriesKind::Bar, QStringLiteral("Recovery Score"), ChartColors::Red);
    bars.AddBar(kDay + 2, 3, ChartColors::Yellow);
    bars.AddPoint(kDay + 3, 1); // keeps the series colour
    TChartSeries& arrows = chart.AddSeries(TChartSeriesKind::Arrow, QStringLiteral("Goal Weight"), ChartColors::Silver);
    arrows.AddArrow(kDay + 1, 79, kDay + 20, 75);
    TChartSeries& off = chart.AddSeries(TChartSeriesKind::Line, QStringLiteral("Projected Weight"), ChartColors::Blue);
    // At kDay - 30 and 500, this point would stretch both ranges if an inactive series were
    // fitted.
    off.AddPoint(kDay - 30, 500);
    off.Active = false;
    return chart;
}

// Ranges come out of floating-point arithmetic, so they are compared within 1e-9.
void ExpectRange(const TChartRange& range, double min, double max)
{
    EXPECT_NEAR(range.Min, min, 1e-9);
    EXPECT_NEAR(range.Max, max, 1e-9);
}

// Tick positions alone, for comparing against plain lists.
std::vector<double> Values(const std::vector<TChartTick>& ticks)
{
    std::vector<double> values;
    for (const TChartTick& tick : ticks)
        values.push_back(tick.Value);
    return values;
}

class ChartTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        AppConfigurator().SetFloatingChar(u'.');
        DayNumber::SetNow(QDateTime(DayNumber::ToDate(kDay), QTime(12, 0)));
    }
    void TearDown() override
    {
        AppConfigurator().SetFloatingChar(u'.');
        DayNumber::SetNow({});
    }
};

// ---- visible ranges ---------------------------------------------------------------------

TEST_F(ChartTest, FitCoversTheActiveSeriesOnly)
{
    // Days kDay..kDay+20 padded by 4 % of 20; values 0 (bar base) .. 80 padded by 5 % of 80
    // on top only, since the bars stand on 0. The inactive 500 kg point is left out.
    const TChartViewport fitted = TChartViewport::Fit(SampleChart());
    ExpectRange(fitted.X, kDay - 0.8, kDay + 20.8);
    ExpectRange(fitted.Y, 0, 84);

    TChartData lines = SampleChart();
    lines.Series[1].Active = false;
    lines.XExtent = TChartRange{kDay - 6, kDay};
    const TChartViewport noBars = TChartViewport::Fit(lines);
    // The extent adds kDay - 6 on the left: days kDay - 6 to kDay + 20 give a span of 26, padded
    // by 4 %, which is 1.04, on each side.
    ExpectRange(noBars.X, kDay - 6 - 1.04, kDay + 20 + 1.04);
    // Without bars nothing stands on 0: values 75 to 80 are padded by 5 % of the span, 0.25, on
    // both sides.
    ExpectRange(noBars.Y, 75 - 0.25, 80 + 0.25);

    lines.ValuesFromZero = true;
    // ValuesFromZero brings the base back to 0, giving the same 0 to 84 as with the bars.
    ExpectRange(TChartViewport::Fit(lines).Y, 0, 84);
}

TEST_F(ChartTest, FitOfEmptyAndFlatCharts)
{
    TChartData empty;
    const TChartViewport today = TChartViewport::Fit(empty);
    // With no data, the fit is one day centred on today and values 0 to 1.
    ExpectRange(today.X, kDay - 0.5, kDay + 0.5);
    ExpectRange(today.Y, 0, 1);

    TChartData flat;
    flat.AddSeries(TChartSeriesKind::Arrow, {}, {}).AddArrow(kDay, 80, kDay + 30, 80);
    // A flat range at 80 is padded by 5 % of the value, 4, each way.
    ExpectRange(TChartViewport::Fit(flat).Y, 76, 84);

    TChartData zeroBars;
    zeroBars.XAxis = TChartXAxis::Category;
    zeroBars.Categories = {QStringLiteral("LBM #1 = "), QStringLiteral("Fat Mass #1 = ")};
    zeroBars.AddSeries(TChartSeriesKind::Bar, {}, {}).AddPoint(0, 0);
    const TChartViewport categories = TChartViewport::Fit(zeroBars);
    // Two categories sit at 0 and 1, each given half a unit of room; all-zero bars still get 0 to
    // 1.
    ExpectRange(categories.X, -0.5, 1.5);
    ExpectRange(categories.Y, 0, 1);
}

TEST_F(ChartTest, ZoomAboutTheCentreAndScrollByAShareOfTheSpan)
{
    TChartViewport view;
    view.X = {100, 160}; // span 60, centre 130
    view.Y = {50, 90};   // span 40, centre 70

    // Zoom takes a percentage: 120 divides each span by 1.2 around its centre, so 60 becomes 50
    // and 40 becomes about 33.3.
    view.Zoom(120);
    ExpectRange(view.X, 105, 155);
    ExpectRange(view.Y, 70 - 50.0 / 3, 70 + 50.0 / 3);
    // 80 divides by 0.8: span 50 becomes 62.5, so 31.25 either side of 130.
    view.Zoom(80);
    ExpectRange(view.X, 130 - 31.25, 130 + 31.25);
    view.Zoom(0); // refused
    ExpectRange(view.X, 130 - 31.25, 130 + 31.25);

    view.X = {100, 160};
    view.Y = {50, 90};
    // Scrolling moves one axis by that percentage of its own span: 10 % of 60 is 6, and -10 % of
    // 40 is -4.
    view.ScrollX(10);
    ExpectRange(view.X, 106, 166);
    ExpectRange(view.Y, 50, 90);
    view.ScrollY(-10);
    ExpectRange(view.Y, 46, 86);
    ExpectRange(view.X, 106, 166);
}

// ---- axis labels ------------------------------------------------------------------------

TEST_F(ChartTest, ValueLabelsUseRoundStepsTheDecimalCharacterAndTheSuffix)
{
    AppConfigurator().SetFloatingChar(u',');
    const std::vector<TChartTick> weights = ValueTicks({74.75, 80.25}, 6, QStringLiteral(" kg"));
    // A range of 5.5 with at most 6 ticks takes whole steps, from 75 to 80.
    EXPECT_EQ(Values(weights), (std::vector<double>{75, 76, 77, 78, 79, 80}));
    EXPECT_EQ(weights.front().Label, QStringLiteral("75 kg"));

    // 0.05 to 0.95 takes steps of 0.2 at 4 ticks and 0.25 at 3, with labels dropping trailing
    // zeros.
    EXPECT_EQ(Values(ValueTicks({0.05, 0.95}, 4, QString())), (std::vector<double>{0.2, 0.4, 0.6, 0.8}));
    const std::vector<TChartTick> fine = ValueTicks({0.05, 0.95}, 3, QString());
    EXPECT_EQ(Values(fine), (std::vector<double>{0.25, 0.5, 0.75}));
    EXPECT_EQ(fine.front().Label, QStringLiteral("0,25"));
    EXPECT_EQ(fine[1].Label, QStringLiteral("0,5"));

    // Ticks start from a multiple of the step, 0 here, not from the range's low end of -3.
    EXPECT_EQ(Values(ValueTicks({-3, 2000}, 5, QString())), (std::vector<double>{0, 500, 1000, 1500, 2000}));
    // A range with no width gets no ticks.
    EXPECT_TRUE(ValueTicks({5, 5}, 5, QString()).empty());
}

TEST_F(ChartTest, DateLabelsKeepTheirDaysWhileScrolling)
{
    // 61 days at most 6 labels: every 14 days, on the same days wherever the range starts.
    const std::vector<TChartTick> ticks = DateTicks({kDay - 30.5, kDay + 30.5}, 6);
    ASSERT_FALSE(ticks.empty());
    EXPECT_LE(ticks.size(), 6u);
    EXPECT_EQ(ticks.front().Label, ShortDateText(ticks.front().Value));
    // Fourteen-day steps sit on day numbers divisible by 14, so scrolling six days keeps the same
    // labels on the same days.
    for (const TChartTick& tick : ticks)
        EXPECT_EQ(std::fmod(tick.Value, 14), 0);
    const std::vector<TChartTick> scrolled = DateTicks({kDay - 24.5, kDay + 36.5}, 6);
    for (const TChartTick& tick : scrolled)
        EXPECT_EQ(std::fmod(tick.Value, 14), 0);

    // A year at 6 labels: the first of every second month; at 4, of every third.
    const std::vector<TChartTick> months = DateTicks({kDay - 0.5, kDay + 365.5}, 6);
    ASSERT_EQ(months.size(), 6u);
    EXPECT_EQ(months.front().Label, QStringLiteral("1 Jul 2016"));
    EXPECT_EQ(months.back().Label, QStringLiteral("1 May 2017"));
    const std::vector<TChartTick> quarters = DateTicks({kDay - 0.5, kDay + 365.5}, 4);
    ASSERT_EQ(quarters.size(), 4u);
    EXPECT_EQ(quarters.back().Label, QStringLiteral("1 Apr 2017"));
    // Ten years at 4 labels: every third year.
    EXPECT_EQ(DateTicks({kDay - 0.5, kDay + 3650.5}, 4).front().Label, QStringLiteral("1 Jan 2019"));

    const QStringList names = {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")};
    // With room for 10, each of the four categories is labelled; with room for 2, every second
    // one.
    EXPECT_EQ(Values(CategoryTicks({-0.5, 3.5}, names, 10)), (std::vector<double>{0, 1, 2, 3}));
    EXPECT_EQ(Values(CategoryTicks({-0.5, 3.5}, names, 2)), (std::vector<double>{0, 2}));
    // Only category 1 lies inside 0.5 to 1.5.
    EXPECT_EQ(CategoryTicks({0.5, 1.5}, names, 2).front().Label, QStringLiteral("b"));

    // Minutes of a day labelled by whole hours only: every hour when there is room, else every
    // few hours, never at a minute between.
    QStringList minutes;
    for (int i = 0; i < 1440; ++i)
        minutes << QString::number(i / 60);
    // The last argument makes ticks fall on multiples of 60, the whole hours; 30 labels leave room
    // for all 24 hours.
    EXPECT_EQ(CategoryTicks({-60, 1500}, minutes, 30, 60).size(), 24u);
    const std::vector<TChartTick> hours = CategoryTicks({-60, 1500}, minutes, 8, 60);
    // 8 labels cannot take all 24 hours, so every third hour is used: ticks 180 minutes apart,
    // each labelled with its hour.
    EXPECT_EQ(Values(hours), (std::vector<double>{0, 180, 360, 540, 720, 900, 1080, 1260}));
    EXPECT_EQ(hours[1].Label, QStringLiteral("3"));
}

// ---- the widget -------------------------------------------------------------------------

TEST_F(ChartTest, WidgetShowsTheActiveSeriesWithTitleCaptionAndLegend)
{
    TChartView chart;
    chart.resize(600, 400);
    chart.SetData(SampleChart());

    EXPECT_EQ(chart.Chart()->title(), QStringLiteral("Reported vs Projected vs Goal Weight Graph"));
    EXPECT_EQ(chart.YAxis()->titleText(), QStringLiteral("Weight in KG"));
    EXPECT_TRUE(chart.Chart()->legend()->isVisible());
    const QList<QAbstractSeries*> series = chart.Chart()->series();
    // Three series reach the chart, in the order they were added.
    ASSERT_EQ(series.size(), 3); // the inactive series is left out
    EXPECT_EQ(series[0]->name(), QStringLiteral("Reported Bodyweight"));
    EXPECT_EQ(series[1]->name(), QStringLiteral("Recovery Score"));
    EXPECT_EQ(series[2]->name(), QStringLiteral("Goal Weight"));
    const auto* line = static_cast<QLineSeries*>(series[0]);
    EXPECT_EQ(line->points(), (QList<QPointF>{{kDay, 80}, {kDay + 10, 78}}));
    EXPECT_EQ(line->pen().color(), QColor(67, 214, 41));
    // Bars and arrows are drawn over the plot area; their series only name them.
    EXPECT_EQ(static_cast<QLineSeries*>(series[1])->count(), 0);
    // Each value label carries the chart's suffix.
    for (const QString& label : chart.YAxis()->categoriesLabels())
        EXPECT_TRUE(label.endsWith(QStringLiteral(" kg"))) << label.toStdString();

    TChartData hidden = SampleChart();
    hidden.ShowLegend = false;
    // Setting data again replaces everything: no series are left, and the legend follows
    // ShowLegend.
    hidden.Series.clear();
    chart.SetData(hidden);
    EXPECT_FALSE(chart.Chart()->legend()->isVisible());
    EXPECT_TRUE(chart.Chart()->series().isEmpty());
}

TEST_F(ChartTest, WidgetAxesFollowZoomScrollAndReset)
{
    TChartView chart;
    chart.resize(600, 400);
    chart.SetData(SampleChart());
    const TChartViewport fitted = chart.Viewport();

    chart.Zoom(120);
    // After Zoom(120) the half span is the fitted span over 2.4, about the same centre.
    const double halfSpan = fitted.X.Span() / 2 / 1.2;
    ExpectRange(chart.Viewport().X, fitted.X.Centre() - halfSpan, fitted.X.Centre() + halfSpan);
    chart.ScrollX(-10);
    chart.ScrollY(10);
    const TChartViewport moved = chart.Viewport();
    EXPECT_NEAR(moved.X.Span(), fitted.X.Span() / 1.2, 1e-9);
    // ScrollY(10) then lifts the zoomed Y range by a tenth of its span, which is the fitted span /
    // 12.
    EXPECT_NEAR(moved.Y.Min, fitted.Y.Centre() - fitted.Y.Span() / 2.4 + fitted.Y.Span() / 12, 1e-9);
    EXPECT_NEAR(chart.XAxis()->min(), moved.X.Min, 1e-9);
    EXPECT_NEAR(chart.XAxis()->max(), moved.X.Max, 1e-9);
    EXPECT_NEAR(chart.YAxis()->min(), moved.Y.Min, 1e-9);
    EXPECT_NEAR(chart.YAxis()->max(), moved.Y.Max, 1e-9);
    // Every date label on the X axis lies inside the moved range and reads as the short date of
    // its day.
    for (const QString& label : chart.XAxis()->categoriesLabels()) {
        const double day = chart.XAxis()->endValue(label);
        EXPECT_GT(day, moved.X.Min);
        EXPECT_LE(day, moved.X.Max);
        EXPECT_EQ(label, ShortDateText(day));
    }

    // ResetZoom brings back the fitted ranges exactly, as the == comparisons check.
    chart.ResetZoom();
    EXPECT_EQ(chart.Viewport().X, fitted.X);
    EXPECT_EQ(chart.Viewport().Y, fitted.Y);
}

TEST_F(ChartTest, HorizontalBarsPutTheCategoriesDownTheLeft)
{
    TChartData chart;
    chart.XAxis = TChartXAxis::Category;
    chart.Horizontal = true;
    chart.ValueSuffix = QStringLiteral(" lbs");
    chart.Categories = {QStringLiteral("LBM #1 = 140.8 lbs"), QStringLiteral("Same"), QStringLiteral("Same")};
    TChartSeries& bars = chart.AddSeries(TChartSeriesKind::Bar, QStringLiteral("Body Composition"), ChartColors::Blue);
    bars.AddPoint(0, 140.8);
    bars.AddBar(1, 35.2, ChartColors::Red);
    bars.AddBar(2, 35.2, ChartColors::Red);

    TChartView view;
    view.resize(600, 400);
    view.SetData(chart);
    // Horizontal bars swap the axes: categories run down the left, values along the bottom, and
    // the category axis is reversed.
    EXPECT_EQ(view.XAxis()->alignment(), Qt::AlignLeft);
    EXPECT_EQ(view.YAxis()->alignment(), Qt::AlignBottom);
    EXPECT_TRUE(view.XAxis()->isReverse());
    // Every category is labelled, even two of the same name.
    EXPECT_EQ(view.XAxis()->count(), 3);
    EXPECT_EQ(view.XAxis()->categoriesLabels().front(), QStringLiteral("LBM #1 = 140.8 lbs"));
}

TEST_F(ChartTest, PrintingReportsWhetherThePrinterTookTheChart)
{
    TChartView chart;
    chart.resize(600, 400);
    chart.SetData(SampleChart());
    QTemporaryDir folder;

    QPrinter unreachable;
    unreachable.setOutputFormat(QPrinter::PdfFormat);
    unreachable.setOutputFileName(folder.filePath(QStringLiteral("missing/folder/graph.pdf")));
    // The PDF cannot be created in a folder that does not exist, and PrintTo reports that failure
    // as false.
    EXPECT_FALSE(chart.PrintTo(unreachable));

    QPrinter pdf;
    pdf.setOutputFormat(QPrinter::PdfFormat);
    pdf.setOutputFileName(folder.filePath(QStringLiteral("graph.pdf")));
    EXPECT_TRUE(chart.PrintTo(pdf));
    // A file over 1000 bytes shows the printer received a drawing.
    EXPECT_GT(QFileInfo(folder.filePath(QStringLiteral("graph.pdf"))).size(), 1000);
}

} // namespace

namespace {

// Pictures of the sample chart, zoomed out, and of horizontal bars, for looking at the
// drawing; written only when BRELVANE_SHOT_DIR names a folder.
TEST_F(ChartTest, Screenshots)
{
    // Without the environment variable the test is skipped, so ordinary runs write no files.
    const QString shots = qEnvironmentVariable("BRELVANE_SHOT_DIR");
    if (shots.isEmpty())
        GTEST_SKIP() << "BRELVANE_SHOT_DIR not set";
    QDir().mkpath(shots);
    TChartView chart;
    chart.resize(640, 420);
    // The widget is shown and events are processed before grab(), so the picture has its final
    // layout.
    chart.show();
    chart.SetData(SampleChart());
    chart.Zoom(80);
    QApplication::processEvents();
    EXPECT_TRUE(chart.grab().save(shots + QStringLiteral("/chart-sample.png")));

    TChartData bars;
    bars.Title = QStringLiteral("Body Composition Comparison");
    bars.XAxis = TChartXAxis::Category;
    bars.Horizontal = true;
    bars.ShowLegend = false;
    bars.ValueSuffix = QStringLiteral(" kg");
    bars.Categories = {QStringLiteral("LBM #1 = 64 kg"), QStringLiteral("Fat Mass #1 = 16 kg"),
                       QStringLiteral("LBM #2 = 62 kg"), QStringLiteral("Fat Mass #2 = 14 kg")};
    TChartSeries& series = bars.AddSeries(TChartSeriesKind::Bar, {}, ChartColors::Blue);
    // Lean and fat masses alternate, so every second bar is coloured red.
    const double masses[] = {64, 16, 62, 14};
    for (int i = 0; i < 4; ++i)
        series.AddBar(i, masses[i], i % 2 ? ChartColors::Red : ChartColors::Blue);
    TChartView horizontal;
    horizontal.resize(640, 420);
    horizontal.show();
    horizontal.SetData(bars);
    QApplication::processEvents();
    EXPECT_TRUE(horizontal.grab().save(shots + QStringLiteral("/chart-horizontal.png")));
}

} // namespace
