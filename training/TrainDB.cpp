/*
 * Reads and writes workout logs, templates and personal records as XML node trees, converts
 * distances between units and finds the personal record in force on a day. The readers collect
 * every field into a temporary and assign it to the object only at the end, so a throw from a
 * missing child or an out-of-range enumeration leaves the object unchanged. The writers leave out
 * fields still holding -1 or empty text. The exercise row and the workout trim themselves (unused
 * fields, trailing empty rows) before writing. The two payload wrappers are registered with the
 * statistics store by kind, and FindDrillPR searches that store's kind 121 records.
 */
#include "TrainDB.h"

#include "TrainUtils.h"
#include "TrainXML.h"

#include "shell/Configurator.h"
#include "shell/NumberText.h"
#include "storage/DayNumber.h"
#include "storage/Exceptions.h"
#include "storage/XMLData.h"

#include <cmath>

namespace {

// Asks the configurator on every call; the wrapper constructors use it to pick their default unit.
bool Metric() { return AppConfigurator().MetricSystem() == msMetric; }

// Factors from one distance unit (row) to another (column), in TDistType order.
constexpr double kDistFactor[kTDistTypeCount][kTDistTypeCount] = {
    {1, 5280, 1760, 63360, 1609.344, 1.609344, 160934.4},
    {0.0001893939, 1, 1.0 / 3.0, 12, 0.3048, 0.0003048, 30.48},
    {0.0005681818, 3, 1, 36, 0.9144, 0.0009144, 91.44},
    {1.578283e-5, 0.08333333, 0.02777778, 1, 0.0254, 2.54e-5, 2.54},
    {0.0006213712, 3.28084, 1.093613, 39.37008, 1, 0.001, 100},
    {0.6213712, 3280.84, 1093.613, 39370.08, 1000, 1, 100000},
    {6.213712e-6, 0.0328084, 0.01093613, 0.3937008, 0.01, 1e-5, 1},
};

// Guards the indexing of the factor table, since a unit can arrive as any integer through the
// two-argument constructor.
bool ValidDistType(int t) { return t >= 0 && t < kTDistTypeCount; }

// With no values no UDCS child is written, and ReadUDCS then yields an empty vector, so the round
// trip is exact.
void WriteUDCS(XMLNode& node, const std::vector<TUDCVal>& values)
{
    if (values.empty())
        return;
    XMLNode* list = node.AddNode(QStringLiteral("UDCS"));
    for (const TUDCVal& v : values) {
        XMLNode* u = list->AddNode(QStringLiteral("u"));
        u->AddAttr(QStringLiteral("ColName"), v.ColName);
        u->AddAttr(QStringLiteral("ColVal"), v.ColValue);
    }
}

std::vector<TUDCVal> ReadUDCS(const XMLNode& X)
{
    std::vector<TUDCVal> values;
    if (const XMLNode* list = X.FindNode(u"UDCS")) {
        // Every child of UDCS is taken as one value, whatever its name; duplicates are kept in
        // order.
        for (const auto& u : list->Children)
            values.push_back({u->GetAttrS(u"ColName"), u->GetAttrS(u"ColVal")});
    }
    return values;
}

// The exception text names both the parent and the missing child.
const XMLNode& RequiredChild(const XMLNode& X, QStringView name)
{
    const XMLNode* child = X.FindNode(name);
    if (!child)
        throw EInvalidXMLFile(QStringLiteral("%1 has no %2.").arg(X.Name, name.toString()));
    return *child;
}

// -1 is the shared "unset" mark of the integer fields; readers pass -1 as their default, so an
// omitted attribute reads back as unset.
void AddIntIfSet(XMLNode& node, const char* key, qint32 value)
{
    if (value != -1)
        node.AddAttrI(QString::fromLatin1(key), value);
}

void AddTextIfSet(XMLNode& node, const char* key, const QString& value)
{
    if (!value.isEmpty())
        node.AddAttr(QString::fromLatin1(key), value);
}

} // namespace

