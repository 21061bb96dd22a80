#pragma once

#include "storage/PData.h"

#include <memory>
#include <vector>

// A weigh-in (record kind 111), dated with its day. Weights in kg.
class TWeightStat : public TDBD {
public:
    static constexpr int Kind = 111;

    explicit TWeightStat(TDBC* parent = nullptr) : TDBD(parent) {}

    void CopyFromXML(const XMLNode& X) override;
    std::unique_ptr<XMLNode> CopyToXML() const override;

    double Weight = 0;
    float BodyFatPerc = -1; // -1 = not reported
    // The user asked to restart the metabolism estimates at this weigh-in.
    bool RestartCalorieEstimations = false;

    double Day() const;
};

// The working copy of a weigh-in that the weight log edits.
struct TWeightData {
    double Weight = 0;
    float BodyFatPerc = -1;
    double WeighInDate = 0; // whole days
    bool RestartCalorieEstimations = false;
};
using TWeightDataList = std::vector<std::unique_ptr<TWeightData>>;

// A weight goal (record kind 114), dated with the day it was adopted.
class TWeightGoalStat : public TDBD {
public:
    static constexpr int Kind = 114;
    enum { LoseWeight = 0, MaintainWeight = 1, GainWeight = 2 };

    explicit TWeightGoalStat(TDBC* parent = nullptr) : TDBD(parent) {}

    void CopyFromXML(const XMLNode& X) override;
    std::unique_ptr<XMLNode> CopyToXML() const override;

    qint32 WeightGoal = -1;  // LoseWeight, MaintainWeight or GainWeight
    double TargetWeight = 0; // kg; for maintain, the weight when the goal was adopted
    double TargetDate = 0;   // whole days; 0 for maintain

    double Day() const;
    // Maintain goals stay active; the others until their target day.
    bool GoalActive() const;
    bool GoalActiveDate(double D) const;
    // A lose goal is reached at or below its target weight, a gain goal at or above it; a
    // maintain goal never is, nor any goal while the weight is unknown (-1).
    bool TargetReached(double weight) const;
    // The energy balance (kcal) that keeps the goal on course on day D from the projected
    // weight: the way left to the target spread over the days left (a week for maintain). Once
    // the target weight is reached the goal asks for maintenance, 0, until a new one is set.
    double DayBalance(double D, double projectedWeight, double calsPerKg) const;
};

// --- Weigh-ins in the open statistics store ---

// Every stored weigh-in, oldest first, as working entries.
TWeightDataList CopyWeighIns();
// Replaces every stored weigh-in by the working entries and commits the store.
void ReplaceWeighIns(const TWeightDataList& entries);
// The first entry of the day of `date`, or null.
TWeightData* FindWeighInEntry(const TWeightDataList& entries, double date);
// Removes the first entry of the day; false when there is none.
bool DeleteWeighInEntry(TWeightDataList& entries, double date);

// The newest weight goal dated on or before today (loaded), or null.
TWeightGoalStat* CurrentWeightGoal();
