#pragma once

#include <QString>

class QWidget;
class TChartView;

// The row of chart buttons both graph screens show under their chart: "Zoom In", "Zoom Out",
// "Reset Zoom", the four scroll buttons (left, up, down, right) and "Print Graph".
QWidget* MakeChartButtons(TChartView* chart, QWidget* parent);

// The message a failed print shows.
inline const QString kGraphPrintError = QStringLiteral("There was an error trying to print the graph!");
