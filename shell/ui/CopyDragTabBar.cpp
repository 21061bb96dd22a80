/*
 * Turns left-button gestures on a tab bar into copy requests. A press on a draggable tab records
 * the tab and the press point. A move past the platform's start-drag distance switches into drag
 * mode with a copy cursor. The release over another draggable tab emits TabDropped. While a drag
 * is on, moves are withheld from QTabBar. Painting adds an underline under the marked caption, and
 * right clicks on a tab become TabMenuRequested.
 */
#include "CopyDragTabBar.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionTab>

TCopyDragTabBar::TCopyDragTabBar(QWidget* parent) : QTabBar(parent)
{
    // Tabs keep their text width rather than stretching to fill the bar, and long captions end in
    // an ellipsis.
    setExpanding(false);
    setElideMode(Qt::ElideRight);
}

void TCopyDragTabBar::SetMarkedTab(int index)
{
    m_marked = index;
    update();
}

void TCopyDragTabBar::mousePressEvent(QMouseEvent* event)
{
    // Every press starts with nothing armed, so a right or middle press, or a press off the
    // draggable tabs, can never start a drag.
    m_dragFrom = -1;
    m_dragging = false;
    if (event->button() == Qt::LeftButton) {
        const int tab = tabAt(event->position().toPoint());
        // tabAt gives -1 off any tab, and tabs before m_firstDraggable cannot start a drag.
        if (tab >= 0 && tab >= m_firstDraggable) {
            m_dragFrom = tab;
            m_pressAt = event->position().toPoint();
        }
    }
    QTabBar::mousePressEvent(event);
}

void TCopyDragTabBar::mouseMoveEvent(QMouseEvent* event)
{
    // The distance is Manhattan. With a start-drag distance of 10, a move of (6, 5) from the press
    // starts the drag and (4, 5) does not.
    if (m_dragFrom >= 0 && !m_dragging &&
        (event->position().toPoint() - m_pressAt).manhattanLength() >= QApplication::startDragDistance()) {
        m_dragging = true;
        setCursor(Qt::DragCopyCursor);
    }
    if (!m_dragging)
        QTabBar::mouseMoveEvent(event);
}

void TCopyDragTabBar::mouseReleaseEvent(QMouseEvent* event)
{
    // Captured and cleared first, so that a release of any button ends the drag state and restores
    // the cursor.
    const int from = m_dragFrom;
    const bool dragged = m_dragging;
    m_dragFrom = -1;
    m_dragging = false;
    unsetCursor();
    QTabBar::mouseReleaseEvent(event);
    if (!dragged || event->button() != Qt::LeftButton)
        return;
    const int onto = tabAt(event->position().toPoint());
    // Dropping off the tabs, onto a locked tab or back onto the source tab asks for nothing.
    if (onto >= 0 && onto >= m_firstDraggable && onto != from)
        emit TabDropped(from, onto);
}

void TCopyDragTabBar::paintEvent(QPaintEvent* event)
{
    QTabBar::paintEvent(event);
    // A mark outside the current tabs, such as one left after tabs were removed, draws nothing.
    if (m_marked < 0 || m_marked >= count())
        return;
    QStyleOptionTab option;
    initStyleOption(&option, m_marked);
    const QRect text = style()->subElementRect(QStyle::SE_TabBarTabText, &option, this);
    // The line is as wide as the caption's text but no wider than the text rectangle, so an elided
    // caption is not overrun. It is centred there and sits 2 pixels below the point half an ascent
    // under the text's centre.
    const int width = std::min(fontMetrics().horizontalAdvance(tabText(m_marked)), text.width());
    const int left = text.center().x() - width / 2;
    const int y = text.center().y() + fontMetrics().ascent() / 2 + 2;
    QPainter painter(this);
    painter.setPen(QPen(palette().color(QPalette::WindowText), 1));
    painter.drawLine(left, y, left + width, y);
}

void TCopyDragTabBar::contextMenuEvent(QContextMenuEvent* event)
{
    const int tab = tabAt(event->pos());
    // A right click off every tab opens no menu.
    if (tab < 0)
        return;
    emit TabMenuRequested(tab, event->globalPos());
}
