#include "MainActions.h"

#include "storage/Exceptions.h"

#include <array>

namespace {

using enum TAfterScreen;

constexpr std::array kActions = {
    TMainAction{"foodLog", "Food Logs...", "Log foods and manage menus", true, Refresh},
    TMainAction{"recipeAction", "Recipe Book...", "Recipe Book", false, Nothing},
    TMainAction{"mealEditor", "Meals Dictionary...", "", false, Nothing},
    TMainAction{"foodWeightsLib", "Food Weights Dictionary...", "", false, Nothing},
    TMainAction{"trainAction", "Training Logs...", "Training Logs and Workouts...", true, RefreshRepaint},
    TMainAction{"prAction", "My Records...", "My Records...", false, Nothing},
    TMainAction{"drillsAction", "Exercise Dictionary...", "", false, Nothing},
    TMainAction{"paLogs", "Sports and Activities Logs...", "Log Physical Activities", true, RefreshRepaint},
    TMainAction{"sportsDicAction", "Sports and Activities Dictionary...", "", false, Nothing},
    TMainAction{"recoveryAction", "Recovery...", "", true, Nothing},
    TMainAction{"dietCompAction", "Set Diet Composition Goals...", "", false, Refresh},
    TMainAction{"bwGoalsAction", "Set Bodyweight Goals...", "Set my Bodyweight Goals", false, Refresh},
    TMainAction{"fitnessPhasesAction", "Define Training and Nutrition Phases...", "Training and Nutrition Phases",
                false, RefreshRepaint},
    TMainAction{"weightLogAction", "Log Bodyweight and Body Fat %", "Log Bodyweight and Body Fat %", true,
                RefreshRepaint},
    TMainAction{"measuremAction", "Measurements...", "Track my measurements", true, RefreshRepaint},
    TMainAction{"piAction", "Personal Information...", "Personal Information...", false, Refresh},
    TMainAction{"EnergyModelAction", "Energy Model Settings...", "", false, RefreshRepaint},
    TMainAction{"internalizationAction", "Localization Options...", "", false, Refresh},
    TMainAction{"builtInGraphsAction", "Nutrition, Bodyweight and Recovery Graphs...",
                "Nutrition, Bodyweight and Recovery Graphs...", false, Nothing},
    TMainAction{"tnaAction", "Daily Energy Balance Fluctuations Graph...", "", true, Nothing},
    TMainAction{"trainGraphAction", "Training Graphs...", "", false, Nothing},
    TMainAction{"reportsAction", "Reports...", "Reports...", false, Nothing},
    TMainAction{"tdeeCalcAction", "How many calories a day does a person burn?", "", false, Nothing},
    TMainAction{"calsBurned", "How many calories does a person burn doing?", "", false, Nothing},
    TMainAction{"bmiCalcAction", "What is the Body Mass Index of a person?", "", false, Nothing},
    TMainAction{"lbmAction", "Calculate the LBM and Fat Mass of a person", "", false, Nothing},
    TMainAction{"bodyCompAction", "Compare the composition of two bodyweights", "", false, Nothing},
    TMainAction{"threeSiteSFBF", "Calculate body fat % using 3-site skinfold measurements", "", false, Nothing},
    TMainAction{"sevenSiteSFBF", "Calculate body fat % using 7-site skinfold measurements", "", false, Nothing},
    TMainAction{"bfSimpleAction", "Predict body fat % (using weight and waist measurements)", "", false, Nothing},
    TMainAction{"muscleGainCalcAction", "Calculate strength goals to gain X amount of muscle", "", false, Nothing},
    TMainAction{"rmCalcAction", "Assess the maximal strength for various repetition ranges", "", false, Nothing},
    TMainAction{"ieAction", "Import/Export...", "Import/Export...", false, Nothing},
    TMainAction{"logOffAction", "Log off", "", false, Nothing},
    TMainAction{"exitAction", "Exit...", "", false, Nothing},
    TMainAction{"askQuest", "Help", "Ask us your questions.", false, Nothing},
    TMainAction{"aboutAction", "About", "", false, Nothing},
};

constexpr std::array<const char*, 3> kFile = {"ieAction", "logOffAction", "exitAction"};
constexpr std::array<const char*, 4> kNutrition = {"foodLog", "recipeAction", "mealEditor", "foodWeightsLib"};
constexpr std::array<const char*, 3> kTraining = {"trainAction", "prAction", "drillsAction"};
constexpr std::array<const char*, 2> kSports = {"paLogs", "sportsDicAction"};
constexpr std::array<const char*, 1> kRecovery = {"recoveryAction"};
constexpr std::array<const char*, 3> kGoals = {"dietCompAction", "bwGoalsAction", "fitnessPhasesAction"};
constexpr std::array<const char*, 5> kPersonal = {"weightLogAction", "measuremAction", "piAction",
                                                  "EnergyModelAction", "internalizationAction"};
constexpr std::array<const char*, 3> kGraphs = {"builtInGraphsAction", "tnaAction", "trainGraphAction"};
constexpr std::array<const char*, 1> kReports = {"reportsAction"};
constexpr std::array<const char*, 2> kCalorie = {"tdeeCalcAction", "calsBurned"};
constexpr std::array<const char*, 3> kBodyComposition = {"bmiCalcAction", "lbmAction", "bodyCompAction"};
constexpr std::array<const char*, 3> kBodyFat = {"threeSiteSFBF", "sevenSiteSFBF", "bfSimpleAction"};
constexpr std::array<const char*, 2> kStrength = {"muscleGainCalcAction", "rmCalcAction"};
constexpr std::array<const char*, 2> kAbout = {"askQuest", "aboutAction"};

constexpr std::array kCalculators = {
    TMenuEntry{"Calorie", kCalorie},
    TMenuEntry{"Body Composition", kBodyComposition},
    TMenuEntry{"Body Fat", kBodyFat},
    TMenuEntry{"Strength", kStrength},
};

// The FAQ menu is filled from its own table; it appears here for its place in the bar.
constexpr std::array kMenuBar = {
    TMenuGroup{"File", kFile, {}},
    TMenuGroup{"Nutrition", kNutrition, {}},
    TMenuGroup{"Training", kTraining, {}},
    TMenuGroup{"Sports and Activities", kSports, {}},
    TMenuGroup{"Recovery", kRecovery, {}},
    TMenuGroup{"Goal Setting", kGoals, {}},
    TMenuGroup{"Personal", kPersonal, {}},
    TMenuGroup{"Graphs", kGraphs, {}},
    TMenuGroup{"Reports", kReports, {}},
    TMenuGroup{"Calculators", {}, kCalculators},
    TMenuGroup{"About", kAbout, {}},
    TMenuGroup{"FAQ", {}, {}},
};

constexpr std::array<const char*, 14> kToolBar = {
    "foodLog",       "recipeAction",        "trainAction",         "paLogs",          "prAction",
    "bwGoalsAction", "weightLogAction",     "measuremAction",      "fitnessPhasesAction",
    "builtInGraphsAction", "reportsAction", "piAction",            "ieAction",        "askQuest",
};

constexpr std::array kFaq = {
    TFaqEntry{"How to lose, maintain or gain weight with Brelvane?", 21},
    TFaqEntry{"How can I change my Activity Level? ", 201},
    TFaqEntry{"How often should I log my bodyweight?", 300},
    TFaqEntry{"Why does my energy expenditure change over time?", 22},
    TFaqEntry{"What are the Active and Inactive Zones?", 23},
    TFaqEntry{"What is the Projected Weight?", 24},
    TFaqEntry{"Which sports and activities should I log?", 25},
    TFaqEntry{"What are the MET values?", 27},
    TFaqEntry{"What is the difference between the activity logs and the training logs?", 206},
    TFaqEntry{"How can I backup my data?", 203},
    TFaqEntry{"How do I transfer data between different Brelvane copies?", 205},
    TFaqEntry{"How can you help us?", 207},
};

} // namespace

std::span<const TMainAction> MainActions() { return kActions; }

const TMainAction& MainAction(const QString& name)
{
    for (const TMainAction& action : kActions) {
        if (name == QLatin1StringView(action.Name))
            return action;
    }
    throw EInternalError(QStringLiteral("Main window: no action ") + name);
}

std::span<const TMenuGroup> MenuBar() { return kMenuBar; }
std::span<const char* const> ToolBarActions() { return kToolBar; }
std::span<const TFaqEntry> FaqEntries() { return kFaq; }
