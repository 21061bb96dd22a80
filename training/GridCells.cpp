/*
 * Maps the cells of the workout grid to workout rows. CellText, CanEditCell, CellEditText and
 * CellSeconds read a row, while ApplyCellText, ApplyCellSeconds, ClearCell and SetRowDrill write
 * one back. A row is either a TWSection or a TDrillSet, told apart by dynamic_cast, and most
 * writes call AssertRows first so that a grid line past the end extends the row list. What an
 * exercise cell shows or accepts depends on the exercise's TDM and, in dated workouts, on the
 * record RowPR finds for that day. The row operations insert, move, copy and paste rows through
 * one static clipboard list.
 */
#include "GridCells.h"

#include "TrainCalc.h"
#include "TrainUtils.h"

#include "shell/Configurator.h"
#include "shell/SessionSteps.h"
#include "shell/NumberText.h"
#include "shell/TimeText.h"

#include <algorithm>

namespace {

// A row out of range and a section row both give null, the latter because the cast fails.
TDrillSet* ExerciseRow(TWorkout& W, int row)
{
    if (row < 0 || row >= int(W.WSets.size()))
        return nullptr;
    return dynamic_cast<TDrillSet*>(W.WSets[row].get());
}

const TDrillSet* ExerciseRow(const TWorkout& W, int row)
{
    if (row < 0 || row >= int(W.WSets.size()))
        return nullptr;
    return dynamic_cast<const TDrillSet*>(W.WSets[row].get());
}

const TWSection* SectionRow(const TWorkout& W, int row)
{
    if (row < 0 || row >= int(W.WSets.size()))
        return nullptr;
    return dynamic_cast<const TWSection*>(W.WSets[row].get());
}

// -1 marks a row without an exercise; FindDrill can still give null for an unknown id, so callers
// check the result.
const TDrill* DrillOf(const TDrillSet& row) { return row.WDrillID == -1 ? nullptr : FindDrill(row.WDrillID); }

QString SideSuffix(TLimb limb)
{
    switch (limb) {
    case lLeft: return QStringLiteral(" (Left)");
    case lRight: return QStringLiteral(" (Right)");
    default: return {};
    }
}

// -1 is the unset value and shows as an empty cell.
QString Number(int n) { return n == -1 ? QString() : QString::number(n); }

QString HMS(int seconds) { return HourMinSecText(TimeFromSeconds(seconds)); }
// Negative seconds, such as the unset -1, are clamped to 0 before formatting.
QString MS(int seconds) { return MinSecText(TimeFromSeconds(std::max(seconds, 0))); }

bool InRange(double v, double low, double high) { return v >= low && v <= high; }

QString Decimals3(double v) { return FormatNumber(3, v); }

// Cuts the trailing letters off a trimmed text, returning them.
QString CutTrailingLetters(QString& T, auto isCut)
{
    int end = T.size();
    while (end > 0 && isCut(T[end - 1]))
        --end;
    const QString letters = T.mid(end);
    T.truncate(end);
    T = T.trimmed();
    return letters;
}

bool ApplyWeight(TWorkout& W, TDrillSet& row, const QString& V)
{
    QString T = V.trimmed();
    const TWeightType before = row.WWeight.WMetric;
    const QString lower = T.toLower();
    // A suffix picks the unit ("kg" or "k" gives kg; "lbs", "lb" or "l" gives lbs); with no suffix
    // the row keeps its unit, and `before` lets a rejected value restore it.
    if (lower.endsWith(u"kg") || lower.endsWith(u'k'))
        row.WWeight.WMetric = tdtKG;
    else if (lower.endsWith(u"lbs") || lower.endsWith(u"lb") || lower.endsWith(u'l'))
        row.WWeight.WMetric = tdtLBS;
    // Strips any trailing run of the letters of "kg" and "lbs" in either case, e.g. "100 LBS"
    // becomes "100".
    CutTrailingLetters(T, [](QChar c) { return QStringLiteral("BGKLSbgkls").contains(c); });

    // First read as an absolute weight with no reference (-1); a result from 0 to 2000 is stored
    // with three decimals.
    const double absolute = EvalWeight(T, 0, -1);
    if (InRange(absolute, 0, 2000)) {
        row.WWeight.Quant = Decimals3(absolute);
        return true;
    }
    // In a dated workout with a record of 1 to 20 reps and a set weight, the text is evaluated
    // against that record's 1RM in the row's unit and stored as the resulting absolute weight.
    const TDrillPR* pr = RowPR(W, row);
    if (!W.IsTemplate() && pr && pr->PRReps >= 1 && pr->PRReps <= 20 && !pr->PRWeight.Quant.trimmed().isEmpty()) {
        // A share of the record becomes that day's absolute weight.
        const double value = EvalWeight(T, 0, pr->Get1RM(row.WWeight.WMetric));
        if (InRange(value, 0, 2000)) {
            row.WWeight.Quant = Decimals3(value);
            return true;
        }
    } else if (InRange(EvalWeight(T, 0, 1000), 0, 2000)) {
        row.WWeight.Quant = T;
        return true;
    }
    // Reached on every rejection, so a unit set by a suffix is undone.
    row.WWeight.WMetric = before;
    return false;
}

bool ApplyDistance(TDrillSet& row, const QString& V)
{
    QString T = V.trimmed();
    // Letters are upper-cased; only the first letter picks the unit, except for words starting
    // with M.
    const QString letters = CutTrailingLetters(T, [](QChar c) { return c.isLetter(); }).toUpper();
    TDistType unit = row.WDist.DMetric;
    if (!letters.isEmpty()) {
        switch (letters[0].unicode()) {
        case u'C': unit = tdtCentimeters; break;
        case u'F': unit = tdtFeet; break;
        case u'I': unit = tdtInches; break;
        case u'K': unit = tdtKM; break;
        case u'Y': unit = tdtYards; break;
        // A lone "M" means meters under the metric configuration and miles otherwise; "ME…" is
        // meters, "MI…" miles, and any other M word is rejected.
        case u'M':
            if (letters == u"M")
                unit = AppConfigurator().MetricSystem() == msMetric ? tdtMeters : tdtMiles;
            else if (letters.startsWith(u"ME"))
                unit = tdtMeters;
            else if (letters.startsWith(u"MI"))
                unit = tdtMiles;
            else
                return false;
            break;
        default: return false;
        }
    }
    // With no letters the row's unit stays. Quantity and unit are written only after the 0 < D <=
    // 100000 check, so a rejected entry changes neither.
    const double D = EvalWeight(T, 0, -1);
    if (!(D > 0 && D <= 100000))
        return false;
    row.WDist.Quant = D;
    row.WDist.DMetric = unit;
    return true;
}

bool ApplyReps(TWorkout& W, TDrillSet& row, const QString& V)
{
    const TDrill* drill = DrillOf(row);
    const int plain = ParseReps(V, -1);
    // For a reps exercise in a dated workout with a record, the text is validated against the
    // record's reps and kept as typed. In a template, text that is not a plain 1-1000 count is
    // kept if it evaluates above 0 against 1000. All other cases fall through to the plain count.
    if (drill && drill->DrillTDM == tdmReps) {
        if (!W.IsTemplate()) {
            const TDrillPR* pr = RowPR(W, row);
            if (pr && pr->PRReps > 0) {
                if (!InRange(ParseReps(V, pr->PRReps), 1, 1000))
                    return false;
                row.WReps = V.trimmed(); // "80%MR" stays relative to the record
                return true;
            }
        } else if (!InRange(plain, 1, 1000)) {
            if (ParseReps(V, 1000) <= 0)
                return false;
            row.WReps = V.trimmed();
            return true;
        }
    }
    if (!InRange(plain, 1, 1000))
        return false;
    // The plain count is stored as the parsed number, not as the typed text.
    row.WReps = QString::number(plain);
    return true;
}

TDM DrillTDMOf(const TDrillSet& row)
{
    const TDrill* drill = DrillOf(row);
    return drill ? drill->DrillTDM : tdmNone;
}

std::unique_ptr<TWRow> ClipCopy(const TWRow& row)
{
    auto copy = row.Clone();
    if (auto* set = dynamic_cast<TDrillSet*>(copy.get()))
        set->FixMetrics();
    return copy;
}

// Pasted weights become what they weigh on the target's day.
void ResolvePastedWeight(const TWorkout& W, TDrillSet& row)
{
    // Only dated workouts and weight exercises; the record looked up is the one for the target
    // workout's date. A -1 from CalculateWeight leaves the weight unchanged.
    if (W.IsTemplate() || DrillTDMOf(row) != tdmWeight)
        return;
    const double weight = row.CalculateWeight(FindDrillPR(row.WDrillID, row.WLimb, W.WDate));
    if (weight != -1)
        row.WWeight.Quant = Decimals3(weight);
}

} // namespace

