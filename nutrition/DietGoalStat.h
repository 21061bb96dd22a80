#pragma once

#include "storage/PData.h"

#include <QString>
#include <memory>
#include <vector>

struct TDietComp;

// One diet composition goal: eat at least / about / at most a quantity of a nutrient.
struct TDietConstraint {
    enum { Protein = 0, Fats = 1, Carbs = 2 };                       // Nutrient
    enum { AtLeast = 0, Exactly = 1, AtMost = 2 };                   // Qualifier
    enum { Grams = 0, Energy = 1, GramsPerKg = 2, PercentEnergy = 3 }; // Measurement

    qint32 Nutrient = Protein;
    qint32 Qualifier = AtLeast;
    double Quantity = 0; // grams, kcal, grams per kg of bodyweight or percent of the energy eaten
    qint32 Measurement = Grams;
    double ErrorAllowance = 0; // tolerance in percent of Quantity, 0 to 10

    bool operator==(const TDietConstraint&) const = default;
};
using TDietConstraintList = std::vector<TDietConstraint>;

// The diet composition goals adopted on the record's day (record kind 113): at most one per
// nutrient, in the order protein, fats, carbohydrate. A record without goals means that no
// goals apply from its day on.
class TDietCompStat : public TDBD {
public:
    static constexpr int Kind = 113;

    explicit TDietCompStat(TDBC* parent = nullptr) : TDBD(parent) {}

    // Throws EMissingAttribute for a goal lacking one of its five values and EInvalidXMLFile
    // for one whose nutrient, qualifier or measurement is not one of the known values.
    void CopyFromXML(const XMLNode& X) override;
    std::unique_ptr<XMLNode> CopyToXML() const override;

    TDietConstraintList DietCompList;
};

// Makes the statistics store load kind 113 as TDietCompStat. Call at start-up, before any
// store is opened.
void RegisterDietGoalStatKind();

// The goals of the latest goals record dated on or before the day (whole days), loaded; null
// when there is none.
TDietCompStat* GoalsInEffect(double Day);
// The goals of the last goals record, loaded; null when there is none.
TDietCompStat* LatestGoals();

// The goal as a sentence in the units of the settings: "Eat more than 1.6 grams per kg of
// protein".
QString GoalText(const TDietConstraint& Goal);

enum class TGoalMark { NotApplicable, Met, Missed };

// The goal judged against a day's (or a menu's) composition, with the bodyweight in kg (not
// above 0 when unknown). NotApplicable when nothing was eaten.
TGoalMark GoalMet(const TDietConstraint& Goal, const TDietComp& DietComp, double Bodyweight);
