/*
 * Holds the single UI-strings database in a function-local static and opens it lazily.
 * GetResString returns string N's element text.
 */
#include "ResStrings.h"

#include "UsersData.h"
#include "storage/Exceptions.h"
#include "storage/RecordFiles.h"
#include "storage/XMLData.h"
#include "storage/XMLDatabase.h"

#include <memory>

namespace {

std::unique_ptr<XMLDB>& StringsFile()
{
    static std::unique_ptr<XMLDB> file;
    return file;
}

} // namespace

void OpenResStrings(const QString& fileName)
{
    // The new database is built before assignment destroys any file already open.
    StringsFile() = std::make_unique<XMLDB>(fileName, RecordFile(TRecordFileKind::Strings).SubSignature);
}

void OpenResStrings() { OpenResStrings(GetDataFolder() + QStringLiteral("rs.dat")); }

void CloseResStrings() { StringsFile().reset(); }

QString GetResString(int number)
{
    if (!StringsFile())
        OpenResStrings();
    const TRecordFileInfo& info = RecordFile(TRecordFileKind::Strings);
    // The record number and the day are both N. A missing record gives the message "bad sid42" for
    // N = 42.
    const XMLNode* node = StringsFile()->Load(number, number, RecordPassword(info, number));
    if (!node)
        throw EInternalError(QStringLiteral("bad sid") + QString::number(number));
    return node->Value;
}
