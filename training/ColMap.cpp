/*
 * Keeps a workout's ordered columns in a fixed array with a count of used entries, converts them
 * to and from an XML node, and maps visible positions to array indices so that moving and hiding
 * work on what the grid shows. The user's default map lives in the statistics store under the
 * class's Kind and DefaultKey. DefaultColMap falls back to the built-in layout when the store is
 * closed, the record is missing or of another type, or every column is hidden. SynchronizeUDCs
 * adds entries for stored user-defined columns the map lacks.
 */
#include "ColMap.h"

#include "TrainUtils.h"

#include "storage/DBFManager.h"
#include "storage/Exceptions.h"
#include "storage/XMLData.h"

namespace {

// Indexed by column ordinal; the col_user_def entry is empty because ColumnTitle takes that title
// from UDCName.
const char* const kTitles[kPredefinedColCount] = {
    "SECTION/EXERCISE (Limb)", "SETS", "REPS", "WEIGHT", "%1RM", "%NRM", "TEMPO", "TUT", "VOLUME", "PACE",
    "DISTANCE", "TIME", "REST", "NOTES", "", "UNDEFINED"};

// Pixel widths for the first fourteen ordinals, col_section_drill to col_notes; BuiltInColMap
// takes its column count from this array's size.
constexpr int kDefaultWidths[] = {159, 32, 32, 59, 56, 56, 47, 34, 50, 47, 62, 51, 54, 133};

} // namespace

QString ColumnTitle(const TColRec& col)
{
    // A column is only ever one of the enumerators: reading a map refuses any other number.
    if (col.ColID == col_user_def)
        return col.UDCName;
    return QString::fromLatin1(kTitles[col.ColID]);
}

TColMap::TColMap(TDBC* parent) : TDBD(parent) {}

// The copy has no owning record, only the column data.
TColMap::TColMap(const TColMap& other) : TDBD(nullptr), ColMap(other.ColMap), ColCnt(other.ColCnt) {}

TColMap& TColMap::operator=(const TColMap& other)
{
    // The owning record stays this map's own.
    ColMap = other.ColMap;
    ColCnt = other.ColCnt;
    return *this;
}

void TColMap::CopyFromXML(const XMLNode& X)
{
    // Checked before filling, so that cols[n++] cannot run past the fixed array.
    if (X.Children.size() > size_t(MaxCols))
        throw EInvalidXMLFile(QStringLiteral("A column map holds more than %1 columns").arg(MaxCols));
    // Built in a local array and assigned only after every child has passed its checks.
    std::array<TColRec, MaxCols> cols;
    int n = 0;
    for (const auto& child : X.Children) {
        TColRec& c = cols[n++];
        c.Hidden = child->GetAttrI(u"HIDDEN") != 0;
        const int id = child->GetAttrI(u"COLID");
        // Any ordinal of the enum is accepted, col_user_def and col_undef too; 16 or -1 is
        // refused.
        if (id < 0 || id >= kPredefinedColCount)
            throw EInvalidXMLFile(QStringLiteral("A column map names an unknown column %1").arg(id));
        c.ColID = TPredefinedCols(id);
        c.UDCName = child->GetAttrS(u"UDCNAME");
        c.CurWidth = child->GetAttrI(u"WIDTH");
    }
    ColMap = std::move(cols);
    ColCnt = n;
}

std::unique_ptr<XMLNode> TColMap::CopyToXML() const
{
    auto node = std::make_unique<XMLNode>("SCOLMAP");
    // Hidden entries are written too, in display order, so reading back restores order and
    // visibility.
    for (int i = 0; i < ColCnt; ++i) {
        const TColRec& c = ColMap[i];
        XMLNode* col = node->AddNode(QStringLiteral("COL"));
        col->AddAttrI(QStringLiteral("HIDDEN"), c.Hidden ? 1 : 0);
        col->AddAttrI(QStringLiteral("COLID"), int(c.ColID));
        col->AddAttr(QStringLiteral("UDCNAME"), c.UDCName);
        col->AddAttrI(QStringLiteral("WIDTH"), c.CurWidth);
    }
    return node;
}

