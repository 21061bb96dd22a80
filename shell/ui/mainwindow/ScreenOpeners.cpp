#include "ScreenOpeners.h"

#include "FAskForHelp.h"
#include "energy/ui/FWeightLog.h"
#include "energy/ui/WGForm.h"
#include "nutrition/ui/FDietCompForm.h"
#include "nutrition/ui/FFoodLogForm.h"
#include "nutrition/ui/FMealEditorForm.h"
#include "shell/ui/FInternationalOptions.h"
#include "shell/ui/accounts/FPI.h"
#include "storage/DayNumber.h"

namespace {

template <class Screen>
void Open(QWidget* parent, const QDate&)
{
    Screen screen(parent);
    screen.exec();
}

void OpenWeightLog(QWidget* parent, const QDate& day)
{
    TFWeightLog screen(day, parent);
    screen.exec();
}

struct TOpenerEntry {
    const char* Action;
    void (*Opener)(QWidget*, const QDate&);
};

void OpenFoodLog(QWidget* parent, const QDate& day) { OpenFoodLogScreen(parent, DayNumber::FromDate(day)); }
void OpenMeals(QWidget* parent, const QDate&) { OpenMealEditor(parent); }

constexpr TOpenerEntry kOpeners[] = {
    {"BWGoalsAction", Open<TWGForm>},
    {"WeightLogAction", OpenWeightLog},
    {"FoodLog", OpenFoodLog},
    {"MealEditor", OpenMeals},
    {"DietCompAction", Open<TFDietCompForm>},
    {"PIAction", Open<TFPI>},
    {"InternalizationAction", Open<TFInternationalOptions>},
    {"AskQuest", Open<TFAskForHelp>},
    {"AboutAction", Open<TFAbout>},
};

} // namespace

TScreenOpener ScreenOpenerFor(const QString& actionName)
{
    for (const TOpenerEntry& entry : kOpeners) {
        if (actionName == QLatin1StringView(entry.Action))
            return entry.Opener;
    }
    return {};
}
