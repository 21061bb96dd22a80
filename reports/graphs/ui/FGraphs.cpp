/*
 * A dialog that lets the user pick a period, a tab and a graph. "Graph" then draws either a body
 * graph into a TChartView or the energy model into a TEnergyModelView; both sit in one
 * QStackedWidget, so only one shows at a time. Switching tabs runs FillGraphList, which refills
 * m_graphs and the list together. DrawGraph reads the period, the tab and the list row, and
 * switches the stack to the chart it drew. The energy model tab is found by being the last tab,
 * not through TGraphTab. The zoom, scroll and print buttons reach whichever chart the stack shows,
 * so they follow the last draw rather than the selected tab.
 */
#include "reports/graphs/ui/FGraphs.h"

#include "reports/graphs/EnergyModelGraph.h"
#include "reports/graphs/ui/ChartButtons.h"
#include "reports/graphs/ui/EnergyModelView.h"
#include "reports/period/ui/PeriodPicker.h"
#include "shell/ui/DialogButtonRow.h"
#include "shell/ui/MyDate.h"
#include "shell/ui/Prompt.h"
#include "shell/ui/ScreenParts.h"
#include "shell/ui/chart/ChartView.h"
#include "storage/Exceptions.h"

#include <QCheckBox>
#include <QFont>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

#include <algorithm>

const QString TFGraphs::DateOrderWarning =
    QStringLiteral("Please, select a \"From Date\" that is before \"To Date\"");

TFGraphs::TFGraphs(QWidget* parent)
    : QDialog(parent), m_period(new TPeriodPicker(QStringLiteral("    Select Graph Period    "), this)),
      m_tabs(new QTabBar(this)), m_graphList(new QListWidget(this)),
      m_trend(new QCheckBox(QStringLiteral("Trend"), this)),
      m_graphButton(MakeButton(QStringLiteral("Graph"), QStringLiteral("graphButton"), this)),
      m_chart(new TChartView(this)), m_model(new TEnergyModelView(this)), m_charts(new QStackedWidget(this))
{
    setWindowTitle(QStringLiteral("Nutrition, Bodyweight and Recovery Graphs"));
    auto* heading = new QLabel(QStringLiteral("Nutrition, Bodyweight and Recovery Graphs"), this);
    QFont headingFont = heading->font();
    headingFont.setBold(true);
    headingFont.setPointSizeF(headingFont.pointSizeF() * 1.3);
    heading->setFont(headingFont);

    m_tabs->setObjectName(QStringLiteral("graphTabs"));
    m_tabs->addTab(QStringLiteral("Nutrition"));
    m_tabs->addTab(QStringLiteral("Bodyweight"));
    m_tabs->addTab(QStringLiteral("Recovery"));
    m_tabs->addTab(QStringLiteral("Energy model"));
    m_tabs->setExpanding(false);
    // Every tab in view: the column widens to them rather than hiding one behind arrows.
    m_tabs->setUsesScrollButtons(false);
    m_graphList->setObjectName(QStringLiteral("graphList"));
    // Wide enough for the longest graph name of any tab, so no name is cut off.
    int widest = 0;
    // Only the three body tabs are measured; the model tab's single entry is not part of the
    // width.
    for (TGraphTab tab : {TGraphTab::Nutrition, TGraphTab::Bodyweight, TGraphTab::Recovery}) {
        for (TBodyGraph graph : TabGraphs(tab))
            widest = std::max(widest, m_graphList->fontMetrics().horizontalAdvance(BodyGraphName(graph)));
    }
    // The width adds both sides of the frame and a fixed 16-pixel margin to the widest name.
    m_graphList->setMinimumWidth(widest + 2 * m_graphList->frameWidth() + 16);
    m_graphList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_trend->setObjectName(QStringLiteral("trendCheck"));
    m_trend->setToolTip(QStringLiteral("Also draw the trend weight: each day moves a tenth of the way to "
                                       "that day's weigh-in, smoothing out daily water swings"));
    m_chart->setObjectName(QStringLiteral("graphChart"));
    m_model->setObjectName(QStringLiteral("modelChart"));
    // The body chart is added first, so it is the stack's current widget until the model is drawn,
    // and ShowsModelChart starts false.
    m_charts->addWidget(m_chart);
    m_charts->addWidget(m_model);

    // A tab change only refills the list; the chart shown stays until "Graph" is pressed again.
    connect(m_tabs, &QTabBar::currentChanged, this, [this] { FillGraphList(); });
    connect(m_graphButton, &QPushButton::clicked, this, &TFGraphs::DrawGraph);

    auto* graphBox = new QGroupBox(QStringLiteral("Select Graph"), this);
    auto* graphLayout = new QVBoxLayout(graphBox);
    graphLayout->addWidget(m_tabs);
    graphLayout->addWidget(m_graphList, 1);
    graphLayout->addWidget(m_trend);
    auto* left = new QVBoxLayout;
    left->addWidget(m_period);
    left->addWidget(graphBox, 1);
    left->addWidget(m_graphButton);
    auto* right = new QVBoxLayout;
    right->addWidget(m_charts, 1);
    // The buttons act on the chart shown.
    TChartControls controls;
    // Each lambda checks the stack when clicked, so the buttons act on the chart drawn last even
    // after another tab is chosen.
    controls.Zoom = [this](double p) { ShowsModelChart() ? m_model->Zoom(p) : m_chart->Zoom(p); };
    controls.ScrollX = [this](double p) { ShowsModelChart() ? m_model->ScrollX(p) : m_chart->ScrollX(p); };
    controls.ScrollY = [this](double p) { ShowsModelChart() ? m_model->ScrollY(p) : m_chart->ScrollY(p); };
    controls.ResetZoom = [this] { ShowsModelChart() ? m_model->ResetZoom() : m_chart->ResetZoom(); };
    controls.Print = [this] { return PrintShown(); };
    auto* body = new QHBoxLayout;
    body->addLayout(left, 0);
    body->addLayout(right, 1);

    // OK and Help: a graph has nothing to cancel.
    const TDialogButtonRow buttons = MakeOkCancelRow(this);
    buttons.Cancel->hide();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addLayout(body, 1);
    // Across the whole width: beside the graph lists, the chart's column would not hold them.
    layout->addWidget(MakeChartButtons(controls, this));
    layout->addWidget(buttons.Box);
    resize(790, 580);

    // The bar starts on its first tab, so the list opens with the Nutrition graphs.
    FillGraphList();
}

