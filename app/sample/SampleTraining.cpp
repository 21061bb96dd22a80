/*
 * Keeps the sample person's lifts and turns them into stored workouts and personal records. The
 * constructor looks each planned lift up in the active exercises. StartWeek must be called once a
 * week before that week's Train calls, because it moves the week count that both the progression
 * and the deload test read. Train alternates the two workouts, writes a row for each lift of the
 * current one, and stores a record whenever a normal week's load beats the lift's best.
 */
#include "SampleTraining.h"

#include "SampleRandom.h"

#include "shell/NumberText.h"
#include "training/ColMap.h"
#include "training/DrillDB.h"
#include "training/PersonalRecords.h"
#include "training/TrainDB.h"
#include "training/WorkoutDocuments.h"

#include <algorithm>
#include <cmath>

namespace {

// One planned lift. The workout field is 0 or 1. Step is the kg a load changes by. Strength is the
// reach per kg of lean mass.
struct TLiftPlan {
    const char* exercise;
    int workout;
    int sets;
    int reps;
    double startKg;
    double step;
    double strength;
};

const TLiftPlan kLifts[] = {
    {"Barbell Squat", 0, 3, 5, 70, 2.5, 1.9},
    {"Barbell Bench Press - Medium Grip", 0, 3, 5, 60, 2.5, 1.35},
    {"Bent Over Barbell Row", 0, 3, 8, 50, 2.5, 1.15},
    {"Barbell Deadlift", 1, 3, 5, 90, 5, 2.4},
    {"Standing Military Press", 1, 3, 5, 37.5, 1.25, 0.85},
    {"Wide-Grip Lat Pulldown", 1, 3, 10, 45, 2.5, 1.05},
};
const char* const kWorkoutNames[] = {"Strength A: squat, bench press, row", "Strength B: deadlift, press, pulldown"};

// Searches the active exercises for an exact name match. It returns -1 when none matches, and the
// constructor then leaves the lift out.
qint32 DrillNamed(const QString& name)
{
    for (const auto& drill : ActiveDrills()) {
        if (drill->Name == name)
            return drill->DID;
    }
    return -1;
}

// Rounds to the nearest multiple of step. For example, 85 % of 70 kg is 59.5, and 59.5 / 2.5 =
// 23.8 rounds to 24, which gives 60.
double RoundTo(double kg, double step) { return std::round(kg / step) * step; }

TWeightWrap Kilograms(double kg) { return TWeightWrap(FormatNumber(2, kg), tdtKG); }

} // namespace

TSampleTraining::TSampleTraining()
{
    for (const TLiftPlan& plan : kLifts) {
        TLift lift;
        lift.DrillID = DrillNamed(QString::fromUtf8(plan.exercise));
        if (lift.DrillID == -1)
            continue;
        lift.Workout = plan.workout;
        lift.Sets = plan.sets;
        lift.Reps = plan.reps;
        lift.Load = plan.startKg;
        lift.Step = plan.step;
        lift.Strength = plan.strength;
        m_lifts.push_back(lift);
    }
}

void TSampleTraining::StartWeek(TSamplePhaseKind phase, double leanMass, TSampleRandom& random)
{
    // This is read before the increment, so it tests the week that is ending. The week after a
    // deload gains nothing, and the first call, which moves the count from -1 to 0, returns early
    // too.
    const bool afterDeload = DeloadWeek();
    ++m_week;
    if (m_week == 0 || afterDeload)
        return; // a first week or a lighter one builds nothing
    const double phaseFactor = phase == TSamplePhaseKind::Bulk  ? 0.9
                               : phase == TSamplePhaseKind::Cut ? 0.25
                                                                : 0.5;
    // The beginner's bonus is 0.45 at week 0 and about 0.17 at week 30.
    const double novice = 0.45 * std::exp(-m_week / 30.0);
    // Years of practice move more with the same muscle.
    const double practice = 1 + 0.02 * m_week / 52;
    for (TLift& lift : m_lifts) {
        // For a squat (1.9) at 60 kg of lean mass, the reach is about 114. A 70 kg load leaves a
        // room of 0.39, so in a bulk at week 10 the chance is (0.9 + 0.32) × 0.62 ≈ 0.76. At or
        // past the reach, the chance is 0.
        const double reach = lift.Strength * leanMass * practice;
        const double room = std::max(0.0, 1 - lift.Load / reach);
        if (random.Chance(std::min(0.95, (phaseFactor + novice) * std::sqrt(room))))
            lift.Load += lift.Step;
        else if (phase == TSamplePhaseKind::Cut && lift.Load > 0.9 * reach && random.Chance(0.15))
            lift.Load -= lift.Step; // a hard cut costs a little strength near the top
    }
}

int TSampleTraining::Train(double day, TSampleRandom& random)
{
    // m_sessions only grows after a workout is stored, so the alternation follows the stored
    // sessions.
    const int workout = m_sessions % 2;
    const bool deload = DeloadWeek();
    TWorkout W;
    W.Name = QString::fromUtf8(kWorkoutNames[workout]);
    W.WDate = day;
    // The start time is a fraction of the day, drawn around 18:00 and kept between 16:30 and
    // 20:00.
    W.TOD = std::clamp(random.Normal(18, 0.4), 16.5, 20.0) / 24;
    W.MET = float(LiftingMET);
    W.METName = WorkoutMETChoices()[1].Name;
    W.WCols = DefaultColMap();
    if (deload)
        W.Notes = QStringLiteral("Deload week: lighter loads, one set less.");
    int rows = 0;
    for (TLift& lift : m_lifts) {
        if (lift.Workout != workout)
            continue;
        auto row = std::make_unique<TDrillSet>();
        row->WDrillID = lift.DrillID;
        row->WSets = deload ? lift.Sets - 1 : lift.Sets;
        row->WReps = QString::number(lift.Reps);
        const double load = deload ? RoundTo(lift.Load * 0.85, lift.Step) : lift.Load;
        row->WWeight = Kilograms(load);
        row->WRest = 180;
        W.WSets.push_back(std::move(row));
        ++rows;
        // Best starts at 0, so each lift's first normal session stores a record. Deload loads
        // never count toward a record.
        if (!deload && load > lift.Best) {
            lift.Best = load;
            auto pr = std::make_unique<TDrillPR>();
            pr->DrillID = lift.DrillID;
            pr->PRWeight = Kilograms(load);
            pr->PRReps = lift.Reps;
            pr->PRDate = day;
            StorePR(std::move(pr));
        }
    }
    if (rows == 0)
        return 0;
    // The minutes are drawn around 65 (50 in a deload) with a deviation of 6 and kept within 35 to
    // 90.
    W.Duration = std::clamp(int(std::lround(random.Normal(deload ? 50 : 65, 6))), 35, 90);
    double sourceDate = -1.0;
    int sourceIndex = -1;
    StoreWorkoutLog(W, sourceDate, sourceIndex);
    ++m_sessions;
    return W.Duration;
}
