/*
 * Keeps a 255-entry colour table built from the two end colours and paints one filled stripe per
 * entry. Each setter rebuilds the table before asking for a repaint, so paintEvent only reads it.
 */
#include "GradientPanel.h"

#include <QPainter>

TGradientPanel::TGradientPanel(QWidget* parent) : QWidget(parent) { BuildTable(); }

void TGradientPanel::SetStartColor(const QColor& color)
{
    m_start = color;
    BuildTable();
    update();
}

void TGradientPanel::SetEndColor(const QColor& color)
{
    m_end = color;
    BuildTable();
    update();
}

void TGradientPanel::BuildTable()
{
    // C++ integer division truncates toward zero, which is the rule for falling components.
    const auto step = [](int start, int end, int i) { return start + i * (end - start) / (kStripes - 1); };
    for (int i = 0; i < kStripes; ++i)
        m_table[std::size_t(i)] = QColor(step(m_start.red(), m_end.red(), i), step(m_start.green(), m_end.green(), i),
                                         step(m_start.blue(), m_end.blue(), i));
}

QRect TGradientPanel::StripeRect(int stripe) const
{
    // The edges are integer divisions. On a 510-pixel panel stripe 3 spans x 6 to 8, and the last
    // stripe ends exactly at width(), so the stripes tile without gaps.
    const int left = stripe * width() / kStripes;
    const int right = (stripe + 1) * width() / kStripes;
    return {left, 0, right - left, height()};
}

void TGradientPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    for (int i = 0; i < kStripes; ++i)
        painter.fillRect(StripeRect(i), m_table[std::size_t(i)]);
}
