/*
 * Holds three groups of training helpers. The first is a lazily filled rep-max fraction table. The
 * second loads and stores user-defined columns and the training options in the statistics store,
 * with their XML forms. The third rounds weights onto a minimum-plus-increment ladder. The table
 * lives in file-level state that is filled on first use. The options live in one function-level
 * static object that LoadTrainOptions and SaveTrainOptions copy to and from the stored record. The
 * record kinds must be registered through RegisterTrainOptionKinds before the store can build
 * their payloads.
 */
#include "TrainUtils.h"

#include "ColMap.h"
#include "TrainCalc.h"

#include "shell/NumberText.h"
#include "shell/Units.h"
#include "storage/DBFManager.h"
#include "storage/Exceptions.h"
#include "storage/XMLData.h"

#include <QRandomGenerator>


#include <array>
#include <cmath>

namespace {

// Index 0 is never filled and stays 0; RepMaxFraction rejects r < 1 before reading the table.
std::array<double, kMaxTableReps + 1> g_table{};
bool g_built = false;

} // namespace

// Example: r = 1 gives (102.78 - 2.78) / 100 = 1.0, and r = 7 gives 0.8332. From r = 8 the
// exponential branch applies: 41.9 * exp(-0.44) + 53.3 ≈ 80.28, so the result is 0.8028.
double RepMaxFormula(int r)
{
    if (r <= 7)
        return (102.78 - 2.78 * r) / 100.0;
    return (41.9 * std::exp(-0.055 * r) + 53.3) / 100.0;
}

void BuildRepMaxTable()
{
    // Once the table is filled, later calls return here and leave the table as it is.
    if (g_built)
        return;
    for (int r = 1; r <= kMaxTableReps; ++r)
        g_table[r] = RepMaxFormula(r);
    g_built = true;
}

double RepMaxFraction(int r)
{
    // This check runs before the table is touched, so an out-of-range r never indexes g_table.
    if (r < 1 || r > kMaxTableReps)
        return -1.0;
    BuildRepMaxTable();
    return g_table[r];
}

// ---- user-defined columns and training options ----------------------------------------------

TUDC::TUDC(TDBC* parent) : TDBD(parent) {}

// The copy has no parent record, so it stands apart from the stored record it was taken from.
TUDC::TUDC(const TUDC& other) : TDBD(nullptr), UDC_id(other.UDC_id), UDC_name(other.UDC_name), UDC_width(other.UDC_width) {}

// Only the three column fields are copied; this object's parent stays as it was.
TUDC& TUDC::operator=(const TUDC& other)
{
    UDC_id = other.UDC_id;
    UDC_name = other.UDC_name;
    UDC_width = other.UDC_width;
    return *this;
}

// Both attributes are read before anything is assigned, so a failing read leaves the column
// unchanged. The ID is the parent record's key with its fraction cut off; without a parent it is
// -1.
void TUDC::CopyFromXML(const XMLNode& X)
{
    const QString name = X.GetAttrSL(u"Name");
    const int width = X.GetAttrI(u"Width");
    UDC_name = name;
    UDC_width = width;
    UDC_id = Parent ? int(std::trunc(Parent->IDDate)) : -1;
}

std::unique_ptr<XMLNode> TUDC::CopyToXML() const
{
    // The ID is not written, because the record's key carries it.
    auto node = std::make_unique<XMLNode>("SUDC");
    node->AddAttr(QStringLiteral("Name"), UDC_name);
    node->AddAttrI(QStringLiteral("Width"), UDC_width);
    return node;
}

std::vector<TUDC> LoadUDCs()
{
    std::vector<TUDC> list;
    // With the store closed, the result is empty.
    if (!IsStatStoreOpen())
        return list;
    for (const auto& rec : StatLists(TUDC::Kind)) {
        rec->Load();
        // A record whose payload is of another class is skipped. The ID is taken from the record
        // key rather than from the payload.
        if (const auto* udc = dynamic_cast<const TUDC*>(rec->DBData.get())) {
            TUDC copy(*udc);
            copy.UDC_id = int(std::trunc(rec->IDDate));
            list.push_back(copy);
        }
    }
    return list;
}

void SaveUDC(TUDC& udc)
{
    if (udc.UDC_id == -1) {
        // This gives 100 candidate IDs, 20 to 119.
        const int span = TUDC::LastID - TUDC::FirstID + 1;
        // Random first, as IDs were always drawn; a full range is searched in order so that
        // the draw cannot loop for ever.
        int id = TUDC::FirstID + int(QRandomGenerator::global()->bounded(span));
        // The search wraps from the last ID to the first. Example: a draw of 119 that is taken
        // tries 20 next. At most span steps are taken.
        for (int tries = 0; FindStat(TUDC::Kind, id) && tries < span; ++tries)
            id = id == TUDC::LastID ? TUDC::FirstID : id + 1;
        // This check still finds the ID taken only when all 100 IDs are in use.
        if (FindStat(TUDC::Kind, id))
            throw EInternalError(QStringLiteral("No free ID for a user-defined column"));
        udc.UDC_id = id;
    }
    // An existing record with this ID is removed first, so AddStat always builds a fresh record
    // for the key.
    DeleteStat(TUDC::Kind, udc.UDC_id);
    TDBC* rec = AddStat(std::make_unique<TUDC>(udc), TUDC::Kind, udc.UDC_id);
    rec->Save();
}

