/*
 * Collects, per exercise and side, the best set of each kind from logged workouts and compares one
 * workout against them. AddWorkout reads each working row and works out its reps and, for a weight
 * exercise, its weight in its own unit and in kg. It then offers one set per kind through Offer,
 * which keeps the set only when it beats the stored one by more than kSame. LoggedBests feeds
 * every stored log but one into a single TLiftedBests. NewBests builds a second one from one
 * workout and lists the kinds where it is higher, and the text functions and RecordOfBest turn
 * such a best into display text or a typed record.
 */
#include "training/LiftedBests.h"

#include "training/TrainCalc.h"
#include "training/TrainUtils.h"

#include "shell/DateText.h"
#include "shell/NumberText.h"
#include "shell/Units.h"
#include "storage/PData.h"

#include <cmath>

namespace {

// Values closer than this are the same best: a kg figure converted from lbs is not exact.
constexpr double kSame = 1e-9;

// A lbs figure is divided by Units::LbPerKg, so 100 lbs becomes 100 / LbPerKg kg; a kg figure
// passes through.
double InKg(double weight, TWeightType unit) { return unit == tdtKG ? weight : weight / Units::LbPerKg; }

// The inverse of InKg, used to show a kg value in whichever unit the caller asks for.
double InUnit(double kg, TWeightType unit) { return unit == tdtKG ? kg : kg * Units::LbPerKg; }

QString UnitText(TWeightType unit) { return unit == tdtKG ? QStringLiteral(" kg") : QStringLiteral(" lbs"); }

// The weight the row lifted in its own unit, -1 when it cannot be worked out. A relative weight
// is resolved with the record in force on the workout's day, as the grid shows it.
double LiftedWeight(const TWorkout& W, const TDrillSet& row)
{
    const bool absolute = IsAbsoluteWeight(row.WWeight.Quant);
    // An absolute weight needs no record, so the lookup is skipped; a relative one is read against
    // the 1RM of the record found for the workout's date.
    const TDrillPR* pr = absolute ? nullptr : FindDrillPR(row.WDrillID, row.WLimb, W.WDate);
    return row.CalculateWeight(pr);
}

} // namespace

double EstimatedOneRM(double weight, int reps)
{
    // !(weight > 0) also refuses NaN. Example: 100 kg for 5 reps gives 100 / RepMaxFraction(5); 11
    // reps gives -1.
    if (reps < 1 || reps > kMaxEstimateReps || !(weight > 0))
        return -1;
    return weight / RepMaxFraction(reps);
}

// Linear search; an exercise and side not yet seen gets an empty entry appended. The reference
// points into m_exercises, so it stays valid only until the next entry is appended.
TExerciseBests& TLiftedBests::Entry(qint32 drillID, TLimb limb)
{
    for (TExerciseBests& e : m_exercises) {
        if (e.DrillID == drillID && e.Limb == limb)
            return e;
    }
    m_exercises.push_back({drillID, limb, {}});
    return m_exercises.back();
}

const TExerciseBests* TLiftedBests::Find(qint32 drillID, TLimb limb) const
{
    for (const TExerciseBests& e : m_exercises) {
        if (e.DrillID == drillID && e.Limb == limb)
            return &e;
    }
    return nullptr;
}

void TLiftedBests::Offer(TExerciseBests& entry, TBestKind kind, const TBestSet& set)
{
    std::optional<TBestSet>& best = entry.Best[std::size_t(kind)];
    // Only a value higher by more than kSame replaces the best, so an equal later set leaves the
    // earlier day in place, and a kg figure that differs only by lbs conversion rounding is not a
    // new best.
    if (!best || set.Value > best->Value + kSame)
        best = set;
}