QString DrillDisplayName(const TDrill& drill, TLimb limb)
{
    // Reads the short-name choice from TrainOptions, whereas DrillPreviewReport takes it as a
    // parameter.
    const bool shorter = TrainOptions().UseShortNames && !drill.ShorterName.isEmpty();
    return (shorter ? drill.ShorterName : drill.Name) + SideSuffix(limb);
}

const TDrillPR* RowPR(const TWorkout& W, const TDrillSet& row)
{
    // Templates and rows without an exercise have no record; otherwise the lookup is by exercise,
    // side and the workout's date.
    if (W.IsTemplate() || row.WDrillID == -1)
        return nullptr;
    return FindDrillPR(row.WDrillID, row.WLimb, W.WDate);
}

QString CellText(const TWorkout& W, int row, const TColRec& col)
{
    // A section row shows only its name, reps, duration, rest, notes and user-defined values.
    if (const TWSection* sec = SectionRow(W, row)) {
        switch (col.ColID) {
        case col_section_drill: return sec->Name;
        case col_reps: return Number(sec->Reps);
        case col_duration: return sec->Duration == -1 ? QString() : HMS(sec->Duration);
        case col_rest: return MS(sec->Rest);
        case col_notes: return sec->Notes;
        case col_user_def: return sec->GetUDCVal(col.UDCName);
        default: return {};
        }
    }
    const TDrillSet* set = ExerciseRow(W, row);
    if (!set)
        return {};
    // Notes and user-defined values show even when the row has no exercise.
    if (col.ColID == col_notes)
        return set->WNotes;
    if (col.ColID == col_user_def)
        return set->GetUDCVal(col.UDCName);
    const TDrill* drill = DrillOf(*set);
    if (!drill)
        return {};
    const TDM tdm = drill->DrillTDM;
    const TDrillPR* pr = RowPR(W, *set);
    switch (col.ColID) {
    case col_section_drill: return DrillDisplayName(*drill, set->WLimb);
    case col_sets: return Number(set->WSets);
    case col_reps:
        // With a record, relative reps are shown resolved to a count; text that cannot be resolved
        // is shown as stored.
        if (pr && tdm == tdmReps && pr->PRReps != -1) {
            if (set->WReps.isEmpty())
                return {};
            const int reps = ParseReps(set->WReps, pr->PRReps);
            return reps == -1 ? set->WReps : QString::number(reps);
        }
        return set->WReps;
    case col_weight:
        if (tdm != tdmWeight)
            return {};
        // Templates show the stored weight; dated workouts compute it from the day's record.
        return W.IsTemplate() ? set->ReturnWeight() : set->CalculateWeightStr(pr);
    case col_1RM: return tdm == tdmWeight ? set->CalculatePNRMStr(1, pr) : QString();
    case col_NRM: {
        if (tdm != tdmWeight)
            return {};
        const int R = set->CalculateReps(pr);
        // The N-rep max is shown only for a computed rep count of 1 to 20.
        return R >= 1 && R <= 20 ? set->CalculatePNRMStr(R, pr) : QString();
    }
    case col_tempo: return tdm == tdmDistanceTime ? GetSpeedStr(set->WDist, set->WDuration) : set->WTempo;
    case col_tut: return set->CalculateTUTStr(pr);
    case col_volume: return tdm == tdmWeight || tdm == tdmReps ? set->CalculateVolumeStr(pr) : QString();
    case col_pace: return tdm == tdmDistanceTime ? GetPaceStr(set->WDist, set->WDuration) : QString();
    case col_distance: return tdm == tdmDistanceTime || tdm == tdmDistance ? set->WDist.GetString() : QString();
    // Duration is shown only where it is editable, so CanEditCell's TDM rules hide it, e.g. for
    // weight and reps exercises.
    case col_duration: return CanEditCell(W, row, col) ? HMS(set->WDuration) : QString();
    case col_rest: return set->WRest == -1 ? QString() : MS(set->WRest);
    default: return {};
    }
}

