#include "energy/EnergyRecalc.h"

#include "energy/EnergyFormulas.h"
#include "energy/EnergyQueries.h"
#include "energy/EnergyRecords.h"
#include "energy/Recalibration.h"
#include "shell/ConfData.h"
#include "shell/UsersData.h"
#include "storage/DayNumber.h"

#include <cmath>
#include <map>
#include <memory>

namespace {

// Stored values move only when they are further than this from the computed ones, so that
// a run without new data saves nothing.
constexpr double kTolerance = 0.001;
// Weigh-ins that end a window with more unreported days than this, and at most
// kMaxReportedDaysToRestart reported ones, restart the estimates.
constexpr int kMaxUnreportedDays = 6;
constexpr int kMaxReportedDaysToRestart = 2;
// How far, as a share of the reading, a stored smoothed weight may lie from its weigh-in.
constexpr double kSmoothedAnchorSpread = 0.05;

double DayOf(const TDBC& container) { return std::trunc(container.IDDate); }

// Below 1 an activity factor is unset: the run puts the base factor there.
bool IsSet(float factor) { return factor >= 1; }

int EstimateEnergyPerKgAt(double day, double weight, float bodyFat)
{
    const TUser& user = EnergyUser();
    return EstimateEnergyPerKg(UserAgeAt(day), user.USex, weight, user.UHeight, bodyFat);
}

// The newest weigh-in at least three weeks old whose day's activity factor differs from the
// day before's (a recalibration or restart happened there), else the oldest weigh-in.
TDBC* FindAnchor(double today)
{
    const auto& weighIns = StatLists(TWeightStat::Kind);
    for (auto it = weighIns.rbegin(); it != weighIns.rend(); ++it) {
        const double day = DayOf(**it);
        if (day > today || today - day < kRecalcAnchorMinAge)
            continue;
        const TCalStat* record = FindCalStat(day);
        const TCalStat* dayBefore = FindCalStat(day - 1);
        // A factor never set (0) on either side is no learned change: a new user's first
        // record has the base factor while the records after it may not have been run yet.
        if (record && dayBefore && IsSet(record->AC) && IsSet(dayBefore->AC)
            && std::fabs(double(record->AC) - double(dayBefore->AC)) >= kTolerance)
            return it->get();
    }
    return weighIns.front().get();
}

void OpenWindow(TCalibrationWindow& window, TCalStat& record)
{
    window = {};
    if (record.E != 0) {
        window.N = 1;
        window.SumE = record.E;
        window.SumT = record.GetTDEE();
        window.SumS = record.GetSECE();
    } else {
        window.Z = 1;
    }
}

// Moves a value to `value` when it is further than the tolerance away.
template <class Field>
void MoveIfApart(Field& field, double value)
{
    if (std::fabs(double(field) - value) > kTolerance)
        field = Field(value);
}

// The modelled values of a record as they were before the run touched it.
struct TStoredValues {
    explicit TStoredValues(const TCalStat& record) : AC(record.AC), PW(record.PW), CalsPerKg(record.CalsPerKg) {}
    float AC;
    double PW;
    qint32 CalsPerKg;
};

// A weigh-in day's factor is set twice in a run (the running one, then the recalibrated
// one), so whether a record changed is judged on its final values: one whose values all
// stay within the tolerance of the stored ones keeps them and is not saved again.
template <class Records>
void SaveIfMoved(Records& records, TCalStat& record, const TStoredValues& stored)
{
    if (std::fabs(double(record.AC) - double(stored.AC)) > kTolerance || std::fabs(record.PW - stored.PW) > kTolerance
        || record.CalsPerKg != stored.CalsPerKg) {
        records.Save(record);
    } else {
        record.AC = stored.AC;
        record.PW = stored.PW;
    }
}

template <class Field>
void SetIfDifferent(Field& field, Field value, bool& changed)
{
    if (field != value) {
        field = value;
        changed = true;
    }
}

// The records a run works on: the statistics store itself, or copies of its records.
class TRecalcRecords {
public:
    virtual ~TRecalcRecords() = default;
    // The day's record, with the defaults when the day has none.
    virtual TCalStat& Get(double day) = 0;
    virtual void Save(TCalStat& record) = 0;
    virtual void Finish() = 0;
};

class TStoreRecords final : public TRecalcRecords {
public:
    TCalStat& Get(double day) override { return GetCalStat(day); }
    void Save(TCalStat& record) override { record.Parent->Save(); }
    void Finish() override { StatManager().CommitAll(); }
};

// Copies of the stored records (fresh defaults for days without one) in containers of their
// own that are never loaded or saved: the run changes only the copies.
class TCopiedRecords final : public TRecalcRecords {
public:
    TCalStat& Get(double day) override
    {
        auto& slot = m_copies[day];
        if (!slot) {
            // File index 0 is never used: the copy's container is neither loaded nor saved.
            slot = std::make_unique<TDBC>(TCalStat::Kind, day, 0);
            auto copy = std::make_unique<TCalStat>(slot.get());
            if (const TDBC* stored = FindStat(TCalStat::Kind, day)) {
                const_cast<TDBC*>(stored)->Load();
                CopyValues(static_cast<const TCalStat&>(*stored->DBData), *copy);
            }
            slot->DBData = std::move(copy);
        }
        return static_cast<TCalStat&>(*slot->DBData);
    }
    void Save(TCalStat&) override {}
    void Finish() override {}

private:
    static void CopyValues(const TCalStat& from, TCalStat& to)
    {
        to.E = from.E;
        to.P = from.P;
        to.F = from.F;
        to.C = from.C;
        to.A = from.A;
        to.Fi = from.Fi;
        to.EN = from.EN;
        to.AC = from.AC;
        to.CalsPerKg = from.CalsPerKg;
        to.PW = from.PW;
        to.SECE = from.SECE;
    }

