#pragma once

#include "shell/ConfData.h"

class TCalStat;
class TWeightStat;

// Recalculates the logged-in user's energy records from the anchor weigh-in up to today:
// the projected weight, activity factor and energy per kilogram of every day, learning the
// factor and the energy per kilogram at the weigh-ins, and commits the statistics store.
// A second run without new data saves nothing. Needs at least one weigh-in; without any, or
// when the anchor lies after today, it does nothing (not even the commit).
void RecalculateEnergyEstimates();
// The same from the oldest weigh-in, for when the learning choice changed: every learned value
// is learned again the new way.
void RelearnEnergyEstimates();
// The learning the logged-in user chose; Standard while no settings are loaded.
TEnergyLearning CurrentEnergyLearning();

// One day as the recalculation worked it out, for those who show how the model moved.
struct TRecalcDay {
    // What the weigh-in of the day (if any) did to the model.
    enum class Event {
        None,          // no weigh-in that day
        Start,         // the weigh-in the run started from
        Kept,          // a weigh-in that neither restarted nor recalibrated (too few reported days)
        Restarted,     // back to the defaults
        Recalibrated,  // factor and energy per kilogram learned from the window it closed
    };

    double Day = 0;
    const TCalStat* Record = nullptr;      // the day's record with the run's values
    const TWeightStat* WeighIn = nullptr; // the day's weigh-in, or null
    Event WeighInEvent = Event::None;
    // The weight the model projected for the day before any weigh-in of the day was taken
    // into account; -1 on the day the run started.
    double ProjectedBefore = -1;
    double FactorBefore = 0; // running activity factor when the day began
    double FactorAfter = 0;  // and when it ended
    int CalsPerKgBefore = 0; // running energy per kilogram when the day began
    int CalsPerKgAfter = 0;  // and when it ended
};

// Told about every day of a run, in date order, after the day's record has its values.
class TRecalcObserver {
public:
    virtual ~TRecalcObserver() = default;
    virtual void DayDone(const TRecalcDay& day) = 0;
};

// The same run, reported to the observer day by day.
void RecalculateEnergyEstimatesReporting(TRecalcObserver& observer);

// The recalculation's arithmetic from the oldest weigh-in up to today on copies of the energy
// records: the statistics store is only read (nothing is created, changed, saved or committed).
// Every day is reported to the observer. Nothing happens without a weigh-in on or before today.
void ReplayEnergyEstimates(TRecalcObserver& observer, TEnergyLearning learning);
