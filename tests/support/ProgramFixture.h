#pragma once

// Starting the program inside a test, answering its modal screens and finding their parts.

#include "RecordingPrompts.h"
#include "ScreenDriving.h"
#include "TestDataFolder.h"
#include "app/ProgramParts.h"
#include "shell/ShippedData.h"
#include "shell/ui/accounts/AccountSession.h"
#include "shell/ui/mainwindow/FMainForm.h"
#include "shell/ui/mainwindow/Startup.h"
#include "storage/DayNumber.h"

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

// The program started with its shipped files at a fixed time, and a new user "Ann" logged in.
class NewUserProgramTest : public ProgramTest {
protected:
    void TearDown() override
    {
        m_started.Program.reset();
        DayNumber::SetNow(QDateTime());
    }

    // Called from SetUp after ProgramTest::SetUp(); a failure here stops the test before its body.
    void StartWithNewUser(const QDateTime& now)
    {
        DayNumber::SetNow(now);
        CopyShippedData(Options().ShippedFolder, DataFolder());
        m_started = StartProgram(Options());
        ASSERT_TRUE(m_started.Program);
        TNewUserData ann;
        ann.Name = QStringLiteral("Ann");
        ann.Height = 170;
        ann.BirthDate = DayNumber::FromDate(QDate(1980, 1, 1));
        ann.Weight = 70;
        ASSERT_NE(RunNewUserSequence(nullptr, ann), nullptr);
    }

    TFMainForm& Main() { return m_started.Program->MainForm(); }

    TStartup m_started;
};
