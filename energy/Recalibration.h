#pragma once

// The learning step of the energy model. Between two calibrations the model sums, over the
// days with reported food, what was eaten (SumE), the expenditure it predicted (SumT) and the
// exercise part of that (SumS); at a weigh-in that closes a long enough window it compares
// the weight really gained or lost with that balance and corrects the activity factor and
// the energy per kilogram.
struct TCalibrationWindow {
    int N = 0; // days with reported food
    int Z = 0; // days without
    double SumE = 0;
    double SumT = 0;
    double SumS = 0;
};

// A window needs more reported days than this before a weigh-in recalibrates.
constexpr int kMinReportedDaysToRecalibrate = 5;

struct TRecalibration {
    // False when the window leaves the corrections undefined (no weight change to divide by,
    // or a zero expenditure): the caller keeps its factor and energy per kilogram.
    bool Defined = false;
    double ActivityFactor = 0; // the corrected factor, within [1.2, 3] and at most 0.2 away
    int CalsPerKg = 0;         // within [4000, 7700]
};

// The corrections for a window that started at weight `startWeight` (o) with factor `factor`
// (u) and energy per kilogram `calsPerKg` (a), closed by a weigh-in of `weighInWeight` (X)
// where the model alone predicted `simulatedWeight` (w).
TRecalibration Recalibrate(const TCalibrationWindow& window, double startWeight, double weighInWeight,
                           double simulatedWeight, double factor, int calsPerKg);
