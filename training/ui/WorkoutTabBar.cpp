/*
 * Turns a left-button press on a tab into a copy-drag once the mouse moves the platform drag
 * distance, and on release over another tab emits WorkoutDropped with both indices; right clicks
 * on a tab emit TabMenuRequested. Press, move and release share the drag state.
 */
#include "WorkoutTabBar.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMouseEvent>

TWorkoutTabBar::TWorkoutTabBar(QWidget* parent) : QTabBar(parent)
{
    setObjectName(QStringLiteral("WorkoutTabs"));
    setExpanding(false);
    setElideMode(Qt::ElideRight);
    setUsesScrollButtons(true);
    setDocumentMode(true);
}

void TWorkoutTabBar::mousePressEvent(QMouseEvent* event)
{
    // Cleared on every press, so a non-left press never inherits an earlier drag; tabAt returns -1
    // off any tab, which blocks dragging.
    m_dragFrom = -1;
    m_dragging = false;
    if (event->button() == Qt::LeftButton) {
        m_dragFrom = tabAt(event->position().toPoint());
        m_pressAt = event->position().toPoint();
    }
    QTabBar::mousePressEvent(event);
}

void TWorkoutTabBar::mouseMoveEvent(QMouseEvent* event)
{
    if (m_dragFrom >= 0 && !m_dragging &&
        (event->position().toPoint() - m_pressAt).manhattanLength() >= QApplication::startDragDistance()) {
        m_dragging = true;
        setCursor(Qt::DragCopyCursor);
    }
    // The tabs keep their places while one is dragged: a drag copies, it does not reorder.
    if (!m_dragging)
        QTabBar::mouseMoveEvent(event);
}

void TWorkoutTabBar::mouseReleaseEvent(QMouseEvent* event)
{
    // Copied before the state is cleared for every release.
    const int from = m_dragFrom;
    const bool dragged = m_dragging;
    m_dragFrom = -1;
    m_dragging = false;
    unsetCursor();
    QTabBar::mouseReleaseEvent(event);
    if (!dragged || event->button() != Qt::LeftButton)
        return;
    const int onto = tabAt(event->position().toPoint());
    // Releasing on empty space (-1) or on the source tab emits nothing.
    if (onto >= 0 && onto != from)
        emit WorkoutDropped(from, onto);
}

void TWorkoutTabBar::contextMenuEvent(QContextMenuEvent* event)
{
    const int tab = tabAt(event->pos());
    if (tab < 0)
        return;
    emit TabMenuRequested(tab, event->globalPos());
}
