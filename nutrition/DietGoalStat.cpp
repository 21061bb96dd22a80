/*
 * Reads and writes diet goal records, finds the goals that apply on a day, and judges a day's
 * eating against a goal. A record's XML holds one Constraint node per goal with its five values.
 * On reading, the three index values are checked against their ranges, so later lookups by index
 * stay inside the word tables. GoalsInEffect and LatestGoals search the store's list of goal
 * records from its end and load the record they find before handing out its data. GoalText turns a
 * goal into a sentence in the settings' units, and GoalMet turns it into a met or missed mark.
 */
#include "nutrition/DietGoalStat.h"

#include "nutrition/FoodData.h"
#include "shell/Configurator.h"
#include "shell/NumberText.h"
#include "shell/Units.h"
#include "storage/Exceptions.h"
#include "storage/XMLData.h"

#include <cmath>

namespace {

// Throws for any value outside 0..last, naming the attribute, so a damaged record cannot index
// past the qualifier or nutrient words in GoalText.
qint32 ReadIndex(const XMLNode& X, QStringView key, qint32 last)
{
    const qint32 value = X.GetAttrI(key);
    if (value < 0 || value > last)
        throw EInvalidXMLFile(QStringLiteral("A diet goal has the unknown %1 %2.").arg(key).arg(value));
    return value;
}

// Grams of the goal's nutrient in the composition, and the energy they give.
double NutrientGrams(const TDietConstraint& goal, const TDietComp& comp)
{
    // Any nutrient other than protein or fats is taken as carbs.
    switch (goal.Nutrient) {
    case TDietConstraint::Protein:
        return comp.P;
    case TDietConstraint::Fats:
        return comp.F;
    default:
        return comp.C;
    }
}

// Fats give 9 kcal per gram; protein and carbs give 4.
double EnergyPerGram(const TDietConstraint& goal) { return goal.Nutrient == TDietConstraint::Fats ? 9 : 4; }

} // namespace

void TDietCompStat::CopyFromXML(const XMLNode& X)
{
    // Clearing first makes a reload replace the list rather than extend it; a throw partway
    // through leaves only the goals read so far.
    DietCompList.clear();
    for (const auto& child : X.Children) {
        TDietConstraint goal;
        goal.Nutrient = ReadIndex(*child, u"Nutrient", TDietConstraint::Carbs);
        goal.Qualifier = ReadIndex(*child, u"Qualifier", TDietConstraint::AtMost);
        goal.Quantity = child->GetAttrF(u"Quantity");
        goal.Measurement = ReadIndex(*child, u"Measurement", TDietConstraint::PercentEnergy);
        goal.ErrorAllowance = child->GetAttrF(u"ErrorAllowance");
        DietCompList.push_back(goal);
    }
}

std::unique_ptr<XMLNode> TDietCompStat::CopyToXML() const
{
    auto node = std::make_unique<XMLNode>(QStringLiteral("SDietComp"));
    for (const TDietConstraint& goal : DietCompList) {
        XMLNode* child = node->AddNode(QStringLiteral("Constraint"));
        child->AddAttrI(QStringLiteral("Nutrient"), goal.Nutrient);
        child->AddAttrI(QStringLiteral("Qualifier"), goal.Qualifier);
        child->AddAttrF(QStringLiteral("Quantity"), goal.Quantity);
        child->AddAttrI(QStringLiteral("Measurement"), goal.Measurement);
        child->AddAttrF(QStringLiteral("ErrorAllowance"), goal.ErrorAllowance);
    }
    return node;
}

void RegisterDietGoalStatKind()
{
    RegisterStatKind(TDietCompStat::Kind,
                     [](TDBC* parent) -> std::unique_ptr<TDBD> { return std::make_unique<TDietCompStat>(parent); });
}

