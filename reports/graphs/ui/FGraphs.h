#pragma once

#include "reports/graphs/BodyGraphs.h"

#include <QDialog>
#include <vector>

class QCheckBox;
class QListWidget;
class QPushButton;
class QStackedWidget;
class QTabBar;
class TChartView;
class TEnergyModelView;
class TPeriodPicker;

// "Nutrition, Bodyweight and Recovery Graphs": a period, a tab ("Nutrition", "Bodyweight",
// "Recovery", and "Energy model" for how the model learned) with its list of graphs, and the
// chart that "Graph" draws. It only reads the diary. Opens with "This week" and the first
// nutrition graph chosen; nothing is drawn until "Graph" is pressed.
class TFGraphs : public QDialog {
    Q_OBJECT
public:
    explicit TFGraphs(QWidget* parent = nullptr);

    TPeriodPicker* Period() const { return m_period; }
    TChartView* Chart() const { return m_chart; }
    TEnergyModelView* ModelChart() const { return m_model; }
    // The chart "Graph" drew last is the one shown.
    bool ShowsModelChart() const;
    void SelectTab(TGraphTab tab);
    void SelectModelTab();
    void SelectGraph(int row);
    // Draws the chosen graph; false (with the warning shown) when From is after To.
    bool DrawGraph();

    static const QString DateOrderWarning;

private:
    void FillGraphList();
    bool ModelTab() const;
    bool PrintShown();

    std::vector<TBodyGraph> m_graphs; // the listed graphs of the current tab
    TPeriodPicker* m_period;
    QTabBar* m_tabs;
    QListWidget* m_graphList;
    QCheckBox* m_trend;
    QPushButton* m_graphButton;
    TChartView* m_chart;
    TEnergyModelView* m_model;
    QStackedWidget* m_charts;
};