bool TColMap::Append(const TColRec& col)
{
    if (ColCnt >= MaxCols)
        return false;
    ColMap[ColCnt++] = col;
    return true;
}

int TColMap::VisibleCount() const
{
    int n = 0;
    for (int i = 0; i < ColCnt; ++i)
        n += ColMap[i].Hidden ? 0 : 1;
    return n;
}

int TColMap::MapIndexOfVisible(int k) const
{
    if (k < 0)
        return -1;
    for (int i = 0; i < ColCnt; ++i) {
        // k is decremented on each visible entry only; with Hidden flags F,T,F and k=1, index 0
        // takes k to 0, index 1 is skipped, index 2 is returned.
        if (!ColMap[i].Hidden && k-- == 0)
            return i;
    }
    return -1;
}

void TColMap::MoveVisibleColumn(int P, int Q)
{
    const int from = MapIndexOfVisible(P);
    const int to = MapIndexOfVisible(Q);
    if (from < 0 || to < 0 || from == to)
        return;
    const TColRec moved = ColMap[from];
    // Hidden entries between the two places shift as well; for from=1, to=3, entries 2 and 3 move
    // to 1 and 2 and the moved one lands at 3.
    if (from < to) {
        for (int i = from; i < to; ++i)
            ColMap[i] = ColMap[i + 1];
    } else {
        for (int i = from; i > to; --i)
            ColMap[i] = ColMap[i - 1];
    }
    ColMap[to] = moved;
}

bool TColMap::SetHidden(int index, bool hidden)
{
    if (index < 0 || index >= ColCnt)
        return false;
    // Refused only for the one remaining visible entry; showing, or hiding an entry already
    // hidden, succeeds for any valid index.
    if (hidden && !ColMap[index].Hidden && VisibleCount() <= 1)
        return false;
    ColMap[index].Hidden = hidden;
    return true;
}

TColMap BuiltInColMap()
{
    TColMap map;
    for (int i = 0; i < int(std::size(kDefaultWidths)); ++i)
        map.Append(TColRec{false, TPredefinedCols(i), QString(), kDefaultWidths[i]});
    return map;
}

TColMap DefaultColMap()
{
    if (!IsStatStoreOpen())
        return BuiltInColMap();
    TDBC* rec = FindStat(TColMap::Kind, TColMap::DefaultKey);
    if (!rec)
        return BuiltInColMap();
    rec->Load();
    const auto* stored = dynamic_cast<const TColMap*>(rec->DBData.get());
    // A record of another type or a map with no visible column is not used, so the grid gets a
    // column to show.
    if (!stored || stored->VisibleCount() == 0)
        return BuiltInColMap();
    // Returned through the copy constructor, so the result has no owning record.
    return *stored;
}

void MakeDefaultColMap(const TColMap& state)
{
    // Any earlier default record is deleted first; the new record owns its own copy of `state`.
    DeleteStat(TColMap::Kind, TColMap::DefaultKey);
    auto copy = std::make_unique<TColMap>(state);
    TDBC* rec = AddStat(std::move(copy), TColMap::Kind, TColMap::DefaultKey);
    rec->Save();
    StatManager().CommitAll();
}

bool SynchronizeUDCs(TColMap& map)
{
    bool added = false;
    for (const TUDC& udc : LoadUDCs()) {
        const QString name = udc.UDC_name.trimmed();
        bool found = false;
        for (int i = 0; i < map.ColCnt && !found; ++i) {
            const TColRec& c = map.ColMap[i];
            // " Heart Rate " matches an entry named "heart rate"; only user-defined entries are
            // compared.
            found = c.ColID == col_user_def && c.UDCName.trimmed().compare(name, Qt::CaseInsensitive) == 0;
        }
        // The appended entry keeps the trimmed name; when the map is full the column is left out
        // and the loop goes on.
        if (!found && map.Append(TColRec{false, col_user_def, name, udc.UDC_width}))
            added = true;
    }
    return added;
}
