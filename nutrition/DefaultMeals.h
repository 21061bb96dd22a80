#pragma once

#include "nutrition/FoodData.h"

#include <QString>
#include <QStringView>

// The logged-in user's default meals ("MI.DAT" in the user's folder): the meals every new
// food log starts with.

inline constexpr QStringView kDefaultMealsFileName = u"MI.DAT";

// The current user's list (meals without foods); empty until LoadDefaultMeals.
TMealList& DefaultMeals();
// The list used while the user has no "MI.DAT": Breakfast 7:30 to Snack 3 21:00.
TMealList BuiltInDefaultMeals();

// At login and for a new user: reads "MI.DAT" from the user's folder, or takes the built-in
// list. Throws EInvalidXMLFile when the file is damaged.
void LoadDefaultMeals(const QString& userFolder);
// Writes the list to "MI.DAT"; a failure to write is ignored (the list stays in memory).
void SaveDefaultMeals(const QString& userFolder);
// At log-off.
void FreeDefaultMeals();

// Brings a food log's meals in line with the default meals: drops empty meals that are not
// default meals, adds every missing default meal empty, and sorts the meals by time of day.
// Meals holding foods are always kept.
void MergeDefaultMeals(TDaysMeals& log, const TMealList& defaults = DefaultMeals());
