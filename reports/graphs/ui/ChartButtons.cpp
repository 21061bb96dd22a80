/*
 * Builds the row of chart buttons and the adapter that routes them to a TChartView. ControlsOf
 * wraps the chart's zoom, scroll, reset and print calls in TChartControls. MakeChartButtons binds
 * each button's click to one of those functions, so a screen can pass either a chart view or
 * controls of its own.
 */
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

TChartControls ControlsOf(TChartView* chart)
{
    TChartControls c;
    c.Zoom = [chart](double percent) { chart->Zoom(percent); };
    c.ScrollX = [chart](double percent) { chart->ScrollX(percent); };
    c.ScrollY = [chart](double percent) { chart->ScrollY(percent); };
    c.ResetZoom = [chart] { chart->ResetZoom(); };
    // A cancelled print is not Failed, so only a real failure returns false.
    c.Print = [chart] { return chart->Print() != TChartView::TPrintResult::Failed; };
    return c;
}

QWidget* MakeChartButtons(TChartView* chart, QWidget* parent) { return MakeChartButtons(ControlsOf(chart), parent); }

QWidget* MakeChartButtons(const TChartControls& controls, QWidget* parent)
{
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto add = [&](const QString& caption, const char* name, const QString& tip, std::function<void()> action) {
        QPushButton* button = MakeButton(caption, QString::fromLatin1(name), row);
        // In a small window a button gives up its spare room, never its caption's.
        button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        // Minimum width is the caption's text width plus two thirds of the button's preferred
        // height: a 60 px caption on a 30 px tall button gets 80 px.
        button->setMinimumWidth(button->fontMetrics().horizontalAdvance(caption) + 2 * button->sizeHint().height() / 3);
        if (!tip.isEmpty())
            button->setToolTip(tip);
        QObject::connect(button, &QPushButton::clicked, row, action);
        layout->addWidget(button);
    };
    // Each action captures this copy by value, so the buttons do not depend on the caller's
    // controls object staying alive.
    const TChartControls c = controls;
    add(QStringLiteral("Zoom In"), "zoomInButton", QString(), [c] { c.Zoom(120); });
    add(QStringLiteral("Zoom Out"), "zoomOutButton", QString(), [c] { c.Zoom(80); });
    add(QStringLiteral("Reset Zoom"), "resetZoomButton", QString(), [c] { c.ResetZoom(); });
    add(QStringLiteral("\u2190"), "scrollLeftButton", QStringLiteral("Scroll left"), [c] { c.ScrollX(-kScrollPercent); });
    add(QStringLiteral("\u2191"), "scrollUpButton", QStringLiteral("Scroll up"), [c] { c.ScrollY(kScrollPercent); });
    add(QStringLiteral("\u2193"), "scrollDownButton", QStringLiteral("Scroll down"), [c] { c.ScrollY(-kScrollPercent); });
    add(QStringLiteral("\u2192"), "scrollRightButton", QStringLiteral("Scroll right"), [c] { c.ScrollX(kScrollPercent); });
    // An arrow needs no more room than its caption's.
    for (const char* name : {"scrollLeftButton", "scrollUpButton", "scrollDownButton", "scrollRightButton"}) {
        auto* arrow = row->findChild<QPushButton*>(QString::fromLatin1(name));
        // Each arrow was added above under row, so findChild finds it; setting the maximum to the
        // minimum width pins the arrow to its caption.
        arrow->setMaximumWidth(arrow->minimumWidth());
    }
    // The stretch pushes Print Graph to the right end of the row.
    layout->addStretch();
    add(QStringLiteral("Print Graph"), "printButton", QString(), [c, row] {
        if (!c.Print())
            Prompt::Warning(row->window(), kGraphPrintError);
    });
    return row;
}