bool CanEditCell(const TWorkout& W, int row, const TColRec& col)
{
    // These columns are decided whatever the row is, even past the end: name, notes and
    // user-defined always take input, computed columns never do.
    switch (col.ColID) {
    case col_section_drill:
    case col_notes:
    case col_user_def: return true;
    case col_1RM:
    case col_NRM:
    case col_tut:
    case col_volume:
    case col_pace:
    case col_undef: return false;
    default: break;
    }
    // Beyond the columns above, a section takes only reps, duration and rest.
    if (SectionRow(W, row))
        return col.ColID == col_reps || col.ColID == col_duration || col.ColID == col_rest;
    const TDrillSet* set = ExerciseRow(W, row);
    const TDrill* drill = set ? DrillOf(*set) : nullptr;
    // A row without an exercise, or a row past the end, takes no other input.
    if (!drill)
        return false;
    const TPredefinedCols c = col.ColID;
    // Each TDM excludes the columns it does not use, e.g. a time exercise takes duration but not
    // reps, weight, tempo or distance; any other TDM allows all.
    switch (drill->DrillTDM) {
    case tdmWeight: return c != col_distance && c != col_duration;
    case tdmReps: return c != col_weight && c != col_distance && c != col_duration;
    case tdmTime: return c != col_reps && c != col_weight && c != col_tempo && c != col_distance;
    case tdmDistanceTime: return c != col_reps && c != col_weight && c != col_tempo;
    case tdmDistance: return c != col_reps && c != col_weight && c != col_tempo && c != col_duration;
    default: return true;
    }
}

