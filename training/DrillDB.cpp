/*
 * Holds the exercise dictionary in memory as three global lists, classifications, active exercises
 * and deleted exercises, and moves records between them and the record file. A single global
 * handle stands for the open file: OpenDrillFile must come before LoadDrills, SaveDrill,
 * SaveDClass and DeleteDrill, which throw EInternalError without it, and CloseDrillFile ends it.
 * Reading fills fresh lists and hands them over only once every record has been read; IDs below 11
 * are passed over, 11..20 become classifications and higher IDs exercises, split by their deleted
 * mark. Exercises share one attribute writer and reader, the dictionary form adding the image path
 * and deleted mark, the package form the ID.
 */
#include "DrillDB.h"

#include "TrainXML.h"

#include "storage/Exceptions.h"
#include "storage/RecordFileScope.h"
#include "storage/RecordFiles.h"
#include "storage/XMLData.h"
#include "storage/XMLDatabase.h"
#include "storage/XMLUtil.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <algorithm>

namespace {

// Null while the file is closed; OpenDrillFile refuses to replace a handle that is set.
std::unique_ptr<XMLDB> g_file;
TDClassList g_classes;
TDrillList g_active;
TDrillList g_deleted;

XMLDB& OpenedDrillFile()
{
    if (!g_file)
        throw EInternalError(QStringLiteral("The exercise dictionary file is not open."));
    return *g_file;
}

void WriteCommon(XMLNode& node, const TDrill& d)
{
    node.AddAttr(QStringLiteral("Name"), d.Name);
    node.AddAttr(QStringLiteral("ShortName"), d.ShorterName);
    node.AddAttr(QStringLiteral("Muscles"), d.Muscles);
    node.AddAttr(QStringLiteral("Equipment"), d.Equipment);
    node.AddAttr(QStringLiteral("TOM"), d.TOM);
    node.AddAttrI(QStringLiteral("TDM"), d.DrillTDM);
    node.AddAttrI(QStringLiteral("LAT"), d.Lat);
    node.AddAttr(QStringLiteral("Instructions"), d.Instructions);
    node.AddAttr(QStringLiteral("UDOne"), d.UD1);
    node.AddAttr(QStringLiteral("UDTwo"), d.UD2);
    node.AddAttr(QStringLiteral("UDThree"), d.UD3);
    node.AddAttr(QStringLiteral("UDFour"), d.UD4);
}

// Everything is read before anything is assigned, so a damaged record changes nothing.
void ReadCommon(const XMLNode& X, TDrill& d)
{
    // Name, TDM and LAT go into a scratch record first; each enum is read with its count as the
    // limit.
    TDrill r;
    r.Name = X.GetAttrSL(u"Name");
    r.DrillTDM = TDM(ReadEnumAttr(X, u"TDM", kTDMCount));
    r.Lat = TLat(ReadEnumAttr(X, u"LAT", kTLatCount));
    d.Name = r.Name;
    d.DrillTDM = r.DrillTDM;
    d.Lat = r.Lat;
    d.ShorterName = X.GetAttrS(u"ShortName");
    d.Muscles = X.GetAttrS(u"Muscles");
    d.Equipment = X.GetAttrS(u"Equipment");
    d.TOM = X.GetAttrS(u"TOM");
    d.Instructions = X.GetAttrS(u"Instructions");
    d.UD1 = X.GetAttrS(u"UDOne");
    d.UD2 = X.GetAttrS(u"UDTwo");
    d.UD3 = X.GetAttrS(u"UDThree");
    d.UD4 = X.GetAttrS(u"UDFour");
}

// Removes every whitespace character, so "Bench  Press " and "benchpress" compare equal in
// DrillNameExists.
QString Squeezed(const QString& name)
{
    QString s = name.trimmed();
    s.remove(QRegularExpression(QStringLiteral("\\s")));
    return s;
}

// A blank filter has no words and so matches any text, empty text included.
bool FilterOrEmpty(const QString& filter, const QString& text) { return WordFilterMatches(filter, text); }

} // namespace

// ---- TDrill --------------------------------------------------------------------------------

