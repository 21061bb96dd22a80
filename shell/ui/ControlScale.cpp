/*
 * Scales controls by the ratio of the current font's line height to the design text height, and
 * draws one-pixel outlines. A font twice the design height gives a factor of 2.0.
 */
#include "ControlScale.h"

#include <QFontMetrics>
#include <QPainter>
#include <QWidget>

namespace ControlScale {

double Factor(const QFontMetrics& metrics) { return double(metrics.height()) / kDesignTextHeight; }

double Factor(const QWidget& widget) { return Factor(widget.fontMetrics()); }

void DrawOutline(QPainter& painter, const QRect& rect, const QColor& color)
{
    const int w = rect.width();
    const int h = rect.height();
    // Four one-pixel strips along the inside edges keep the outline within rect, unlike a pen
    // stroke; the corner pixels are painted twice.
    painter.fillRect(QRect(rect.left(), rect.top(), w, 1), color);
    painter.fillRect(QRect(rect.left(), rect.top() + h - 1, w, 1), color);
    painter.fillRect(QRect(rect.left(), rect.top(), 1, h), color);
    painter.fillRect(QRect(rect.left() + w - 1, rect.top(), 1, h), color);
}

} // namespace ControlScale
