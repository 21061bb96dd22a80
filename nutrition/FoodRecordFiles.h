#pragma once

#include "storage/RecordFiles.h"
#include "storage/XMLDatabase.h"

#include <QString>
#include <functional>
#include <memory>
#include <vector>

class XMLNode;

// What the nutrition record files (user foods, frequent foods, food logs, menus) have in
// common: where they live, how they open and close, and how a damaged record is reported.

// Records other than food logs carry an identifier drawn from this range; lower ones are
// reserved and skipped when a file is loaded.
inline constexpr qint32 kFirstFoodRecordID = 10;
inline constexpr qint32 kFoodRecordIDLimit = 2147483642;

// The file of the kind inside folder (with or without a trailing separator).
QString FoodRecordFilePath(TRecordFileKind kind, const QString& folder);
// Opens the file, creating an empty one when missing. Throws EXMLIOError.
std::unique_ptr<XMLDB> OpenFoodRecordFile(TRecordFileKind kind, const QString& folder);
// Opens the file into `file`; EInternalError saying that the `what` file is already open when
// `file` holds one.
void OpenFoodRecordFile(std::unique_ptr<XMLDB>& file, TRecordFileKind kind, const QString& folder, const char* what);
// Commits and closes the file; nothing when it is not open. When the commit fails the error
// propagates and the file is closed all the same, its pending changes dropped.
void CloseFoodRecordFile(std::unique_ptr<XMLDB>& file);
// The open file; EInternalError saying that `what` is not open otherwise.
XMLDB& OpenedFile(const std::unique_ptr<XMLDB>& file, const char* what);

// Loads the record and hands its tree to read; false when there is no such record. A record
// whose block or content is damaged (read throws EInvalidXMLFile) throws EInvalidXMLFile whose
// message names `what` and the file.
bool ReadFoodRecord(XMLDB& file, qint32 id, double date, const QString& what,
                    const std::function<void(const XMLNode&)>& read);
// The identifiers of the file's own records in file order; the reserved lower ones are skipped.
std::vector<qint32> FoodRecordIDs(const XMLDB& file);
// A new identifier for a record of the file (EInternalError when none is left).
qint32 NewFoodRecordID(const XMLDB& file);