void TLiftedBests::AddWorkout(const TWorkout& W)
{
    // A template adds nothing; only dated logs count.
    if (W.IsTemplate())
        return;
    // Only the whole day is kept, so sets of two workouts on one day carry the same Day.
    const double day = std::floor(W.WDate);
    for (const auto& r : W.WSets) {
        const auto* row = dynamic_cast<const TDrillSet*>(r.get());
        // Rows that are not drill rows fail the cast; they, empty rows (drill ID -1) and warm-up
        // rows are skipped.
        if (!row || row->WDrillID == -1 || row->WWarmUp)
            continue;
        const TDrill* drill = FindDrill(row->WDrillID);
        if (!drill || (drill->DrillTDM != tdmWeight && drill->DrillTDM != tdmReps))
            continue;
        // For a repetition exercise the day's record gives the max reps that a percentage in the
        // reps text is taken of; a weight exercise reads its reps as plain counts only.
        const TDrillPR* maxReps =
            drill->DrillTDM == tdmReps ? FindDrillPR(row->WDrillID, row->WLimb, W.WDate) : nullptr;
        TBestSet set;
        set.Day = day;
        set.Reps = row->CalculateReps(maxReps);
        if (set.Reps < 1)
            continue;
        // The entry is made only after the reps are readable, so a row with no usable reps adds no
        // exercise.
        TExerciseBests& entry = Entry(row->WDrillID, row->WLimb);
        set.Value = set.Reps;
        // When the weight cannot be worked out, WeightKg stays -1 and the set competes only for
        // MostReps.
        if (drill->DrillTDM == tdmWeight) {
            const double weight = LiftedWeight(W, *row);
            if (weight > 0) {
                set.Weight = weight;
                set.Unit = row->WWeight.WMetric;
                set.WeightKg = InKg(weight, set.Unit);
            }
        }
        Offer(entry, TBestKind::MostReps, set);
        if (set.WeightKg <= 0)
            continue;
        // The same set is reused with a new Value before each Offer, and Offer keeps its own copy.
        // Example: 5 reps of 100 lbs gives WeightKg = 100 / LbPerKg, a volume of 5 times that and
        // an estimate of WeightKg / RepMaxFraction(5).
        set.Value = set.WeightKg;
        Offer(entry, TBestKind::HeaviestWeight, set);
        set.Value = set.WeightKg * set.Reps;
        Offer(entry, TBestKind::SetVolume, set);
        set.Value = EstimatedOneRM(set.WeightKg, set.Reps);
        // Sets above kMaxEstimateReps reps give -1 and no estimate.
        if (set.Value > 0)
            Offer(entry, TBestKind::EstimatedOneRM, set);
    }
}

TLiftedBests LoggedBests(const TLogPlace& except)
{
    TLiftedBests bests;
    for (const auto& container : StatLists(TWWrapper::Kind)) {
        // Each container is loaded before its data is read; one whose data is not a workout list
        // is skipped.
        container->Load();
        const auto* logs = dynamic_cast<const TWWrapper*>(container->DBData.get());
        if (!logs)
            continue;
        // A log is left out only when both its container's day and its index match. The default
        // place has index -1, which no list index equals, so nothing is left out.
        const bool thatDay = std::floor(container->IDDate) == std::floor(except.Date);
        for (std::size_t i = 0; i < logs->WList.size(); ++i) {
            if (!(thatDay && int(i) == except.Index))
                bests.AddWorkout(*logs->WList[i]);
        }
    }
    return bests;
}

std::vector<TNewBest> NewBests(const TLiftedBests& before, const TWorkout& W)
{
    TLiftedBests mine;
    // The workout's own bests are gathered the same way, so only its best set per kind is
    // compared, giving at most one entry per exercise, side and kind.
    mine.AddWorkout(W);
    std::vector<TNewBest> news;
    for (const TExerciseBests& e : mine.Exercises()) {
        const TExerciseBests* old = before.Find(e.DrillID, e.Limb);
        // An exercise and side absent from before has nothing to beat and is left out.
        if (!old)
            continue;
        for (int k = 0; k < kBestKindCount; ++k) {
            const auto kind = TBestKind(k);
            const std::optional<TBestSet>& now = e.Of(kind);
            const std::optional<TBestSet>& previous = old->Of(kind);
            // A kind found in only one of the two, such as a weighted kind when before holds
            // reps-only sets, is not listed; the new value must exceed the old by more than kSame.
            if (now && previous && now->Value > previous->Value + kSame)
                news.push_back({e.DrillID, e.Limb, kind, *now, *previous});
        }
    }
    return news;
}

