#include "EnergySession.h"

#include "CalorieStat.h"
#include "EnergyFormulas.h"
#include "EnergyModel.h"
#include "WeightImport.h"
#include "WeightStat.h"
#include "nutrition/import/FoodDiaryImport.h"
#include "shell/UsersData.h"
#include "storage/DayNumber.h"
#include "storage/Exceptions.h"
#include "storage/PData.h"

namespace {

void StartEnergyModel()
{
    WeighInPromptPending = false;
    WeighInPromptShown = false;
    PrepareEnergyModel();
}

// Today's energy record and weigh-in of a new account: the model starts from the weight typed.
void StoreFirstRecords(const TUser& user, double weight)
{
    const double today = DayNumber::Today();
    TDBC* energy = GetStat(TCalStat::Kind, today);
    auto& day = static_cast<TCalStat&>(*energy->DBData);
    day.PW = weight;
    day.AC = BaseActivityFactor(user.USex, user.UActivityLevel);
    energy->Save();
    TDBC* weighIn = GetStat(TWeightStat::Kind, today);
    static_cast<TWeightStat&>(*weighIn->DBData).Weight = weight;
    weighIn->Save();
    StatManager().CommitAll();
}

// The last week of eating is what the panels and reports ask for first.
void PreloadRecentRecords()
{
    constexpr int kPreloadedDays = 7;
    int eatingDays = 0;
    const auto& records = StatLists(TCalStat::Kind);
    for (auto it = records.rbegin(); it != records.rend() && eatingDays < kPreloadedDays; ++it) {
        try {
            (*it)->Load();
            if (static_cast<const TCalStat&>(*(*it)->DBData).E > 0)
                ++eatingDays;
        } catch (const EInvalidXMLFile&) {
            // A damaged day is reported by the screen that needs it, not by a preload.
        }
    }
}

} // namespace

TSessionStep EnergySessionStep()
{
    TSessionStep step;
    step.LogIn = [](TUser& user) {
        // An import of weigh-ins or of a food diary cut short (the program or the computer
        // stopped) is completed before the model reads the weigh-ins and the intake.
        FinishInterruptedWeighInChange();
        // The model is recalculated as it starts, just below.
        FinishInterruptedFoodDiaryImport(user.UDir, GetDataFolder(), {WriteDayIntake, [] {}});
        StartEnergyModel();
        PreloadRecentRecords();
        return QString();
    };
    step.Create = [](TUser& user, const TNewUserData& data) {
        StoreFirstRecords(user, data.Weight);
        StartEnergyModel();
    };
    return step;
}
