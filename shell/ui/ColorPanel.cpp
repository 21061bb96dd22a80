/*
 * A widget that paints its whole area in one colour and then a one-pixel black outline over its
 * edge pixels.
 */
#include "ColorPanel.h"

#include "ControlScale.h"

#include <QPainter>

TColorPanel::TColorPanel(QWidget* parent) : QWidget(parent) {}

void TColorPanel::SetColor(const QColor& color)
{
    m_color = color;
    // Only schedules a repaint; the colour shows at the next paint event.
    update();
}

void TColorPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_color);
    ControlScale::DrawOutline(painter, rect(), Qt::black);
}
