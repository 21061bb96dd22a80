#pragma once

#include "shell/UsersData.h"

#include <QString>
#include <functional>
#include <vector>

// The subsystems that keep per-user state (food files, the statistics store, the energy
// model...) each add one step to logging in and off. The program registers the steps at
// start-up in the order they build on each other; login runs them in that order, after the
// accounts-and-settings part (UserSession.h).

// What the new-user screen collects.
struct TNewUserData {
    QString Name;
    QString Password;
    double Height = 0;    // cm
    double BirthDate = 0; // day number
    TSex Sex = sexMale;
    int ActivityLevel = 0;
    double Weight = 0; // kg
};

struct TSessionStep {
    // Login of an existing account. Returns a warning for the user, or an empty text; throws
    // EBrelvaneError when the step cannot be done (nothing of it stays open then).
    std::function<QString(TUser& user)> LogIn;
    // A new account, just logged in: makes the step's first files and records. Throws.
    std::function<void(TUser& user, const TNewUserData& data)> Create;
    // Log off and program end, before anything closes: makes the step's changes durable.
    // Throws EXMLIOError; the user then stays logged in with nothing lost.
    std::function<void()> Commit;
    // Log off, after every step has committed: closes. Throws like Commit.
    std::function<void()> Close;
    // Closes whatever is open, reporting nothing: a login that failed part-way, program end.
    std::function<void()> Release;
};

void RegisterSessionStep(TSessionStep step);
const std::vector<TSessionStep>& SessionSteps();

// Called after the user has confirmed a change of their personal information (height, birth
// date, sex, activity level), which the energy model depends on.
void RegisterPersonalInfoListener(std::function<void()> listener);
void PersonalInfoChanged();

// The statistics store's own step: opened at login, committed and closed at log off.
TSessionStep StatStoreSessionStep();