// A TGraphTab value doubles as its tab index; the model tab has no TGraphTab, so SelectModelTab
// picks it by position instead.
void TFGraphs::SelectTab(TGraphTab tab) { m_tabs->setCurrentIndex(int(tab)); }

void TFGraphs::SelectModelTab() { m_tabs->setCurrentIndex(m_tabs->count() - 1); }

// The model tab is recognised only by being last, so a tab added after "Energy model" would be
// taken for it.
bool TFGraphs::ModelTab() const { return m_tabs->currentIndex() == m_tabs->count() - 1; }

bool TFGraphs::ShowsModelChart() const { return m_charts->currentWidget() == m_model; }

bool TFGraphs::PrintShown()
{
    // The body chart runs its own print; only Failed counts as failure, so other results, such as
    // a cancelled print, return true.
    if (!ShowsModelChart())
        return m_chart->Print() != TChartView::TPrintResult::Failed;
    QPrinter printer;
    printer.setPageOrientation(QPageLayout::Landscape);
    QPrintDialog dialog(&printer, this);
    // A cancelled dialog is not a failure; only PrintTo's result can make this false.
    if (dialog.exec() != QDialog::Accepted)
        return true;
    return m_model->PrintTo(printer);
}

void TFGraphs::SelectGraph(int row) { m_graphList->setCurrentRow(row); }

void TFGraphs::FillGraphList()
{
    m_graphList->clear();
    if (ModelTab()) {
        // On the model tab m_graphs is emptied, so it never holds body graphs that the single
        // "Energy model" row does not list.
        m_graphs.clear();
        m_graphList->addItem(QStringLiteral("Energy model"));
        m_graphList->setCurrentRow(0);
        m_trend->setEnabled(false);
        return;
    }
    // currentIndex is -1 when the bar has no current tab; the clamp falls back to the first tab.
    const TGraphTab tab = TGraphTab(std::max(0, m_tabs->currentIndex()));
    m_graphs = TabGraphs(tab);
    for (TBodyGraph graph : m_graphs)
        m_graphList->addItem(BodyGraphName(graph));
    m_graphList->setCurrentRow(0);
    // The trend belongs to the bodyweight graphs only.
    m_trend->setEnabled(tab == TGraphTab::Bodyweight);
}

bool TFGraphs::DrawGraph()
{
    const TReportPeriod period = m_period->Period();
    // Equal dates pass, which gives a one-day period.
    if (period.From > period.To) {
        Prompt::Warning(this, DateOrderWarning);
        m_period->FromField()->setFocus();
        return false;
    }
    // A damaged record is named and the screen stays, showing the chart it showed.
    try {
        if (ModelTab()) {
            // If building the graph throws, the stack is not switched and the previous chart stays
            // in view.
            m_model->SetGraph(EnergyModelGraph(period.FromDay(), period.ToDay()));
            m_charts->setCurrentWidget(m_model);
            return true;
        }
        const int row = m_graphList->currentRow();
        // With no valid row nothing is drawn, and no warning is shown.
        if (row < 0 || row >= int(m_graphs.size()))
            return false;
        TBodyGraphOptions options;
        options.Trend = m_trend->isEnabled() && m_trend->isChecked();
        m_chart->SetData(BodyGraph(m_graphs[std::size_t(row)], period.FromDay(), period.ToDay(), options));
        m_charts->setCurrentWidget(m_chart);
        return true;
    } catch (const EInvalidXMLFile& e) {
        Prompt::Error(this, e.Message());
    } catch (const EXMLIOError& e) {
        Prompt::Error(this, e.Message());
    }
    return false;
}
