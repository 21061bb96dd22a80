#pragma once

#include <QTabBar>

// The workout editor's tabs, one per open workout. Dragging a tab with the left button onto
// another asks for the dragged workout's rows to be copied into the other; a right click
// selects the tab under the mouse and asks for its menu.
class TWorkoutTabBar : public QTabBar {
    Q_OBJECT
public:
    explicit TWorkoutTabBar(QWidget* parent = nullptr);

signals:
    void WorkoutDropped(int fromTab, int ontoTab);
    void TabMenuRequested(int tab, const QPoint& globalPos);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    int m_dragFrom = -1;
    QPoint m_pressAt;
    bool m_dragging = false;
};
