#pragma once

#include "shell/SessionSteps.h"
#include "shell/UsersData.h"

#include <QString>

class QWidget;

// The sequences that bring a user in and out: accounts and settings, then the steps every
// subsystem that keeps per-user state has registered (SessionSteps.h). Each sequence either
// completes or reports why not and leaves nobody logged in.

// Logs in an account whose password has been checked. When a step fails (a damaged settings
// or statistics file, say) the error is shown, the steps already done are undone and false is
// returned.
bool RunLoginSequence(QWidget* parent, TUser& user);

// Creates the account with its folder, login and settings files and what each step makes for a
// new account (default meals, the first weigh-in...), and logs it in. When a step fails the error is shown,
// the new folder is removed again and null is returned.
TUser* RunNewUserSequence(QWidget* parent, const TNewUserData& data);

// Commits and closes everything of the logged-in user and logs nobody in. Throws EXMLIOError
// when a step cannot commit or close; the user then stays logged in with nothing lost.
void RunLogOffSequence();

// Closes what of the logged-in user's files will close and logs nobody in, reporting nothing:
// for a login that did not complete (the error being reported matters more) and for the
// program's end, after the main window has committed what it could and said so.
void ReleaseUserSession();

// At exit: commits what the logged-in user changed (nothing when nobody is logged in). Throws
// EXMLIOError.
void CommitUserSession();
