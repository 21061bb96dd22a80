/*
 * Maps screen class names to help topic numbers through a fixed table that is searched linearly.
 * The same table is also handed out whole as a span.
 */
#include "HelpNumbers.h"

#include <QString>
#include <array>

namespace {

// Several screens may share a number, as TFMainForm and TFAskForHelp both open topic 20. The
// lookup returns the first row that matches.
constexpr std::array kScreenHelp = std::to_array<TScreenHelp>({
    {"TFMainForm", 20},
    {"TFAskForHelp", 20},
    {"TIEForm", 31},
    {"TFTNA", 32},
    {"TFFoodWeights", 33},
    {"TFMealEditorForm", 34},
    {"TFRBookForm", 35},
    {"TFLogIngr", 36},
    {"TFLogFoodItem", 37},
    {"TFOpenLog", 38},
    {"TFOpenMenu", 39},
    {"TFMenuOptions", 40},
    {"TFAddEditFood", 41},
    {"TFFoodLogForm", 50},
    {"TFTDEEForm", 60},
    {"TFCalBurn", 61},
    {"TFBMIForm", 62},
    {"TFLBMForm", 63},
    {"TFBodyComp", 64},
    {"TSkinFold3BF", 65},
    {"TSkinFold7BF", 66},
    {"TBFSimple", 67},
    {"TFRMCalc", 68},
    {"TFReports", 69},
    {"TFTrainGraphs", 70},
    {"TFGraphs", 71},
    {"TFWeightLog", 72},
    {"TMeasrForm", 73},
    {"TFPI", 74},
    {"TFInternationalOptions", 75},
    {"TFDietCompForm", 76},
    {"TWGForm", 77},
    {"TFFitnessPhases", 78},
    {"TFRecovery", 79},
    {"TFSportsLog", 80},
    {"TFSports", 81},
    {"TAESportForm", 82},
    {"TFDrills", 83},
    {"TAEDrillForm", 84},
    {"TFPRs", 85},
    {"TFEditPR", 86},
    {"TFTrain", 90},
    {"TFPrilepin", 100},
    {"TFTOF", 101},
    {"TFRO", 102},
    {"TFOpenW", 103},
    {"TFSelectDrill", 104},
    {"TFSelectMET", 105},
    {"TFHSC", 106},
    {"TFUDC", 107},
    {"TFLoginForm", 200},
    {"TFMuscleGainCalcForm", 500},
    // The help window's own number: F1 inside it finds no topic.
    {"THelpForm", -666},
});

} // namespace

// The span views a namespace-scope array, so it stays valid for the whole run.
std::span<const TScreenHelp> ScreenHelpNumbers() { return kScreenHelp; }

int ScreenHelpNumber(QStringView screenClass)
{
    for (const TScreenHelp& row : kScreenHelp) {
        // An exact, case-sensitive comparison of the UTF-16 view with the Latin-1 name:
        // "tfmainform" finds nothing.
        if (screenClass == QLatin1String(row.ScreenClass))
            return row.HelpNumber;
    }
    // 0 means no help. The navigator never looks up numbers up to its template's, so it shows no
    // topic for it.
    return 0;
}