void DeleteAllUDCs()
{
    // The keys are gathered first, so that no deletion happens while StatLists' list is being
    // walked.
    std::vector<double> keys;
    for (const auto& rec : StatLists(TUDC::Kind))
        keys.push_back(rec->IDDate);
    for (double key : keys)
        DeleteStat(TUDC::Kind, key);
}

// Copies the five option fields but not the parent record. This lets the options move between
// TrainOptions() and the stored payload.
void TTrainOpt::CopyOptions(const TTrainOpt& other)
{
    UseShortNames = other.UseShortNames;
    PrintDrills = other.PrintDrills;
    PaceType = other.PaceType;
    PlatesKG = other.PlatesKG;
    PlatesLB = other.PlatesLB;
}

namespace {

// These arrays are indexed by the unit, so their order must follow TWeightType's values.
const QString kBarAttr[kTWeightTypeCount] = {QStringLiteral("BarLB"), QStringLiteral("BarKG")};
const QString kPlatesAttr[kTWeightTypeCount] = {QStringLiteral("PlatesLB"), QStringLiteral("PlatesKG")};

// A stored set: the defaults of its unit where an attribute is absent.
TBarPlates ReadBarPlates(const XMLNode& X, TWeightType unit)
{
    // Starts from the unit's defaults. A missing bar keeps the default bar, and a missing plate
    // list keeps the default plates.
    TBarPlates set = DefaultBarPlates(unit);
    set.Bar = X.GetAttrF(kBarAttr[unit], set.Bar);
    if (set.Bar < 0)
        throw EInvalidXMLFile(QStringLiteral("Training options: a bar of %1").arg(set.Bar));
    // A present plate attribute replaces the whole list. An empty value yields an empty list,
    // which is how WriteBarPlates stores a list emptied by the user. Example: "20 10 5" gives {20,
    // 10, 5}.
    if (X.FindAttr(kPlatesAttr[unit])) {
        set.Plates.clear();
        for (const QString& entry : X.GetAttrS(kPlatesAttr[unit]).split(u' ', Qt::SkipEmptyParts)) {
            double size = 0;
            // Each entry must parse and be above 0. Otherwise the whole read throws.
            if (!XMLNumbers::ReadFloat(entry, size) || size <= 0)
                throw EInvalidXMLFile(QStringLiteral("Training options: a plate of \"%1\"").arg(entry));
            set.Plates.push_back(size);
        }
    }
    return set;
}

void WriteBarPlates(XMLNode& node, const TBarPlates& set, TWeightType unit)
{
    const TBarPlates defaults = DefaultBarPlates(unit);
    if (set.Bar != defaults.Bar)
        node.AddAttrF(kBarAttr[unit], set.Bar);
    if (set.Plates != defaults.Plates) {
        QStringList sizes;
        for (double size : set.Plates)
            sizes << QString::number(size, 'g', 12);
        node.AddAttr(kPlatesAttr[unit], sizes.join(u' '));
    }
}

} // namespace

void TTrainOpt::CopyFromXML(const XMLNode& X)
{
    // Everything is read and checked before any field is set, so an exception leaves the options
    // unchanged.
    const int names = X.GetAttrI(u"Names");
    const int pace = X.GetAttrI(u"Pace");
    if (pace != tdtDistPerTime && pace != tdtTimePerDist)
        throw EInvalidXMLFile(QStringLiteral("Training options: unknown pace type %1").arg(pace));
    TBarPlates kg = ReadBarPlates(X, tdtKG);
    TBarPlates lb = ReadBarPlates(X, tdtLBS);
    UseShortNames = names != 0;
    PaceType = TPaceType(pace);
    // The flag is read from the attribute's presence alone; its value is ignored.
    PrintDrills = X.FindAttr(u"PrintDrills") != nullptr;
    PlatesKG = std::move(kg);
    PlatesLB = std::move(lb);
}

std::unique_ptr<XMLNode> TTrainOpt::CopyToXML() const
{
    auto node = std::make_unique<XMLNode>("STrainOpt");
    node->AddAttrI(QStringLiteral("Names"), UseShortNames ? 1 : 0);
    node->AddAttrI(QStringLiteral("Pace"), int(PaceType));
    if (PrintDrills)
        node->AddAttr(QStringLiteral("PrintDrills"), QString());
    WriteBarPlates(*node, PlatesKG, tdtKG);
    WriteBarPlates(*node, PlatesLB, tdtLBS);
    return node;
}

