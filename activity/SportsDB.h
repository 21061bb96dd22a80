#pragma once

#include <QString>
#include <QStringView>
#include <memory>
#include <vector>

class XMLDB;
class XMLNode;

// The installation's dictionary of physical activities, shared by every user: each activity
// with its MET value (1 = resting) and the duration it is usually done for. Kept in "SAA.DAT"
// in the data folder, one "Sport" record each.

inline constexpr QStringView kActivityFileName = u"SAA.DAT";
// MET values and default durations the editor accepts.
inline constexpr double kMinMET = 0.9;
inline constexpr double kMaxMET = 23;
inline constexpr int kMinDuration = 1;
inline constexpr int kMaxDuration = 1440;

struct TSport {
    qint32 SID = -1; // its record in "SAA.DAT"; -1 while not stored
    QString Activity;
    double METValue = 0;
    qint32 DefaultPeriod = 0; // minutes

    TSport() = default;
    TSport(QString activity, double met, qint32 period) : Activity(std::move(activity)), METValue(met), DefaultPeriod(period) {}
    // A copy is a new entry: it is not stored yet.
    TSport(const TSport& other) : Activity(other.Activity), METValue(other.METValue), DefaultPeriod(other.DefaultPeriod) {}
    TSport& operator=(const TSport&) = delete;
};

using TSportList = std::vector<std::unique_ptr<TSport>>;

// The program-wide list, sorted by name ignoring case. Screens refer to entries by index.
TSportList& ActivityList();
// Sorts by the upper-cased names, ordinally.
void SortActivities(TSportList& list = ActivityList());

// "Sport" with "Activity", "MET" and "Per".
std::unique_ptr<XMLNode> SportToXML(const TSport& sport);
// Throws EMissingAttribute (an EInvalidXMLFile) when one of the three is missing or unreadable.
std::unique_ptr<TSport> SportFromXML(const XMLNode& node);

// The start-up load: every record of "SAA.DAT" in the data folder (an empty file is made when
// there is none) into ActivityList, sorted. A damaged record throws EInvalidXMLFile whose
// message names the file and says how to get going again; the list is then left empty.
void LoadActivities(const QString& dataFolder);
// At program end.
void FreeActivities();

// The activities of any activities file, in file order, each with its record identifier (the
// data tool and tests; the file is only read). Same errors as LoadActivities.
TSportList ReadActivitiesFile(const QString& fileName);
// Writes a new activities file holding the list (identifiers drawn as StoreActivity does),
// replacing fileName in one step. Throws EXMLIOError.
void WriteActivitiesFile(const TSportList& list, const QString& fileName);

// "SAA.DAT" is open while the dictionary screen is shown (and during an import).
void OpenActivityFile(const QString& dataFolder);
// Commits and closes; nothing when it is not open. A failed commit throws and closes it all the
// same: what was committed before stays, and ActivityList goes back to it (it stays as it is
// when the file cannot be read).
void CloseActivityFile();
bool IsActivityFileOpen();

// Writes the entry into the open file, drawing a free identifier first when it has none.
void StoreActivity(TSport& sport);
// Removes the entry's record from the open file and sets its SID to -1; nothing when it is
// not stored.
void DeleteActivity(TSport& sport);
