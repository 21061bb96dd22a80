#pragma once

// The workout editor window on kToday, driven with keys as a person presses them: into the
// window, to whatever has the focus.

#include "TrainFixture.h"

#include "training/GridCells.h"
#include "training/WorkoutTemplates.h"
#include "training/ui/FTrain.h"
#include "training/ui/WorkoutGrid.h"

#include <QApplication>
#include <QSize>
#include <QTest>
#include <memory>

class TrainWindowFixture : public TrainFixture {
protected:
    // Opens the window (of `size` when given), active, with the grid's focus; SetUp calls it
    // once the dictionary holds its exercises.
    void OpenScreen(QSize size = {})
    {
        screen = std::make_unique<TFTrain>(DayNumber::ToDate(kToday));
        if (size.isValid())
            screen->resize(size);
        screen->show();
        Reactivate();
        Grid().setFocus();
        QApplication::processEvents();
    }

    void TearDown() override
    {
        screen.reset();
        ClearRowClipboard();
        FreeTemplates();
        TrainFixture::TearDown();
    }

    TWorkoutGrid& Grid() { return *screen->Grid(); }
    TWorkout& Current() { return *screen->CurrentWorkout(); }

    // After a modal screen the window is active again (a window manager's work; offscreen
    // there is none).
    void Reactivate()
    {
        screen->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(screen.get()));
    }

    void Go(int line, TPredefinedCols col)
    {
        Grid().setCurrentCell(line, Grid().ColumnOf(col));
        Grid().setFocus();
        QApplication::processEvents();
    }

    void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(screen->windowHandle(), Qt::Key(key), modifiers);
        QApplication::processEvents();
    }

    // Types into the current cell: the first key opens the editor.
    void TypeCell(const QString& text, int finalKey = Qt::Key_Return)
    {
        for (const QChar ch : text)
            QTest::keyClick(screen->windowHandle(), ch.toLatin1());
        Key(finalKey);
    }

    std::unique_ptr<TFTrain> screen;
};
