/*
 * Keeps one constant table describing each record file kind. It gives the file's name or wildcard,
 * its folder, its sub-signature and its password rule. Lookups search this table by kind or by
 * file name.
 */
#include "RecordFiles.h"

#include "XMLUtil.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace {

using enum TRecordFileKind;
constexpr TRecordFolder kData = TRecordFolder::Data;
constexpr TRecordFolder kUser = TRecordFolder::User;
constexpr TRecordPassword kDataPassword = TRecordPassword::Data;

// RBOX.DAT and Help.dat share a sub-signature: either opens as the other.
constexpr TRecordFileInfo kRecordFiles[] = {
    {Statistics, u"PS*.dat", kUser, 666, kDataPassword},
    {FoodLogs, u"FDBC.DAT", kUser, 394857, kDataPassword},
    {FoodLogArchive, u"FDBA.DAT", kUser, 394857, kDataPassword},
    {FrequentFoods, u"FF.DAT", kUser, 643332, kDataPassword},
    {UserFoods, u"UA.DAT", kData, 10293948, kDataPassword},
    {Recipes, u"RBOX.DAT", kData, 1394257, kDataPassword},
    {Menus, u"FM.DAT", kData, 834763, kDataPassword},
    {Activities, u"SAA.DAT", kData, 95739423, kDataPassword},
    {Exercises, u"GDDB.DAT", kData, 94387390, kDataPassword},
    {WorkoutTemplates, u"PWTD.DAT", kData, 482319762, kDataPassword},
    {HelpTopics, u"Help.dat", kData, 1394257, kDataPassword},
    {Strings, u"rs.dat", kData, 654, TRecordPassword::Identifier},
    {Package, u"*.KVT", TRecordFolder::Chosen, 23904823, kDataPassword},
};

} // namespace

// The span views the static table, so it stays valid for the whole run.
std::span<const TRecordFileInfo> RecordFiles() { return kRecordFiles; }

const TRecordFileInfo& RecordFile(TRecordFileKind kind)
{
    for (const TRecordFileInfo& file : kRecordFiles) {
        if (file.Kind == kind)
            return file;
    }
    // Each TRecordFileKind value has an entry in the table, so the loop returns before it reaches
    // this line.
    Q_UNREACHABLE();
}

const TRecordFileInfo* RecordFileByName(const QString& fileName)
{
    // Only the name part is matched, so the folder a path names does not affect which entry is
    // found.
    const QString name = QFileInfo(fileName).fileName();
    for (const TRecordFileInfo& file : kRecordFiles) {
        // The pattern is rebuilt for every entry on each call. "PS*.dat" matches "ps12016.DAT"
        // because case is ignored. The first matching entry in table order wins.
        const QRegularExpression pattern(QRegularExpression::wildcardToRegularExpression(file.Name.toString()),
                                         QRegularExpression::CaseInsensitiveOption);
        if (pattern.match(name).hasMatch())
            return &file;
    }
    return nullptr;
}

QString RecordPassword(const TRecordFileInfo& file, qint32 recordID)
{
    // An Identifier file uses the record's decimal ID, so record 42 gets "42". Every other file
    // uses the data password.
    return file.Password == TRecordPassword::Identifier ? QString::number(recordID) : GetDataPassword();
}
