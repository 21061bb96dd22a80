/*
 * Evaluates the weight and repetition texts of workout rows and builds row, record and workout
 * figures on them. EvalWeight and ParseReps read expressions of terms joined by + and -, where a
 * weight term may be a rep-max fraction of a 1RM taken from the day's personal record. The
 * TDrillSet methods pick the record, evaluate and format. The workout totals share one walker,
 * VisitWorkout or VisitSection, which carries a section's repeat count to each drill row and calls
 * a visitor lambda that adds into a total owned by the caller. -1 serves as the result for
 * anything that cannot be worked out.
 */
#include "TrainCalc.h"

#include "TrainUtils.h"

#include "shell/ConvertError.h"
#include "shell/NumberText.h"
#include "shell/TimeText.h"
#include "shell/Units.h"
#include "shell/Configurator.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

// Tolerance for comparing two evaluations of the same text.
constexpr double kEpsilon = 0.0001;

bool ReadNumber(const QString& text, double& value)
{
    // An empty text is refused before ParseNumber; infinities and NaN are refused after it.
    if (text.isEmpty())
        return false;
    try {
        value = ParseNumber(text);
        return std::isfinite(value);
    } catch (const EConvertError&) {
        return false;
    }
}

// A text of digits only (not empty). Runs too long for any sensible count are refused
// rather than wrapped.
bool ReadCount(const QString& text, qint64& value)
{
    // Up to 18 digits always fit a qint64, so toLongLong cannot overflow; a sign, a blank or any
    // other character fails.
    if (text.isEmpty() || text.size() > 18)
        return false;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
    }
    value = text.toLongLong();
    return true;
}

const TDrill* DrillOf(const TDrillSet& row) { return row.WDrillID == -1 ? nullptr : FindDrill(row.WDrillID); }

bool ValidReps(const TDrillPR* pr) { return pr && pr->PRReps >= 1 && pr->PRReps <= kMaxTableReps; }

QString UnitOf(const TDrillSet& row) { return row.WWeight.GetMetricStr(); }

double ToUnit(double value, TWeightType from, TWeightType to)
{
    // Lbs to kg divides by Units::LbPerKg; kg to lbs multiplies.
    if (from == to)
        return value;
    return to == tdtKG ? value / Units::LbPerKg : value * Units::LbPerKg;
}

} // namespace

// ---- expressions ---------------------------------------------------------------------------

double EvalWeightTerm(const QString& T, double X)
{
    qsizetype split = 0;
    // The number is the leading run of ASCII digits, commas and dots, so either decimal character
    // reaches ParseNumber. The rest is upper-cased, so rm and RM read alike.
    while (split < T.size() && (T[split].isDigit() || T[split] == u',' || T[split] == u'.') && T[split].unicode() < 128)
        ++split;
    double B = 0;
    if (!ReadNumber(T.left(split), B))
        return -1;
    const QString rest = T.mid(split).toUpper();
    if (rest.isEmpty())
        return B;
    // A bare percent has no rep max to be taken of.
    if (rest == u"%")
        return -1;
    // B%nRM is B percent of the n-rep max: with X = 150 and n = 5 it gives RepMaxFraction(5) × 150
    // × B / 100. n must be plain digits in range, and the 1RM X must be above 0.
    if (rest.startsWith(u'%')) {
        qsizetype end = 1;
        while (end < rest.size() && rest[end].isDigit() && rest[end].unicode() < 128)
            ++end;
        qint64 n = 0;
        if (!ReadCount(rest.mid(1, end - 1), n) || rest.mid(end) != u"RM")
            return -1;
        if (n < 1 || n > kMaxTableReps || X <= 0)
            return -1;
        return RepMaxFraction(int(n)) * X * B / 100.0;
    }
    // nRM alone is the n-rep max itself, so B must be a whole number from 1 to kMaxTableReps.
    if (rest != u"RM" || B != std::floor(B) || B < 1 || B > kMaxTableReps || X <= 0)
        return -1;
    return RepMaxFraction(int(B)) * X;
}

