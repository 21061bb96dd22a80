#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class XMLNode;
class XMLDB;

// The exercise dictionary: exercises and the small vocabularies they are classified with,
// shared by every user of the installation in "GDDB.DAT" in the data folder. Record IDs
// 11..20 hold classifications, IDs above 20 exercises.

// How an exercise is measured; decides which fields of a workout row mean anything.
enum TDM { tdmNone = 0, tdmWeight = 1, tdmReps = 2, tdmTime = 3, tdmDistanceTime = 4, tdmDistance = 5 };
constexpr int kTDMCount = 6;
// Whether an exercise is done one side at a time.
enum TLat { tlBilateral = 0, tlUnilateral = 1 };
constexpr int kTLatCount = 2;

class TDrill {
public:
    TDrill() = default;
    // A copy is a new exercise: every field but DID, which is -1 until the copy is saved.
    TDrill(const TDrill& other);
    TDrill& operator=(const TDrill&) = delete;

    qint32 DID = -1; // the record ID in GDDB.DAT
    QString Name;
    QString ShorterName;
    QString Muscles;
    QString Equipment;
    QString TOM; // movement type
    TDM DrillTDM = tdmNone;
    TLat Lat = tlBilateral;
    QString Instructions;
    QString UD1, UD2, UD3, UD4;
    QString URLImage;
    bool Deleted = false;

    // The dictionary record. Reading throws EInvalidXMLFile (EMissingAttribute) without Name,
    // TDM or LAT, or with a TDM or LAT outside its range; the object is then unchanged.
    void CopyFromXML(const XMLNode& X);
    std::unique_ptr<XMLNode> CopyToXML() const;
    // The form carried in exchange packages: the ID first, no image path, no deleted mark.
    void CopyFromPackageXML(const XMLNode& X);
    std::unique_ptr<XMLNode> CopyToPackageXML() const;

    // The value of classification cid (11..17) in this exercise; null for other IDs.
    QString* ClassValue(qint32 cid);
};

class TDClass {
public:
    qint32 CID = -1; // record ID 11..20
    QString Name;
    QStringList SubS;

    void CopyFromXML(const XMLNode& X);
    std::unique_ptr<XMLNode> CopyToXML() const;
};

// The fixed classifications.
constexpr qint32 kClassMuscles = 11;
constexpr qint32 kClassMovement = 12;
constexpr qint32 kClassEquipment = 13;
constexpr qint32 kClassUser1 = 14; // 14..17, their names editable
constexpr qint32 kClassUser4 = 17;
constexpr qint32 kFirstDrillID = 21;
constexpr qint32 kDrillIDLimit = 2147483642;
// The default name of a fixed classification; empty for other IDs.
QString DefaultDClassName(qint32 cid);

using TDrillList = std::vector<std::unique_ptr<TDrill>>;
using TDClassList = std::vector<std::unique_ptr<TDClass>>;

// --- The in-memory dictionary (program start to program end) ---
TDClassList& DrillClasses();
TDrillList& ActiveDrills();
TDrillList& DeletedDrills();

// The file. Open while the dictionary screen is open, during the start-up load and imports.
// Throws EXMLIOError when the file cannot be opened or created.
void OpenDrillFile(const QString& dataFolder);
// Commits and closes; nothing when it is not open. A failed commit throws and closes it all the
// same, its pending changes dropped.
void CloseDrillFile();
bool IsDrillFileOpen();

// Replaces the lists by the records of the open file, creates and saves each missing fixed
// classification (11, 13, 12, 14..17) and sorts the active list. Throws EInvalidXMLFile,
// naming the record, when one cannot be read; the lists are then left as they were.
void LoadDrills();
// The start-up step: open GDDB.DAT in the data folder, LoadDrills, close it.
void LoadDrillDictionary(const QString& dataFolder);
// Fills the lists from GDDB.DAT in the data folder without writing anything (no missing
// classification is created; a missing file gives empty lists), for readers of a diary that
// may be open in the program.
void ReadDrillDictionary(const QString& dataFolder);
// At program end.
void FreeDrills();

// The exercise with the ID among the active, then the deleted exercises; null when none.
TDrill* FindDrill(qint32 id);
TDClass* FindDClass(qint32 cid);

// Writes the exercise into the open file, drawing its ID (21 and up) when it has none.
void SaveDrill(TDrill& drill);
// Writes the classification; EInternalError "Bad DClass ID" when its CID is -1.
void SaveDClass(const TDClass& dclass);
// Marks the exercise deleted, saves it and moves it from the active to the deleted list.
void DeleteDrill(TDrill& drill);

// True when an active exercise other than `id` has the name, compared after trimming,
// without blanks and ignoring case.
bool DrillNameExists(const QString& name, qint32 id);
// The active list by name, ignoring case.
void SortDrills();

// True when every word of the filter (split at blanks and other separators) is contained
// in the text, ignoring case; a blank filter matches everything.
bool WordFilterMatches(const QString& filter, const QString& text);

struct TDrillFilter {
    QString Name;
    QString Muscles;
    QString Equipment;
    QString TOM;
    QString UD[4];
};
// Indices into ActiveDrills() of the exercises every filter matches, in list order; the name
// filter matches the name or the short name.
std::vector<int> FilterDrills(const TDrillFilter& filter);

// Writes a whole new dictionary file (the shipped one): classifications, then exercises
// under IDs 21, 22, ... in list order. An existing file is replaced. Throws EXMLIOError.
void WriteDrillDatabaseFile(const QString& fileName, const TDClassList& classes, const TDrillList& drills);
