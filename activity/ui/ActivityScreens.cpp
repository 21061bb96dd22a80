/*
 * Each entry point builds its screen, runs it with exec and returns once it closes.
 */
#include "ActivityScreens.h"

#include "FCalBurn.h"
#include "FSports.h"
#include "FSportsLog.h"

#include "shell/UsersData.h"
#include "shell/ui/Prompt.h"
#include "storage/Exceptions.h"

#include <memory>

void OpenActivityLog(QWidget* parent, const QDate& day)
{
    TFSportsLog screen(day, parent);
    screen.exec();
}

void OpenActivityDictionary(QWidget* parent)
{
    std::unique_ptr<TFSports> screen;
    // Only the dictionary screen opens a file while being built; an EXMLIOError from it becomes an
    // error message and no screen is shown.
    try {
        screen = std::make_unique<TFSports>(GetDataFolder(), parent);
    } catch (const EXMLIOError& e) {
        Prompt::Error(parent, QStringLiteral("The dictionary of physical activities cannot be opened.\n\n%1").arg(e.Message()));
        return;
    }
    screen->exec();
}

void OpenCaloriesBurned(QWidget* parent)
{
    TFCalBurn screen(parent);
    screen.exec();
}
