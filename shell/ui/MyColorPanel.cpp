/*
 * Keeps one colour and repaints on each change; a paint fills the widget with it, then draws the
 * black outline.
 */
#include "MyColorPanel.h"

#include "ControlScale.h"

#include <QPainter>

MyColorPanel::MyColorPanel(QWidget* parent) : QWidget(parent) {}

void MyColorPanel::SetColor(const QColor& color)
{
    m_color = color;
    update();
}

void MyColorPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_color);
    ControlScale::DrawOutline(painter, rect(), Qt::black);
}