TDrill::TDrill(const TDrill& other)
    : DID(-1), Name(other.Name), ShorterName(other.ShorterName), Muscles(other.Muscles), Equipment(other.Equipment),
      TOM(other.TOM), DrillTDM(other.DrillTDM), Lat(other.Lat), Instructions(other.Instructions), UD1(other.UD1),
      UD2(other.UD2), UD3(other.UD3), UD4(other.UD4), URLImage(other.URLImage), Deleted(other.Deleted)
{
}

void TDrill::CopyFromXML(const XMLNode& X)
{
    ReadCommon(X, *this);
    URLImage = X.GetAttrS(u"UImg");
    // Only the attribute's presence counts; CopyToXML writes it with an empty value.
    Deleted = X.FindAttr(u"Deleted") != nullptr;
}

std::unique_ptr<XMLNode> TDrill::CopyToXML() const
{
    auto node = std::make_unique<XMLNode>("Drill");
    WriteCommon(*node, *this);
    if (!URLImage.isEmpty())
        node->AddAttr(QStringLiteral("UImg"), URLImage);
    if (Deleted)
        node->AddAttr(QStringLiteral("Deleted"), QString());
    return node;
}

void TDrill::CopyFromPackageXML(const XMLNode& X)
{
    // The ID is read first but assigned only after ReadCommon returns, so a throw there leaves DID
    // unchanged.
    const qint32 id = X.GetAttrI(u"ID");
    ReadCommon(X, *this);
    DID = id;
}

std::unique_ptr<XMLNode> TDrill::CopyToPackageXML() const
{
    auto node = std::make_unique<XMLNode>("Drill");
    node->AddAttrI(QStringLiteral("ID"), DID);
    WriteCommon(*node, *this);
    return node;
}

// The pointer lets callers read or edit the field in place; 14..17 map to UD1..UD4.
QString* TDrill::ClassValue(qint32 cid)
{
    switch (cid) {
    case kClassMuscles: return &Muscles;
    case kClassMovement: return &TOM;
    case kClassEquipment: return &Equipment;
    case 14: return &UD1;
    case 15: return &UD2;
    case 16: return &UD3;
    case 17: return &UD4;
    default: return nullptr;
    }
}

// ---- TDClass -------------------------------------------------------------------------------

void TDClass::CopyFromXML(const XMLNode& X)
{
    // The values are the text of each child node in order; Name and SubS are assigned after all
    // are collected.
    QStringList values;
    for (const auto& child : X.Children)
        values << child->Value;
    Name = X.GetAttrS(u"Name");
    SubS = values;
}

std::unique_ptr<XMLNode> TDClass::CopyToXML() const
{
    auto node = std::make_unique<XMLNode>("DClass");
    node->AddAttr(QStringLiteral("Name"), Name);
    for (const QString& value : SubS)
        node->AddNode(std::make_unique<XMLNode>(QStringLiteral("SubC"), value));
    return node;
}

QString DefaultDClassName(qint32 cid)
{
    switch (cid) {
    case 11: return QStringLiteral("Target Muscles");
    case 12: return QStringLiteral("Movement Type");
    case 13: return QStringLiteral("Equipment");
    case 14: return QStringLiteral("User Defined #1");
    case 15: return QStringLiteral("User Defined #2");
    case 16: return QStringLiteral("User Defined #3");
    case 17: return QStringLiteral("User Defined #4");
    default: return {};
    }
}

// ---- the dictionary ------------------------------------------------------------------------

TDClassList& DrillClasses() { return g_classes; }
TDrillList& ActiveDrills() { return g_active; }
TDrillList& DeletedDrills() { return g_deleted; }

void OpenDrillFile(const QString& dataFolder)
{
    // The file name is the exercise record-file name joined to the data folder.
    if (g_file)
        throw EInternalError(QStringLiteral("The exercise dictionary file is already open."));
    const TRecordFileInfo& info = RecordFile(TRecordFileKind::Exercises);
    g_file = std::make_unique<XMLDB>(QDir(dataFolder).filePath(info.Name.toString()), info.SubSignature);
}