// ---- TDistWrap -----------------------------------------------------------------------------

TDistWrap::TDistWrap() : DMetric(Metric() ? tdtMeters : tdtMiles) {}

double TDistWrap::GetQuantIn(TDistType DT) const
{
    // The unset mark is returned as is, never scaled.
    if (Quant == -1.0)
        return -1.0;
    // The same unit, or a unit outside the table, gives Quant unconverted.
    if (DT == DMetric || !ValidDistType(DT) || !ValidDistType(DMetric))
        return Quant;
    // Row is the stored unit, column the wanted one: 2 miles in meters is 2 × 1609.344 = 3218.688.
    return Quant * kDistFactor[DMetric][DT];
}

QString DistUnitWord(TDistType unit, bool singular)
{
    switch (unit) {
    case tdtMiles: return singular ? QStringLiteral("mile") : QStringLiteral("miles");
    case tdtFeet: return singular ? QStringLiteral("foot") : QStringLiteral("feet");
    case tdtYards: return singular ? QStringLiteral("yard") : QStringLiteral("yards");
    case tdtInches: return singular ? QStringLiteral("inch") : QStringLiteral("inches");
    case tdtMeters: return singular ? QStringLiteral("meter") : QStringLiteral("meters");
    // km and cm have one form, so `singular` is ignored for them.
    case tdtKM: return QStringLiteral("km");
    case tdtCentimeters: return QStringLiteral("cm");
    }
    // Reached only for a value outside the enumeration; it gives empty text.
    return {};
}

QString TDistWrap::GetString() const
{
    if (Quant == -1.0)
        return DistUnitWord(DMetric, false);
    // Only a quantity of exactly 1.0 takes the singular word: "1 meter" but "1.5 meters".
    return FormatNumber(4, Quant) + QLatin1Char(' ') + DistUnitWord(DMetric, Quant == 1.0);
}

void TDistWrap::CopyFromXML(const XMLNode& X)
{
    // The quantity is read before the enumeration check, which may throw, and is assigned only
    // after it.
    const double quant = X.GetAttrF(u"Q");
    DMetric = TDistType(ReadEnumAttr(X, u"M", kTDistTypeCount));
    Quant = quant;
}

std::unique_ptr<XMLNode> TDistWrap::CopyToXML() const
{
    auto node = std::make_unique<XMLNode>("DistWrap");
    node->AddAttrF(QStringLiteral("Q"), Quant);
    node->AddAttrI(QStringLiteral("M"), DMetric);
    return node;
}

// ---- TWeightWrap ---------------------------------------------------------------------------

TWeightWrap::TWeightWrap() : WMetric(Metric() ? tdtKG : tdtLBS) {}

QString WeightUnitWord(TWeightType unit) { return unit == tdtKG ? QStringLiteral("kg") : QStringLiteral("lbs"); }

QString TWeightWrap::GetMetricStr() const { return WeightUnitWord(WMetric); }

QString TWeightWrap::GetString() const { return Quant + QLatin1Char(' ') + GetMetricStr(); }

void TWeightWrap::SetDecimalChar(QChar decimal)
{
    // Neither mark has any other meaning in a weight expression.
    Quant.replace(u',', u'.');
    // Two passes: every mark first becomes ".", then each "." becomes "," when asked. "102,5" with
    // "." gives "102.5"; "102.5" with "," gives "102,5".
    if (decimal == u',')
        Quant.replace(u'.', u',');
}

void TWeightWrap::CopyFromXML(const XMLNode& X)
{
    QString quant = X.GetAttrSL(u"Q");
    WMetric = TWeightType(ReadEnumAttr(X, u"M", kTWeightTypeCount));
    Quant = quant;
    // Stored text always uses "."; here it takes the settings' mark for display and editing.
    SetDecimalChar(AppConfigurator().FloatingChar());
}

