#pragma once

#include <QWidget>

// A panel filled with one colour (white unless set) inside a one-pixel black outline.
class MyColorPanel : public QWidget {
    Q_OBJECT
public:
    explicit MyColorPanel(QWidget* parent = nullptr);

    QColor Color() const { return m_color; }
    void SetColor(const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_color = Qt::white;
};
