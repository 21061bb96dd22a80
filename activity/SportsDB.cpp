/*
 * Holds the program-wide activity list and the record file behind it. LoadActivities reads each
 * record of the data folder's file through ReadActivities, sorts the result and only then swaps it
 * into the list; ReadActivitiesFile and WriteActivitiesFile read or write any other file name as a
 * whole. For editing, OpenActivityFile keeps the file in g_file, and StoreActivity and
 * DeleteActivity change one record at a time by its SID. CloseActivityFile then commits, and when
 * the commit fails the list is reread from the file and sorted again.
 */
#include "SportsDB.h"

#include "nutrition/FoodRecordFiles.h"
#include "nutrition/NameCase.h"
#include "storage/Exceptions.h"
#include "storage/XMLData.h"
#include "storage/XMLDatabase.h"
#include "storage/XMLUtil.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {

constexpr const char* kWhat = "activities";

TSportList g_activities;
// Non-null only while the dictionary file is open for editing; IsActivityFileOpen reports it, and
// StoreActivity and DeleteActivity reach it through OpenedFile.
std::unique_ptr<XMLDB> g_file;

// Reads every activity of an open file in file order.
TSportList ReadActivities(XMLDB& file)
{
    TSportList list;
    const std::vector<qint32> ids = FoodRecordIDs(file);
    list.reserve(ids.size());
    for (const qint32 id : ids) {
        // A damaged record ends the whole read: the partial list is dropped and the error goes on
        // with the file name and folder added.
        try {
            ReadFoodRecord(file, id, 0, QStringLiteral("The activity of record %1").arg(id), [&](const XMLNode& node) {
                list.push_back(SportFromXML(node));
                // The record's identifier is kept so StoreActivity rewrites this record and
                // DeleteActivity removes it, instead of a new record being drawn.
                list.back()->SID = id;
            });
        } catch (const EInvalidXMLFile& e) {
            // The bare error screen would leave a person without a way forward.
            throw EInvalidXMLFile(
                QStringLiteral("%1\n\nThe dictionary of physical activities cannot be loaded. Restore %2 from a "
                               "backup, or remove it from %3 to start again with the activities that come with "
                               "Brelvane (activities you added or changed are then lost).")
                    .arg(e.Message(), kActivityFileName.toString(),
                         QDir::toNativeSeparators(QFileInfo(file.FileName()).absolutePath())));
        }
    }
    return list;
}

} // namespace

TSportList& ActivityList() { return g_activities; }

void SortActivities(TSportList& list)
{
    // Each key is upper-cased once rather than in every comparison; until the loop below moves the
    // entries back, the list holds empty pointers.
    std::vector<std::pair<QString, std::unique_ptr<TSport>>> keyed;
    keyed.reserve(list.size());
    for (auto& sport : list)
        keyed.emplace_back(UpperCaseText(sport->Activity), std::move(sport));
    // Ordinal comparison of the upper-cased names; the stable sort keeps file order among names
    // equal but for case, so "Walking" read before "WALKING" stays before it.
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < keyed.size(); ++i)
        list[i] = std::move(keyed[i].second);
}

// The SID is not written: the identifier belongs to the record the node is saved under.
std::unique_ptr<XMLNode> SportToXML(const TSport& sport)
{
    auto node = std::make_unique<XMLNode>(QStringLiteral("Sport"));
    node->AddAttr(QStringLiteral("Activity"), sport.Activity);
    node->AddAttrF(QStringLiteral("MET"), sport.METValue);
    node->AddAttrI(QStringLiteral("Per"), sport.DefaultPeriod);
    return node;
}

std::unique_ptr<TSport> SportFromXML(const XMLNode& node)
{
    auto sport = std::make_unique<TSport>();
    sport->Activity = node.GetAttrSL(u"Activity");
    sport->METValue = node.GetAttrF(u"MET");
    sport->DefaultPeriod = node.GetAttrI(u"Per");
    return sport;
}

void LoadActivities(const QString& dataFolder)
{
    // Cleared before opening, so when the open or a read throws, the list is left empty rather
    // than stale.
    g_activities.clear();
    auto file = OpenFoodRecordFile(TRecordFileKind::Activities, dataFolder);
    TSportList list = ReadActivities(*file);
    file->Destroy();
    SortActivities(list);
    g_activities = std::move(list);
}

void FreeActivities() { g_activities.clear(); }

TSportList ReadActivitiesFile(const QString& fileName)
{
    if (!QFileInfo::exists(fileName))
        throw EXMLIOError(QStringLiteral("%1 does not exist").arg(QDir::toNativeSeparators(fileName)));
    XMLDB file(fileName, RecordFile(TRecordFileKind::Activities).SubSignature);
    return ReadActivities(file);
}

void WriteActivitiesFile(const TSportList& list, const QString& fileName)
{
    // Built beside the target and renamed over it, so a failed build leaves no half file.
    const QString building = fileName + QStringLiteral(".new");
    // A leftover from an earlier failed write is removed so its records are not built on.
    QFile::remove(building);
    {
        // Every entry gets a fresh identifier from this new file; the SIDs in the list are neither
        // read nor changed.
        XMLDB file(building, RecordFile(TRecordFileKind::Activities).SubSignature);
        for (const auto& sport : list)
            file.Save(SportToXML(*sport), NewFoodRecordID(file), 0, GetDataPassword());
        file.Destroy();
    }
    // The inner block has ended, so the XMLDB is destroyed before its file is moved over the
    // target.
    ReplaceFile(building, fileName);
}

void OpenActivityFile(const QString& dataFolder)
{
    OpenFoodRecordFile(g_file, TRecordFileKind::Activities, dataFolder, kWhat);
}

void CloseActivityFile()
{
    if (!g_file)
        return;
    // Taken before closing, for the reload below.
    const QString fileName = g_file->FileName();
    try {
        CloseFoodRecordFile(g_file);
    } catch (const EBrelvaneError&) {
        // The file is closed with its changes dropped: the list goes back to what it holds.
        try {
            TSportList list = ReadActivitiesFile(fileName);
            SortActivities(list);
            // Sorted again because screens refer to entries by index.
            g_activities = std::move(list);
        } catch (const EBrelvaneError&) {
            // Unreadable now: the list keeps the changes until the next start.
        }
        throw;
    }
}

bool IsActivityFileOpen() { return g_file != nullptr; }

void StoreActivity(TSport& sport)
{
    XMLDB& file = OpenedFile(g_file, kWhat);
    if (sport.SID == -1)
        sport.SID = NewFoodRecordID(file);
    file.Save(SportToXML(sport), sport.SID, 0, GetDataPassword());
}

void DeleteActivity(TSport& sport)
{
    // Returns before looking up the file, so an unstored entry needs no open file.
    if (sport.SID == -1)
        return;
    OpenedFile(g_file, kWhat).Delete(sport.SID, 0);
    sport.SID = -1;
}
