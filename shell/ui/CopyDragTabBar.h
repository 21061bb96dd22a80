#pragma once

#include <QTabBar>

// A tab bar whose tabs are copied by dragging: a tab dragged with the left button onto another
// asks for the dragged tab's contents to be copied into the other, and the tabs keep their
// places meanwhile (a drag copies, it does not reorder). Tabs before the first draggable one
// neither start nor take a drag. One tab may be marked by an underlined caption, and a right
// click on a tab asks for that tab's menu (unless the bar's owner chose another context menu
// policy).
class TCopyDragTabBar : public QTabBar {
    Q_OBJECT
public:
    explicit TCopyDragTabBar(QWidget* parent = nullptr);

    void SetFirstDraggableTab(int index) { m_firstDraggable = index; }
    int FirstDraggableTab() const { return m_firstDraggable; }

    // -1 marks none.
    void SetMarkedTab(int index);
    int MarkedTab() const { return m_marked; }

signals:
    void TabDropped(int fromTab, int ontoTab);
    void TabMenuRequested(int tab, const QPoint& globalPos);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    int m_firstDraggable = 0;
    int m_marked = -1;
    int m_dragFrom = -1;
    QPoint m_pressAt;
    bool m_dragging = false;
};
