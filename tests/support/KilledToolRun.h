#pragma once

// Killing brelvane-data part-way through a change, for the tests that an interrupted change
// leaves the data as it was or complete (the next login finishing it from its change note).

#include "storage/XMLUtil.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

// Copies every file below `from` to `to`, which is emptied first.
inline void CopyFolder(const QString& from, const QString& to)
{
    QDir(to).removeRecursively();
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        const QString target = to + source.mid(from.size());
        QDir().mkpath(QFileInfo(target).path());
        QFile::copy(source, target);
    }
}

// A few milliseconds after the change note appeared (the commits begin), or some time after
// the start.
struct TKillMoment {
    qint64 Delay = 0; // ms
    bool AfterNote = false;

    std::string Text() const
    {
        return "delay " + std::to_string(Delay) + (AfterNote ? " after the note" : " after the start");
    }
};

// 0, 2, 10 and 30 ms after the note, then from `firstPercent` to 95 % of the whole run's time
// in steps of `step` percent.
inline std::vector<TKillMoment> KillMoments(qint64 wholeRun, int firstPercent, int step)
{
    std::vector<TKillMoment> moments = {{0, true}, {2, true}, {10, true}, {30, true}};
    for (int percent = firstPercent; percent <= 95; percent += step)
        moments.push_back({wholeRun * percent / 100, false});
    return moments;
}

// Runs the tool (BRELVANE_DATA_TOOL) with `args` and kills it (SIGKILL) at the moment; true
// when its change note `note`, or the note's temporary file, is left behind.
inline bool RunDataToolKilled(const QStringList& args, const QString& note, const TKillMoment& moment)
{
    QProcess tool;
    tool.start(QStringLiteral(BRELVANE_DATA_TOOL), args);
    EXPECT_TRUE(tool.waitForStarted());
    QElapsedTimer clock;
    clock.start();
    if (moment.AfterNote) {
        while (!QFile::exists(note) && tool.state() == QProcess::Running && clock.elapsed() < 30000)
            QThread::usleep(200);
    }
    QThread::msleep(std::max<qint64>(0, moment.Delay - (moment.AfterNote ? 0 : clock.elapsed())));
    tool.kill();
    tool.waitForFinished();
    return QFile::exists(note) || QFile::exists(TemporaryFileName(note));
}
