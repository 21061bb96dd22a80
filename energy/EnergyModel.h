#pragma once

class TDaysMeals;

// Entry points of the energy model for the logged-in user, and the values they share from
// one login to the next log-off.

// The latest weigh-in's weight when the user logged in, kg.
extern double WeightAtLogin;
// The projected weight has drifted far enough from WeightAtLogin to ask for a weigh-in.
extern bool WeighInPromptPending;
// The panels have shown that request during this login.
extern bool WeighInPromptShown;

// At login and user creation (after the prompt flags are cleared): loads the last two months
// of energy records, recalculates and sets WeightAtLogin.
void PrepareEnergyModel();
// Before a panel reads energy records: recalculates when today has no projected weight yet,
// otherwise raises WeighInPromptPending when today's projection is 5 % or more away from
// WeightAtLogin.
void CheckDailyStatus();
// When a food log is saved, before the log itself is written: cuts its date to the whole day
// and stores its totals as the day's intake; recalculates when the day is in the window.
void StoreDayIntake(TDaysMeals& FoodLog);
// StoreDayIntake without the recalculation, for a change of many days that recalculates once.
void WriteDayIntake(TDaysMeals& FoodLog);
// Today's projected weight, kg (recalculating when there is none yet); the latest weigh-in's
// weight when the model has no projection.
double CurrentProjectedWeight();
