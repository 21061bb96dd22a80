/*
 * Keeps one process-wide list of shipped data files, each with a copy rule, which
 * RegisterShippedFile extends and the other functions read. FindShippedDataFolder finds the folder
 * holding them beside the program, and CopyShippedData then brings them into the user's data
 * folder, so registrations should be finished before copying starts. Each copy is written under a
 * ".part" name and only then handed to ReplaceFile for its final name.
 */
#include "ShippedData.h"

#include "storage/Exceptions.h"
#include "storage/XMLUtil.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <vector>

namespace {

struct TShippedFile {
    QString Name;
    TShippedCopy Copy;
};

// A function-local static, so registrations made by other files' start-up code find the list
// already built whatever order their initialisation runs in; the two built-in names always come
// first.
std::vector<TShippedFile>& ShippedFiles()
{
    static std::vector<TShippedFile> files = {{QStringLiteral("rs.dat"), TShippedCopy::ReplaceWhenDifferent},
                                              {QStringLiteral("Help.dat"), TShippedCopy::ReplaceWhenDifferent}};
    return files;
}

} // namespace

void RegisterShippedFile(const QString& name, TShippedCopy copy)
{
    // A name already listed keeps its place and only takes the new rule; registering "rs.dat" as
    // KeepPresent changes the built-in entry instead of adding a second one.
    for (TShippedFile& file : ShippedFiles()) {
        if (file.Name == name) {
            file.Copy = copy;
            return;
        }
    }
    ShippedFiles().push_back({name, copy});
}

QStringList ShippedFileNames()
{
    QStringList names;
    for (const TShippedFile& file : ShippedFiles())
        names << file.Name;
    return names;
}

QString FindShippedDataFolder(const QString& programFolder)
{
    const QDir bin(programFolder);
    // The installed place is tried before the build tree's, and a candidate wins as soon as it
    // holds any one shipped file, not all of them.
    for (const QString& candidate : {QStringLiteral("../share/brelvane"), QStringLiteral("../data")}) {
        const QString folder = QDir::cleanPath(bin.filePath(candidate));
        for (const QString& name : ShippedFileNames()) {
            if (QFileInfo::exists(QDir(folder).filePath(name)))
                return folder;
        }
    }
    return {};
}

bool ShippedFileAvailable(const QString& name, const QString& shippedFolder, const QString& dataFolder)
{
    return QFileInfo::exists(QDir(dataFolder).filePath(name)) ||
           (!shippedFolder.isEmpty() && QFileInfo::exists(QDir(shippedFolder).filePath(name)));
}

namespace {

bool SameContent(const QString& a, const QString& b)
{
    QFile first(a);
    QFile second(b);
    // Sizes are compared before anything is read, so files of different length are never opened; a
    // file that cannot be opened counts as different, which makes the caller copy it again.
    if (first.size() != second.size() || !first.open(QIODevice::ReadOnly) || !second.open(QIODevice::ReadOnly))
        return false;
    constexpr qint64 kChunk = 1 << 16;
    while (!first.atEnd()) {
        if (first.read(kChunk) != second.read(kChunk))
            return false;
    }
    return true;
}


} // namespace

void CopyShippedData(const QString& shippedFolder, const QString& dataFolder)
{
    if (shippedFolder.isEmpty())
        return;
    if (!QDir().mkpath(dataFolder))
        throw EXMLIOError(QStringLiteral("%1: the data folder cannot be created").arg(QDir::toNativeSeparators(dataFolder)));
    for (const TShippedFile& file : ShippedFiles()) {
        const QString& name = file.Name;
        const QString from = QDir(shippedFolder).filePath(name);
        const QString to = QDir(dataFolder).filePath(name);
        if (!QFileInfo::exists(from))
            continue;
        if (QFileInfo::exists(to) && (file.Copy == TShippedCopy::KeepPresent || SameContent(from, to)))
            continue;
        // Not the saves' temporary name: opening a data file would take that for a save to recover.
        const QString partial = to + QStringLiteral(".part");
        // A leftover from an interrupted copy goes first, since QFile::copy fails when its target
        // name already exists.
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
