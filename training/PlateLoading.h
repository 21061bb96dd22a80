#pragma once

#include "training/TrainDB.h"

#include <QString>
#include <optional>
#include <vector>

// Which plates go on each side of a barbell to make a weight, with the bar and plate sizes of
// one weight unit. Each size may be loaded any number of times; the lifter's gym is assumed to
// have enough of them.

struct TBarPlates {
    double Bar = 0;
    std::vector<double> Plates; // sizes, heaviest first

    bool operator==(const TBarPlates&) const = default;
};

// 20 kg with 25, 20, 15, 10, 5, 2.5 and 1.25 kg plates; 45 lbs with 45, 35, 25, 10, 5 and 2.5 lbs.
TBarPlates DefaultBarPlates(TWeightType unit);

struct TPlateCount {
    double Plate = 0;
    int Count = 0;
};

// A weight loaded onto the bar: the heaviest weight up to it that the plates make (the fewest
// plates among equals, heavier plates first), and what is missing.
struct TPlateLoading {
    bool BelowBar = false;            // lighter than the bar: nothing can be loaded
    std::vector<TPlateCount> PerSide; // heaviest first; empty for the bar alone
    double Loaded = 0;                // the bar and both sides
    double Short = 0;                 // the weight less what is loaded; 0 when made exactly
};

// Sizes and weights count to the thousandth; sizes of 0 or less are left out. Meant for
// weights a grid cell takes (up to 2000).
TPlateLoading LoadPlates(double weight, const TBarPlates& set);

// "2 × 20 kg, 1 × 5 kg", or "no plates".
QString PlatesPerSideText(const std::vector<TPlateCount>& perSide, TWeightType unit);

// The loading of a weight as the tooltip and the calculator show it: the plates per side on the
// bar, then, when the weight cannot be made exactly, what is loaded and what is missing.
QString PlateLoadingText(double weight, TWeightType unit, const TBarPlates& set);

// Plate sizes as typed: numbers separated by blanks (";" is taken too), the decimal character
// "." or the settings' one; read heaviest first, each size once. False (and `sizes` unchanged)
// when an entry is not a number above 0.
bool ParsePlateSizes(const QString& text, std::vector<double>& sizes);
// The sizes separated by blanks, with the settings' decimal character.
QString PlateSizesText(const std::vector<double>& sizes);

// Whether an exercise is done with a barbell: its equipment names "Barbell", or, when no
// equipment is set, its name has the word (exercises added by hand or by an import).
bool IsBarbellDrill(const TDrill& drill);

// The absolute weight of a barbell row (the day's records resolve a relative one) with its
// unit; nothing for other rows and for no weight above 0.
struct TBarbellWeight {
    double Weight = 0;
    TWeightType Unit = tdtKG;
};
std::optional<TBarbellWeight> BarbellRowWeight(const TWorkout& W, int row);

// The tooltip of a weight cell: the plate loading of a barbell row's absolute weight (the
// day's records resolve a relative one) with the options' bar and plates of the row's unit;
// empty for other rows and for no weight.
QString WeightCellPlates(const TWorkout& W, int row);
