#pragma once

#include "DBFManager.h"

#include <memory>
#include <utility>
#include <vector>

class TDBC;
class XMLNode;

// The statistics store: the logged-in user's dated records. Each record has a kind, which
// selects its payload class, and a day; it lives in the statistics file of its day's period.
// In memory every kind has a list of containers sorted by day whose payloads load on demand.

constexpr int kFirstStatKind = 111;
constexpr int kLastPayloadKind = 122; // kinds above are reserved: listed, never created or loaded
constexpr int kLastStatKind = 133;
constexpr int kStatKindCount = kLastStatKind - kFirstStatKind + 1;

// A record's payload. Each payload class fills itself from its stored tree and builds a new
// tree of its current state.
class TDBD {
public:
    explicit TDBD(TDBC* parent) : Parent(parent) {}
    virtual ~TDBD() = default;
    TDBD(const TDBD&) = delete;
    TDBD& operator=(const TDBD&) = delete;

    virtual void CopyFromXML(const XMLNode& X) = 0;
    virtual std::unique_ptr<XMLNode> CopyToXML() const = 0;

    TDBC* Parent; // the container holding the payload (not owned)
};

// Payload classes are registered by the subsystems that own them, one per kind 111-122.
using TDBDFactory = std::unique_ptr<TDBD> (*)(TDBC* parent);
// Throws EInternalError for a kind outside 111-122. A later registration replaces an earlier one.
void RegisterStatKind(int kind, TDBDFactory factory);
// A new payload of the kind's class with its defaults; null for a kind without a class.
std::unique_ptr<TDBD> NewStatData(int kind, TDBC* parent = nullptr);

// One record of the store.
class TDBC {
public:
    // cDBIndex -1: the file of the day's period, opened or created on the spot.
    // The date's time of day is dropped.
    TDBC(int cID, double cIDDate, int cDBIndex);

    int ID;
    double IDDate;
    std::unique_ptr<TDBD> DBData; // null until loaded or created
    int DBIndex;

    // Loads the payload unless it is in memory. Throws EInvalidXMLFile when the stored record
    // is damaged and EInternalError when the kind has no payload class (reserved kinds are
    // never loaded) or the record is not stored.
    void Load();
    // Stores the payload's current state in its file; nothing reaches the disk before a commit.
    void Save();
    // Commits the record's file and releases its cached trees.
    void Commit();
    // Releases the payload; it loads again on demand.
    void FreeDBD() { DBData.reset(); }
    XMLDB& File() const;
};

// Opens the store of the user whose folder is given (at login and at user creation).
// Throws EXMLIOError when a statistics file does not open; the store then stays closed.
void OpenStatStore(const QString& userFolder);
// Commits every file and closes the store; nothing when it is closed. When a commit fails
// it throws and the store stays open with the changes pending.
void CloseStatStore();
bool IsStatStoreOpen();
// The files of the open store. The store's operations throw EInternalError while it is closed.
TDBFManager& StatManager();

// The record of the kind for the day of `date` (its time of day ignored), or null.
TDBC* FindStat(int kind, double date);
// The record of the kind for the day, created with the payload's defaults when missing
// (not saved until the caller saves it).
TDBC* GetStat(int kind, double date);
// Adds a record for a payload made by the caller; the day must not have one yet. Not saved.
TDBC* AddStat(std::unique_ptr<TDBD> payload, int kind, double date);
// Removes the record of the kind for the day; nothing when there is none.
void DeleteStat(int kind, double date);
// The kind's records sorted by day, oldest first.
const std::vector<std::unique_ptr<TDBC>>& StatLists(int kind);
// Replaces every record of the kind by the given (day, payload) pairs, saves them and commits
// the store. The days must differ; every period file is opened before anything changes.
void ReplaceStats(int kind, std::vector<std::pair<double, std::unique_ptr<TDBD>>> payloads);
