/*
 * Opens a user's frequent-food and food-log files at login or account creation, and closes them at
 * log-off. Each one-time upgrade runs only while its flag in the user's data is unset. Every open
 * path closes what it opened and rethrows if anything fails. NutritionSessionStep wraps these
 * calls, together with loading and freeing the default meals, as the callbacks of a session step.
 */
#include "NutritionSession.h"

#include "DefaultMeals.h"
#include "FoodLogs.h"
#include "FrequentFoods.h"

#include "shell/DateText.h"
#include "shell/UsersData.h"
#include "storage/Exceptions.h"

#include <QStringList>

namespace {

// Runs inside catch handlers. An EBrelvaneError from closing is dropped, so the caller rethrows
// the first error, and the frequent foods are freed even then.
void CloseAfterFailure()
{
    try {
        CloseUserNutritionFiles();
    } catch (const EBrelvaneError&) {
        // The error being reported matters more; what was pending was an upgrade that runs again.
    }
    FreeFrequentFoods();
}

QString UnreadableLogsWarning(const std::vector<double>& days)
{
    if (days.empty())
        return {};
    QStringList dates;
    for (const double day : days)
        dates << LongDateText(day);
    return QStringLiteral("The food logs of these days are damaged and were left as they are: %1.")
        .arg(dates.join(QStringLiteral(", ")));
}

} // namespace

QString OpenUserNutritionFiles(TUser& user)
{
    try {
        OpenFrequentFoodFile(user.UDir);
        LoadFrequentFoods();
        if (!user.UFreqFoodsUpgraded) {
            UpgradeFrequentFoods();
            // The commit comes before the flag is set and saved, so a failure in between leaves
            // the flag unset and the upgrade runs again at the next login.
            CommitFrequentFoodFile();
            user.UFreqFoodsUpgraded = true;
            user.SaveLogFile();
        }
        OpenFoodLogFiles(user.UDir);
        std::vector<double> unreadable;
        if (!user.UFoodLogsUpgraded)
            unreadable = UpgradeFoodLogs();
        CloseFoodLogFiles();
        // The flag is set only once the log files have closed without an error.
        if (!user.UFoodLogsUpgraded) {
            user.UFoodLogsUpgraded = true;
            user.SaveLogFile();
        }
        return UnreadableLogsWarning(unreadable);
    } catch (...) {
        CloseAfterFailure();
        throw;
    }
}

void OpenNewUserNutritionFiles(TUser& user)
{
    try {
        OpenFrequentFoodFile(user.UDir);
        LoadFrequentFoods();
    } catch (...) {
        CloseAfterFailure();
        throw;
    }
}

void CloseUserNutritionFiles()
{
    if (AreFoodLogFilesOpen())
        CloseFoodLogFiles();
    CloseFrequentFoodFile();
    FreeFrequentFoods();
}

TSessionStep NutritionSessionStep()
{
    TSessionStep step;
    step.LogIn = [](TUser& user) {
        LoadDefaultMeals(user.UDir);
        return OpenUserNutritionFiles(user);
    };
    step.Create = [](TUser& user, const TNewUserData&) {
        LoadDefaultMeals(user.UDir);
        SaveDefaultMeals(user.UDir);
        OpenNewUserNutritionFiles(user);
    };
    // Closing commits the frequent foods: a failure leaves everything open, the meals too.
    step.Close = [] {
        CloseUserNutritionFiles();
        FreeDefaultMeals();
    };
    // Unlike Close, this drops an EBrelvaneError from closing, so the default meals are still
    // freed.
    step.Release = [] {
        try {
            CloseUserNutritionFiles();
        } catch (const EBrelvaneError&) {
        }
        FreeDefaultMeals();
    };
    return step;
}