void CloseDrillFile()
{
    if (!g_file)
        return;
    // A commit that fails still closes the file, so that the dictionary can be opened again.
    TRecordFileScope file(g_file);
    file.Close();
}

bool IsDrillFileOpen() { return g_file != nullptr; }

namespace {

struct TDrillLists {
    TDClassList Classes;
    TDrillList Active;
    TDrillList Deleted;
};

TDrillLists ReadDrillLists(XMLDB& file)
{
    TDrillLists lists;
    std::vector<qint32> ids;
    for (const XMLHandle& h : file.XMList())
        ids.push_back(h.hXMLID);
    for (const qint32 id : ids) {
        // IDs below 11 are not dictionary records.
        if (id < 11)
            continue;
        try {
            const XMLNode* tree = file.Load(id, 0, GetDataPassword());
            // An ID that loads no tree is passed over rather than treated as damaged.
            if (!tree)
                continue;
            // The classification's CID comes from the record ID, not from its XML.
            if (id <= 20) {
                auto c = std::make_unique<TDClass>();
                c->CID = id;
                c->CopyFromXML(*tree);
                lists.Classes.push_back(std::move(c));
            } else {
                auto d = std::make_unique<TDrill>();
                d->CopyFromXML(*tree);
                // DID is set from the record ID because the dictionary form carries none; the
                // deleted mark picks the list.
                d->DID = id;
                (d->Deleted ? lists.Deleted : lists.Active).push_back(std::move(d));
            }
        } catch (const EInvalidXMLFile& e) {
            // One damaged record ends the whole read; the lists were only local, so the globals
            // stay as they were.
            throw EInvalidXMLFile(QStringLiteral("Record %1 of %2 is damaged and cannot be read (%3).")
                                      .arg(id)
                                      .arg(QDir::toNativeSeparators(file.FileName()), e.Message()));
        }
    }
    return lists;
}

void TakeLists(TDrillLists lists)
{
    // Reached only after the whole file has been read.
    g_classes = std::move(lists.Classes);
    g_active = std::move(lists.Active);
    g_deleted = std::move(lists.Deleted);
}

} // namespace

void LoadDrills()
{
    TakeLists(ReadDrillLists(OpenedDrillFile()));
    // Missing classifications are created in this order, each saved into the open file and
    // appended; a file holding only 11 and 12 gets 13 and 14..17.
    for (const qint32 cid : {11, 13, 12, 14, 15, 16, 17}) {
        if (FindDClass(cid))
            continue;
        auto c = std::make_unique<TDClass>();
        c->CID = cid;
        c->Name = DefaultDClassName(cid);
        SaveDClass(*c);
        g_classes.push_back(std::move(c));
    }
    // Only the active exercises are sorted; classifications stay in file and creation order.
    SortDrills();
}

void ReadDrillDictionary(const QString& dataFolder)
{
    const TRecordFileInfo& info = RecordFile(TRecordFileKind::Exercises);
    const QString fileName = QDir(dataFolder).filePath(info.Name.toString());
    // Checked before constructing an XMLDB, so that reading does not create the file.
    if (!QFile::exists(fileName)) {
        TakeLists({});
        return;
    }
    // A local handle apart from g_file, used whether or not the dictionary file is open.
    XMLDB file(fileName, info.SubSignature);
    TakeLists(ReadDrillLists(file));
    SortDrills();
}

void LoadDrillDictionary(const QString& dataFolder)
{
    OpenDrillFile(dataFolder);
    // LoadDrills runs while the file is open because it saves missing classifications into it.
    TRecordFileScope file(g_file);
    LoadDrills();
    file.Close();
}

void FreeDrills()
{
    g_classes.clear();
    g_active.clear();
    g_deleted.clear();
}

TDrill* FindDrill(qint32 id)
{
    // Active exercises are searched before deleted ones; the first match wins.
    for (const TDrillList* list : {&g_active, &g_deleted}) {
        for (const auto& d : *list) {
            if (d->DID == id)
                return d.get();
        }
    }
    return nullptr;
}

TDClass* FindDClass(qint32 cid)
{
    for (const auto& c : g_classes) {
        if (c->CID == cid)
            return c.get();
    }
    return nullptr;
}

