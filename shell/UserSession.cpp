/*
 * Builds or writes the user's settings before making the account current, so a failure there stops
 * before anyone is logged in; logging off drops the settings copy first, then the current user.
 */
#include "UserSession.h"

#include "ConfData.h"
#include "UsersData.h"

#include <memory>

void LogInUser(TUser& user)
{
    auto settings = std::make_unique<TConfigData>(user.UDir, kConfigFileName);
    user.Login();
    SetAppConfigData(std::move(settings));
}

void LogInNewUser(TUser& user)
{
    auto settings = std::make_unique<TConfigData>(user.UDir);
    settings->SaveToXML(kConfigFileName);
    user.Login();
    SetAppConfigData(std::move(settings));
}

void LogOffUser()
{
    SetAppConfigData(nullptr);
    ClearCurrentUser();
}