double EvalWeight(const QString& S, int NormN, double X)
{
    QString text = S;
    text.remove(u' ');
    if (text.isEmpty())
        return -1;
    // acc starts as "0" so a leading sign works: "-5" reads a 0 term, then subtracts 5. The 0
    // prefixed to the first term leaves its value unchanged.
    QString acc = QStringLiteral("0");
    double sum = 0;
    QChar sign = u'+';
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        const QChar up = c.toUpper();
        if (up == u'%' || up == u',' || up == u'.' || up == u'M' || up == u'R' || (c.isDigit() && c.unicode() < 128)) {
            acc += c;
        } else if (c == u'+' || c == u'-') {
            // Two signs in a row meet an empty acc, and a sign at the end is refused, so "5+-3"
            // and "5+" both give -1.
            if (acc.isEmpty() || i == text.size() - 1)
                return -1;
            const double term = EvalWeightTerm(acc, X);
            if (term == -1)
                return -1;
            sum += sign == u'+' ? term : -term;
            sign = c;
            acc.clear();
        } else {
            return -1;
        }
    }
    if (!acc.isEmpty()) {
        const double term = EvalWeightTerm(acc, X);
        if (term == -1)
            return -1;
        sum += sign == u'+' ? term : -term;
    }
    // With NormN set, the sum becomes a percentage of the NormN-rep max of X: sum /
    // (RepMaxFraction(NormN) × X) × 100.
    if (NormN != 0) {
        const double fraction = RepMaxFraction(NormN);
        if (X == -1 || fraction < 0)
            return -1;
        const double D = fraction * X;
        if (D == 0)
            return -1;
        sum = sum / D * 100.0;
    }
    return sum;
}

// X = -1 makes every rep-max term fail, so only texts of plain numbers come out at 0 or above.
bool IsAbsoluteWeight(const QString& S) { return EvalWeight(S, 0, -1) >= 0; }

bool IsPurelyRelativeWeight(const QString& S)
{
    // A text readable without a 1RM is absolute, so it is not relative.
    if (EvalWeight(S, 0, -1) != -1)
        return false;
    // Normalized to the 2RM, a text of rep-max terms only gives the same percentage for any 1RM,
    // as every term scales with X. A plain number added, as in 5RM+10, makes the results at X =
    // 1000 and X = 100 differ.
    const double high = EvalWeight(S, 2, 1000);
    // An unreadable text gives -1 for both maxima: it is not relative, just unreadable.
    return high != -1 && std::abs(high - EvalWeight(S, 2, 100)) < kEpsilon;
}

int ParseReps(const QString& S, int M)
{
    QString text = S;
    text.remove(u' ');
    if (text.isEmpty())
        return -1;
    // As in EvalWeight, the leading "0" lets a first "-" through.
    QString acc = QStringLiteral("0");
    qint64 sum = 0;
    QChar sign = u'+';
    int skip = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (skip > 0) {
            --skip;
            continue;
        }
        qint64 value = 0;
        if (c.isDigit() && c.unicode() < 128) {
            acc += c;
        } else if (c == u'+' || c == u'-') {
            // An empty acc fails ReadCount, so two signs in a row, or a sign at the end, give -1.
            if (!ReadCount(acc, value) || i == n - 1)
                return -1;
            sum += sign == u'+' ? value : -value;
            sign = c;
            acc.clear();
        } else if (c == u'%') {
            // A percentage of M, the record's max reps: 80% with M = 12 gives nearbyint(9.6) = 10,
            // which replaces acc as a plain count. Without an M above 0 the text cannot be read.
            if (i == 0 || !ReadCount(acc, value) || value > INT32_MAX)
                return -1;
            if (n - i - 1 >= 2 && text[i + 1].toUpper() == u'M') {
                if (text[i + 2].toUpper() != u'R')
                    return -1;
                skip = 2;
            }
            if (M <= 0)
                return -1;
            acc = QString::number(qint64(std::nearbyint(double(value) * M / 100.0)));
        } else {
            return -1;
        }
        // The running sum is checked after every character, so it stays in int range before the
        // final cast.
        if (sum > INT32_MAX || sum < -INT32_MAX)
            return -1;
    }
    qint64 value = 0;
    if (!ReadCount(acc, value))
        return -1;
    sum += sign == u'+' ? value : -value;
    if (sum > INT32_MAX || sum < -INT32_MAX)
        return -1;
    return int(sum);
}

// ---- rows ----------------------------------------------------------------------------------