QString CellEditText(const TWorkout& W, int row, const TColRec& col)
{
    if (const TWSection* sec = SectionRow(W, row)) {
        if (col.ColID == col_reps)
            return Number(sec->Reps);
        return CellText(W, row, col);
    }
    const TDrillSet* set = ExerciseRow(W, row);
    if (set) {
        switch (col.ColID) {
        // A count that parses without a record is offered as a number; otherwise the stored text
        // (such as "80%MR") is offered, so the editor shows the relative form and not its resolved
        // value.
        case col_reps: {
            const int reps = ParseReps(set->WReps, -1);
            return reps != -1 ? QString::number(reps) : set->WReps;
        }
        case col_weight: return set->WWeight.Quant;
        // Unset distance (-1.0) offers an empty editor; others show up to four decimals.
        case col_distance: return set->WDist.Quant == -1.0 ? QString() : FormatNumber(4, set->WDist.Quant);
        default: break;
        }
    }
    return CellText(W, row, col);
}

int CellSeconds(const TWorkout& W, int row, const TColRec& col)
{
    int value = -1;
    if (const TWSection* sec = SectionRow(W, row))
        value = col.ColID == col_duration ? sec->Duration : col.ColID == col_rest ? sec->Rest : -1;
    else if (const TDrillSet* set = ExerciseRow(W, row))
        value = col.ColID == col_duration ? set->WDuration : col.ColID == col_rest ? set->WRest : -1;
    // An unset value (-1), another column or a row past the end all start the editor at 0.
    return std::max(value, 0);
}

