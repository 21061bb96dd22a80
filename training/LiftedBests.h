#pragma once

#include "training/TrainDB.h"

#include <QString>
#include <array>
#include <memory>
#include <optional>
#include <vector>

// The bests found in what was lifted, as opposed to the personal records the user types in:
// per exercise and side, over the working sets of the logged workouts (warm-up rows left out),
// the best estimated 1RM, the heaviest weight, the most repetitions in one set and the best
// volume of one set, each with its day. Weights are compared in kg (a lbs row counts at 2.2 lbs
// a kg). The typed records stay what relative weights are worked out from; a best becomes a
// record only when the user makes it one (RecordOfBest).
//
//   TLiftedBests before = LoggedBests({date, index});   // every log but the one being saved
//   for (const TNewBest& b : NewBests(before, workout)) ...

enum class TBestKind { EstimatedOneRM, HeaviestWeight, MostReps, SetVolume };
constexpr int kBestKindCount = 4;

// The estimate is taken from sets of 1 to 10 repetitions only: past 10 the rep-max fraction
// says more about endurance than about strength.
constexpr int kMaxEstimateReps = 10;

// One set that holds a best.
struct TBestSet {
    double Value = -1;  // kg for the weights and the set volume (kg x reps), repetitions for MostReps
    int Reps = -1;
    double WeightKg = -1; // -1: a set of a repetition exercise, without a weight
    double Weight = -1;   // the weight in the unit the row was typed in
    TWeightType Unit = tdtKG;
    double Day = -1;
};

struct TExerciseBests {
    qint32 DrillID = -1;
    TLimb Limb = lBiLateral;
    std::array<std::optional<TBestSet>, kBestKindCount> Best;

    const std::optional<TBestSet>& Of(TBestKind kind) const { return Best[std::size_t(kind)]; }
};

// weight / the rep-max fraction of reps; -1 for reps outside 1..10 or a weight not above 0.
double EstimatedOneRM(double weight, int reps);

class TLiftedBests {
public:
    // Adds the working sets of a logged workout; a template adds nothing. A set beats a best only
    // when it is greater: on a tie the earlier one stays.
    void AddWorkout(const TWorkout& W);
    // The bests of an exercise and side; null when nothing of it was lifted.
    const TExerciseBests* Find(qint32 drillID, TLimb limb) const;
    // In the order they were first lifted.
    const std::vector<TExerciseBests>& Exercises() const { return m_exercises; }

private:
    TExerciseBests& Entry(qint32 drillID, TLimb limb);
    void Offer(TExerciseBests& entry, TBestKind kind, const TBestSet& set);

    std::vector<TExerciseBests> m_exercises;
};

// Where a stored log is: its day and its place in the day's list.
struct TLogPlace {
    double Date = -1.0;
    int Index = -1;
};

// The bests of every workout log of the open statistics store, oldest day first, leaving out
// the log at `except` (the stored copy of a log being saved). Throws EInvalidXMLFile for a
// damaged workout record.
TLiftedBests LoggedBests(const TLogPlace& except = {});

// A set of a workout that beats the best lifted before it.
struct TNewBest {
    qint32 DrillID = -1;
    TLimb Limb = lBiLateral;
    TBestKind Kind = TBestKind::EstimatedOneRM;
    TBestSet Now;
    TBestSet Previous;
};
// The bests of W that are greater than those of `before`, one per exercise, side and kind, in
// the order of W's rows and of the kinds. An exercise lifted for the first time has nothing
// to beat and is not listed.
std::vector<TNewBest> NewBests(const TLiftedBests& before, const TWorkout& W);

// "estimated 1RM", "heaviest weight", "most reps", "best set volume".
QString BestKindName(TBestKind kind);
// The exercise's name, with "(Left)"/"(Right)" for a side of a unilateral exercise.
QString BestExerciseName(qint32 drillID, TLimb limb);
// The best's value in `unit`: "120.5 kg", "12 reps", "3000 lbs".
QString BestValueText(TBestKind kind, const TBestSet& set, TWeightType unit);
// The set: "5 x 105 kg" (in `unit`), "12 reps" without a weight.
QString BestSetText(const TBestSet& set, TWeightType unit);
// "Bench Press: estimated 1RM 122.6 kg (5 x 109 kg), before 117.3 kg on 3 Dec 2016".
QString NewBestText(const TNewBest& best, TWeightType unit);

// The personal record the set states: its reps with its weight in the unit it was lifted in
// (reps only for a repetition exercise), dated on its day.
std::unique_ptr<TDrillPR> RecordOfBest(qint32 drillID, TLimb limb, const TBestSet& set);
