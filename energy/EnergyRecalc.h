#pragma once

// Recalculates the logged-in user's energy records from the anchor weigh-in up to today:
// the projected weight, activity factor and energy per kilogram of every day, learning the
// factor and the energy per kilogram at the weigh-ins, and commits the statistics store.
// A second run without new data saves nothing. Needs at least one weigh-in; without any, or
// when the anchor lies after today, it does nothing (not even the commit).
void RecalculateEnergyEstimates();
