#pragma once

#include <QWidget>

// The activity profile's gauge: a bar from ratio 1.0 to 2.5, its inactive part left of 1.75
// and its active part right of it, with a pointer at a position of a 208-unit scale.
class TActivityGauge : public QWidget {
    Q_OBJECT
public:
    explicit TActivityGauge(QWidget* parent = nullptr);

    // 0..208; -1 hides the pointer.
    void SetPosition(int position);
    int Position() const { return m_position; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_position = -1;
};
