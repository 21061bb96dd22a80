#include "MyColorPanel.h"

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
    painter.setPen(Qt::black);
    painter.setBrush(m_color);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}
