#pragma once

#include "nutrition/FoodLogs.h"
#include "nutrition/UserFoods.h"
#include "nutrition/import/FoodDiaryFile.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>
#include <vector>

// The rows of a food diary file made into logged foods of the days' food logs, and stored all
// of one file or none of it.

// What the energy model does with the stored logs; the nutrition core cannot reach it.
struct TFoodDiaryStoreHooks {
    TDayIntakeStore StoreDayIntake;    // each saved day's intake, without a recalculation
    std::function<void()> Recalculate; // once, when everything is stored
};

// The food a row is logged as: its name and its values per 100 g, its amount in grams or in a
// measure named by the row's unit (its weight unknown, it counts as 100 g), so that the logged
// food holds exactly the row's energy and nutrients.
std::unique_ptr<TWFoodItem> LoggedFoodOf(const TFoodDiaryRow& row);

// What the import adds to one day.
struct TFoodDiaryDayAdded {
    int Foods = 0;
    double Energy = 0; // kcal
    QStringList Meals; // the meals the foods go into, in the file's order
};

struct TFoodDiaryImport {
    std::vector<std::unique_ptr<TDaysMeals>> Logs;    // the days that change, as they are to be stored
    std::map<double, TFoodDiaryDayAdded> Days;        // the same days: what each gains
    std::vector<std::unique_ptr<TUserFood>> NewFoods; // made for foods no user food has the name and values of
    int Added = 0;                                    // rows added to the logs
    int AlreadyLogged = 0;                            // rows the logs held already
};

// Places each row into the log of its day (the stored log, else a new one with the default
// meals), into the meal of its name: the log's meal, else the default meal, else a new meal
// at the row's time; a meal that was empty takes the time of its first row that has one. A
// row whose food the meal already holds (same name, quantity and values) is counted as
// already logged, once per stored food, so the same file twice adds nothing. Reads the food
// log files of the user folder (opening them unless open) and the user foods of the data
// folder; changes no log and no food.
TFoodDiaryImport PlanFoodDiaryImport(const TFoodDiaryFile& file, const QString& userFolder, const QString& dataFolder);

// Stores the new user foods and the logs (their intake through the hooks), commits the food
// log files (which must be closed) and the statistics store (open), then recalculates once.
// Those files are committed one after another, so everything is first written as a note into
// the user folder and the note removed once all is committed: a store interrupted part-way is
// completed by FinishInterruptedFoodDiaryImport. Throws the files' exceptions.
void StoreFoodDiaryImport(const TFoodDiaryImport& import, const QString& userFolder, const QString& dataFolder,
                          const TFoodDiaryStoreHooks& hooks);

// Completes an import interrupted after its note was written; true when there was one. A note
// that cannot be read (the interruption came while it was written: nothing of the import was
// committed) is removed.
bool FinishInterruptedFoodDiaryImport(const QString& userFolder, const QString& dataFolder,
                                      const TFoodDiaryStoreHooks& hooks);

extern const QString kFoodDiaryImportNoteName;
