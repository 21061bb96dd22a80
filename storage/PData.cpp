#include "PData.h"

#include "DayNumber.h"
#include "Exceptions.h"
#include "XMLData.h"
#include "XMLUtil.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

using TStatList = std::vector<std::unique_ptr<TDBC>>;

struct TStatStore {
    std::unique_ptr<TDBFManager> Manager;
    std::array<TStatList, kStatKindCount> Lists;
};

std::unique_ptr<TStatStore> g_store;
std::array<TDBDFactory, kLastPayloadKind - kFirstStatKind + 1> g_factories{};

// Days compare by their whole part. Plain arithmetic, so that a damaged date read from a
// file cannot overflow a conversion.
double DayOf(double date) { return std::trunc(date); }

// The order of the lists. A damaged date may be NaN, which must not break the sort: NaNs go last.
bool Earlier(double a, double b) { return !std::isnan(a) && (std::isnan(b) || a < b); }

// Linear scans are cheaper than further halving below this many entries.
constexpr qsizetype kLinearWindow = 5;

TStatStore& Store()
{
    if (!g_store)
        throw EInternalError(QStringLiteral("PData: the statistics store is not open"));
    return *g_store;
}

TStatList& ListOf(int kind)
{
    if (kind < kFirstStatKind || kind > kLastStatKind)
        throw EInternalError(QStringLiteral("PData: there is no record kind %1").arg(kind));
    return Store().Lists[std::size_t(kind - kFirstStatKind)];
}

// The list of a kind that new records may be added to: reserved kinds are never created.
TStatList& PayloadListOf(int kind)
{
    if (kind > kLastPayloadKind && kind <= kLastStatKind)
        throw EInternalError(QStringLiteral("PData: record kind %1 is reserved").arg(kind));
    return ListOf(kind);
}

// The index of the day's container, or -1: halving down to a window of five, then a scan.
qsizetype Locate(const TStatList& list, double date)
{
    const double day = DayOf(date);
    qsizetype lo = 0;
    qsizetype hi = qsizetype(list.size()) - 1;
    while (hi - lo + 1 > kLinearWindow) {
        const qsizetype mid = (lo + hi) / 2;
        const double midDay = DayOf(list[std::size_t(mid)]->IDDate);
        if (midDay < day)
            lo = mid;
        else if (midDay == day)
            return mid;
        else
            hi = mid;
    }
    for (qsizetype i = lo; i <= hi; ++i) {
        if (DayOf(list[std::size_t(i)]->IDDate) == day)
            return i;
    }
    return -1;
}

void Insert(TStatList& list, std::unique_ptr<TDBC> container)
{
    const auto at = std::upper_bound(list.begin(), list.end(), container->IDDate,
                                     [](double date, const auto& c) { return Earlier(date, c->IDDate); });
    list.insert(at, std::move(container));
}

QString DayText(double date) { return DayNumber::ToDate(date).toString(Qt::ISODate); }

} // namespace

// ---- kinds -------------------------------------------------------------------------------

void RegisterStatKind(int kind, TDBDFactory factory)
{
    if (kind < kFirstStatKind || kind > kLastPayloadKind)
        throw EInternalError(QStringLiteral("PData: record kind %1 cannot carry a payload").arg(kind));
    g_factories[std::size_t(kind - kFirstStatKind)] = factory;
}

std::unique_ptr<TDBD> NewStatData(int kind, TDBC* parent)
{
    if (kind < kFirstStatKind || kind > kLastPayloadKind)
        return nullptr;
    const TDBDFactory factory = g_factories[std::size_t(kind - kFirstStatKind)];
    return factory ? factory(parent) : nullptr;
}

// ---- containers --------------------------------------------------------------------------

TDBC::TDBC(int cID, double cIDDate, int cDBIndex)
    : ID(cID), IDDate(DayOf(cIDDate)),
      DBIndex(cDBIndex == -1 ? StatManager().GetDBFIndex(cIDDate) : cDBIndex)
{
}

XMLDB& TDBC::File() const { return StatManager().DBF(DBIndex); }

void TDBC::Load()
{
    if (DBData)
        return;
    // Checked before the file is read: records of reserved kinds are carried, never read.
    std::unique_ptr<TDBD> data = NewStatData(ID, this);
    if (!data)
        throw EInternalError(QStringLiteral("PData: no payload class for record kind %1").arg(ID));
    const XMLNode* tree = File().Load(ID, IDDate, GetDataPassword());
    if (!tree) {
        throw EInternalError(
            QStringLiteral("PData: the record of kind %1 for %2 is not stored").arg(ID).arg(DayText(IDDate)));
    }
    data->CopyFromXML(*tree);
    DBData = std::move(data);
}

void TDBC::Save()
{
    if (!DBData)
        throw EInternalError(QStringLiteral("PData: the record of kind %1 has no payload to save").arg(ID));
    File().Save(DBData->CopyToXML(), ID, IDDate, GetDataPassword());
}

void TDBC::Commit()
{
    XMLDB& file = File();
    file.Commit();
    file.FreeComitted();
}

// ---- the store ---------------------------------------------------------------------------