bool ApplyCellText(TWorkout& W, int row, const TColRec& col, const QString& V)
{
    if (row < 0)
        return false;
    // Extends the list so the row exists before it is cast; negative rows were rejected above.
    W.AssertRows(row + 1);
    TWRow& any = *W.WSets[row];
    if (col.ColID == col_notes) {
        if (auto* sec = dynamic_cast<TWSection*>(&any))
            sec->Notes = V;
        else
            static_cast<TDrillSet&>(any).WNotes = V;
        return true;
    }
    if (col.ColID == col_user_def) {
        any.SetUDCVal(col.UDCName, V);
        return true;
    }
    // A section accepts a non-blank name and reps of 1 to 1000, and blank reps unset its count;
    // every other column is rejected.
    if (auto* sec = dynamic_cast<TWSection*>(&any)) {
        if (col.ColID == col_section_drill) {
            if (V.trimmed().isEmpty())
                return false;
            sec->Name = V;
            return true;
        }
        if (col.ColID == col_reps) {
            if (V.trimmed().isEmpty()) {
                sec->Reps = -1;
                return true;
            }
            const int N = ParseReps(V, -1);
            if (!InRange(N, 1, 1000))
                return false;
            sec->Reps = N;
            return true;
        }
        return false;
    }
    auto& set = static_cast<TDrillSet&>(any);
    // Checked only here because section rows were handled above with their own rules.
    if (!CanEditCell(W, row, col))
        return false;
    switch (col.ColID) {
    // The set count must be from 1 to 100.
    case col_sets: {
        const int N = ParseReps(V, -1);
        if (!InRange(N, 1, 100))
            return false;
        set.WSets = N;
        return true;
    }
    case col_reps: return ApplyReps(W, set, V);
    case col_weight: return ApplyWeight(W, set, V);
    // Tempo is stored as typed, without validation.
    case col_tempo: set.WTempo = V; return true;
    case col_distance: return ApplyDistance(set, V);
    default: return false;
    }
}

void ApplyCellSeconds(TWorkout& W, int row, const TColRec& col, int seconds)
{
    // Other columns are ignored; the seconds are stored as given, with no range check.
    if (row < 0 || (col.ColID != col_duration && col.ColID != col_rest))
        return;
    W.AssertRows(row + 1);
    if (auto* sec = dynamic_cast<TWSection*>(W.WSets[row].get()))
        (col.ColID == col_duration ? sec->Duration : sec->Rest) = seconds;
    else if (auto* set = dynamic_cast<TDrillSet*>(W.WSets[row].get()))
        (col.ColID == col_duration ? set->WDuration : set->WRest) = seconds;
}

bool ClearCell(TWorkout& W, int row, const TColRec& col)
{
    // Unlike ApplyCellText, a row past the end is not extended, since it holds nothing to clear.
    if (row < 0 || row >= int(W.WSets.size()) || !CanEditCell(W, row, col))
        return false;
    TWRow& any = *W.WSets[std::size_t(row)];
    // Returns false when the field is already unset, so the caller reports a change only when one
    // happened.
    const auto clear = [](auto& field, auto unset) {
        if (field == unset)
            return false;
        field = unset;
        return true;
    };
    if (col.ColID == col_user_def) {
        // An absent value stays absent: an empty entry would be stored for nothing.
        if (any.GetUDCVal(col.UDCName).isEmpty())
            return false;
        any.SetUDCVal(col.UDCName, QString());
        return true;
    }
    if (auto* sec = dynamic_cast<TWSection*>(&any)) {
        switch (col.ColID) {
        case col_reps: return clear(sec->Reps, -1);
        case col_duration: return clear(sec->Duration, -1);
        case col_rest: return clear(sec->Rest, -1);
        case col_notes: return clear(sec->Notes, QString());
        default: return false; // a section is known by its name
        }
    }
    auto& set = static_cast<TDrillSet&>(any);
    switch (col.ColID) {
    // Clearing the exercise cell goes through SetRowDrill with -1, and only when the row has an
    // exercise.
    case col_section_drill: return set.WDrillID != -1 && SetRowDrill(W, row, -1, lBiLateral);
    case col_sets: return clear(set.WSets, -1);
    case col_reps: return clear(set.WReps, QString());
    case col_weight: return clear(set.WWeight.Quant, QString());
    case col_tempo: return clear(set.WTempo, QString());
    case col_distance: return clear(set.WDist.Quant, -1.0);
    case col_duration: return clear(set.WDuration, -1);
    case col_rest: return clear(set.WRest, -1);
    case col_notes: return clear(set.WNotes, QString());
    default: return false;
    }
}

