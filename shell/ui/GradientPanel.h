#pragma once

#include <QColor>
#include <QWidget>

#include <array>

// A panel painted as a horizontal gradient from StartColor (left edge, white unless set) to
// EndColor (right edge, black unless set), in 255 vertical stripes. Stripe i runs from
// x = i * width / 255 to (i + 1) * width / 255 and has colour i of a table rebuilt whenever
// either colour changes: per component, start + i * (end - start) / 254 with the division
// truncated toward zero (so stripe 254 has exactly the end colour).
class TGradientPanel : public QWidget {
    Q_OBJECT
public:
    explicit TGradientPanel(QWidget* parent = nullptr);

    QColor StartColor() const { return m_start; }
    QColor EndColor() const { return m_end; }
    void SetStartColor(const QColor& color);
    void SetEndColor(const QColor& color);

    static constexpr int kStripes = 255;
    QColor StripeColor(int stripe) const { return m_table[std::size_t(stripe)]; }
    QRect StripeRect(int stripe) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void BuildTable();

    QColor m_start = Qt::white;
    QColor m_end = Qt::black;
    std::array<QColor, kStripes> m_table;
};
