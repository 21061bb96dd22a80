/*
 * Turns a left press on a document tab (index kFirstDocumentTab or later), followed by movement
 * past the platform's drag distance, into a drag; a release over a different document tab emits
 * DocumentDropped with both indexes. A press records the candidate tab and point. A move switches
 * into drag mode and stops the base class from moving tabs. A release clears the state before
 * deciding. Painting draws the base tab bar, then underlines the caption of the tab chosen by
 * SetTargetTab.
 */
#include "DocumentTabBar.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionTab>

TDocumentTabBar::TDocumentTabBar(QWidget* parent) : QTabBar(parent)
{
    setShape(QTabBar::RoundedSouth);
    setExpanding(false);
    setElideMode(Qt::ElideRight);
}

void TDocumentTabBar::SetTargetTab(int index)
{
    m_target = index;
    update();
}

void TDocumentTabBar::mousePressEvent(QMouseEvent* event)
{
    // Every press starts clean; a press on the two fixed tabs or off any tab leaves m_dragFrom at
    // -1, so no drag can begin.
    m_dragFrom = -1;
    m_dragging = false;
    if (event->button() == Qt::LeftButton) {
        const int tab = tabAt(event->position().toPoint());
        if (tab >= kFirstDocumentTab) {
            m_dragFrom = tab;
            m_pressAt = event->position().toPoint();
        }
    }
    QTabBar::mousePressEvent(event);
}

void TDocumentTabBar::mouseMoveEvent(QMouseEvent* event)
{
    if (m_dragFrom >= 0 && !m_dragging &&
        (event->position().toPoint() - m_pressAt).manhattanLength() >= QApplication::startDragDistance()) {
        m_dragging = true;
        setCursor(Qt::DragCopyCursor);
    }
    // The tabs keep their places while one is dragged.
    if (!m_dragging)
        QTabBar::mouseMoveEvent(event);
}

void TDocumentTabBar::mouseReleaseEvent(QMouseEvent* event)
{
    // The state is copied and cleared before the base handler and the early return, so every
    // release ends the drag, whatever the button.
    const int from = m_dragFrom;
    const bool dragged = m_dragging;
    m_dragFrom = -1;
    m_dragging = false;
    unsetCursor();
    QTabBar::mouseReleaseEvent(event);
    if (!dragged || event->button() != Qt::LeftButton)
        return;
    const int onto = tabAt(event->position().toPoint());
    // Dropping onto the same tab, a fixed tab or empty space (tabAt gives -1) does nothing.
    if (onto >= kFirstDocumentTab && onto != from)
        emit DocumentDropped(from, onto);
}

void TDocumentTabBar::paintEvent(QPaintEvent* event)
{
    QTabBar::paintEvent(event);
    if (m_target < 0 || m_target >= count())
        return;
    // The logging target's caption is underlined.
    QStyleOptionTab option;
    initStyleOption(&option, m_target);
    const QRect text = style()->subElementRect(QStyle::SE_TabBarTabText, &option, this);
    // The line is as wide as the caption, capped at the text rectangle so an elided caption is not
    // overhung, and is centred on that rectangle.
    const int width = std::min(fontMetrics().horizontalAdvance(tabText(m_target)), text.width());
    const int left = text.center().x() - width / 2;
    // Half the ascent below the text's centre lands near the baseline; 2 more pixels drop the line
    // just under the letters.
    const int y = text.center().y() + fontMetrics().ascent() / 2 + 2;
    QPainter painter(this);
    painter.setPen(QPen(palette().color(QPalette::WindowText), 1));
    painter.drawLine(left, y, left + width, y);
}