bool SetRowDrill(TWorkout& W, int row, qint32 drillID, TLimb limb)
{
    if (row < 0)
        return false;
    // Removing touches only an existing exercise row, with no AssertRows, so a line past the end
    // returns false; notes and user-defined values are kept.
    if (drillID == -1) {
        TDrillSet* set = ExerciseRow(W, row);
        if (!set)
            return false;
        set->WDrillID = -1;
        set->WSets = -1;
        set->WReps.clear();
        set->WWeight.Quant.clear();
        set->WTempo.clear();
        set->WDist.Quant = -1.0;
        set->WDuration = -1;
        set->WRest = -1;
        set->WLimb = lBiLateral;
        set->WWarmUp = false;
        return true;
    }
    // Giving an exercise extends the list first, so the empty line below the workout can be
    // filled.
    W.AssertRows(row + 1);
    TDrillSet* set = ExerciseRow(W, row);
    if (!set)
        return false;
    set->WDrillID = drillID;
    set->WLimb = limb;
    // An existing set count is kept; only an unset one becomes 1.
    if (set->WSets == -1)
        set->WSets = 1;
    return true;
}

std::optional<TDrillCompletion> CompleteDrillName(const QString& typed)
{
    // As the food search: words end at spaces, each must start a word of the name.
    const QStringList words = typed.toUpper().split(u' ', Qt::SkipEmptyParts);
    if (words.isEmpty())
        return std::nullopt;
    std::optional<TDrillCompletion> best;
    // Lower is better: 0 when the candidate begins with the whole typed text, otherwise the
    // smallest word start found, starting from the candidate's length + 1.
    int bestPosition = 0; // 0: the name begins with the typed text; else its first matching word's
    for (const auto& drill : ActiveDrills()) {
        QStringList names{drill->Name};
        if (!drill->ShorterName.isEmpty())
            names << drill->ShorterName;
        const bool unilateral = drill->Lat == tlUnilateral;
        for (const QString& name : names) {
            const TLimb sides[] = {lLeft, lRight};
            for (int s = 0; s < (unilateral ? 2 : 1); ++s) {
                const QString candidate = unilateral ? name + SideSuffix(sides[s]) : name;
                const bool begins = candidate.startsWith(typed, Qt::CaseInsensitive);
                int position = begins ? 0 : int(candidate.size()) + 1;
                const QString upper = candidate.toUpper();
                for (const QString& word : words) {
                    const int at = FindWordStart(word, upper);
                    // A 0 from FindWordStart for any word rules the candidate out.
                    if (at == 0) {
                        position = -1;
                        break;
                    }
                    if (!begins)
                        position = std::min(position, at);
                }
                // Only a strictly lower position replaces the best, so among equals the first in
                // ActiveDrills order wins; e.g. typing "pre" prefers "Press" at 0 over "Bench
                // Press".
                if (position < 0 || (best && position >= bestPosition))
                    continue;
                // Matched is the typed length when the candidate begins with the text, and 0
                // otherwise.
                best = TDrillCompletion{drill->DID, unilateral ? sides[s] : lBiLateral, candidate,
                                        begins ? int(typed.size()) : 0};
                bestPosition = position;
            }
        }
    }
    return best;
}

// ---- row operations -------------------------------------------------------------------------

void InsertSection(TWorkout& W, int R)
{
    // AssertRows(R) lets R be one past the last row; the new section is inserted above row R.
    W.AssertRows(R);
    auto sec = std::make_unique<TWSection>();
    sec->Name = QStringLiteral("A New Section");
    W.WSets.insert(W.WSets.begin() + R, std::move(sec));
}

bool InsertEmptyRow(TWorkout& W, int R)
{
    // Only positions of existing rows are accepted, so no empty row is added at the end.
    if (R < 0 || R >= int(W.WSets.size()))
        return false;
    W.WSets.insert(W.WSets.begin() + R, std::make_unique<TDrillSet>());
    return true;
}

bool DeleteRow(TWorkout& W, int R)
{
    if (R < 0 || R >= int(W.WSets.size()))
        return false;
    W.WSets.erase(W.WSets.begin() + R);
    return true;
}

bool RepeatRow(TWorkout& W, int R)
{
    if (R < 0 || R >= int(W.WSets.size()))
        return false;
    // The plain Clone goes in at R, above the original, which moves to R + 1.
    auto copy = W.WSets[R]->Clone();
    W.WSets.insert(W.WSets.begin() + R, std::move(copy));
    return true;
}

