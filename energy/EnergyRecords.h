#pragma once

#include "energy/CalorieStat.h"
#include "energy/WeightStat.h"

class TUser;

// The logged-in user's energy records in the open statistics store, loaded on access.

// The logged-in user; throws EInternalError when nobody is logged in.
const TUser& EnergyUser();
// The user's age in whole years at the day.
int UserAgeAt(double day);
float UserBaseActivityFactor();

// The day's energy record, or null when it has none.
TCalStat* FindCalStat(double day);
// The day's energy record, created with the defaults (unsaved) when it has none.
TCalStat& GetCalStat(double day);

// The weigh-in payload of a kind-111 container.
TWeightStat& WeighInOf(TDBC& container);
// The day's weigh-in, or null.
TWeightStat* FindWeighIn(double day);
