#include "reports/graphs/ui/ChartButtons.h"

#include "shell/ui/Prompt.h"
#include "shell/ui/ScreenParts.h"
#include "shell/ui/chart/ChartView.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QWidget>

namespace {

// Each scroll moves the visible range by a tenth of its span.
constexpr double kScrollPercent = 10;

} // namespace

QWidget* MakeChartButtons(TChartView* chart, QWidget* parent)
{
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto add = [&](const QString& caption, const char* name, const QString& tip, auto action) {
        QPushButton* button = MakeButton(caption, QString::fromLatin1(name), row);
        if (!tip.isEmpty())
            button->setToolTip(tip);
        QObject::connect(button, &QPushButton::clicked, row, action);
        layout->addWidget(button);
    };
    add(QStringLiteral("Zoom In"), "zoomInButton", QString(), [chart] { chart->Zoom(120); });
    add(QStringLiteral("Zoom Out"), "zoomOutButton", QString(), [chart] { chart->Zoom(80); });
    add(QStringLiteral("Reset Zoom"), "resetZoomButton", QString(), [chart] { chart->ResetZoom(); });
    add(QStringLiteral("\u2190"), "scrollLeftButton", QStringLiteral("Scroll left"),
        [chart] { chart->ScrollX(-kScrollPercent); });
    add(QStringLiteral("\u2191"), "scrollUpButton", QStringLiteral("Scroll up"),
        [chart] { chart->ScrollY(kScrollPercent); });
    add(QStringLiteral("\u2193"), "scrollDownButton", QStringLiteral("Scroll down"),
        [chart] { chart->ScrollY(-kScrollPercent); });
    add(QStringLiteral("\u2192"), "scrollRightButton", QStringLiteral("Scroll right"),
        [chart] { chart->ScrollX(kScrollPercent); });
    layout->addStretch();
    add(QStringLiteral("Print Graph"), "printButton", QString(), [chart, row] {
        if (chart->Print() == TChartView::TPrintResult::Failed)
            Prompt::Warning(row->window(), kGraphPrintError);
    });
    return row;
}
