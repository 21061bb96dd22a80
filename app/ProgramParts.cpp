/*
 * Fills the shell's registries with each subsystem's pieces: start-up checks that get the shipped
 * and data folders, shipped files, module start functions, dictionary loaders paired with their
 * free functions, session steps, screen openers keyed by action name, day panels and calendar
 * marker sources. RegisterProgramParts calls the per-subsystem functions in a fixed order, so each
 * list gets its entries in that order: the restore check is registered before the food-database
 * check, and the nutrition session step before the statistics store, energy and training steps. A
 * static flag turns every later call into a no-op, so nothing is registered twice.
 */
#include "ProgramParts.h"

#include "activity/SportsDB.h"
#include "activity/ui/ActivityScreens.h"
#include "energy/EnergyRecalc.h"
#include "energy/EnergySession.h"
#include "energy/EnergyStatKinds.h"
#include "energy/ui/BodyCalcForms.h"
#include "energy/ui/BodyFatForms.h"
#include "energy/ui/DailyStatusPanels.h"
#include "energy/ui/EnergyDayMarkers.h"
#include "energy/ui/FEnergyModelOptions.h"
#include "energy/ui/FFitnessPhases.h"
#include "energy/ui/FRecovery.h"
#include "energy/ui/FTNA.h"
#include "energy/ui/FWeightLog.h"
#include "energy/ui/MeasrForm.h"
#include "energy/ui/WGForm.h"
#include "exchange/packages/ui/IEForm.h"
#include "exchange/BackupRestore.h"
#include "exchange/ui/FBackupRestoreForm.h"
#include "nutrition/DietGoalStat.h"
#include "nutrition/FoodDatabase.h"
#include "nutrition/NutritionSession.h"
#include "nutrition/ui/FDietCompForm.h"
#include "nutrition/ui/FFoodLogForm.h"
#include "nutrition/ui/FFoodWeights.h"
#include "nutrition/ui/FMealEditorForm.h"
#include "reports/graphs/ui/FGraphs.h"
#include "reports/graphs/ui/FTrainGraphs.h"
#include "nutrition/ui/FRBookForm.h"
#include "reports/period/ui/FReports.h"
#include "shell/SessionSteps.h"
#include "shell/ShippedData.h"
#include "shell/StartupSteps.h"
#include "shell/UpgradeData.h"
#include "shell/UsersData.h"
#include "shell/ui/accounts/BackupRestoreOpener.h"
#include "shell/ui/mainwindow/CalendarMarkers.h"
#include "shell/ui/mainwindow/DayPanels.h"
#include "shell/ui/mainwindow/ScreenOpeners.h"
#include "shell/ui/Prompt.h"
#include "storage/DayNumber.h"
#include "storage/Exceptions.h"
#include "training/DrillDB.h"
#include "training/GridCells.h"
#include "training/TrainDB.h"
#include "training/TrainUtils.h"
#include "training/WeightDecimals.h"
#include "training/WorkoutDocuments.h"
#include "training/WorkoutTemplates.h"
#include "training/ui/FDrills.h"
#include "training/ui/FPRs.h"
#include "training/ui/FTrain.h"
#include "training/ui/StrengthCalcForms.h"
#include "training/ui/WorkoutDayMarkers.h"

