#pragma once

#include "reports/graphs/EnergyModelGraph.h"

#include <QWidget>

class QChart;
class QChartView;
class QDateTimeAxis;
class QPrinter;
class QValueAxis;

// Draws the energy model graph: the learned TDEE with its weigh-in marks against the left axis,
// the energy per kg or lb against the right one. Pointing at a mark shows its row. Zooms,
// scrolls and prints like the other graphs.
class TEnergyModelView : public QWidget {
    Q_OBJECT
public:
    explicit TEnergyModelView(QWidget* parent = nullptr);

    void SetGraph(TEnergyModelGraph graph);
    const TEnergyModelGraph& Graph() const { return m_graph; }
    QChart* Chart() const { return m_chart; }

    void Zoom(double percent);
    void ScrollX(double percent);
    void ScrollY(double percent);
    void ResetZoom();
    bool PrintTo(QPrinter& printer);

    // What pointing at the weigh-in mark at this day shows; empty for no mark.
    QString MarkText(double day) const;

private:
    TEnergyModelGraph m_graph;
    QChart* m_chart;
    QDateTimeAxis* m_days = nullptr;
    QValueAxis* m_energy = nullptr;
    QValueAxis* m_perWeight = nullptr;
    QChartView* m_view;
};