TDietCompStat* GoalsInEffect(double Day)
{
    // Both dates are cut to whole days, so a record stamped later on the same day still applies.
    // Walking from the end, the first record dated on or before the day is the one returned.
    const double day = std::trunc(Day);
    const auto& records = StatLists(TDietCompStat::Kind);
    for (auto it = records.rbegin(); it != records.rend(); ++it) {
        if (std::trunc((*it)->IDDate) > day)
            continue;
        (*it)->Load();
        // The dynamic_cast gives null when the loaded data is not a TDietCompStat.
        return dynamic_cast<TDietCompStat*>((*it)->DBData.get());
    }
    return nullptr;
}

TDietCompStat* LatestGoals()
{
    const auto& records = StatLists(TDietCompStat::Kind);
    if (records.empty())
        return nullptr;
    records.back()->Load();
    return dynamic_cast<TDietCompStat*>(records.back()->DBData.get());
}

QString GoalText(const TDietConstraint& Goal)
{
    const bool kilojoules = AppConfigurator().EnergySystem() == eKJ;
    const bool imperial = AppConfigurator().MetricSystem() == msUS_Imperial;
    // Indexed by Qualifier. Exactly has no word, so a goal reads as "Eat 50 grams of fats".
    static const char* const kQualifiers[] = {"more than ", "", "less than "};
    static const char* const kNutrients[] = {"protein", "fats", "carbs"};

    double shown = Goal.Quantity;
    QString unit;
    switch (Goal.Measurement) {
    case TDietConstraint::Grams:
        unit = QStringLiteral(" grams of ");
        break;
    case TDietConstraint::Energy:
        if (kilojoules)
            shown *= Units::KJPerKcal;
        unit = kilojoules ? QStringLiteral(" kj of ") : QStringLiteral(" calories of ");
        break;
    case TDietConstraint::GramsPerKg:
        if (imperial)
            shown /= Units::LbPerKg;
        unit = imperial ? QStringLiteral(" grams per lbs of ") : QStringLiteral(" grams per kg of ");
        break;
    default:
        // Any other measurement is a percentage of energy, shown unconverted because a share is
        // the same in kcal and kJ.
        unit = kilojoules ? QStringLiteral("% kj as ") : QStringLiteral("% calories as ");
        break;
    }
    return QStringLiteral("Eat ") + QString::fromLatin1(kQualifiers[Goal.Qualifier]) + FormatNumber(1, shown) + unit
           + QString::fromLatin1(kNutrients[Goal.Nutrient]);
}

TGoalMark GoalMet(const TDietConstraint& Goal, const TDietComp& DietComp, double Bodyweight)
{
    // With no energy eaten there is nothing to judge, and the percentage below never divides by
    // zero.
    if (DietComp.Calories == 0)
        return TGoalMark::NotApplicable;
    const double grams = NutrientGrams(Goal, DietComp);
    const double energy = grams * EnergyPerGram(Goal);
    // Grams goals compare grams directly. As an example for percent of energy: 50 g of fats give
    // 450 kcal, and with 2000 kcal eaten that is 22.5%.
    double value = grams;
    switch (Goal.Measurement) {
    case TDietConstraint::Energy:
        value = energy;
        break;
    case TDietConstraint::GramsPerKg:
        // An unknown bodyweight (not above 0) gives a value of 0, which misses any positive
        // at-least goal and meets any at-most goal.
        value = Bodyweight > 0 ? grams / Bodyweight : 0;
        break;
    case TDietConstraint::PercentEnergy:
        value = energy != 0 ? energy / DietComp.Calories * 100 : 0;
        break;
    default:
        break;
    }
    // The allowance widens the band around the quantity. A 30% goal with allowance 5 gives low
    // 28.5 and high 31.5. AtLeast compares with low only, AtMost with high only, and Exactly needs
    // both.
    const double allowance = Goal.ErrorAllowance / 100;
    const double low = Goal.Quantity * (1 - allowance);
    const double high = Goal.Quantity * (1 + allowance);
    bool met = false;
    switch (Goal.Qualifier) {
    case TDietConstraint::AtLeast:
        met = value >= low;
        break;
    case TDietConstraint::Exactly:
        met = low <= value && value <= high;
        break;
    // Any qualifier besides AtLeast and Exactly is judged as AtMost.
    default:
        met = value <= high;
        break;
    }
    return met ? TGoalMark::Met : TGoalMark::Missed;
}