std::unique_ptr<XMLNode> TWeightWrap::CopyToXML() const
{
    auto node = std::make_unique<XMLNode>("WeightWrap");
    // Converts a copy, so Quant in memory keeps the settings' mark.
    node->AddAttr(QStringLiteral("Q"), QString(Quant).replace(u',', u'.'));
    node->AddAttrI(QStringLiteral("M"), WMetric);
    return node;
}

// ---- rows ----------------------------------------------------------------------------------

QString TWRow::GetUDCVal(const QString& colName) const
{
    // The first case-insensitive match wins, so "Rpe" finds a value stored under "RPE".
    for (const TUDCVal& v : UDCValues) {
        if (v.ColName.compare(colName, Qt::CaseInsensitive) == 0)
            return v.ColValue;
    }
    return {};
}

void TWRow::SetUDCVal(const QString& colName, const QString& value)
{
    // An existing name, in any case, is updated in place; only an unknown name is appended, so
    // this path never adds a second entry for one column.
    for (TUDCVal& v : UDCValues) {
        if (v.ColName.compare(colName, Qt::CaseInsensitive) == 0) {
            v.ColValue = value;
            return;
        }
    }
    UDCValues.push_back({colName, value});
}

// Sets, reps, weight and the other measures are not looked at; a row with no exercise, notes or
// user values counts as empty even when they are filled.
bool TDrillSet::IsEmpty() const { return WDrillID == -1 && WNotes.isEmpty() && UDCValues.empty(); }

void TDrillSet::ClearFields()
{
    // Without an exercise, or with one the dictionary does not find, every field is kept.
    if (WDrillID == -1)
        return;
    const TDrill* drill = FindDrill(WDrillID);
    if (!drill)
        return;
    // Each measurement keeps its own fields: weight keeps weight and tempo, reps keeps tempo, time
    // keeps the duration, distance-time keeps distance and duration, distance keeps the distance.
    // Sets, repetitions, rest and notes are never cleared here.
    switch (drill->DrillTDM) {
    case tdmNone: break;
    case tdmWeight:
        WDist.Quant = -1.0;
        WDuration = -1;
        break;
    case tdmReps:
        WWeight.Quant.clear();
        WDist.Quant = -1.0;
        WDuration = -1;
        break;
    case tdmTime:
        WWeight.Quant.clear();
        WDist.Quant = -1.0;
        WTempo.clear();
        break;
    case tdmDistanceTime:
        WWeight.Quant.clear();
        WTempo.clear();
        break;
    case tdmDistance:
        WWeight.Quant.clear();
        WDuration = -1;
        WTempo.clear();
        break;
    }
}

void TDrillSet::CopyFromXML(const XMLNode& X)
{
    TDrillSet r;
    r.WLimb = TLimb(ReadEnumAttr(X, u"Limb", kTLimbCount));
    r.WWeight.CopyFromXML(RequiredChild(X, u"WeightWrap"));
    r.WDist.CopyFromXML(RequiredChild(X, u"DistWrap"));
    r.WDrillID = X.GetAttrI(u"DID", -1);
    r.WSets = X.GetAttrI(u"Sets", -1);
    r.WReps = X.GetAttrS(u"Reps");
    r.WTempo = X.GetAttrS(u"Tempo");
    r.WDuration = X.GetAttrI(u"Dur", -1);
    r.WRest = X.GetAttrI(u"Rest", -1);
    r.WNotes = X.GetAttrS(u"Notes");
    r.WWarmUp = X.GetAttrB(u"WarmUp", false);
    r.UDCValues = ReadUDCS(X);
    *this = std::move(r);
}