void OpenStatStore(const QString& userFolder)
{
    if (g_store)
        throw EInternalError(QStringLiteral("PData: the statistics store is open already"));
    auto store = std::make_unique<TStatStore>();
    store->Manager = std::make_unique<TDBFManager>(userFolder, QStringLiteral("PS"));
    // The keys are sorted as plain values before the containers are made. A file holds the
    // days of its period only, so sorting each file's keys and taking the files by period
    // gives sorted lists; a final check catches a file that breaks the rule.
    using TKeys = std::vector<std::pair<double, int>>;
    const auto earlier = [](const auto& a, const auto& b) {
        return Earlier(a.first, b.first) || (!Earlier(b.first, a.first) && a.second < b.second);
    };
    std::array<TKeys, kStatKindCount> keys;
    for (const int i : store->Manager->ChronologicalOrder()) {
        std::array<std::size_t, kStatKindCount> firstOfFile;
        for (std::size_t k = 0; k < keys.size(); ++k)
            firstOfFile[k] = keys[k].size();
        for (const XMLHandle& entry : store->Manager->DBF(i).XMList()) {
            if (entry.hXMLID >= kFirstStatKind && entry.hXMLID <= kLastStatKind)
                keys[std::size_t(entry.hXMLID - kFirstStatKind)].emplace_back(entry.hXMLDate, i);
        }
        for (std::size_t k = 0; k < keys.size(); ++k)
            std::sort(keys[k].begin() + qsizetype(firstOfFile[k]), keys[k].end(), earlier);
    }
    for (std::size_t k = 0; k < keys.size(); ++k) {
        if (!std::is_sorted(keys[k].begin(), keys[k].end(), earlier))
            std::sort(keys[k].begin(), keys[k].end(), earlier);
        TStatList& list = store->Lists[k];
        list.reserve(keys[k].size());
        for (const auto& [date, file] : keys[k]) {
            auto container = std::make_unique<TDBC>(kFirstStatKind + int(k), date, file);
            container->IDDate = date; // the stored key, exactly as the file has it
            list.push_back(std::move(container));
        }
    }
    g_store = std::move(store);
}

void CloseStatStore()
{
    if (!g_store)
        return;
    g_store->Manager->Destroy();
    g_store.reset();
}

bool IsStatStoreOpen() { return bool(g_store); }

TDBFManager& StatManager() { return *Store().Manager; }

TDBC* FindStat(int kind, double date)
{
    const TStatList& list = ListOf(kind);
    const qsizetype i = Locate(list, date);
    return i < 0 ? nullptr : list[std::size_t(i)].get();
}

TDBC* AddStat(std::unique_ptr<TDBD> payload, int kind, double date)
{
    if (!payload)
        throw EInternalError(QStringLiteral("PData: no payload for record kind %1").arg(kind));
    TStatList& list = PayloadListOf(kind);
    if (Locate(list, date) >= 0) {
        throw EInternalError(
            QStringLiteral("PData: a record of kind %1 for %2 exists already").arg(kind).arg(DayText(date)));
    }
    auto container = std::make_unique<TDBC>(kind, date, -1);
    payload->Parent = container.get();
    container->DBData = std::move(payload);
    TDBC* added = container.get();
    Insert(list, std::move(container));
    return added;
}

TDBC* GetStat(int kind, double date)
{
    if (TDBC* found = FindStat(kind, date))
        return found;
    std::unique_ptr<TDBD> payload = NewStatData(kind);
    if (!payload)
        throw EInternalError(QStringLiteral("PData: no payload class for record kind %1").arg(kind));
    return AddStat(std::move(payload), kind, date);
}

void DeleteStat(int kind, double date)
{
    TStatList& list = ListOf(kind);
    const qsizetype i = Locate(list, date);
    if (i < 0)
        return;
    const TDBC& container = *list[std::size_t(i)];
    container.File().Delete(kind, container.IDDate);
    list.erase(list.begin() + i);
}

const std::vector<std::unique_ptr<TDBC>>& StatLists(int kind) { return ListOf(kind); }

void ReplaceStats(int kind, std::vector<std::pair<double, std::unique_ptr<TDBD>>> payloads)
{
    TStatList& list = PayloadListOf(kind);
    std::vector<double> days;
    for (const auto& [date, payload] : payloads) {
        if (!payload)
            throw EInternalError(QStringLiteral("PData: no payload for record kind %1").arg(kind));
        days.push_back(DayOf(date));
    }
    std::sort(days.begin(), days.end());
    if (std::adjacent_find(days.begin(), days.end()) != days.end())
        throw EInternalError(QStringLiteral("PData: two records of kind %1 for one day").arg(kind));
    // Every file the new records need opens (or is created) before the old records go.
    std::vector<int> fileIndexes;
    for (const auto& entry : payloads)
        fileIndexes.push_back(StatManager().GetDBFIndex(entry.first));

    for (const auto& container : list)
        container->File().Delete(kind, container->IDDate);
    list.clear();
    for (std::size_t i = 0; i < payloads.size(); ++i) {
        auto container = std::make_unique<TDBC>(kind, payloads[i].first, fileIndexes[i]);
        payloads[i].second->Parent = container.get();
        container->DBData = std::move(payloads[i].second);
        container->Save();
        Insert(list, std::move(container));
    }
    StatManager().CommitAll();
}
