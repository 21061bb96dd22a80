#pragma once

#include "storage/PData.h"
#include "training/PlateLoading.h"
#include "training/TrainDB.h"

#include <QString>
#include <vector>

// The rep-max percentage table: entry r (1..20) is the fraction of the one-repetition
// maximum that can be lifted for r repetitions.

constexpr int kMaxTableReps = 20;

// Fills the table (program start); later calls change nothing.
void BuildRepMaxTable();
// The table entry for r repetitions; -1 outside 1..20. Builds the table when needed.
double RepMaxFraction(int r);
// The same fraction computed directly from its formula (for r >= 1).
double RepMaxFormula(int r);

// ---- user-defined columns and training options ----------------------------------------------

// A user-defined grid column (statistics kind 118; the record's key is the column's ID, a
// whole number 20..119, not a date).
class TUDC : public TDBD {
public:
    static constexpr int Kind = 118;
    static constexpr int FirstID = 20;
    static constexpr int LastID = 119;

    explicit TUDC(TDBC* parent = nullptr);
    TUDC(const TUDC& other);
    TUDC& operator=(const TUDC& other);

    int UDC_id = -1; // -1 for a new column
    QString UDC_name;
    int UDC_width = 0; // pixels

    // "SUDC" with Name and Width (both required); the ID is the record's key.
    void CopyFromXML(const XMLNode& X) override;
    std::unique_ptr<XMLNode> CopyToXML() const override;
};

// Copies of every stored user-defined column, in key order.
std::vector<TUDC> LoadUDCs();
// Stores the column as a new record; a new column (-1) first gets a free ID. Not committed.
void SaveUDC(TUDC& udc);
// Deletes every stored user-defined column. Not committed.
void DeleteAllUDCs();

enum TPaceType { tdtDistPerTime = 0, tdtTimePerDist = 1 };

// The user's training options (statistics kind 122, key 20).
class TTrainOpt : public TDBD {
public:
    static constexpr int Kind = 122;
    static constexpr double Key = 20;

    explicit TTrainOpt(TDBC* parent = nullptr) : TDBD(parent) {}

    bool UseShortNames = false;
    bool PrintDrills = false;
    TPaceType PaceType = tdtDistPerTime;
    // The bar and plates of the plate calculator, one set per weight unit.
    TBarPlates PlatesKG = DefaultBarPlates(tdtKG);
    TBarPlates PlatesLB = DefaultBarPlates(tdtLBS);

    TBarPlates& BarPlates(TWeightType unit) { return unit == tdtKG ? PlatesKG : PlatesLB; }
    const TBarPlates& BarPlates(TWeightType unit) const { return unit == tdtKG ? PlatesKG : PlatesLB; }

    void CopyOptions(const TTrainOpt& other);
    // "STrainOpt": Names and Pace required; PrintDrills present (empty) only when set. The bar
    // (BarKG, BarLB) and the plate sizes (PlatesKG, PlatesLB: "." numbers separated by blanks)
    // are written only when they differ from the defaults, so that options saved before they
    // existed, or never changed, keep their exact form.
    void CopyFromXML(const XMLNode& X) override;
    std::unique_ptr<XMLNode> CopyToXML() const override;
};

// The options in force (defaults until loaded).
TTrainOpt& TrainOptions();
// Reads the logged-in user's options into TrainOptions(); defaults when the store is closed.
void LoadTrainOptions();
// Stores TrainOptions() and commits the statistics store.
void SaveTrainOptions();

// Makes the statistics store load kinds 118, 119 and 122.
void RegisterTrainOptionKinds();

// ---- weight rounding ----------------------------------------------------------------------------

// W rounded onto the ladder minimum, minimum + step, ...: the minimum when W does not exceed
// it, else the nearer rung (a tie goes up). Needs step > 0.
double RoundWeightValue(double W, double minimum, double step);

// Rounds the absolute weights of the weight exercises' rows (all rows, or only row `onlyRow`
// when it is >= 0) with minimum M and increment I given in `unit`; rows in the other unit are
// rounded on the converted ladder and keep their unit. Returns the number of rows changed.
int RoundWorkoutWeights(TWorkout& W, double M, double I, TWeightType unit, int onlyRow = -1);