bool MoveRowUp(TWorkout& W, int R)
{
    // R may equal the row count (the empty line); AssertRows(R + 1) creates that row before the
    // swap.
    if (R < 1 || R > int(W.WSets.size()))
        return false;
    W.AssertRows(R + 1);
    std::swap(W.WSets[R], W.WSets[R - 1]);
    return true;
}

bool MoveRowDown(TWorkout& W, int R)
{
    if (R < 0 || R >= int(W.WSets.size()))
        return false;
    // AssertRows(R + 2) makes sure row R + 1 exists, so the last row can move down onto the empty
    // line.
    W.AssertRows(R + 2);
    std::swap(W.WSets[R], W.WSets[R + 1]);
    return true;
}

void RemoveTrailingEmptyRows(TWorkout& W)
{
    while (!W.WSets.empty()) {
        const auto* row = dynamic_cast<const TDrillSet*>(W.WSets.back().get());
        // Popping stops at a section or a non-empty exercise row.
        if (!row || !row->IsEmpty())
            break;
        W.WSets.pop_back();
    }
}

bool HasRows(const TWorkout& W)
{
    return std::any_of(W.WSets.begin(), W.WSets.end(), [](const auto& row) {
        const auto* set = dynamic_cast<const TDrillSet*>(row.get());
        // A section counts even when it is empty.
        return !set || !set->IsEmpty();
    });
}

TWRowList& RowClipboard()
{
    // A function-local static: one list for the whole program, created on first use.
    static TWRowList clipboard;
    return clipboard;
}

void ClearRowClipboard() { RowClipboard().clear(); }

TSessionStep RowClipboardSessionStep()
{
    TSessionStep step;
    // Both closing and releasing the session empty the clipboard.
    step.Close = ClearRowClipboard;
    step.Release = ClearRowClipboard;
    return step;
}

bool CopyRowSection(const TWorkout& W, int R)
{
    if (R < 0 || R >= int(W.WSets.size()))
        return false;
    TWRowList copied;
    copied.push_back(ClipCopy(*W.WSets[R]));
    // A section takes the exercise rows under it, stopping at the next section (whose cast fails)
    // or at an empty row.
    if (dynamic_cast<const TWSection*>(W.WSets[R].get())) {
        for (int i = R + 1; i < int(W.WSets.size()); ++i) {
            const auto* set = dynamic_cast<const TDrillSet*>(W.WSets[i].get());
            if (!set || set->IsEmpty())
                break;
            copied.push_back(ClipCopy(*set));
        }
    }
    // The previous clipboard is replaced only after the copy succeeds.
    RowClipboard() = std::move(copied);
    return true;
}

void CopyWorkoutRows(TWorkout& W)
{
    // Trims the workout's own trailing empty rows before copying, so the call changes W.
    RemoveTrailingEmptyRows(W);
    TWRowList copied;
    for (const auto& row : W.WSets)
        copied.push_back(ClipCopy(*row));
    RowClipboard() = std::move(copied);
}

bool PasteRows(TWorkout& W, int R)
{
    if (R < 0 || RowClipboard().empty())
        return false;
    // Allows pasting on the empty line past the end; at++ keeps the clipboard's order.
    W.AssertRows(R);
    int at = R;
    for (const auto& row : RowClipboard()) {
        // Pasting a clone leaves the clipboard intact for further pastes.
        auto copy = row->Clone();
        if (auto* set = dynamic_cast<TDrillSet*>(copy.get()))
            ResolvePastedWeight(W, *set);
        W.WSets.insert(W.WSets.begin() + at++, std::move(copy));
    }
    return true;
}

void ReplaceWorkoutRows(TWorkout& target, const TWorkout& source)
{
    // Replacing a workout with itself does nothing.
    if (&target == &source)
        return;
    TWRowList rows;
    for (const auto& row : source.WSets) {
        auto copy = ClipCopy(*row);
        if (auto* set = dynamic_cast<TDrillSet*>(copy.get()))
            ResolvePastedWeight(target, *set);
        rows.push_back(std::move(copy));
    }
    // The old rows are destroyed when the list is replaced.
    target.WSets = std::move(rows);
}