QString BestKindName(TBestKind kind)
{
    switch (kind) {
    case TBestKind::EstimatedOneRM: return QStringLiteral("estimated 1RM");
    case TBestKind::HeaviestWeight: return QStringLiteral("heaviest weight");
    case TBestKind::MostReps: return QStringLiteral("most reps");
    case TBestKind::SetVolume: return QStringLiteral("best set volume");
    }
    return {};
}

QString BestExerciseName(qint32 drillID, TLimb limb)
{
    TDrillPR named;
    named.DrillID = drillID;
    named.PRLimb = limb;
    return named.GetDrillName();
}

QString BestValueText(TBestKind kind, const TBestSet& set, TWeightType unit)
{
    // Most reps is shown from Reps, not from Value; the other kinds hold kg in Value and are
    // converted to unit.
    if (kind == TBestKind::MostReps)
        return QString::number(set.Reps) + (set.Reps == 1 ? QStringLiteral(" rep") : QStringLiteral(" reps"));
    // Set volume is shown in whole numbers, weights with one decimal.
    const int decimals = kind == TBestKind::SetVolume ? 0 : 1;
    return FormatNumber(decimals, InUnit(set.Value, unit)) + UnitText(unit);
}

QString BestSetText(const TBestSet& set, TWeightType unit)
{
    // A set without a weight shows its reps alone.
    if (set.WeightKg <= 0)
        return QString::number(set.Reps) + (set.Reps == 1 ? QStringLiteral(" rep") : QStringLiteral(" reps"));
    return QString::number(set.Reps) + QStringLiteral(" x ") + FormatNumber(2, InUnit(set.WeightKg, unit)) +
           UnitText(unit);
}

QString NewBestText(const TNewBest& best, TWeightType unit)
{
    QString text = BestExerciseName(best.DrillID, best.Limb) + QStringLiteral(": ") + BestKindName(best.Kind) +
                   u' ' + BestValueText(best.Kind, best.Now, unit);
    // The set itself, unless the value says it all (the weight of a single, the reps alone).
    const bool sayTheSet = best.Kind != TBestKind::HeaviestWeight || best.Now.Reps != 1;
    // The bracketed set is left out for a heaviest weight lifted once and for most reps without a
    // weight. Most reps with a weight, or an estimate from several reps, adds it.
    if (sayTheSet && !(best.Kind == TBestKind::MostReps && best.Now.WeightKg <= 0))
        text += QStringLiteral(" (") + BestSetText(best.Now, unit) + u')';
    // The previous best is shown in the same unit, with the day it was set on.
    return text + QStringLiteral(", before ") + BestValueText(best.Kind, best.Previous, unit) + QStringLiteral(" on ") +
           ShortDateText(best.Previous.Day);
}

std::unique_ptr<TDrillPR> RecordOfBest(qint32 drillID, TLimb limb, const TBestSet& set)
{
    auto pr = std::make_unique<TDrillPR>();
    pr->DrillID = drillID;
    pr->PRLimb = limb;
    pr->PRReps = set.Reps;
    pr->PRDate = set.Day;
    // The weight keeps the unit it was lifted in and is written with FormatNumber at 3 decimals; a
    // set without a weight gives a reps-only record.
    if (set.WeightKg > 0)
        pr->PRWeight = TWeightWrap(FormatNumber(3, set.Weight), set.Unit);
    return pr;
}
