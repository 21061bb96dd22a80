#pragma once

// Starting the program inside a test, answering its modal screens and finding their parts.

#include "RecordingPrompts.h"
#include "TestDataFolder.h"
#include "app/ProgramParts.h"
#include "shell/ui/mainwindow/Startup.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDeadlineTimer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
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
    timer->start(10);
}

template <class W>
W* Part(const QWidget& parent, const char* name)
{
    W* part = parent.findChild<W*>(QString::fromLatin1(name));
    EXPECT_NE(part, nullptr) << name;
    return part;
}

inline void Click(const QWidget& parent, const char* button) { Part<QAbstractButton>(parent, button)->click(); }

// The program started on this process's data folder, with the shipped files of the build.
class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterProgramParts();
        m_dataFolder = ResetDataFolder();
    }

    TStartupOptions Options() const
    {
        TStartupOptions options;
        options.LockFolder = m_lockFolder.path();
        options.ShippedFolder = QStringLiteral(BRELVANE_BUILD_DATA);
        options.SplashHoldMs = 0;
        return options;
    }

    const QString& DataFolder() const { return m_dataFolder; }

private:
    QString m_dataFolder;
    QTemporaryDir m_lockFolder;
};