// Not const: ClearFields changes the row itself, not only what is written.
std::unique_ptr<XMLNode> TDrillSet::CopyToXML()
{
    ClearFields();
    auto node = std::make_unique<XMLNode>("DSet");
    AddIntIfSet(*node, "DID", WDrillID);
    AddIntIfSet(*node, "Sets", WSets);
    AddTextIfSet(*node, "Reps", WReps);
    AddTextIfSet(*node, "Tempo", WTempo);
    AddIntIfSet(*node, "Dur", WDuration);
    AddIntIfSet(*node, "Rest", WRest);
    AddTextIfSet(*node, "Notes", WNotes);
    // Written only when true, so a row that is not a warm-up has no WarmUp attribute and reads
    // back false.
    if (WWarmUp)
        node->AddAttrB(QStringLiteral("WarmUp"), true);
    node->AddAttrI(QStringLiteral("Limb"), WLimb);
    node->AddNode(WWeight.CopyToXML());
    node->AddNode(WDist.CopyToXML());
    WriteUDCS(*node, UDCValues);
    return node;
}

void TWSection::CopyFromXML(const XMLNode& X)
{
    TWSection r;
    r.Name = X.GetAttrS(u"Name");
    r.Duration = X.GetAttrI(u"Dur", -1);
    r.Reps = X.GetAttrI(u"Reps", -1);
    r.Rest = X.GetAttrI(u"Rest", -1);
    r.Notes = X.GetAttrS(u"Notes");
    r.UDCValues = ReadUDCS(X);
    *this = std::move(r);
}

std::unique_ptr<XMLNode> TWSection::CopyToXML() const
{
    auto node = std::make_unique<XMLNode>("WSec");
    node->AddAttr(QStringLiteral("Name"), Name);
    AddIntIfSet(*node, "Dur", Duration);
    AddIntIfSet(*node, "Reps", Reps);
    AddIntIfSet(*node, "Rest", Rest);
    AddTextIfSet(*node, "Notes", Notes);
    WriteUDCS(*node, UDCValues);
    return node;
}

// ---- TWorkout ------------------------------------------------------------------------------

TWorkout::TWorkout(const TWorkout& other)
    : WID(other.WID), Name(other.Name), WDate(other.WDate), TOD(other.TOD), MET(other.MET), METName(other.METName),
      Duration(other.Duration), Notes(other.Notes), WCols(other.WCols)
{
    // Clone keeps each row's class, so sections stay sections in the copy.
    WSets.reserve(other.WSets.size());
    for (const auto& row : other.WSets)
        WSets.push_back(row->Clone());
}

TWorkout& TWorkout::operator=(const TWorkout& other)
{
    // The full copy is built before anything is replaced, so a throw while cloning leaves this
    // workout as it was.
    if (this != &other)
        *this = TWorkout(other);
    return *this;
}

void TWorkout::AssertRows(int rows)
{
    // Never removes rows; a count at or below the current size does nothing.
    while (int(WSets.size()) < rows)
        WSets.push_back(std::make_unique<TDrillSet>());
}

void TWorkout::CopyFromXML(const XMLNode& X)
{
    TWorkout r;
    // The record ID is not part of the XML and carries over from this object.
    r.WID = WID;
    r.Name = X.GetAttrS(u"Name");
    r.METName = X.GetAttrS(u"METStr");
    r.Notes = X.GetAttrS(u"Notes");
    // Missing attributes default to this workout's current values rather than -1.
    r.WDate = X.GetAttrF(u"Date", WDate);
    r.TOD = X.GetAttrF(u"TOD", TOD);
    r.MET = float(X.GetAttrF(u"MET", MET));
    r.Duration = X.GetAttrI(u"Dur", Duration);
    r.WCols.CopyFromXML(RequiredChild(X, u"SCOLMAP"));
    if (const XMLNode* rows = X.FindNode(u"WSets")) {
        for (const auto& child : rows->Children) {
            // Any child not named DSet is read as a section.
            if (child->Name == u"DSet") {
                auto row = std::make_unique<TDrillSet>();
                row->CopyFromXML(*child);
                r.WSets.push_back(std::move(row));
            } else {
                auto row = std::make_unique<TWSection>();
                row->CopyFromXML(*child);
                r.WSets.push_back(std::move(row));
            }
        }
    }
    *this = std::move(r);
}

