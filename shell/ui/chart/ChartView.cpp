#include "ChartView.h"

#include "ChartMarks.h"

#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QLegend>
#include <QLineSeries>
#include <QScatterSeries>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kMargin = 4;
constexpr qreal kLineWidth = 2;
constexpr qreal kPointSize = 6;
// Room the chart leaves around its plot area for title, legend, labels and captions, used to
// tell how many labels fit before the plot area is laid out.
constexpr int kFrameWidth = 120;
constexpr int kFrameHeight = 110;
constexpr int kLabelGap = 18;
constexpr int kLabelRows = 3; // a value label every three text lines at most
constexpr int kMaxValueTicks = 12;
const QSize kPreferredSize(520, 340);

QColor ToQColor(const TChartColor& color) { return QColor(color.R, color.G, color.B); }

QCategoryAxis* NewAxis(QObject* parent)
{
    auto* axis = new QCategoryAxis(parent);
    axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    axis->setGridLineColor(QColor(225, 225, 225));
    return axis;
}

// Replaces an axis' labels. Qt keys its labels by text, so repeated texts (two categories of
// one name) are told apart by invisible spaces. The start value carries no label of its own,
// so a label on the axis' minimum moves the start a hair below it.
void SetTicks(QCategoryAxis& axis, const TChartRange& range, const std::vector<TChartTick>& ticks)
{
    for (const QString& label : axis.categoriesLabels())
        axis.remove(label);
    axis.setRange(range.Min, range.Max);
    const bool labelAtMin = !ticks.empty() && ticks.front().Value <= range.Min;
    axis.setStartValue(labelAtMin ? range.Min - range.Span() * 1e-9 : range.Min);
    QStringList used;
    for (const TChartTick& tick : ticks) {
        QString label = tick.Label;
        while (used.contains(label))
            label += QChar(0x200B);
        used << label;
        axis.append(label, tick.Value);
    }
}

} // namespace

TChartView::TChartView(QWidget* parent)
    : QWidget(parent),
      m_chart(new QChart),
      m_view(new QChartView(m_chart, this)),
      m_xAxis(NewAxis(m_chart)),
      m_yAxis(NewAxis(m_chart)),
      m_marks(new TChartMarks(*m_chart, m_data, m_viewport))
{
    m_chart->setAnimationOptions(QChart::NoAnimation);
    m_chart->setBackgroundRoundness(0);
    m_chart->legend()->setAlignment(Qt::AlignBottom);
    QFont titleFont = m_chart->titleFont();
    titleFont.setBold(true);
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.15);
    m_chart->setTitleFont(titleFont);
    // Above the grid and axes, below the line series and the legend.
    m_marks->setParentItem(m_chart);
    m_marks->setZValue(3.5);
    connect(m_chart, &QChart::plotAreaChanged, this, [this] { m_marks->Refresh(); });
    m_view->setRenderHint(QPainter::Antialiasing);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
}

TChartView::~TChartView() = default;

QSize TChartView::sizeHint() const { return kPreferredSize; }

void TChartView::SetData(TChartData chart)
{
    m_data = std::move(chart);
    m_chart->setTitle(m_data.Title);
    m_chart->legend()->setVisible(m_data.ShowLegend);
    m_yAxis->setTitleText(m_data.ValueCaption);
    // Horizontal bars: the categories down the left, first at the top; values along the bottom.
    const Qt::Alignment xSide = m_data.Horizontal ? Qt::AlignLeft : Qt::AlignBottom;
    const Qt::Alignment ySide = m_data.Horizontal ? Qt::AlignBottom : Qt::AlignLeft;
    // The axes are placed by the first data; Qt removes the items of moved axes only once the
    // event loop runs again, so a chart better keeps its orientation.
    const bool placed = !m_chart->axes().isEmpty();
    if (!placed || m_xAxis->alignment() != xSide) {
        if (placed) {
            m_chart->removeAxis(m_xAxis);
            m_chart->removeAxis(m_yAxis);
        }
        m_chart->addAxis(m_xAxis, xSide);
        m_chart->addAxis(m_yAxis, ySide);
    }
    m_xAxis->setReverse(m_data.Horizontal);
    BuildSeries();
    ResetZoom();
}