int TDrillSet::CalculateReps(const TDrillPR* pr) const
{
    const TDrill* drill = DrillOf(*this);
    if (!drill)
        return -1;
    // A plain count is tried first; M = -1 makes any percentage fail. The record is consulted only
    // for a repetition exercise whose reps text is relative.
    int R = ParseReps(WReps, -1);
    if (R > 0)
        return R;
    if (drill->DrillTDM == tdmReps && pr) {
        R = ParseReps(WReps, pr->PRReps);
        if (R > 0)
            return R;
    }
    return -1;
}

double TDrillSet::CalculateWeight(const TDrillPR* pr) const
{
    const QString& Q = WWeight.Quant;
    // An absolute weight wins. Only when it fails and a record is given is the text read against
    // the record's 1RM in the row's unit.
    double W = EvalWeight(Q, 0, -1);
    if (W < 0 && pr) {
        // A record with reps outside 1..kMaxTableReps gives no 1RM, so the weight cannot be worked
        // out.
        if (!ValidReps(pr) || Q.isEmpty())
            return -1;
        W = EvalWeight(Q, 0, pr->Get1RM(WWeight.WMetric));
    }
    return W >= 0 ? W : -1;
}

QString TDrillSet::CalculateWeightStr(const TDrillPR* pr) const
{
    const QString& Q = WWeight.Quant;
    // Without a usable record the text is shown as typed, through ReturnWeight, even when it is
    // absolute.
    if (!ValidReps(pr) || Q.isEmpty())
        return ReturnWeight();
    const double oneRM = pr->Get1RM(WWeight.WMetric);
    double W = EvalWeight(Q, 0, -1);
    if (W < 0)
        W = EvalWeight(Q, 0, oneRM);
    if (W < 0)
        return ReturnWeight();
    return FormatNumber(3, W) + QLatin1Char(' ') + UnitOf(*this);
}

QString TDrillSet::ReturnWeight() const
{
    const QString& Q = WWeight.Quant;
    // A plain number, or a text mixing plain and rep-max terms, changes between X = 100 and X =
    // 1000 and is shown with its unit. A text of rep-max terms only, such as 80%5RM, and an
    // unreadable one, is shown bare.
    if (std::abs(EvalWeight(Q, 2, 100) - EvalWeight(Q, 2, 1000)) > kEpsilon)
        return Q + QLatin1Char(' ') + UnitOf(*this);
    if (EvalWeight(Q, 0, -1) <= 0)
        return Q;
    return Q + QLatin1Char(' ') + UnitOf(*this);
}

double TDrillSet::CalculatePNRM(int N, const TDrillPR* pr) const
{
    const QString& Q = WWeight.Quant;
    // A relative text is read at two 1RMs, 1000 and 100, and kept only when both give the same
    // percentage, which holds just for rep-max terms alone; a mixed text gives -1.
    if (EvalWeight(Q, 0, -1) < 0) {
        const double R1 = EvalWeight(Q, N, 1000);
        const double R2 = EvalWeight(Q, N, 100);
        return std::abs(R1 - R2) <= kEpsilon ? R1 : -1;
    }
    // An absolute weight is expressed as a percentage of the N-rep max from the record's 1RM, so a
    // usable record is needed.
    if (!ValidReps(pr) || Q.isEmpty())
        return -1;
    return EvalWeight(Q, N, pr->Get1RM(WWeight.WMetric));
}

QString TDrillSet::CalculatePNRMStr(int N, const TDrillPR* pr) const
{
    const double value = CalculatePNRM(N, pr);
    if (value == -1)
        return {};
    // N = 1 gives a plain percentage of the 1RM such as 85%; other N give forms such as 85%3RM.
    if (N == 1)
        return FormatNumber(0, value) + QLatin1Char('%');
    return FormatNumber(0, value) + QLatin1Char('%') + QString::number(N) + QStringLiteral("RM");
}

double TDrillSet::CalculateVolume(const TDrillPR* pr) const
{
    const TDrill* drill = DrillOf(*this);
    if (!drill || (drill->DrillTDM != tdmWeight && drill->DrillTDM != tdmReps))
        return -1;
    const int R = CalculateReps(pr);
    // A volume needs a set count above 0.
    if (R == -1 || WSets <= 0)
        return -1;
    // A repetition exercise counts reps × sets, for example 12 × 3 = 36; a weight exercise
    // multiplies in the weight too.
    if (drill->DrillTDM == tdmReps)
        return double(R) * WSets;
    const double W = CalculateWeight(pr);
    if (W == -1)
        return -1;
    return W * R * WSets;
}

