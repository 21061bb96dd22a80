/*
 * Draws a TEnergyModelGraph with Qt Charts. SetGraph stores the graph, rebuilds its four series
 * and three axes, and then calls ResetZoom. ResetZoom fits the date axis to the data days and each
 * value axis to its own series. The zoom and scroll methods move the chart's view, and ResetZoom
 * undoes them by refitting from the stored graph. Hovering a weigh-in mark shows its row text,
 * found by matching the mark's day back to the stored weigh-ins, and PrintTo renders the view
 * scaled onto the printer page.
 */
#include "reports/graphs/ui/EnergyModelView.h"

#include "storage/DayNumber.h"

#include <QChart>
#include <QChartView>
#include <QCursor>
#include <QDateTimeAxis>
#include <QLegend>
#include <QLineSeries>
#include <QPainter>
#include <QPrinter>
#include <QScatterSeries>
#include <QToolTip>
#include <QValueAxis>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

QColor ToQColor(const TChartColor& c) { return QColor(c.R, c.G, c.B); }

// Days are plotted as epoch milliseconds of their whole-day date for the date axis; DayOfMsecs
// reverses this, rounding to the nearest whole day.
qreal Msecs(double day) { return qreal(DayNumber::ToDateTime(std::trunc(day)).toMSecsSinceEpoch()); }
double DayOfMsecs(qreal msecs)
{
    return std::round(DayNumber::FromDateTime(QDateTime::fromMSecsSinceEpoch(qint64(msecs))));
}

void Fill(QXYSeries& series, const std::vector<TChartPoint>& points)
{
    QList<QPointF> list;
    list.reserve(qsizetype(points.size()));
    for (const TChartPoint& p : points)
        list.append({Msecs(p.X), p.Y});
    series.replace(list);
}

// Fits an axis to the values with 5 % room, from 0 when every value is positive.
void FitValues(QValueAxis& axis, std::initializer_list<const std::vector<TChartPoint>*> lists)
{
    // 0 and 1 are placeholders only; the first point replaces both.
    double lo = 0;
    double hi = 1;
    bool any = false;
    for (const auto* list : lists) {
        for (const TChartPoint& p : *list) {
            lo = any ? std::min(lo, p.Y) : p.Y;
            hi = any ? std::max(hi, p.Y) : p.Y;
            any = true;
        }
    }
    // Without points the axis gets a fixed 0 to 1 range.
    if (!any) {
        axis.setRange(0, 1);
        return;
    }
    // The span is at least 1 and at least 5 % of |hi|, so a flat line still gets room: values all
    // at 2000 give a span of 100 and a range of 1995 to 2005 before nice numbers.
    const double span = std::max(hi - lo, std::max(1.0, std::fabs(hi) * 0.05));
    axis.setRange(lo - span * 0.05, hi + span * 0.05);
    axis.applyNiceNumbers();
}

} // namespace

TEnergyModelView::TEnergyModelView(QWidget* parent)
    : QWidget(parent), m_chart(new QChart), m_view(new QChartView(m_chart, this))
{
    m_view->setRenderHint(QPainter::Antialiasing);
    m_chart->legend()->setAlignment(Qt::AlignBottom);
    // Four entries share the legend's one row: with narrow margins and a smaller font they stay
    // readable in the half of a small window the chart gets.
    m_chart->setMargins(QMargins(4, 4, 4, 4));
    m_chart->legend()->setContentsMargins(0, 0, 0, 0);
    QFont legendFont = m_chart->legend()->font();
    legendFont.setPointSizeF(legendFont.pointSizeF() * 0.85);
    m_chart->legend()->setFont(legendFont);
    QFont title = m_chart->titleFont();
    title.setBold(true);
    title.setPointSizeF(title.pointSizeF() * 1.15);
    m_chart->setTitleFont(title);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
}

