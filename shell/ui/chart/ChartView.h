#pragma once

#include "shell/ChartAxes.h"

#include <QWidget>

class QCategoryAxis;
class QChart;
class QChartView;
class QPrinter;
class TChartMarks;

// The program's chart: draws a TChartData (line, bar and arrow series over a date or category
// axis, with title, legend, value axis caption and label suffix), zooms about the centre,
// scrolls either axis and prints. What it shows is computed elsewhere; this only draws it.
//
//   chartView->SetData(BodyCompositionChart(from, to)); // axes fitted to the data
//   chartView->Zoom(120);                                // "Zoom In"; 80 zooms out
//   chartView->ScrollX(-10);                             // a tenth of the span to the left
//   if (chartView->Print() == TChartView::TPrintResult::Failed)
//       Prompt::Warning(this, QStringLiteral("There was an error trying to print the graph!"));
class TChartView : public QWidget {
    Q_OBJECT
public:
    enum class TPrintResult { Printed, Cancelled, Failed };

    explicit TChartView(QWidget* parent = nullptr);
    ~TChartView() override;

    const TChartData& Data() const { return m_data; }
    // Shows the chart with its axes fitted to its active series (as ResetZoom).
    void SetData(TChartData chart);

    // The visible ranges; X is the date or category axis, Y the value axis.
    const TChartViewport& Viewport() const { return m_viewport; }
    // 120 zooms in, 80 zooms out, both axes about the centre.
    void Zoom(double percent);
    // By a percentage of the visible span: + right / up, - left / down.
    void ScrollX(double percent);
    void ScrollY(double percent);
    // Undoes zoom and scrolling: the axes fit the active series again.
    void ResetZoom();

    // Asks for a printer with the print dialog and prints the chart on one page.
    TPrintResult Print();
    // Prints on a printer chosen by the caller; false when it cannot be printed on.
    bool PrintTo(QPrinter& printer);

    // The Qt chart that draws the data (its series are the active line series and one empty
    // legend entry per active bar or arrow series).
    QChart* Chart() const { return m_chart; }
    QCategoryAxis* XAxis() const { return m_xAxis; }
    QCategoryAxis* YAxis() const { return m_yAxis; }

    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void BuildSeries();
    void ShowViewport();

    TChartData m_data;
    TChartViewport m_viewport;
    QChart* m_chart;
    QChartView* m_view;
    QCategoryAxis* m_xAxis;
    QCategoryAxis* m_yAxis;
    TChartMarks* m_marks;
};
