/*
 * Gathers helpers shared by the nutrition record files. They build a file's path from its kind,
 * open a file into a unique_ptr, and close it through TRecordFileScope. They also fetch an open
 * file or throw, load one record and rewrap damage errors with its label and file, and list or
 * hand out record identifiers at or above kFirstFoodRecordID.
 */
#include "FoodRecordFiles.h"

#include "storage/Exceptions.h"
#include "storage/RecordFileScope.h"
#include "storage/XMLUtil.h"

#include <QDir>

QString FoodRecordFilePath(TRecordFileKind kind, const QString& folder)
{
    return QDir(folder).filePath(RecordFile(kind).Name.toString());
}

std::unique_ptr<XMLDB> OpenFoodRecordFile(TRecordFileKind kind, const QString& folder)
{
    return std::make_unique<XMLDB>(FoodRecordFilePath(kind, folder), RecordFile(kind).SubSignature);
}

void OpenFoodRecordFile(std::unique_ptr<XMLDB>& file, TRecordFileKind kind, const QString& folder, const char* what)
{
    // Refuses to replace a pointer that still holds an open file.
    if (file)
        throw EInternalError(QStringLiteral("The %1 file is already open.").arg(QLatin1String(what)));
    file = OpenFoodRecordFile(kind, folder);
}

void CloseFoodRecordFile(std::unique_ptr<XMLDB>& file)
{
    if (!file)
        return;
    // A commit that fails still closes the file: left open, it would refuse every later opening
    // for the rest of the session.
    TRecordFileScope scope(file);
    scope.Close();
}

XMLDB& OpenedFile(const std::unique_ptr<XMLDB>& file, const char* what)
{
    if (!file)
        throw EInternalError(QStringLiteral("The %1 file is not open.").arg(QLatin1String(what)));
    return *file;
}

bool ReadFoodRecord(XMLDB& file, qint32 id, double date, const QString& what,
                    const std::function<void(const XMLNode&)>& read)
{
    try {
        const XMLNode* tree = file.Load(id, date, GetDataPassword());
        // A null tree means there is no such record, and `read` is not called.
        if (!tree)
            return false;
        read(*tree);
        return true;
    } catch (const EInvalidXMLFile& e) {
        throw EInvalidXMLFile(QStringLiteral("%1 in %2 is damaged and cannot be read (%3).")
                                  .arg(what, QDir::toNativeSeparators(file.FileName()), e.Message()));
    }
}

std::vector<qint32> FoodRecordIDs(const XMLDB& file)
{
    std::vector<qint32> ids;
    for (const XMLHandle& entry : file.XMList()) {
        // Identifiers below 10 are skipped, and every remaining entry is listed, repeats included.
        if (entry.hXMLID >= kFirstFoodRecordID)
            ids.push_back(entry.hXMLID);
    }
    return ids;
}

qint32 NewFoodRecordID(const XMLDB& file) { return file.GetFreeID(kFirstFoodRecordID, kFoodRecordIDLimit); }