QString TDrillSet::CalculateVolumeStr(const TDrillPR* pr) const
{
    const TDrill* drill = DrillOf(*this);
    if (!drill || (drill->DrillTDM != tdmWeight && drill->DrillTDM != tdmReps))
        return {};
    const int R = CalculateReps(pr);
    if (R == -1 || WSets <= 0)
        return {};
    if (drill->DrillTDM == tdmReps)
        return QString::number(qint64(R) * WSets) + QStringLiteral(" reps");
    const double W = CalculateWeight(pr);
    if (W == -1)
        return {};
    return FormatNumber(0, W * R * WSets) + QLatin1Char(' ') + UnitOf(*this);
}

int TDrillSet::CalculateTUT(const TDrillPR* pr) const
{
    const int R = CalculateReps(pr);
    if (R == -1)
        return -1;
    int T = 0;
    for (const QChar c : WTempo) {
        // Each digit 1 to 9 of the tempo adds its seconds, and anything else, 0 included, adds
        // nothing. Example: 3-1-2-0 makes 6 seconds a rep, so 8 reps × 3 sets give 144.
        if (c >= u'1' && c <= u'9')
            T += c.unicode() - u'0';
    }
    // WSets of -1 counts as one set. The product is taken in 64 bits and refused beyond int range.
    const qint64 tut = WSets == -1 ? qint64(R) * T : qint64(R) * T * WSets;
    return tut > INT32_MAX || tut < -INT32_MAX ? -1 : int(tut);
}

QString TDrillSet::CalculateTUTStr(const TDrillPR* pr) const
{
    const TDrill* drill = DrillOf(*this);
    if (!drill || (drill->DrillTDM != tdmWeight && drill->DrillTDM != tdmReps))
        return {};
    const int tut = CalculateTUT(pr);
    return tut == -1 ? QString() : QString::number(tut);
}

void TDrillSet::FixMetrics()
{
    // A purely relative weight takes its value from the 1RM converted into the row's unit, so that
    // unit is set from the app's measuring system.
    if (IsPurelyRelativeWeight(WWeight.Quant))
        WWeight.WMetric = AppConfigurator().MetricSystem() == msMetric ? tdtKG : tdtLBS;
}

// ---- records -------------------------------------------------------------------------------

double TDrillPR::Get1RM(TWeightType M) const
{
    // Example: 100 kg for 5 reps gives 100 / RepMaxFraction(5) kg, converted to M. A fraction not
    // above 0 or an unreadable weight gives -1.
    const double fraction = RepMaxFraction(PRReps);
    double weight = 0;
    if (fraction <= 0 || !ReadNumber(PRWeight.Quant.trimmed(), weight))
        return -1;
    const double oneRM = weight / fraction;
    return ToUnit(oneRM, PRWeight.WMetric, M);
}

bool TDrillPR::IsValid() const
{
    const TDrill* drill = FindDrill(DrillID);
    if (!drill)
        return false;
    // Each measuring type requires its own fields: a weight exercise a weight and at least one
    // rep, a timed one a time and no distance, and so on; tdmNone requires nothing.
    bool valid = true;
    switch (drill->DrillTDM) {
    case tdmNone: break;
    case tdmWeight: valid = !PRWeight.Quant.trimmed().isEmpty() && PRReps >= 1; break;
    case tdmReps: valid = PRReps >= 1; break;
    case tdmTime: valid = PRTime >= 0 && PRDistance.Quant == -1.0; break;
    case tdmDistanceTime: valid = PRTime >= 0 && PRDistance.Quant > 0; break;
    case tdmDistance: valid = PRDistance.Quant > 0 && PRTime == -1.0; break;
    }
    if (!valid)
        return false;
    // A unilateral exercise's record must name a side; any other exercise's record must be
    // bilateral.
    return drill->Lat == tlUnilateral ? PRLimb != lBiLateral : PRLimb == lBiLateral;
}

QString TDrillPR::GetDrillName() const
{
    const TDrill* drill = FindDrill(DrillID);
    if (!drill)
        return {};
    if (drill->Lat != tlUnilateral)
        return drill->Name;
    // Any side other than lRight is labelled (Left).
    return drill->Name + (PRLimb == lRight ? QStringLiteral("(Right)") : QStringLiteral("(Left)"));
}

