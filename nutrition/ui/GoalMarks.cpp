/*
 * Draws the goal marks declared in GoalMarks.h. FillOf picks the disc colour for each mark, and
 * GoalMarkPixmap paints that disc plus a white stroke in a fixed 32-unit design space that is
 * scaled to the requested size. GoalMarkText gives the same three cases as words. Any mark other
 * than Met or Missed gets the grey dash and the text "not applicable".
 */
#include "GoalMarks.h"

#include <QPainter>
#include <QPolygonF>

namespace {

// The marks are drawn on a 32-unit square.
constexpr qreal kDesignSide = 32;

QColor FillOf(TGoalMark mark)
{
    switch (mark) {
    case TGoalMark::Met:
        return QColor(0x2E, 0x9D, 0x42);
    case TGoalMark::Missed:
        return QColor(0xD3, 0x32, 0x32);
    default:
        return QColor(0xA8, 0xA8, 0xA8);
    }
}

} // namespace

QPixmap GoalMarkPixmap(TGoalMark mark, int side, qreal pixelRatio)
{
    // The buffer holds side times pixelRatio device pixels, but once the ratio is set it paints
    // and lays out as side logical pixels. For example, side 20 at ratio 2 gives a 40×40 image
    // that is shown 20 wide.
    QPixmap picture(QSize(side, side) * pixelRatio);
    picture.setDevicePixelRatio(pixelRatio);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    // Maps the 32-unit design onto side logical pixels. For side 16 the factor is 0.5, so the disc
    // spanning 1 to 31 lands on 0.5 to 15.5.
    painter.scale(side / kDesignSide, side / kDesignSide);
    painter.setPen(Qt::NoPen);
    painter.setBrush(FillOf(mark));
    painter.drawEllipse(QRectF(1, 1, 30, 30));
    painter.setPen(QPen(Qt::white, 4.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    switch (mark) {
    case TGoalMark::Met:
        painter.drawPolyline(QPolygonF({QPointF(8.5, 16.5), QPointF(13.5, 21.5), QPointF(23.5, 10.5)}));
        break;
    case TGoalMark::Missed:
        painter.drawLine(QPointF(10.5, 10.5), QPointF(21.5, 21.5));
        painter.drawLine(QPointF(21.5, 10.5), QPointF(10.5, 21.5));
        break;
    default:
        painter.drawLine(QPointF(9.5, 16), QPointF(22.5, 16));
        break;
    }
    return picture;
}

QString GoalMarkText(TGoalMark mark)
{
    switch (mark) {
    case TGoalMark::Met:
        return QStringLiteral("met");
    case TGoalMark::Missed:
        return QStringLiteral("missed");
    default:
        return QStringLiteral("not applicable");
    }
}
