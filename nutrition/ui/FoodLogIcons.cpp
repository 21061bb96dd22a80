/*
 * Each food log icon is drawn into a transparent 32-pixel square pixmap with antialiasing and
 * returned as a QIcon. The star and the pen have their own drawing functions. Every other icon
 * value gets a filled circle with a white mark chosen by the value.
 */
#include "FoodLogIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>
#include <cmath>
#include <numbers>

namespace {

constexpr int kSide = 32;

void DrawStar(QPainter& painter)
{
    QPolygonF star;
    // Ten points alternate between outer radius 14.5 and inner radius 6.2. They start straight up
    // (-pi/2) and step pi/5, or 36 degrees, giving five tips around (16, 17).
    for (int i = 0; i < 10; ++i) {
        const double radius = i % 2 == 0 ? 14.5 : 6.2;
        const double angle = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
        star << QPointF(16 + radius * std::cos(angle), 17 + radius * std::sin(angle));
    }
    painter.setPen(QPen(QColor(0xB8, 0x86, 0x0B), 1.5));
    painter.setBrush(QColor(0xFF, 0xC8, 0x2E));
    painter.drawPolygon(star);
}

void DrawPen(QPainter& painter)
{
    // The origin moves to the centre and turns 45 degrees. The pen is then drawn upright in local
    // coordinates: a body from y -14 to 6 and a nib triangle from 6 to 14.
    painter.translate(16, 16);
    painter.rotate(45);
    painter.setPen(QPen(QColor(0x33, 0x33, 0x33), 1.2));
    painter.setBrush(QColor(0x3A, 0x7B, 0xD5));
    painter.drawRect(QRectF(-4, -14, 8, 20));
    painter.setBrush(QColor(0xF0, 0xD2, 0xA0));
    painter.drawPolygon(QPolygonF({QPointF(-4, 6), QPointF(4, 6), QPointF(0, 14)}));
}

void DrawMark(QPainter& painter, TFoodLogIcon icon)
{
    // Met and NotMet each get their own fill; every other value shares a third.
    const QColor fill = icon == TFoodLogIcon::Met      ? QColor(0x3C, 0xA5, 0x4A)
                        : icon == TFoodLogIcon::NotMet ? QColor(0xD6, 0x3B, 0x3B)
                                                       : QColor(0xB0, 0xB0, 0xB0);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawEllipse(QRectF(2, 2, 28, 28));
    painter.setPen(QPen(Qt::white, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    // Met draws a tick, NotMet a cross, and anything else a short horizontal bar.
    if (icon == TFoodLogIcon::Met) {
        painter.drawPolyline(QPolygonF({QPointF(9, 16.5), QPointF(14, 21.5), QPointF(23, 11)}));
    } else if (icon == TFoodLogIcon::NotMet) {
        painter.drawLine(QPointF(11, 11), QPointF(21, 21));
        painter.drawLine(QPointF(21, 11), QPointF(11, 21));
    } else {
        painter.drawLine(QPointF(10, 16), QPointF(22, 16));
    }
}

} // namespace

QIcon FoodLogIcon(TFoodLogIcon icon)
{
    QPixmap picture(kSide, kSide);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    switch (icon) {
    case TFoodLogIcon::Star: DrawStar(painter); break;
    case TFoodLogIcon::Pen: DrawPen(painter); break;
    // Covers Met, NotMet and NotApplicable.
    default: DrawMark(painter, icon); break;
    }
    // Painting is ended before the pixmap is handed to QIcon.
    painter.end();
    return QIcon(picture);
}