QString TDrillPR::GetRecordStr() const
{
    const TDrill* drill = FindDrill(DrillID);
    if (!drill)
        return {};
    switch (drill->DrillTDM) {
    case tdmNone: return {};
    case tdmWeight: return QString::number(PRReps) + QStringLiteral(" reps x ") + PRWeight.GetString();
    case tdmReps: return QString::number(PRReps) + QStringLiteral(" repetitions");
    case tdmTime: return MinSecText(PRTime);
    case tdmDistanceTime: return PRDistance.GetString() + QStringLiteral(" in ") + MinSecText(PRTime);
    case tdmDistance: return PRDistance.GetString();
    }
    return {};
}

// ---- workout totals ------------------------------------------------------------------------

namespace {

using TRowVisit = std::function<void(const TDrillSet& row, const TDrill& drill, int A, const TDrillPR* pr)>;

const TDrillPR* RecordFor(const TWorkout& W, const TDrillSet& row)
{
    // A template gets no record, so its relative weights and reps stay unresolved; a log gets the
    // record found for its date.
    return W.IsTemplate() ? nullptr : FindDrillPR(row.WDrillID, row.WLimb, W.WDate);
}

void VisitRow(const TWorkout& W, const TDrillSet& row, int A, const TRowVisit& visit)
{
    const TDrill* drill = FindDrill(row.WDrillID);
    if (drill)
        visit(row, *drill, A, RecordFor(W, row));
}

void VisitWorkout(const TWorkout& W, const TRowVisit& visit)
{
    // A multiplies the rows that follow: a section row sets it to its Reps (-1 counts as 1), and
    // an empty drill row ends the section and resets it to 1.
    int A = 1;
    for (const auto& r : W.WSets) {
        if (const auto* section = dynamic_cast<const TWSection*>(r.get())) {
            A = section->Reps == -1 ? 1 : section->Reps;
            continue;
        }
        // Every row that is not a section is taken as a drill row.
        const auto& row = static_cast<const TDrillSet&>(*r);
        if (row.WDrillID == -1) {
            A = 1;
            continue;
        }
        VisitRow(W, row, A, visit);
    }
}

void VisitSection(const TWorkout& W, int SecIndex, const TRowVisit& visit)
{
    if (SecIndex < 0 || SecIndex >= int(W.WSets.size()))
        return;
    const auto* section = dynamic_cast<const TWSection*>(W.WSets[SecIndex].get());
    if (!section)
        return;
    const int A = section->Reps == -1 ? 1 : section->Reps;
    // Only the rows right after the section belong to it, up to the first row that is not a drill
    // row or is empty.
    for (std::size_t i = SecIndex + 1; i < W.WSets.size(); ++i) {
        const auto* row = dynamic_cast<const TDrillSet*>(W.WSets[i].get());
        if (!row || row->WDrillID == -1)
            break;
        VisitRow(W, *row, A, visit);
    }
}

TRowVisit VolumeVisit(TWeightType DW, double& total)
{
    return [DW, &total](const TDrillSet& row, const TDrill& drill, int A, const TDrillPR* pr) {
        // Warm-up rows are left out. Each row's volume is converted to DW and multiplied by A
        // before it is added.
        if (drill.DrillTDM != tdmWeight || row.WWarmUp) // the working volume
            return;
        const double V = row.CalculateVolume(pr);
        if (V != -1)
            total += A * ToUnit(V, row.WWeight.WMetric, DW);
    };
}

TRowVisit LiftsVisit(qint64& total)
{
    return [&total](const TDrillSet& row, const TDrill& drill, int A, const TDrillPR* pr) {
        if (drill.DrillTDM != tdmWeight)
            return;
        const int R = row.CalculateReps(pr);
        // Lifts count reps × sets × A, warm-ups included, and a row without a set count counts
        // once. Example: 5 reps × 3 sets in a section repeated twice add 30.
        if (R != -1)
            total += qint64(A) * R * (row.WSets <= 0 ? 1 : row.WSets);
    };
}

TRowVisit TUTVisit(qint64& total)
{
    return [&total](const TDrillSet& row, const TDrill& drill, int A, const TDrillPR* pr) {
        if (drill.DrillTDM != tdmWeight && drill.DrillTDM != tdmReps)
            return;
        // Time under tension counts warm-ups too, times A.
        const int T = row.CalculateTUT(pr);
        if (T != -1)
            total += qint64(A) * T;
    };
}

struct TIntensitySum {
    double Sum = 0;
    double Count = 0;
    // Zero when nothing was added, rather than a division by zero.
    double Result() const { return Sum != 0 && Count != 0 ? Sum / Count : 0; }
};

TRowVisit IntensityVisit(TIntensitySum& total)
{
    return [&total](const TDrillSet& row, const TDrill& drill, int A, const TDrillPR* pr) {
        if (drill.DrillTDM != tdmWeight || row.WWarmUp)
            return;
        // Each working row's percentage of its 1RM is weighted by reps × A × sets. Example: 80%
        // for 5 reps and 90% for 1 rep give (400 + 90) / 6, about 81.7.
        const double P = row.CalculatePNRM(1, pr);
        const int R = row.CalculateReps(nullptr);
        if (P == -1 || R == -1)
            return;
        const double K = double(R) * A * (row.WSets == -1 ? 1 : row.WSets);
        total.Sum += P * K;
        total.Count += K;
    };
}

// Totals are summed in 64 bits and clamped into int range rather than wrapped.
int Clamped(qint64 value) { return int(std::clamp<qint64>(value, -INT32_MAX, INT32_MAX)); }

} // namespace

