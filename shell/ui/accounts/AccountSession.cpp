#include "AccountSession.h"

#include "energy/CalorieStat.h"
#include "energy/EnergyFormulas.h"
#include "energy/EnergyModel.h"
#include "energy/WeightStat.h"
#include "nutrition/DefaultMeals.h"
#include "nutrition/NutritionSession.h"
#include "shell/Configurator.h"
#include "shell/UserSession.h"
#include "shell/ui/LoginSession.h"
#include "shell/ui/Prompt.h"
#include "storage/DayNumber.h"
#include "storage/Exceptions.h"
#include "storage/PData.h"

namespace {

// The five settings as they were before a login, put back when the login does not complete.
class TSettingsBefore {
public:
    TSettingsBefore()
        : m_metric(AppConfigurator().MetricSystem()),
          m_floating(AppConfigurator().FloatingChar()),
          m_time(AppConfigurator().TimeFormat()),
          m_firstDay(AppConfigurator().FirstDOW()),
          m_energy(AppConfigurator().EnergySystem())
    {
    }
    void Restore() const
    {
        TConfigurator& config = AppConfigurator();
        config.SetMetricSystem(m_metric);
        config.SetTimeFormat(m_time);
        config.SetFloatingChar(m_floating);
        config.SetFirstDOW(m_firstDay);
        config.SetEnergySystem(m_energy);
    }

private:
    TMetricSystem m_metric;
    QChar m_floating;
    TTimeFormat m_time;
    TWeekDays m_firstDay;
    TEnergySystem m_energy;
};

void StartEnergyModel()
{
    WeighInPromptPending = false;
    WeighInPromptShown = false;
    PrepareEnergyModel();
}

// Today's energy record and weigh-in of a new account: the model starts from the weight typed.
void StoreFirstRecords(const TUser& user, double weight)
{
    const double today = DayNumber::Today();
    TDBC* energy = GetStat(TCalStat::Kind, today);
    auto& day = static_cast<TCalStat&>(*energy->DBData);
    day.PW = weight;
    day.AC = BaseActivityFactor(user.USex, user.UActivityLevel);
    energy->Save();
    TDBC* weighIn = GetStat(TWeightStat::Kind, today);
    static_cast<TWeightStat&>(*weighIn->DBData).Weight = weight;
    weighIn->Save();
    StatManager().CommitAll();
}

} // namespace

bool RunLoginSequence(QWidget* parent, TUser& user)
{
    const TSettingsBefore settings;
    if (!LogInUserOrExplain(parent, user))
        return false;
    QString warning;
    try {
        LoadDefaultMeals(user.UDir);
        warning = OpenUserNutritionFiles(user);
        OpenStatStore(user.UDir);
        StartEnergyModel();
    } catch (const EBrelvaneError& e) {
        ReleaseUserSession();
        settings.Restore();
        Prompt::Error(parent, QStringLiteral("%1 cannot log in: a data file of this account cannot be read.\n\n%2")
                                  .arg(user.UName, e.Message()));
        return false;
    }
    if (!warning.isEmpty())
        Prompt::Warning(parent, warning);
    return true;
}

TUser* RunNewUserSequence(QWidget* parent, const TNewUserData& data)
{
    TUser* user = nullptr;
    try {
        user = UserList().Add(TUser::Create());
        user->UName = data.Name;
        user->UPass = data.Password;
        user->UAutoLogin = false;
        user->UHeight = data.Height;
        user->UBirthDate = data.BirthDate;
        user->UCreationDate = DayNumber::Today();
        user->UActivityLevel = data.ActivityLevel;
        user->USex = data.Sex;
        user->SaveLogFile();
        LogInNewUser(*user);
        LoadDefaultMeals(user->UDir);
        SaveDefaultMeals(user->UDir);
        OpenNewUserNutritionFiles(*user);
        OpenStatStore(user->UDir);
        StoreFirstRecords(*user, data.Weight);
        StartEnergyModel();
        return user;
    } catch (const EBrelvaneError& e) {
        QString detail = e.Message();
        if (CurrentUser())
            ReleaseUserSession();
        if (user) {
            try {
                UserList().Delete(UserList().IndexOf(user));
            } catch (const EBrelvaneError& cleanup) {
                detail += QStringLiteral("\n") + cleanup.Message();
            }
        }
        Prompt::Error(parent, QStringLiteral("The new account could not be created.\n\n%1").arg(detail));
        return nullptr;
    }
}

void RunLogOffSequence()
{
    if (IsStatStoreOpen())
        StatManager().CommitAll();
    CloseUserNutritionFiles();
    FreeDefaultMeals();
    CloseStatStore();
    LogOffUser();
}

void ReleaseUserSession()
{
    try {
        CloseUserNutritionFiles();
    } catch (const EBrelvaneError&) {
    }
    try {
        CloseStatStore();
    } catch (const EBrelvaneError&) {
    }
    FreeDefaultMeals();
    LogOffUser();
}

void CommitStatStore()
{
    if (IsStatStoreOpen())
        StatManager().CommitAll();
}