    std::map<double, std::unique_ptr<TDBC>> m_copies;
};

void Report(TRecalcObserver* observer, const TRecalcDay& day)
{
    if (observer)
        observer->DayDone(day);
}

// The weight the Steady learning compares: each day it moves a tenth of the way towards the
// latest weigh-in, which sees through the water a single morning's reading carries.
constexpr double kSmoothing = 0.1;
// Steady recalibrates on three weeks of reports at least.
constexpr int kSteadyMinReportedDays = 20;

// What the learning choice changes in a run.
struct TLearningRules {
    explicit TLearningRules(TEnergyLearning learning)
        : Smoothed(learning == elSteady),
          MinReportedDays(learning == elSteady ? kSteadyMinReportedDays : kMinReportedDaysToRecalibrate)
    {
    }
    // Recalibrate on the smoothed weight rather than on the morning's reading.
    bool Smoothed;
    // A window needs more reported days than this before a weigh-in recalibrates.
    int MinReportedDays;
};

void AddToWindow(TCalibrationWindow& window, TCalStat& record, double simulatedWeight)
{
    if (record.E != 0) {
        window.SumE += record.E;
        window.SumT += record.GetTDEEPW(simulatedWeight);
        window.SumS += record.GetSECEPW(simulatedWeight);
        ++window.N;
    } else {
        ++window.Z;
    }
}

// The run from the anchor weigh-in up to today.
void Run(TDBC* anchor, double today, TEnergyLearning learning, TRecalcRecords& records, TRecalcObserver* observer)
{
    const TLearningRules rules(learning);
    const auto& weighIns = StatLists(TWeightStat::Kind);
    const double anchorDay = DayOf(*anchor);
    const TWeightStat& anchorWeighIn = WeighInOf(*anchor);
    const float baseFactor = UserBaseActivityFactor();
    const bool oldest = anchor == weighIns.front().get();

    // The anchor day starts the projection from the weigh-in.
    TCalStat& S = records.Get(anchorDay);
    bool changed = false;
    int a = S.CalsPerKg;
    if (oldest) {
        a = EstimateEnergyPerKgAt(anchorDay, anchorWeighIn.Weight, anchorWeighIn.BodyFatPerc);
        SetIfDifferent(S.CalsPerKg, a, changed);
    }
    // A smoothed recalibration stored the smoothed weight, which the next run goes on from;
    // one far from the reading (a weigh-in corrected since) starts again from the reading.
    const bool keepsSmoothed = rules.Smoothed && !oldest && S.PW > 0
                               && std::fabs(S.PW - anchorWeighIn.Weight) <= kSmoothedAnchorSpread * anchorWeighIn.Weight;
    if (!keepsSmoothed)
        SetIfDifferent(S.PW, anchorWeighIn.Weight, changed);
    if (anchorWeighIn.RestartCalorieEstimations)
        SetIfDifferent(S.AC, baseFactor, changed);
    if (!IsSet(S.AC))
        SetIfDifferent(S.AC, baseFactor, changed);
    if (changed)
        records.Save(S);

    double u = S.AC;      // activity factor
    double w = S.PW;      // simulated weight: the model alone since the last calibration
    double v = S.PW;      // projected weight: reset to every weigh-in
    double o = S.PW;      // weight at the start of the calibration window
    double smoothed = S.PW;
    double latestWeighed = anchorWeighIn.Weight;
    TCalibrationWindow window;
    OpenWindow(window, S);
    {
        TRecalcDay start;
        start.Day = anchorDay;
        start.Record = &S;
        start.WeighIn = &anchorWeighIn;
        start.WeighInEvent = TRecalcDay::Event::Start;
        start.FactorBefore = start.FactorAfter = S.AC;
        start.CalsPerKgBefore = start.CalsPerKgAfter = a;
        Report(observer, start);
    }

    TCalStat* previous = &S;
    for (double day = anchorDay + 1; day <= today; ++day) {
        const TWeightStat* weighIn = FindWeighIn(day);
        TCalStat& T = records.Get(day);
        const TStoredValues stored(T);
        TRecalcDay report;
        report.Day = day;
        report.Record = &T;
        report.WeighIn = weighIn;
        // As the day before stored them (the running factor within the tolerance of it).
        report.FactorBefore = previous->AC;
        report.CalsPerKgBefore = a;
        MoveIfApart(T.AC, u);

        w += previous->GetCalBalancePW(w) / a;
        report.ProjectedBefore = v + previous->GetCalBalance() / a;
        v = weighIn ? weighIn->Weight : report.ProjectedBefore;
        MoveIfApart(T.PW, v);
        T.CalsPerKg = a;
        if (weighIn)
            latestWeighed = weighIn->Weight;
        smoothed += kSmoothing * (latestWeighed - smoothed);

        // A morning weigh-in closes the window before the day's food: what is eaten on the
        // day of a weigh-in belongs to the window that weigh-in opens, whose change it causes.
        if (weighIn)
            report.WeighInEvent = TRecalcDay::Event::Kept;
        if (weighIn && (weighIn->RestartCalorieEstimations
                        || (window.Z > kMaxUnreportedDays && window.N <= kMaxReportedDaysToRestart))) {
            // Back to the defaults: the food reports before this weigh-in cannot be trusted.
            report.WeighInEvent = TRecalcDay::Event::Restarted;
            u = baseFactor;
            MoveIfApart(T.AC, u);
            MoveIfApart(T.PW, weighIn->Weight);
            v = w = smoothed = T.PW;
            a = EstimateEnergyPerKgAt(day, T.PW, weighIn->BodyFatPerc);
            T.CalsPerKg = a;
            o = T.PW;
            OpenWindow(window, T);
        } else if (weighIn && window.N > rules.MinReportedDays) {
            report.WeighInEvent = TRecalcDay::Event::Recalibrated;
            const double X = rules.Smoothed ? smoothed : weighIn->Weight;
            const TRecalibration r = Recalibrate(window, o, X, w, u, a);
            // An undefined correction keeps the factor and the energy per kilogram.
            u = r.Defined ? r.ActivityFactor : u;
            a = r.Defined ? r.CalsPerKg : a;
            MoveIfApart(T.AC, u);
            MoveIfApart(T.PW, X);
            T.CalsPerKg = a;
            // The next window starts from the weight this one ended on, whether or not the
            // correction moved anything.
            v = w = o = X;
            OpenWindow(window, T);
        } else {
            AddToWindow(window, T, w);
        }

        SaveIfMoved(records, T, stored);
        report.FactorAfter = T.AC;
        report.CalsPerKgAfter = a;
        Report(observer, report);
        previous = &T;
    }
    records.Finish();
}

} // namespace

