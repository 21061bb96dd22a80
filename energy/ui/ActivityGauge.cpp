/*
 * Paints the activity gauge: a rounded bar whose left half is the inactive colour and right half
 * the active colour, with an optional pointer above it. SetPosition stores a position and asks for
 * a repaint, and paintEvent maps that position onto the bar's width using
 * TActivityProfilePanel::kGaugeUnits. All sizes are in multiples of the font's line height, so the
 * gauge grows with the font.
 */
#include "ActivityGauge.h"

#include "energy/StatusPanels.h"

#include <QPainter>
#include <QPainterPath>

namespace {

// Where the active zone starts on the gauge: ratio 1.75 of 1.0 to 2.5.
constexpr double kActiveShare = 0.5;

const QColor kInactive(0xF2, 0xB1, 0x4C);
const QColor kActive(0x4C, 0xAF, 0x50);
const QColor kPointer(0x26, 0x32, 0x38);

} // namespace

TActivityGauge::TActivityGauge(QWidget* parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void TActivityGauge::SetPosition(int position)
{
    // An unchanged position causes no repaint.
    if (position == m_position)
        return;
    m_position = position;
    update();
}

QSize TActivityGauge::sizeHint() const
{
    const int line = fontMetrics().height();
    return {line * 14, line * 2};
}

QSize TActivityGauge::minimumSizeHint() const
{
    const int line = fontMetrics().height();
    return {line * 8, line * 2};
}

void TActivityGauge::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const int line = fontMetrics().height();
    const qreal pointerHeight = line * 0.6;
    const qreal barTop = pointerHeight + 1;
    const qreal barHeight = height() - barTop - 1;
    const qreal margin = line * 0.4; // room for the pointer at either end
    const QRectF bar(margin, barTop, width() - 2 * margin, barHeight);

    QPainterPath rounded;
    rounded.addRoundedRect(bar, barHeight / 2, barHeight / 2);
    // Clipping to the rounded outline gives round ends to the two square fills.
    painter.setClipPath(rounded);
    const qreal split = bar.left() + bar.width() * kActiveShare;
    painter.fillRect(QRectF(bar.left(), bar.top(), split - bar.left(), bar.height()), kInactive);
    painter.fillRect(QRectF(split, bar.top(), bar.right() - split, bar.height()), kActive);
    // Clipping is switched off so that the outline stroke is not cut at the bar's edge.
    painter.setClipping(false);
    painter.setPen(QPen(QColor(0, 0, 0, 70), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(rounded);

    if (m_position < 0)
        return;
    // On the 208-unit scale, position 104 lands at the middle of the bar, on the split between the
    // two zones.
    const qreal x = bar.left() + bar.width() * m_position / TActivityProfilePanel::kGaugeUnits;
    painter.setPen(Qt::NoPen);
    painter.setBrush(kPointer);
    // The triangle's apex sits at pointerHeight + 1, which is barTop, so it touches the top of the
    // bar; the 2-pixel line then crosses the bar.
    painter.drawPolygon(QPolygonF({QPointF(x - pointerHeight * 0.7, 0), QPointF(x + pointerHeight * 0.7, 0),
                                   QPointF(x, pointerHeight + 1)}));
    painter.fillRect(QRectF(x - 1, barTop, 2, barHeight), kPointer);
}
