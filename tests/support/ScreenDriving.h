#pragma once

// Driving real screens in a test: answering the next modal screen, finding a screen's parts by
// object name and pressing its buttons.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDeadlineTimer>
#include <QTimer>
#include <QWidget>
#include <functional>

// Runs `act` on the next modal screen of class Screen as soon as it is shown. A screen that
// does not come within the time limit fails the test, and whatever modal screen is up then is
// closed so that the test can go on.
template <class Screen>
void WhenShown(std::function<void(Screen&)> act, int limitMs = 15000)
{
    auto* timer = new QTimer(qApp);
    const QDeadlineTimer deadline(limitMs);
    QObject::connect(timer, &QTimer::timeout, [timer, deadline, act] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* screen = qobject_cast<Screen*>(modal); screen && screen->isVisible()) {
            timer->stop();
            timer->deleteLater();
            act(*screen);
        } else if (deadline.hasExpired()) {
            timer->stop();
            timer->deleteLater();
            ADD_FAILURE() << "no " << Screen::staticMetaObject.className() << " was shown";
            if (modal)
                modal->close();
        }
    });
    timer->start(5);
}

// The child of that object name; a missing one fails the test.
template <class W>
W* Part(const QObject& parent, const char* name)
{
    W* part = parent.findChild<W*>(QString::fromLatin1(name));
    EXPECT_NE(part, nullptr) << name;
    return part;
}

inline void Click(const QWidget& parent, const char* button) { Part<QAbstractButton>(parent, button)->click(); }