void TEnergyModelView::SetGraph(TEnergyModelGraph graph)
{
    m_graph = std::move(graph);
    // Old series and axes are removed first, so repeated SetGraph calls do not stack them.
    m_chart->removeAllSeries();
    for (QAbstractAxis* axis : m_chart->axes())
        m_chart->removeAxis(axis);
    m_chart->setTitle(m_graph.Title);

    auto* tdee = new QLineSeries;
    tdee->setName(m_graph.ExpenditureName);
    tdee->setPen(QPen(ToQColor(EnergyModelSeries::ExpenditureColor), 2));
    Fill(*tdee, m_graph.Expenditure);
    auto* comparison = new QLineSeries;
    comparison->setName(m_graph.ComparisonName);
    comparison->setPen(QPen(ToQColor(EnergyModelSeries::ComparisonColor), 1.5));
    Fill(*comparison, m_graph.Comparison);
    auto* marks = new QScatterSeries;
    marks->setName(EnergyModelSeries::WeighIns);
    marks->setColor(ToQColor(EnergyModelSeries::WeighInColor));
    marks->setMarkerSize(10);
    Fill(*marks, m_graph.WeighIns);
    auto* perWeight = new QLineSeries;
    perWeight->setName(EnergyPerWeightTitle());
    perWeight->setPen(QPen(ToQColor(EnergyModelSeries::PerWeightColor), 2, Qt::DashLine));
    Fill(*perWeight, m_graph.EnergyPerWeight);
    m_chart->addSeries(comparison);
    m_chart->addSeries(tdee);
    m_chart->addSeries(perWeight);
    m_chart->addSeries(marks);

    // The axes are kept in members so that ResetZoom can refit them later.
    auto* days = m_days = new QDateTimeAxis;
    days->setFormat(QStringLiteral("d MMM yyyy"));
    days->setTickCount(6);
    auto* energy = m_energy = new QValueAxis;
    energy->setTitleText(m_graph.EnergyCaption);
    energy->setLabelFormat(QStringLiteral("%.0f"));
    auto* energyPerWeight = m_perWeight = new QValueAxis;
    energyPerWeight->setTitleText(m_graph.PerWeightCaption);
    energyPerWeight->setLabelFormat(QStringLiteral("%.0f"));
    m_chart->addAxis(days, Qt::AlignBottom);
    m_chart->addAxis(energy, Qt::AlignLeft);
    m_chart->addAxis(energyPerWeight, Qt::AlignRight);
    // Three series share the left energy axis; only the per-weight line uses the right one.
    for (QAbstractSeries* s : {static_cast<QAbstractSeries*>(comparison), static_cast<QAbstractSeries*>(tdee),
                               static_cast<QAbstractSeries*>(marks)}) {
        s->attachAxis(days);
        s->attachAxis(energy);
    }
    perWeight->attachAxis(days);
    perWeight->attachAxis(energyPerWeight);

    // The tooltip looks up its text by the hovered point's day, not by its index in the series.
    connect(marks, &QScatterSeries::hovered, this, [this](const QPointF& point, bool state) {
        if (!state) {
            QToolTip::hideText();
            return;
        }
        QToolTip::showText(QCursor::pos(), MarkText(DayOfMsecs(point.x())), m_view);
    });
    // Comes after the axes are stored, since ResetZoom fits m_days, m_energy and m_perWeight.
    ResetZoom();
}

QString TEnergyModelView::MarkText(double day) const
{
    for (std::size_t i = 0; i < m_graph.WeighIns.size(); ++i) {
        // A day without a matching weigh-in, or a mark past the end of WeighInTexts, gives an
        // empty text.
        if (m_graph.WeighIns[i].X == std::trunc(day) && qsizetype(i) < m_graph.WeighInTexts.size())
            return m_graph.WeighInTexts[qsizetype(i)];
    }
    return {};
}

void TEnergyModelView::Zoom(double percent)
{
    // 120 becomes a zoom factor of 1.2; zero or a negative value is ignored.
    if (percent > 0)
        m_chart->zoom(percent / 100);
}

// The distance is a share of the plot area in pixels: 10 on a 500 px wide plot moves 50 px.
void TEnergyModelView::ScrollX(double percent) { m_chart->scroll(m_chart->plotArea().width() * percent / 100, 0); }

void TEnergyModelView::ScrollY(double percent) { m_chart->scroll(0, m_chart->plotArea().height() * percent / 100); }

void TEnergyModelView::ResetZoom()
{
    m_chart->zoomReset();
    // Before the first SetGraph there are no axes to fit.
    if (!m_days)
        return;
    double first = 0;
    double last = 0;
    bool any = false;
    // The date range follows the learned line and the per-weight line, not the comparison line or
    // the marks.
    for (const auto* list : {&m_graph.Expenditure, &m_graph.EnergyPerWeight}) {
        for (const TChartPoint& p : *list) {
            first = any ? std::min(first, p.X) : p.X;
            last = any ? std::max(last, p.X) : p.X;
            any = true;
        }
    }
    if (!any)
        first = last = DayNumber::Today();
    // One day of margin on each side keeps the end points off the axis edges.
    m_days->setRange(DayNumber::ToDateTime(first - 1), DayNumber::ToDateTime(last + 1));
    FitValues(*m_energy, {&m_graph.Expenditure, &m_graph.Comparison, &m_graph.WeighIns});
    FitValues(*m_perWeight, {&m_graph.EnergyPerWeight});
}

bool TEnergyModelView::PrintTo(QPrinter& printer)
{
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    const QRect page = painter.viewport();
    QSize size = m_view->size();
    // The view's size is scaled to fit the page with its aspect ratio kept, and the window maps
    // the widget's pixel rectangle onto that viewport.
    size.scale(page.size(), Qt::KeepAspectRatio);
    painter.setViewport(page.x(), page.y(), size.width(), size.height());
    painter.setWindow(m_view->rect());
    m_view->render(&painter);
    return painter.end();
}
