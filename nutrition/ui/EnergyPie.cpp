/*
 * Splits a diet composition's energy into slices by source and draws them as a pie with a legend.
 * EnergyBySource weighs grams at 4, 9, 4 and 7 kcal and drops sources with no energy. SetSlices
 * stores the slices and repaints. paintEvent draws the bold title, then the pie at the left and
 * one legend line per slice to its right, or an empty grey circle when the slices add up to
 * nothing.
 */
#include "EnergyPie.h"

#include "shell/NumberText.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

std::vector<TEnergySlice> EnergyBySource(const TDietComp& comp)
{
    const TEnergySlice all[] = {
        {QStringLiteral("Protein"), comp.P * 4, QColor(0xD9, 0x53, 0x4F)},
        {QStringLiteral("Fats"), comp.F * 9, QColor(0xF0, 0xAD, 0x4E)},
        {QStringLiteral("Carbs"), comp.C * 4, QColor(0x5B, 0x9B, 0xD5)},
        {QStringLiteral("Alcohol"), comp.A * 7, QColor(0x8E, 0x6C, 0xB8)},
    };
    std::vector<TEnergySlice> slices;
    for (const TEnergySlice& slice : all)
        if (slice.Energy > 0)
            slices.push_back(slice);
    return slices;
}

TEnergyPie::TEnergyPie(const QString& title, QWidget* parent) : QWidget(parent), m_title(title)
{
    setMinimumSize(200, 120);
}

void TEnergyPie::SetSlices(std::vector<TEnergySlice> slices)
{
    m_slices = std::move(slices);
    update();
}

void TEnergyPie::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QFontMetrics metrics = fontMetrics();
    const int line = metrics.height();

    QFont titleFont = font();
    titleFont.setBold(true);
    painter.setFont(titleFont);
    painter.drawText(QRect(0, 0, width(), line), Qt::AlignHCenter | Qt::AlignVCenter, m_title);
    painter.setFont(font());

    double total = 0;
    for (const TEnergySlice& slice : m_slices)
        total += slice.Energy;
    // The pie is square and as big as fits under the title and in the left half; a tiny widget
    // gives 0 rather than a negative size.
    const int side = std::max(0, std::min(height() - line - 8, width() / 2 - 8));
    const QRectF pie(4, line + 4, side, side);
    if (total <= 0) {
        painter.setPen(QColor(160, 160, 160));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(pie);
        return;
    }

    // Qt counts angles in 1/16 degree, counter-clockwise from 3 o'clock: start at 12 o'clock
    // and go clockwise, as pies are read.
    int start = 90 * 16;
    int legendY = line + 6;
    const int legendX = int(pie.right()) + 10;
    for (std::size_t i = 0; i < m_slices.size(); ++i) {
        const TEnergySlice& slice = m_slices[i];
        // Negative spans go clockwise. Rounding each slice could leave a gap or overlap, so the
        // last slice runs from where the others ended to a full turn: with three equal slices the
        // first two span -1920 each, start reaches -2400, and the last spans 1440 - 5760 + 2400 =
        // -1920, closing at 12 o'clock.
        const int span = i + 1 == m_slices.size() ? 90 * 16 - 360 * 16 - start
                                                  : -int(std::lround(slice.Energy / total * 360 * 16));
        painter.setPen(QPen(Qt::white, 1));
        painter.setBrush(slice.Color);
        painter.drawPie(pie, start, span);
        start += span;

        // The legend swatch keeps the slice's brush from the pie but drops the white outline.
        painter.setPen(Qt::NoPen);
        painter.drawRect(QRect(legendX, legendY + 2, line - 4, line - 4));
        painter.setPen(palette().color(QPalette::WindowText));
        // The text sits one ascent below legendY, so its top lines up with the swatch beside it.
        painter.drawText(QPoint(legendX + line, legendY + metrics.ascent()),
                         slice.Label + QStringLiteral(" ") + FormatNumber(0, slice.Energy / total * 100) +
                             QStringLiteral("%"));
        legendY += line + 2;
    }
}
