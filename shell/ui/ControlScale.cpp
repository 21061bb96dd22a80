#include "ControlScale.h"

#include <QFontMetrics>
#include <QWidget>

namespace ControlScale {

double Factor(const QFontMetrics& metrics) { return double(metrics.height()) / kDesignTextHeight; }

double Factor(const QWidget& widget) { return Factor(widget.fontMetrics()); }

} // namespace ControlScale
