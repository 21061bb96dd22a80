#pragma once

// Runs the brelvane-data tool (BRELVANE_DATA_TOOL, defined by the test's CMake target) as its
// own process. It finds the data folder as the program does: through this process's
// XDG_DATA_HOME.

#include <QProcess>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

struct ToolRun {
    int exitCode = -1;
    QString out;
    QString err;
};

inline ToolRun RunDataTool(const QString& command, const QStringList& args, int timeoutMs = 60000)
{
    QProcess tool;
    tool.start(QStringLiteral(BRELVANE_DATA_TOOL), QStringList{command} + args);
    EXPECT_TRUE(tool.waitForFinished(timeoutMs)) << command.toStdString();
    return {tool.exitCode(), QString::fromUtf8(tool.readAllStandardOutput()),
            QString::fromUtf8(tool.readAllStandardError())};
}