double TWorkout::GetVolume(TWeightType DW) const
{
    double total = 0;
    VisitWorkout(*this, VolumeVisit(DW, total));
    return total;
}

double TWorkout::GetSecVolume(TWeightType DW, int SecIndex) const
{
    double total = 0;
    // An index that is not a section row adds nothing, so the volume is 0.
    VisitSection(*this, SecIndex, VolumeVisit(DW, total));
    return total;
}

int TWorkout::GetLifts() const
{
    qint64 total = 0;
    VisitWorkout(*this, LiftsVisit(total));
    return Clamped(total);
}

int TWorkout::GetSecLifts(int SecIndex) const
{
    qint64 total = 0;
    VisitSection(*this, SecIndex, LiftsVisit(total));
    return Clamped(total);
}

int TWorkout::GetTTut() const
{
    qint64 total = 0;
    VisitWorkout(*this, TUTVisit(total));
    return Clamped(total);
}

int TWorkout::GetSecTUT(int SecIndex) const
{
    qint64 total = 0;
    VisitSection(*this, SecIndex, TUTVisit(total));
    return Clamped(total);
}

double TWorkout::GetIntensity() const
{
    TIntensitySum total;
    VisitWorkout(*this, IntensityVisit(total));
    return total.Result();
}

double TWorkout::GetSecIntensity(int SecIndex) const
{
    TIntensitySum total;
    VisitSection(*this, SecIndex, IntensityVisit(total));
    return total.Result();
}

// ---- distances -----------------------------------------------------------------------------

QString GetPaceStr(const TDistWrap& D, int seconds)
{
    if (D.Quant <= 0 || seconds <= 0)
        return {};
    // Seconds per distance unit, truncated. Example: 1500 s over 5 units gives 300 s, shown as
    // minutes and seconds per unit; a pace of a day or more is not shown.
    const double perUnit = std::trunc(seconds / D.Quant);
    if (perUnit >= 86400)
        return {};
    return MinSecText(TimeFromSeconds(int(perUnit))) + QStringLiteral(" per ") + DistUnitWord(D.DMetric, true);
}

QString GetSpeedStr(const TDistWrap& D, int seconds)
{
    if (D.Quant <= 0 || seconds <= 0)
        return {};
    // The table is indexed by DMetric, so its entries follow the order of the distance-unit enum;
    // an out-of-range value is clamped to the first or last.
    static const char* const kPerHour[kTDistTypeCount] = {"mph",       "feet per hour",   "yards per hour", "in per hour",
                                                          "meters per hour", "kph", "cm per hour"};
    const int unit = std::clamp(int(D.DMetric), 0, kTDistTypeCount - 1);
    // Distance divided by hours: 10 units in 3600 s gives 10 per hour, shown with two decimals.
    return FormatNumber(2, D.Quant / (seconds / 3600.0)) + QLatin1Char(' ') + QString::fromLatin1(kPerHour[unit]);
}
