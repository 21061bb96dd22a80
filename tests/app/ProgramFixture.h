#pragma once

// Starting the program inside a test, answering its modal screens and finding their parts.

#include "RecordingPrompts.h"
#include "ScreenDriving.h"
#include "TestDataFolder.h"
#include "app/ProgramParts.h"
#include "shell/ui/mainwindow/Startup.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QTest>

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
