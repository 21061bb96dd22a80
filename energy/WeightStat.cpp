/*
 * Stores weigh-ins and weight goals as records in the statistics store, and converts each to and
 * from XML attributes. Weigh-ins are edited as a whole list: CopyWeighIns copies them out as
 * working entries, FindWeighInEntry and DeleteWeighInEntry change that list, and ReplaceWeighIns
 * writes the whole list back. Goals are dated with the day they were adopted. CurrentWeightGoal
 * picks the newest one that is not after today, and DayBalance turns the way left to its target
 * into a daily energy balance.
 */
#include "energy/WeightStat.h"

#include "energy/EnergyRecords.h"
#include "storage/DayNumber.h"
#include "storage/XMLData.h"

#include <algorithm>
#include <cmath>

namespace {

// A maintain goal spreads its drift over a week.
constexpr int kMaintainDays = 7;

} // namespace

// ---- TWeightStat -------------------------------------------------------------------------

void TWeightStat::CopyFromXML(const XMLNode& X)
{
    Weight = X.GetAttrF(u"W");
    // A missing BFP attribute reads as -1, the "not reported" mark, because CopyToXML leaves the
    // attribute out in that case; a stored 0 stays 0.
    BodyFatPerc = X.GetAttrS(u"BFP").isEmpty() ? -1.0f : float(X.GetAttrF(u"BFP"));
    // A missing RCE attribute reads as false instead of being handed to GetAttrB.
    RestartCalorieEstimations = !X.GetAttrS(u"RCE").isEmpty() && X.GetAttrB(u"RCE");
}

std::unique_ptr<XMLNode> TWeightStat::CopyToXML() const
{
    auto node = std::make_unique<XMLNode>(QStringLiteral("SWeight"));
    node->AddAttrF(QStringLiteral("W"), Weight);
    // The attribute is written only for a reported value, which keeps the absent-means-unreported
    // rule that CopyFromXML reads back.
    if (BodyFatPerc != -1.0f)
        node->AddAttrF(QStringLiteral("BFP"), BodyFatPerc);
    if (RestartCalorieEstimations)
        node->AddAttrB(QStringLiteral("RCE"), true);
    return node;
}

// The day is the whole-day part of the container's date; a record without a parent reports day 0.
double TWeightStat::Day() const { return Parent ? std::trunc(Parent->IDDate) : 0; }

// ---- TWeightGoalStat ---------------------------------------------------------------------

void TWeightGoalStat::CopyFromXML(const XMLNode& X)
{
    WeightGoal = X.GetAttrI(u"WeightGoalType");
    TargetWeight = X.GetAttrF(u"TargetWeight");
    TargetDate = X.GetAttrF(u"TargetDate");
}

std::unique_ptr<XMLNode> TWeightGoalStat::CopyToXML() const
{
    auto node = std::make_unique<XMLNode>(QStringLiteral("SWeightGoal"));
    node->AddAttrI(QStringLiteral("WeightGoalType"), WeightGoal);
    node->AddAttrF(QStringLiteral("TargetWeight"), TargetWeight);
    node->AddAttrF(QStringLiteral("TargetDate"), TargetDate);
    return node;
}

double TWeightGoalStat::Day() const { return Parent ? std::trunc(Parent->IDDate) : 0; }

bool TWeightGoalStat::GoalActive() const
{
    // The target day counts as active through its whole length, because only its whole-day part is
    // compared with today.
    return WeightGoal == MaintainWeight || DayNumber::Today() <= std::trunc(TargetDate);
}

bool TWeightGoalStat::GoalActiveDate(double D) const
{
    const double day = std::trunc(D);
    // A maintain goal has no end, so it is active on every day from its adoption day on.
    if (WeightGoal == MaintainWeight)
        return Day() <= day;
    return Day() <= day && day <= std::trunc(TargetDate);
}

bool TWeightGoalStat::TargetReached(double weight) const
{
    if (weight <= 0)
        return false; // not known: nothing is reached
    if (WeightGoal == LoseWeight)
        return weight <= TargetWeight;
    if (WeightGoal == GainWeight)
        return weight >= TargetWeight;
    return false;
}

double TWeightGoalStat::DayBalance(double D, double projectedWeight, double calsPerKg) const
{
    if (TargetReached(projectedWeight))
        return 0;
    // The days count both ends. For example, with target day 110 and D = 100 there are 11 days;
    // from 80 kg to 78 kg at 7700 kcal/kg this gives -2 / 11 * 7700 = -1400 kcal a day.
    const double days = WeightGoal == MaintainWeight ? kMaintainDays : std::trunc(TargetDate) - std::trunc(D) + 1;
    return (TargetWeight - projectedWeight) / days * calsPerKg;
}

// ---- weigh-ins in the store --------------------------------------------------------------

TWeightDataList CopyWeighIns()
{
    TWeightDataList entries;
    for (const auto& container : StatLists(TWeightStat::Kind)) {
        const TWeightStat& stat = WeighInOf(*container);
        auto entry = std::make_unique<TWeightData>();
        entry->Weight = stat.Weight;
        entry->BodyFatPerc = stat.BodyFatPerc;
        // Only the whole day is kept, so FindWeighInEntry can match entries by day.
        entry->WeighInDate = std::trunc(container->IDDate);
        entry->RestartCalorieEstimations = stat.RestartCalorieEstimations;
        entries.push_back(std::move(entry));
    }
    return entries;
}

void ReplaceWeighIns(const TWeightDataList& entries)
{
    // Each payload carries its date, and ReplaceStats replaces every record of the kind at once;
    // entries dropped from the list disappear from the store.
    std::vector<std::pair<double, std::unique_ptr<TDBD>>> payloads;
    for (const auto& entry : entries) {
        auto stat = std::make_unique<TWeightStat>();
        stat->Weight = entry->Weight;
        stat->BodyFatPerc = entry->BodyFatPerc;
        stat->RestartCalorieEstimations = entry->RestartCalorieEstimations;
        payloads.emplace_back(entry->WeighInDate, std::move(stat));
    }
    ReplaceStats(TWeightStat::Kind, std::move(payloads));
}

TWeightData* FindWeighInEntry(const TWeightDataList& entries, double date)
{
    const double day = std::trunc(date);
    for (const auto& entry : entries) {
        // The first entry of the day wins, so a second entry on the same day is never found or
        // deleted by date until the first is gone.
        if (std::trunc(entry->WeighInDate) == day)
            return entry.get();
    }
    return nullptr;
}

bool DeleteWeighInEntry(TWeightDataList& entries, double date)
{
    const TWeightData* entry = FindWeighInEntry(entries, date);
    if (!entry)
        return false;
    // The entry is erased by pointer identity; it was just found in this list, so find_if cannot
    // return end().
    entries.erase(std::find_if(entries.begin(), entries.end(), [&](const auto& e) { return e.get() == entry; }));
    return true;
}

TWeightGoalStat* CurrentWeightGoal()
{
    const double today = DayNumber::Today();
    const auto& goals = StatLists(TWeightGoalStat::Kind);
    // The walk goes from the back and skips containers dated after today, so the first one left is
    // returned. Load is called before the cast so that DBData holds the payload; if that payload
    // is not a goal, dynamic_cast gives null.
    for (auto it = goals.rbegin(); it != goals.rend(); ++it) {
        if (std::trunc((*it)->IDDate) > today)
            continue;
        (*it)->Load();
        return dynamic_cast<TWeightGoalStat*>((*it)->DBData.get());
    }
    return nullptr;
}