void TChartView::BuildSeries()
{
    m_chart->removeAllSeries();
    for (const TChartSeries& shown : m_data.Series) {
        if (!shown.Active)
            continue;
        if (shown.Kind == TChartSeriesKind::Line && !shown.ShowLine) {
            auto* marks = new QScatterSeries;
            marks->setName(shown.Title);
            marks->setMarkerShape(QScatterSeries::MarkerShapeRectangle);
            marks->setMarkerSize(kPointSize * 2);
            marks->setColor(ToQColor(shown.Color));
            marks->setBorderColor(Qt::white);
            for (const TChartPoint& p : shown.Points)
                marks->append(m_data.Horizontal ? QPointF(p.Y, p.X) : QPointF(p.X, p.Y));
            m_chart->addSeries(marks);
            marks->attachAxis(m_xAxis);
            marks->attachAxis(m_yAxis);
            continue;
        }
        // Bars and arrows are drawn by m_marks; their line series only name them in the legend.
        auto* series = new QLineSeries;
        series->setName(shown.Title);
        series->setPen(QPen(ToQColor(shown.Color), kLineWidth));
        if (shown.Kind == TChartSeriesKind::Line) {
            series->setPointsVisible(shown.ShowPoints);
            series->setMarkerSize(kPointSize);
            for (const TChartPoint& p : shown.Points)
                series->append(m_data.Horizontal ? QPointF(p.Y, p.X) : QPointF(p.X, p.Y));
        }
        m_chart->addSeries(series);
        series->attachAxis(m_xAxis);
        series->attachAxis(m_yAxis);
    }
}

void TChartView::ResetZoom()
{
    m_viewport = TChartViewport::Fit(m_data);
    ShowViewport();
}

void TChartView::Zoom(double percent)
{
    m_viewport.Zoom(percent);
    ShowViewport();
}

void TChartView::ScrollX(double percent)
{
    m_viewport.ScrollX(percent);
    ShowViewport();
}

void TChartView::ScrollY(double percent)
{
    m_viewport.ScrollY(percent);
    ShowViewport();
}

void TChartView::ShowViewport()
{
    const QFontMetrics xMetrics(m_xAxis->labelsFont());
    const QFontMetrics yMetrics(m_yAxis->labelsFont());
    const int plotWidth = std::max(1, width() - kFrameWidth);
    const int plotHeight = std::max(1, height() - kFrameHeight);
    // Along the bottom labels need their width, down the left a few text lines each.
    const QString widestDate = QStringLiteral("30 May 2000");
    const int xAlong = m_data.Horizontal ? plotHeight : plotWidth;
    const int yAlong = m_data.Horizontal ? plotWidth : plotHeight;
    const int xLabel = m_data.Horizontal ? xMetrics.height() * 2
                       : m_data.XAxis == TChartXAxis::Date
                           ? xMetrics.horizontalAdvance(widestDate) + kLabelGap
                           : xMetrics.averageCharWidth() * 12 + kLabelGap;
    const int yLabel = m_data.Horizontal ? yMetrics.horizontalAdvance(QStringLiteral("0000.0 lbs")) + kLabelGap
                                         : yMetrics.height() * kLabelRows;
    const int xTicks = std::max(1, xAlong / xLabel);
    const int yTicks = std::clamp(yAlong / yLabel, 2, kMaxValueTicks);

    const std::vector<TChartTick> xLabels = m_data.XAxis == TChartXAxis::Date
                                                ? DateTicks(m_viewport.X, xTicks)
                                                : CategoryTicks(m_viewport.X, m_data.Categories, xTicks,
                                                                m_data.CategoryLabelStep);
    const std::vector<TChartTick> yLabels = ValueTicks(m_viewport.Y, yTicks, m_data.ValueSuffix);
    SetTicks(*m_xAxis, m_viewport.X, xLabels);
    SetTicks(*m_yAxis, m_viewport.Y, yLabels);
    // A label at the right end of the bottom axis reaches half its width past the plot area.
    const std::vector<TChartTick>& bottom = m_data.Horizontal ? yLabels : xLabels;
    const QFontMetrics& bottomMetrics = m_data.Horizontal ? yMetrics : xMetrics;
    const int overhang = bottom.empty() ? 0 : bottomMetrics.horizontalAdvance(bottom.back().Label) / 2;
    m_chart->setMargins(QMargins(kMargin, kMargin, std::max(kMargin, overhang), kMargin));
    m_marks->Refresh();
}

void TChartView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    ShowViewport();
}

TChartView::TPrintResult TChartView::Print()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(QPageLayout::Landscape);
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted)
        return TPrintResult::Cancelled;
    return PrintTo(printer) ? TPrintResult::Printed : TPrintResult::Failed;
}

bool TChartView::PrintTo(QPrinter& printer)
{
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    // The chart as it is on screen, as large as the page takes it.
    const QRect page = painter.viewport();
    QSize size = m_view->viewport()->size();
    size.scale(page.size(), Qt::KeepAspectRatio);
    m_view->render(&painter, QRectF(page.topLeft(), size), m_view->viewport()->rect());
    return painter.end();
}