std::unique_ptr<XMLNode> TWorkout::CopyToXML()
{
    // Trims the workout itself, stopping at the first section or non-empty row: [section, row A,
    // empty, empty] becomes [section, row A].
    while (!WSets.empty()) {
        const auto* row = dynamic_cast<const TDrillSet*>(WSets.back().get());
        if (!row || !row->IsEmpty())
            break;
        WSets.pop_back();
    }
    auto node = std::make_unique<XMLNode>("Workout");
    node->AddAttr(QStringLiteral("Name"), Name);
    // Unset dates, MET and strings are left out; on reading, the reader's current values fill
    // them.
    if (WDate != -1.0)
        node->AddAttrF(QStringLiteral("Date"), WDate);
    if (TOD != -1.0)
        node->AddAttrF(QStringLiteral("TOD"), TOD);
    if (MET != -1.0f)
        node->AddAttrF(QStringLiteral("MET"), MET);
    AddTextIfSet(*node, "METStr", METName);
    AddIntIfSet(*node, "Dur", Duration);
    AddTextIfSet(*node, "Notes", Notes);
    node->AddNode(WCols.CopyToXML());
    if (!WSets.empty()) {
        XMLNode* rows = node->AddNode(QStringLiteral("WSets"));
        for (const auto& row : WSets) {
            // A row that is not an exercise row is treated as a section, so TDrillSet and
            // TWSection must remain the only row classes.
            if (auto* set = dynamic_cast<TDrillSet*>(row.get()))
                rows->AddNode(set->CopyToXML());
            else
                rows->AddNode(static_cast<const TWSection&>(*row).CopyToXML());
        }
    }
    return node;
}

void FixMissingDrills(TWorkout& W)
{
    for (const auto& row : W.WSets) {
        auto* set = dynamic_cast<TDrillSet*>(row.get());
        // Only the ID is reset; notes and user-defined values stay with the row.
        if (set && set->WDrillID != -1 && !FindDrill(set->WDrillID))
            set->WDrillID = -1;
    }
}

// ---- TDrillPR ------------------------------------------------------------------------------

TDrillPR::TDrillPR() : PRDate(DayNumber::Today()) {}

void TDrillPR::CopyFromXML(const XMLNode& X)
{
    TDrillPR r;
    r.DrillID = X.GetAttrI(u"DID");
    r.PRLimb = TLimb(ReadEnumAttr(X, u"Limb", kTLimbCount));
    r.PRReps = X.GetAttrI(u"Reps");
    r.PRTime = X.GetAttrF(u"Time");
    r.PRNotes = X.GetAttrS(u"Notes");
    r.PRDate = X.GetAttrF(u"Date");
    r.PRWeight.CopyFromXML(RequiredChild(X, u"WeightWrap"));
    r.PRDistance.CopyFromXML(RequiredChild(X, u"DistWrap"));
    *this = std::move(r);
}

std::unique_ptr<XMLNode> TDrillPR::CopyToXML() const
{
    auto node = std::make_unique<XMLNode>("DrillPR");
    node->AddAttrI(QStringLiteral("DID"), DrillID);
    node->AddAttrI(QStringLiteral("Limb"), PRLimb);
    node->AddAttrI(QStringLiteral("Reps"), PRReps);
    node->AddAttrF(QStringLiteral("Time"), PRTime);
    AddTextIfSet(*node, "Notes", PRNotes);
    node->AddAttrF(QStringLiteral("Date"), PRDate);
    node->AddNode(PRWeight.CopyToXML());
    node->AddNode(PRDistance.CopyToXML());
    return node;
}

// ---- record payloads -----------------------------------------------------------------------

