#include "ShellDelete.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

bool ShellDelete(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink())
        return false;
    if (QFile::moveToTrash(path))
        return true;
    // No trash on this desktop (or on this disk): delete, never following a link.
    if (info.isDir() && !info.isSymLink())
        return QDir(path).removeRecursively();
    return QFile::remove(path);
}
