#pragma once

// The account a command works on and the password rule every command keeps: an account with a
// password is opened only with that password given as --password.

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class TUser;

// Every account of the data folder, in the order its user folders are listed. A login file that
// cannot be read adds its path and why to `unreadable` instead.
std::vector<std::unique_ptr<TUser>> ReadAccounts(QStringList& unreadable);

// The account whose folder is `folder` when it is given, else the only account named `name` in
// the data folder. Throws EBrelvaneError with a message naming what is wrong: no such user (the
// users listed), several users of that name (their folders listed), a folder that is not a
// user folder.
std::unique_ptr<TUser> FindAccount(const QString& name, const QString& folder);

// Empty when `password` opens the account; otherwise why not, for the message: no password
// given for an account that has one, or a wrong one. An account without password takes an
// empty or absent password only.
QString PasswordRefusal(const TUser& user, const QString& password);
