/*
 * Holds the main window's fixed tables as constexpr arrays: every action with its caption, hint,
 * whether it takes the selected day and what follows its screen; the menus, which name actions by
 * string; the tool bar's order; and the FAQ entries. The accessors return spans over these arrays,
 * which last as long as the program. Menu and tool bar names are turned into actions through
 * MainAction, a linear search by name that throws for an unknown one.
 */
#include "MainActions.h"

#include "storage/Exceptions.h"

#include <array>

namespace {

using enum TAfterScreen;

// Each Name must be unique and must match the names used in the lists below. MainAction returns
// the first match, so a repeated name would never reach its later entry. For example,
// MainAction("PALogs") returns the eighth entry: it opens on the selected day, and once its screen
// closes the main window redraws the markers and refreshes the panels. The entries named
// LogOffAction and ExitAction are handled by the main window itself rather than through a screen
// opener.
constexpr std::array kActions = {
    TMainAction{"FoodLog", "Food Logs...", "Log foods and manage menus", true, Refresh},
    TMainAction{"RecipeAction", "Recipe Book...", "Recipe Book", false, Nothing},
    TMainAction{"MealEditor", "Meals Dictionary...", "", false, Nothing},
    TMainAction{"FoodWeightsLib", "Food Weights Dictionary...", "", false, Nothing},
    TMainAction{"TrainAction", "Training Logs...", "Training Logs and Workouts...", true, RefreshRepaint},
    TMainAction{"PRAction", "My Records...", "My Records...", false, Nothing},
    TMainAction{"DrillsAction", "Exercise Dictionary...", "", false, Nothing},
    TMainAction{"PALogs", "Sports and Activities Logs...", "Log Physical Activities", true, RefreshRepaint},
    TMainAction{"SportsDicAction", "Sports and Activities Dictionary...", "", false, Nothing},
    TMainAction{"RecoveryAction", "Recovery...", "", true, Nothing},
    TMainAction{"DietCompAction", "Set Diet Composition Goals...", "", false, Refresh},
    TMainAction{"BWGoalsAction", "Set Bodyweight Goals...", "Set my Bodyweight Goals", false, Refresh},
    TMainAction{"FitnessPhasesAction", "Define Training and Nutrition Phases...", "Training and Nutrition Phases",
                false, RefreshRepaint},
    TMainAction{"WeightLogAction", "Log Bodyweight and Body Fat %", "Log Bodyweight and Body Fat %", true,
                RefreshRepaint},
    TMainAction{"MeasuremAction", "Measurements...", "Track my measurements", true, RefreshRepaint},
    TMainAction{"PIAction", "Personal Information...", "Personal Information...", false, Refresh},
    TMainAction{"EnergyModelAction", "Energy Model Settings...", "", false, RefreshRepaint},
    TMainAction{"InternalizationAction", "Localization Options...", "", false, Refresh},
    TMainAction{"BuiltInGraphsAction", "Nutrition, Bodyweight and Recovery Graphs...",
                "Nutrition, Bodyweight and Recovery Graphs...", false, Nothing},
    TMainAction{"TNAAction", "Daily Energy Balance Fluctuations Graph...", "", true, Nothing},
    TMainAction{"TrainGraphAction", "Training Graphs...", "", false, Nothing},
    TMainAction{"ReportsAction", "Reports...", "Reports...", false, Nothing},
    TMainAction{"TDEECalcAction", "How many calories a day does a person burn?", "", false, Nothing},
    TMainAction{"CalsBurned", "How many calories does a person burn doing?", "", false, Nothing},
    TMainAction{"BMICalcAction", "What is the Body Mass Index of a person?", "", false, Nothing},
    TMainAction{"LBMAction", "Calculate the LBM and Fat Mass of a person", "", false, Nothing},
    TMainAction{"BodyCompAction", "Compare the composition of two bodyweights", "", false, Nothing},
    TMainAction{"ThreeSiteSFBF", "Calculate body fat % using 3-site skinfold measurements", "", false, Nothing},
    TMainAction{"SevenSiteSFBF", "Calculate body fat % using 7-site skinfold measurements", "", false, Nothing},
    TMainAction{"BFSimpleAction", "Predict body fat % (using weight and waist measurements)", "", false, Nothing},
    TMainAction{"MuscleGainCalcAction", "Calculate strength goals to gain X amount of muscle", "", false, Nothing},
    TMainAction{"RMCalcAction", "Assess the maximal strength for various repetition ranges", "", false, Nothing},
    TMainAction{"IEAction", "Import/Export...", "Import/Export...", false, Nothing},
    TMainAction{"LogOffAction", "Log off", "", false, Nothing},
    TMainAction{"ExitAction", "Exit...", "", false, Nothing},
    TMainAction{"AskQuest", "Help", "Ask us your questions.", false, Nothing},
    TMainAction{"AboutAction", "About", "", false, Nothing},
};

// Menu lists hold names, not actions; each name is looked up in kActions when the menu is built,
// in the order written here.
constexpr std::array<const char*, 3> kFile = {"IEAction", "LogOffAction", "ExitAction"};
constexpr std::array<const char*, 4> kNutrition = {"FoodLog", "RecipeAction", "MealEditor", "FoodWeightsLib"};
constexpr std::array<const char*, 3> kTraining = {"TrainAction", "PRAction", "DrillsAction"};
constexpr std::array<const char*, 2> kSports = {"PALogs", "SportsDicAction"};
constexpr std::array<const char*, 1> kRecovery = {"RecoveryAction"};
constexpr std::array<const char*, 3> kGoals = {"DietCompAction", "BWGoalsAction", "FitnessPhasesAction"};
constexpr std::array<const char*, 5> kPersonal = {"WeightLogAction", "MeasuremAction", "PIAction",
                                                  "EnergyModelAction", "InternalizationAction"};
constexpr std::array<const char*, 3> kGraphs = {"BuiltInGraphsAction", "TNAAction", "TrainGraphAction"};
constexpr std::array<const char*, 1> kReports = {"ReportsAction"};
constexpr std::array<const char*, 2> kCalorie = {"TDEECalcAction", "CalsBurned"};
constexpr std::array<const char*, 3> kBodyComposition = {"BMICalcAction", "LBMAction", "BodyCompAction"};
constexpr std::array<const char*, 3> kBodyFat = {"ThreeSiteSFBF", "SevenSiteSFBF", "BFSimpleAction"};
constexpr std::array<const char*, 2> kStrength = {"MuscleGainCalcAction", "RMCalcAction"};
constexpr std::array<const char*, 2> kAbout = {"AskQuest", "AboutAction"};

// The Calculators menu has no direct actions, only these four sub-menus, each listing its own
// names.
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

// Fourteen names, left to right; each also sits in a menu, so the main window reuses the action it
// already made, and each has a pictogram in ActionIcon.
constexpr std::array<const char*, 14> kToolBar = {
    "FoodLog",       "RecipeAction",        "TrainAction",         "PALogs",          "PRAction",
    "BWGoalsAction", "WeightLogAction",     "MeasuremAction",      "FitnessPhasesAction",
    "BuiltInGraphsAction", "ReportsAction", "PIAction",            "IEAction",        "AskQuest",
};

// Each caption is paired with the help topic number that its menu entry passes to ShowHelpTopic;
// captions are shown exactly as written.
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

// The array converts to a span over the static table, so the span stays valid for the program's
// lifetime.
std::span<const TMainAction> MainActions() { return kActions; }

const TMainAction& MainAction(const QString& name)
{
    // A linear scan over the table's 37 entries, comparing the name as Latin-1.
    for (const TMainAction& action : kActions) {
        if (name == QLatin1StringView(action.Name))
            return action;
    }
    // The message carries the unknown name, so the error report shows which entry is missing.
    throw EInternalError(QStringLiteral("Main window: no action ") + name);
}

// Like the other accessors, returns a span over a static table that callers only read.
std::span<const TMenuGroup> MenuBar() { return kMenuBar; }
std::span<const char* const> ToolBarActions() { return kToolBar; }
std::span<const TFaqEntry> FaqEntries() { return kFaq; }