void TWWrapper::CopyFromXML(const XMLNode& X)
{
    // Every child is read as a workout whatever its name; if one throws, WList keeps its old
    // contents.
    std::vector<std::unique_ptr<TWorkout>> list;
    for (const auto& child : X.Children) {
        auto w = std::make_unique<TWorkout>();
        w->CopyFromXML(*child);
        list.push_back(std::move(w));
    }
    WList = std::move(list);
}

std::unique_ptr<XMLNode> TWWrapper::CopyToXML() const
{
    auto node = std::make_unique<XMLNode>("WW");
    for (const auto& w : WList)
        node->AddNode(w->CopyToXML());
    return node;
}

void TPRWrapper::CopyFromXML(const XMLNode& X)
{
    std::vector<std::unique_ptr<TDrillPR>> list;
    for (const auto& child : X.Children) {
        auto pr = std::make_unique<TDrillPR>();
        pr->CopyFromXML(*child);
        list.push_back(std::move(pr));
    }
    PRList = std::move(list);
}

std::unique_ptr<XMLNode> TPRWrapper::CopyToXML() const
{
    auto node = std::make_unique<XMLNode>("PRWrapper");
    for (const auto& pr : PRList)
        node->AddNode(pr->CopyToXML());
    return node;
}

int TPRWrapper::GetPRIndex(const TDrillPR& pr) const
{
    // Days are compared as whole numbers: a date of 45000.7 matches a record day of 45000.2.
    // Without a parent record nothing matches.
    if (!Parent || std::trunc(pr.PRDate) != std::trunc(Parent->IDDate))
        return -1;
    for (int i = 0; i < int(PRList.size()); ++i) {
        // Exercise and side together form the key; the first matching entry is returned.
        if (PRList[i]->DrillID == pr.DrillID && PRList[i]->PRLimb == pr.PRLimb)
            return i;
    }
    return -1;
}

namespace {

// A factory with the signature the store registers per kind, building an empty payload owned by
// the caller.
template <class Payload>
std::unique_ptr<TDBD> NewPayload(TDBC* parent)
{
    return std::make_unique<Payload>(parent);
}

} // namespace

void RegisterTrainStatKinds()
{
    RegisterStatKind(TWWrapper::Kind, NewPayload<TWWrapper>);
    RegisterStatKind(TPRWrapper::Kind, NewPayload<TPRWrapper>);
    // Also registers the option kinds, which completes the set of kinds the store must know before
    // opening.
    RegisterTrainOptionKinds();
}

namespace {

// A weight record stands for its exercise's maximum only when the rep-max table covers its
// repetitions; one of 25 repetitions resolves no relative weight, so an older record must.
bool GivesMaximum(const TDrillPR& pr)
{
    const TDrill* drill = FindDrill(pr.DrillID);
    // An unknown exercise, or one not measured by weight, always counts.
    return !drill || drill->DrillTDM != tdmWeight || RepMaxFraction(pr.PRReps) > 0;
}

} // namespace

TDrillPR* FindDrillPR(qint32 drillID, TLimb limb, double date)
{
    if (!IsStatStoreOpen())
        return nullptr;
    // Only the day part of `date` matters; records dated later that day still count.
    const double day = std::trunc(date);
    const auto& records = StatLists(TPRWrapper::Kind);
    // Walks the kind's records from the end, passing over any whose day lies after `date`.
    for (auto it = records.rbegin(); it != records.rend(); ++it) {
        if (std::trunc((*it)->IDDate) > day)
            continue;
        (*it)->Load();
        const auto* wrapper = dynamic_cast<const TPRWrapper*>((*it)->DBData.get());
        if (!wrapper)
            continue;
        for (const auto& pr : wrapper->PRList) {
            // Within one day the first entry that matches and passes both checks is returned; the
            // pointer stays owned by the wrapper's list.
            if (pr->DrillID == drillID && pr->PRLimb == limb && pr->IsValid() && GivesMaximum(*pr))
                return pr.get();
        }
    }
    return nullptr;
}
