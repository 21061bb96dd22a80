#pragma once

#include <QString>
#include <functional>

class QWidget;
class TChartView;

// What the chart buttons do to the chart a screen shows.
struct TChartControls {
    std::function<void(double percent)> Zoom;    // 120 in, 80 out
    std::function<void(double percent)> ScrollX; // + right, - left
    std::function<void(double percent)> ScrollY; // + up, - down
    std::function<void()> ResetZoom;
    std::function<bool()> Print; // false when printing failed (a cancelled print did not fail)
};
TChartControls ControlsOf(TChartView* chart);

// The row of chart buttons both graph screens show under their chart: "Zoom In", "Zoom Out",
// "Reset Zoom", the four scroll buttons (left, up, down, right) and "Print Graph".
QWidget* MakeChartButtons(const TChartControls& controls, QWidget* parent);
QWidget* MakeChartButtons(TChartView* chart, QWidget* parent);

// The message a failed print shows.
inline const QString kGraphPrintError = QStringLiteral("There was an error trying to print the graph!");