void SaveDrill(TDrill& drill)
{
    XMLDB& file = OpenedDrillFile();
    // A DID of -1 marks an exercise never saved; it gets a free ID between kFirstDrillID and
    // kDrillIDLimit.
    if (drill.DID == -1)
        drill.DID = file.GetFreeID(kFirstDrillID, kDrillIDLimit);
    file.Save(drill.CopyToXML(), drill.DID, 0, GetDataPassword());
}

void SaveDClass(const TDClass& dclass)
{
    if (dclass.CID == -1)
        throw EInternalError(QStringLiteral("Bad DClass ID"));
    OpenedDrillFile().Save(dclass.CopyToXML(), dclass.CID, 0, GetDataPassword());
}

void DeleteDrill(TDrill& drill)
{
    drill.Deleted = true;
    // Saved before the lists change; an exercise not in the active list is only marked and saved.
    SaveDrill(drill);
    const auto it = std::find_if(g_active.begin(), g_active.end(), [&](const auto& d) { return d.get() == &drill; });
    if (it == g_active.end())
        return;
    // The owning pointer is moved out before its emptied slot is erased.
    g_deleted.push_back(std::move(*it));
    g_active.erase(it);
}

bool DrillNameExists(const QString& name, qint32 id)
{
    const QString wanted = Squeezed(name);
    return std::any_of(g_active.begin(), g_active.end(), [&](const auto& d) {
        // The exercise's own ID is skipped so that re-saving it under its name is not a clash; a
        // new exercise passes -1.
        return d->DID != id && Squeezed(d->Name).compare(wanted, Qt::CaseInsensitive) == 0;
    });
}

void SortDrills()
{
    // Stable, so names equal but for case keep their earlier order.
    std::stable_sort(g_active.begin(), g_active.end(),
                     [](const auto& a, const auto& b) { return a->Name.compare(b->Name, Qt::CaseInsensitive) < 0; });
}

bool WordFilterMatches(const QString& filter, const QString& text)
{
    static const QRegularExpression separators(QStringLiteral("[\\s\\p{Z}]+"));
    // Splits at whitespace and Unicode separators; SkipEmptyParts gives a blank filter no words,
    // and all_of over none is true. "bench bar" matches "Barbell Bench Press".
    const QStringList words = filter.split(separators, Qt::SkipEmptyParts);
    return std::all_of(words.begin(), words.end(),
                       [&](const QString& w) { return text.contains(w, Qt::CaseInsensitive); });
}

std::vector<int> FilterDrills(const TDrillFilter& filter)
{
    std::vector<int> result;
    for (int i = 0; i < int(g_active.size()); ++i) {
        const TDrill& d = *g_active[i];
        // The short name is tried only when there is one.
        const bool name = FilterOrEmpty(filter.Name, d.Name) ||
                          (!d.ShorterName.isEmpty() && FilterOrEmpty(filter.Name, d.ShorterName));
        if (name && FilterOrEmpty(filter.Muscles, d.Muscles) && FilterOrEmpty(filter.Equipment, d.Equipment) &&
            FilterOrEmpty(filter.TOM, d.TOM) && FilterOrEmpty(filter.UD[0], d.UD1) &&
            FilterOrEmpty(filter.UD[1], d.UD2) && FilterOrEmpty(filter.UD[2], d.UD3) &&
            FilterOrEmpty(filter.UD[3], d.UD4))
            result.push_back(i);
    }
    return result;
}

void WriteDrillDatabaseFile(const QString& fileName, const TDClassList& classes, const TDrillList& drills)
{
    // Removed first so that the new file holds only what is written here.
    QFile::remove(fileName);
    XMLDB file(fileName, RecordFile(TRecordFileKind::Exercises).SubSignature);
    for (const auto& c : classes)
        file.Save(c->CopyToXML(), c->CID, 0, GetDataPassword());
    // Exercises are numbered afresh from 21 in list order, whatever their DID.
    qint32 id = kFirstDrillID;
    for (const auto& d : drills)
        file.Save(d->CopyToXML(), id++, 0, GetDataPassword());
    file.Destroy();
}
