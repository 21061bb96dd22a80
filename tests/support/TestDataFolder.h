#pragma once

#include <QDir>
#include <QStandardPaths>
#include <QString>

// The test process's data folder (see TestMain.cpp); ResetDataFolder() gives a test a
// fresh, empty one.
inline QString TestDataFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Brelvane/");
}

inline QString ResetDataFolder()
{
    const QString folder = TestDataFolder();
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    return folder;
}