namespace {

// Shows a screen that opens on the main calendar's day, modally.
template <class Screen>
TScreenOpener DatedScreen()
{
    // Screen must be constructible from (const QDate&, QWidget*); the dialog is a local, so it is
    // destroyed as soon as exec returns, and its result code is dropped.
    return [](QWidget* parent, const QDate& day) {
        Screen screen(day, parent);
        screen.exec();
    };
}

// Runs first in RegisterProgramParts, so its start-up check precedes every other subsystem's
// check.
void RegisterExchange()
{
    // A restore cut short is finished (or undone) before any other check reads the data folder.
    RegisterStartupCheck([](const QString&, const QString& dataFolder) { FinishInterruptedRestore(dataFolder); });
    // The shell gets the wizard to open for backup and restore through this opener.
    RegisterBackupRestoreOpener(OpenBackupRestoreWizard);
}

void RegisterNutrition()
{
    // KeepPresent: a food database already in the data folder stays as it is.
    RegisterShippedFile(kFoodDatabaseFileName.toString(), TShippedCopy::KeepPresent);
    // The check is given both folders. It loads only when ShippedFileAvailable reports the file
    // missing, so that load's own error is what stops start-up.
    RegisterStartupCheck([](const QString& shippedFolder, const QString& dataFolder) {
        // Without a food database nothing works: the load says so, naming the file and what to
        // do, before the first file is written.
        if (!ShippedFileAvailable(kFoodDatabaseFileName.toString(), shippedFolder, dataFolder))
            LoadFoodDatabase(dataFolder);
    });
    // Module-start functions take no arguments; this one adds the diet-goal statistic kind.
    RegisterModuleStart(RegisterDietGoalStatKind);
    // A dictionary loader is a caption, a load and a free. Unlike the start-up check, this load
    // reads from the current data folder and is passed the upgrade information.
    RegisterDictionaryLoader({QStringLiteral("Loading the foods, recipes, food weights and menus..."),
                              [] { LoadFoodDatabase(GetDataFolder(), &UpgradeInfo()); }, FreeFoodDatabase});
    RegisterSessionStep(NutritionSessionStep());

    // OpenFoodLogScreen works in day numbers, so the calendar's QDate is converted first.
    RegisterScreenOpener(QStringLiteral("FoodLog"), [](QWidget* parent, const QDate& day) {
        OpenFoodLogScreen(parent, DayNumber::FromDate(day));
    });
    // The meal editor, like the other openers that ignore the QDate, opens the same way whatever
    // day the calendar shows.
    RegisterScreenOpener(QStringLiteral("MealEditor"), [](QWidget* parent, const QDate&) { OpenMealEditor(parent); });
    RegisterScreenOpener(QStringLiteral("DietCompAction"), ModalScreen<TFDietCompForm>());
    RegisterScreenOpener(QStringLiteral("FoodWeightsLib"), ModalScreen<TFFoodWeights>());
    RegisterScreenOpener(QStringLiteral("RecipeAction"), [](QWidget* parent, const QDate&) { OpenRecipeBook(parent); });
}

void RegisterEnergy()
{
    RegisterModuleStart(RegisterEnergyStatKinds);
    // The statistics store opens after the food files and before the energy model, which reads it.
    RegisterSessionStep(StatStoreSessionStep());
    RegisterSessionStep(EnergySessionStep());
    // Each change of personal information reruns the energy estimates.
    RegisterPersonalInfoListener(RecalculateEnergyEstimates);

    RegisterScreenOpener(QStringLiteral("BWGoalsAction"), ModalScreen<TWGForm>());
    RegisterScreenOpener(QStringLiteral("EnergyModelAction"), ModalScreen<TFEnergyModelOptions>());
    // Same effect as DatedScreen<TFWeightLog>: a local dialog on the calendar's day, run modally.
    RegisterScreenOpener(QStringLiteral("WeightLogAction"), [](QWidget* parent, const QDate& day) {
        TFWeightLog screen(day, parent);
        screen.exec();
    });
    // The body calculators, measurements, recovery, phases and the balance over a day.
    RegisterScreenOpener(QStringLiteral("TDEECalcAction"), ModalScreen<TFTDEEForm>());
    RegisterScreenOpener(QStringLiteral("BMICalcAction"), ModalScreen<TFBMIForm>());
    RegisterScreenOpener(QStringLiteral("LBMAction"), ModalScreen<TFLBMForm>());
    RegisterScreenOpener(QStringLiteral("BodyCompAction"), ModalScreen<TFBodyComp>());
    RegisterScreenOpener(QStringLiteral("ThreeSiteSFBF"), ModalScreen<TSkinFold3BF>());
    RegisterScreenOpener(QStringLiteral("SevenSiteSFBF"), ModalScreen<TSkinFold7BF>());
    RegisterScreenOpener(QStringLiteral("BFSimpleAction"), ModalScreen<TBFSimple>());
    // The measurements and recovery screens open on the calendar's day.
    RegisterScreenOpener(QStringLiteral("MeasuremAction"), DatedScreen<TMeasrForm>());
    RegisterScreenOpener(QStringLiteral("RecoveryAction"), DatedScreen<TFRecovery>());
    RegisterScreenOpener(QStringLiteral("FitnessPhasesAction"), ModalScreen<TFFitnessPhases>());
    // Constructing or running TFTNA may throw EBrelvaneError. It is shown as an error prompt
    // instead of leaving the opener.
    RegisterScreenOpener(QStringLiteral("TNAAction"), [](QWidget* parent, const QDate& day) {
        try {
            TFTNA screen(day, parent);
            screen.exec();
        } catch (const EBrelvaneError& e) {
            // The day's food logs could not be read: say so and leave them as they are.
            Prompt::Error(parent, e.Message());
        }
    });
    // The factory gets the parent the panel goes into and returns a new panel on each call.
    RegisterDayPanel([](QWidget* parent) { return new TDailyStatusPanels(parent); });
    RegisterCalendarMarkerSource(PhaseMarkerSource());
    RegisterCalendarMarkerSource(WeighInMarkerSource());
    RegisterCalendarMarkerSource(MeasurementMarkerSource());
    // The activity marker source is registered here with the energy markers, not in
    // RegisterActivity.
    RegisterCalendarMarkerSource(ActivityMarkerSource());
}

void RegisterActivity()
{
    // An owner may have edited the shipped activities: a copy in the data folder stays.
    RegisterShippedFile(kActivityFileName.toString(), TShippedCopy::KeepPresent);
    // Activities load from the current data folder; FreeActivities is the paired release.
    RegisterDictionaryLoader({QStringLiteral("Loading the physical activities..."),
                              [] { LoadActivities(GetDataFolder()); }, FreeActivities});
    // OpenActivityLog already has the opener's (parent, day) shape, so it is passed as it is.
    RegisterScreenOpener(QStringLiteral("PALogs"), OpenActivityLog);
    RegisterScreenOpener(QStringLiteral("SportsDicAction"),
                         [](QWidget* parent, const QDate&) { OpenActivityDictionary(parent); });
    RegisterScreenOpener(QStringLiteral("CalsBurned"), [](QWidget* parent, const QDate&) { OpenCaloriesBurned(parent); });
}

void RegisterTraining()
{
    // The exercise database file is shipped and, like the others, an existing data-folder copy is
    // kept.
    RegisterShippedFile(QStringLiteral("GDDB.DAT"), TShippedCopy::KeepPresent);
    // These three module-start functions are appended in this order after the nutrition and energy
    // ones.
    RegisterModuleStart(BuildRepMaxTable);
    RegisterModuleStart(RegisterTrainStatKinds);
    RegisterModuleStart(FollowDecimalCharInWeights);
    // Exercises are registered before workout templates, so their loader comes first in the list.
    RegisterDictionaryLoader({QStringLiteral("Loading the exercises..."),
                              [] { LoadDrillDictionary(GetDataFolder()); }, FreeDrills});
    RegisterDictionaryLoader({QStringLiteral("Loading the workout templates..."),
                              [] { LoadTemplateDictionary(GetDataFolder()); }, FreeTemplates});
    // TFDrills is built from the data folder, not from a day.
    RegisterScreenOpener(QStringLiteral("DrillsAction"), [](QWidget* parent, const QDate&) {
        TFDrills screen(GetDataFolder(), parent);
        screen.exec();
    });
    RegisterScreenOpener(QStringLiteral("TrainAction"), DatedScreen<TFTrain>());
    RegisterScreenOpener(QStringLiteral("PRAction"), ModalScreen<TFPRs>());
    RegisterScreenOpener(QStringLiteral("RMCalcAction"), ModalScreen<TFRMCalc>());
    RegisterScreenOpener(QStringLiteral("MuscleGainCalcAction"), ModalScreen<TFMuscleGainCalcForm>());
    RegisterCalendarMarkerSource(WorkoutMarkerSource());
    // Both training session steps come after the nutrition, statistics store and energy steps
    // registered earlier.
    RegisterSessionStep(RowClipboardSessionStep());
    RegisterSessionStep(WorkoutPreloadSessionStep());
}

void RegisterGraphs()
{
    RegisterScreenOpener(QStringLiteral("BuiltInGraphsAction"), ModalScreen<TFGraphs>());
    RegisterScreenOpener(QStringLiteral("TrainGraphAction"), ModalScreen<TFTrainGraphs>());
}

void RegisterReports()
{
    RegisterScreenOpener(QStringLiteral("ReportsAction"), ModalScreen<TFReports>());
}

void RegisterPackages()
{
    RegisterScreenOpener(QStringLiteral("IEAction"), ModalScreen<TIEForm>());
}

} // namespace

// The order of the calls below sets the order of every shared list: exchange, shell screens,
// nutrition, energy, activity, training, packages, graphs, reports.
void RegisterProgramParts()
{
    // The flag is set before any registration, so a second call, even one made during
    // registration, returns at once.
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    RegisterExchange();
    RegisterShellScreens();
    RegisterNutrition();
    RegisterEnergy();
    RegisterActivity();
    RegisterTraining();
    RegisterPackages();
    RegisterGraphs();
    RegisterReports();
}