namespace {

void RunOnStore(TRecalcObserver* observer, bool fromOldest)
{
    const double today = DayNumber::Today();
    const auto& weighIns = StatLists(TWeightStat::Kind);
    if (weighIns.empty())
        return;
    TDBC* anchor = fromOldest ? weighIns.front().get() : FindAnchor(today);
    if (DayOf(*anchor) > today)
        return;
    TStoreRecords records;
    Run(anchor, today, CurrentEnergyLearning(), records, observer);
}

} // namespace

TEnergyLearning CurrentEnergyLearning()
{
    const TConfigData* settings = AppConfigData();
    return settings ? settings->Learning : elStandard;
}

void RecalculateEnergyEstimates() { RunOnStore(nullptr, false); }

void RecalculateEnergyEstimatesReporting(TRecalcObserver& observer) { RunOnStore(&observer, false); }

void RelearnEnergyEstimates() { RunOnStore(nullptr, true); }

void ReplayEnergyEstimates(TRecalcObserver& observer, TEnergyLearning learning)
{
    const double today = DayNumber::Today();
    const auto& weighIns = StatLists(TWeightStat::Kind);
    if (weighIns.empty() || DayOf(*weighIns.front()) > today)
        return;
    TCopiedRecords records;
    Run(weighIns.front().get(), today, learning, records, &observer);
}
