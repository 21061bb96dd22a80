#pragma once

#include "shell/SessionSteps.h"

#include <QString>

class TUser;

// The nutrition steps of logging a user in and off: the user's frequent foods and food logs
// with their one-time upgrades. The default meals (DefaultMeals.h) are loaded before these.

// Login, after the default meals: opens and loads the frequent foods, runs the upgrades the
// user's flags do not record (each committed before its flag is set and LI.DAT saved), and
// moves old food logs to the archive (the log files are closed again). Returns a warning for
// the user when some food logs could not be read by the upgrade (they are left as they are),
// otherwise an empty text. Throws EXMLIOError or EInvalidXMLFile when a file cannot be opened
// or a frequent food is damaged; nothing stays open then.
QString OpenUserNutritionFiles(TUser& user);
// A new account: opens its (empty) frequent-food file and list.
void OpenNewUserNutritionFiles(TUser& user);
// Log-off: commits and closes the files and frees the frequent foods. When a commit fails the
// error propagates and the files stay open with nothing lost.
void CloseUserNutritionFiles();

// The nutrition step of logging in and off: the default meals, then the frequent foods and
// food logs as above.
TSessionStep NutritionSessionStep();
