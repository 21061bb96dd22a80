#include "ShippedData.h"

#include "nutrition/FoodDatabase.h"
#include "storage/Exceptions.h"
#include "storage/XMLUtil.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

const QStringList& ShippedFileNames()
{
    static const QStringList names = {kFoodDatabaseFileName.toString(), QStringLiteral("rs.dat"),
                                      QStringLiteral("Help.dat")};
    return names;
}

QString FindShippedDataFolder(const QString& programFolder)
{
    const QDir bin(programFolder);
    for (const QString& candidate : {QStringLiteral("../share/brelvane"), QStringLiteral("../data")}) {
        const QString folder = QDir::cleanPath(bin.filePath(candidate));
        for (const QString& name : ShippedFileNames()) {
            if (QFileInfo::exists(QDir(folder).filePath(name)))
                return folder;
        }
    }
    return {};
}

bool FoodDatabaseAvailable(const QString& shippedFolder, const QString& dataFolder)
{
    const QString name = kFoodDatabaseFileName.toString();
    return QFileInfo::exists(QDir(dataFolder).filePath(name)) ||
           (!shippedFolder.isEmpty() && QFileInfo::exists(QDir(shippedFolder).filePath(name)));
}

namespace {

bool SameContent(const QString& a, const QString& b)
{
    QFile first(a);
    QFile second(b);
    if (first.size() != second.size() || !first.open(QIODevice::ReadOnly) || !second.open(QIODevice::ReadOnly))
        return false;
    constexpr qint64 kChunk = 1 << 16;
    while (!first.atEnd()) {
        if (first.read(kChunk) != second.read(kChunk))
            return false;
    }
    return true;
}

// The food database may have been rebuilt by its owner (a whole USDA table, say) and is kept;
// the strings and help topics belong to the program and follow it from version to version.
bool KeptWhenPresent(const QString& name) { return name == kFoodDatabaseFileName; }

} // namespace

void CopyShippedData(const QString& shippedFolder, const QString& dataFolder)
{
    if (shippedFolder.isEmpty())
        return;
    if (!QDir().mkpath(dataFolder))
        throw EXMLIOError(QStringLiteral("%1: the data folder cannot be created").arg(QDir::toNativeSeparators(dataFolder)));
    for (const QString& name : ShippedFileNames()) {
        const QString from = QDir(shippedFolder).filePath(name);
        const QString to = QDir(dataFolder).filePath(name);
        if (!QFileInfo::exists(from))
            continue;
        if (QFileInfo::exists(to) && (KeptWhenPresent(name) || SameContent(from, to)))
            continue;
        // Not the saves' temporary name: opening a data file would take that for a save to recover.
        const QString partial = to + QStringLiteral(".part");
        QFile::remove(partial);
        QFile source(from);
        if (!source.copy(partial))
            throw EXMLIOError(QStringLiteral("%1 cannot be copied to %2: %3")
                                  .arg(QDir::toNativeSeparators(from), QDir::toNativeSeparators(to), source.errorString()));
        // Installed files may be read-only; the copy belongs to the data folder.
        QFile::setPermissions(partial, QFile::permissions(partial) | QFileDevice::WriteOwner);
        ReplaceFile(partial, to);
    }
}
