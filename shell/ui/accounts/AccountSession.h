#pragma once

#include "shell/UsersData.h"

#include <QString>

class QWidget;

// The steps that bring a user in and out, across every subsystem that keeps per-user state:
// accounts and settings, default meals, frequent foods and food logs, the statistics store
// and the energy model. Each sequence either completes or reports why not and leaves nobody
// logged in.

// Logs in an account whose password has been checked. When a step fails (a damaged settings
// or statistics file, say) the error is shown, the steps already done are undone and false is
// returned.
bool RunLoginSequence(QWidget* parent, TUser& user);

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

// Creates the account with its folder, login and settings files, default meals and the first
// weigh-in and energy record (today), and logs it in. When a step fails the error is shown,
// the new folder is removed again and null is returned.
TUser* RunNewUserSequence(QWidget* parent, const TNewUserData& data);

// Commits and closes everything of the logged-in user and logs nobody in. Throws EXMLIOError
// when the statistics store or the frequent foods cannot be committed; the user then stays
// logged in with nothing lost.
void RunLogOffSequence();

// Closes what of the logged-in user's files will close and logs nobody in, reporting nothing:
// for a login that did not complete (the error being reported matters more) and for the
// program's end, after the main window has committed what it could and said so.
void ReleaseUserSession();

// At exit: commits the statistics store of the logged-in user (nothing when nobody is).
void CommitStatStore();
