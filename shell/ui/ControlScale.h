#pragma once

#include <QtGlobal>

class QColor;
class QFontMetrics;
class QPainter;
class QRect;
class QWidget;

// The controls' drawing figures (calendar bar, arrows, flag squares, icon pitch, spacings) are
// designed for a 13-pixel text height. They grow with the font: a figure of n design pixels is
// n x (font height / 13) logical pixels, rounded. Logical pixels already follow the screen's
// device pixel ratio (QT_SCALE_FACTOR, high-dpi screens), so nothing else scales them.
namespace ControlScale {

constexpr int kDesignTextHeight = 13;

double Factor(const QFontMetrics& metrics);
double Factor(const QWidget& widget);

// n design pixels at the given factor, rounded to whole logical pixels.
inline int Px(int designPixels, double factor) { return qRound(designPixels * factor); }

// A one-pixel outline along the inside of `rect`. Filled, not stroked: a stroked outline
// falls half outside or leaves a gap at some device pixel ratios.
void DrawOutline(QPainter& painter, const QRect& rect, const QColor& color);

} // namespace ControlScale