TTrainOpt& TrainOptions()
{
    // This function-level static is created on first call and lives to program end.
    static TTrainOpt options;
    return options;
}

void LoadTrainOptions()
{
    // The defaults are applied first, so a closed store or a payload of another class leaves
    // defaults rather than the previous user's options.
    TTrainOpt defaults;
    TrainOptions().CopyOptions(defaults);
    if (!IsStatStoreOpen())
        return;
    TDBC* rec = GetStat(TTrainOpt::Kind, TTrainOpt::Key);
    rec->Load();
    if (const auto* stored = dynamic_cast<const TTrainOpt*>(rec->DBData.get()))
        TrainOptions().CopyOptions(*stored);
}

void SaveTrainOptions()
{
    TDBC* rec = GetStat(TTrainOpt::Kind, TTrainOpt::Key);
    rec->Load();
    auto* stored = dynamic_cast<TTrainOpt*>(rec->DBData.get());
    // The save throws instead of silently writing nothing when the payload is of another class.
    if (!stored)
        throw EInternalError(QStringLiteral("Training options record of the wrong class"));
    stored->CopyOptions(TrainOptions());
    rec->Save();
    // The commit covers every pending change in the store, not only this record.
    StatManager().CommitAll();
}

namespace {

// Gives each registered kind a factory that builds its payload for a given record.
template <class Payload>
std::unique_ptr<TDBD> NewOptionPayload(TDBC* parent)
{
    return std::make_unique<Payload>(parent);
}

} // namespace

void RegisterTrainOptionKinds()
{
    RegisterStatKind(TUDC::Kind, NewOptionPayload<TUDC>);
    RegisterStatKind(TColMap::Kind, NewOptionPayload<TColMap>);
    RegisterStatKind(TTrainOpt::Kind, NewOptionPayload<TTrainOpt>);
}

double RoundWeightValue(double W, double minimum, double step)
{
    // A W at or below the minimum returns the minimum itself.
    if (minimum >= W)
        return minimum;
    // The rungs are computed, not walked, so that a tiny step neither runs out of steps nor
    // piles up rounding error.
    double k = std::floor((W - minimum) / step);
    double lower = minimum + k * step;
    if (lower > W) { // the division fell just above a rung
        k -= 1;
        lower = minimum + k * step;
    }
    // Example: W = 52, minimum 20, step 2.5 gives 32 / 2.5 = 12.8, so k = 12, lower = 50 and upper
    // = 52.5. Since |52.5 - 52| < |50 - 52|, the result is 52.5.
    double upper = minimum + (k + 1) * step;
    // This handles a division that fell just below a rung. W then lies on upper, so it becomes
    // lower and is returned exactly.
    if (upper <= W) {
        lower = upper;
        upper = minimum + (k + 2) * step;
    }
    // On a tie the comparison is not strictly less, so the upper rung wins. Example: W = 51.25
    // with rungs 50 and 52.5 returns 52.5.
    return std::abs(lower - W) < std::abs(upper - W) ? lower : upper;
}

int RoundWorkoutWeights(TWorkout& W, double M, double I, TWeightType unit, int onlyRow)
{
    int changed = 0;
    for (int i = 0; i < int(W.WSets.size()); ++i) {
        if (onlyRow >= 0 && i != onlyRow)
            continue;
        auto* row = dynamic_cast<TDrillSet*>(W.WSets[i].get());
        // Rows that are not exercise rows, and empty rows, are left alone.
        if (!row || row->WDrillID == -1)
            continue;
        const TDrill* drill = FindDrill(row->WDrillID);
        // Only weight exercises with an absolute weight are rounded; other weight forms are
        // skipped.
        if (!drill || drill->DrillTDM != tdmWeight || !IsAbsoluteWeight(row->WWeight.Quant))
            continue;
        const double value = EvalWeight(row->WWeight.Quant, 0, -1);
        // A value that is zero, negative or failed to evaluate is left as written.
        if (value <= 0)
            continue;
        double F = 1.0;
        // F expresses the ladder in the row's unit. With unit tdtKG and a row in pounds, the
        // ladder becomes M * LbPerKg in steps of I * LbPerKg, and the row keeps its pounds.
        if (row->WWeight.WMetric != unit)
            F = unit == tdtKG ? Units::LbPerKg : 1.0 / Units::LbPerKg;
        row->WWeight.Quant = FormatNumber(3, RoundWeightValue(value, M * F, I * F));
        // Every row rewritten here counts, even when the rounded value equals the old one.
        ++changed;
    }
    return changed;
}
