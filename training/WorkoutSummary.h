#pragma once

#include "training/TrainDB.h"

#include <QString>
#include <optional>

// The figures shown under the workout grid: the whole workout ("Workout Data"), the section
// of the current grid row ("Section Data") and the energy the workout burns. All texts are
// ready to show; nothing here needs a widget.

// The display units: weights in kg or lbs (by the settings' unit system), energy in
// calories or kilojoules (by the settings' energy system).
struct TSummaryUnits {
    TWeightType Weight = tdtKG;
    bool Kilojoules = false;

    static TSummaryUnits FromSettings();
    QString WeightText() const;  // " kg" or " lbs"
    QString DensityText() const; // " kg/min" or " lbs/min"
    double EnergyFactor() const; // 1 or 4.184
    QString EnergyText() const;  // " cals" or " kj"
    QString PanelCaption() const;     // "Calorie Expenditure" / "Energy Expenditure"
    QString TotalCaption() const;     // "Total Calories" / "Total Kilojoules"
    QString AdditionalCaption() const; // "Additional Calories" / "Additional Kilojoules"
};

struct TWorkoutFigures {
    QString Volume;    // "5880 kg"
    QString Lifts;     // "54 lifts"
    QString Intensity; // "83%" or "N/A"
    QString Duration;  // the duration text + " min"
    QString TUT;       // "120 sec"
    QString Density;   // "196 kg/min" or "N/A"
};
// `durationText` is what the duration field holds. Density is shown only for a positive whole
// number of minutes; anything else (blank, 0, negative, not a number) gives "N/A".
TWorkoutFigures WorkoutFigures(const TWorkout& W, const QString& durationText, const TSummaryUnits& U);
// The same with the workout's own duration.
TWorkoutFigures WorkoutFigures(const TWorkout& W, const TSummaryUnits& U);

// The section row that holds workout row `row` (0-based): the first section met walking up
// from it; -1 when an empty exercise row comes first (the row itself included), at the top,
// or when the row lies past the last one.
int SectionRowOf(const TWorkout& W, int row);

// "Section " + name shortened to 38 characters, or for a repeated section to 27 characters
// followed by " (repeat N times)".
QString SectionHeading(const TWSection& S);

struct TSectionFigures {
    bool HasSection = false;
    QString Heading; // "No Section Data" without a section; the other texts are then empty
    QString Duration;
    QString Lifts;
    QString TUT;
    QString Volume;
    QString Density;
    QString Intensity;
};
TSectionFigures SectionFigures(const TWorkout& W, int row, const TSummaryUnits& U);

// The resting rate at which the workout's day (today for a template) counts exercise: its
// energy record's GetExerciseRMR, the same rate when the day has no record yet.
double WorkoutRMR(const TWorkout& W);
// The same for a day (-1: today).
double DayRMR(double day);

struct TEnergyFigures {
    std::optional<double> Total;      // kcal; nothing when the MET or the duration is invalid
    std::optional<double> Additional; // kcal
    QString TotalText;      // "450 cals" or "N/A"
    QString AdditionalText; // "360 cals" or "N/A"
};
// MET from 0 to 23 and a whole, non-negative number of minutes; otherwise both are "N/A".
// Total = MET x minutes x RMR / 1440; additional = RMR / 1440 x minutes x max(MET - 1.2, 0).
TEnergyFigures WorkoutEnergy(const QString& metText, const QString& durationText, double rmr,
                             const TSummaryUnits& U);
// From the workout's own MET and duration; nothing shown when either is unset.
TEnergyFigures WorkoutEnergy(const TWorkout& W, double rmr, const TSummaryUnits& U);
