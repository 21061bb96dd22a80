#pragma once

#include <QTabBar>

// The food log screen's tab strip: "Favorite Foods", "Search Results" and one tab per open
// document. The logging target's tab is underlined. A document tab dragged onto another
// document tab asks for the one to be merged into the other.
class TDocumentTabBar : public QTabBar {
    Q_OBJECT
public:
    static constexpr int kFirstDocumentTab = 2;

    explicit TDocumentTabBar(QWidget* parent = nullptr);

    void SetTargetTab(int index);
    int TargetTab() const { return m_target; }

signals:
    void DocumentDropped(int fromTab, int ontoTab);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    int m_target = -1;
    int m_dragFrom = -1;
    QPoint m_pressAt;
    bool m_dragging = false;
};
