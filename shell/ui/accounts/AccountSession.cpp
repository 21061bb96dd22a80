/*
 * Runs the per-user steps from SessionSteps() around login, account creation, log-off and
 * shutdown. Each step may supply LogIn, Create, Commit, Close and Release callbacks; an empty one
 * is skipped. Login and creation catch EBrelvaneError, undo what they started and show the error,
 * while log-off lets errors propagate. Release runs the steps last to first and swallows their
 * errors.
 */
#include "AccountSession.h"

#include "shell/Configurator.h"
#include "shell/UserSession.h"
#include "shell/ui/LoginSession.h"
#include "shell/ui/Prompt.h"
#include "storage/DayNumber.h"
#include "storage/Exceptions.h"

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

} // namespace

bool RunLoginSequence(QWidget* parent, TUser& user)
{
    // Captured before LogInUserOrExplain so the saved values are those from before this login.
    const TSettingsBefore settings;
    if (!LogInUserOrExplain(parent, user))
        return false;
    QStringList warnings;
    try {
        // Step warnings are collected rather than shown at once, so if a later step throws they
        // are dropped and only the error is shown.
        for (const TSessionStep& step : SessionSteps()) {
            if (step.LogIn) {
                const QString warning = step.LogIn(user);
                if (!warning.isEmpty())
                    warnings << warning;
            }
        }
    } catch (const EBrelvaneError& e) {
        ReleaseUserSession();
        settings.Restore();
        Prompt::Error(parent, QStringLiteral("%1 cannot log in: a data file of this account cannot be read.\n\n%2")
                                  .arg(user.UName, e.Message()));
        return false;
    }
    for (const QString& warning : warnings)
        Prompt::Warning(parent, warning);
    return true;
}

TUser* RunNewUserSequence(QWidget* parent, const TNewUserData& data)
{
    TUser* user = nullptr;
    try {
        // The user joins the list before anything else, so a failure at any later point can be
        // undone by deleting it from the list in the handler.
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
        for (const TSessionStep& step : SessionSteps()) {
            if (step.Create)
                step.Create(*user, data);
        }
        return user;
    } catch (const EBrelvaneError& e) {
        QString detail = e.Message();
        // Releases only when the login got far enough to set a current user.
        if (CurrentUser())
            ReleaseUserSession();
        if (user) {
            // A failed cleanup is appended to the detail instead of replacing the original error.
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
    // Every commit runs before any close, so an exception from a commit leaves all steps open and
    // the user still logged in.
    CommitUserSession();
    for (const TSessionStep& step : SessionSteps()) {
        if (step.Close)
            step.Close();
    }
    LogOffUser();
}

void ReleaseUserSession()
{
    const auto& steps = SessionSteps();
    // Runs the steps last to first, the reverse of login, and goes on past a step that throws so
    // the rest still release.
    for (auto step = steps.rbegin(); step != steps.rend(); ++step) {
        if (!step->Release)
            continue;
        try {
            step->Release();
        } catch (const EBrelvaneError&) {
            // Nothing more can be done for a file that will not close; the others still close.
        }
    }
    LogOffUser();
}

void CommitUserSession()
{
    if (!CurrentUser())
        return;
    for (const TSessionStep& step : SessionSteps()) {
        if (step.Commit)
            step.Commit();
    }
}
