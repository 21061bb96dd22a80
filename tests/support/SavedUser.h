#pragma once

// An account for tests that need one: described, or also written to disk as the new-user
// screens leave it. Logging in stays with the test, since the current user points at its copy.

#include "TestDataFolder.h"

#include "shell/UsersData.h"
#include "storage/DayNumber.h"

#include <QDate>
#include <QDir>

// What a test says of its account; whatever it leaves out keeps a new account's value.
struct UserFields {
    QString name = QStringLiteral("Ann");
    QString folder = QStringLiteral("usr1"); // below this process's data folder unless absolute
    QString password{};
    QDate born{}; // none: a new account's birth date
    double height = 0;
    TSex sex = sexMale;
};

inline TUser TestUser(const UserFields& fields)
{
    TUser user;
    user.UName = fields.name;
    user.UPass = fields.password;
    user.UDir = QDir::isAbsolutePath(fields.folder) ? fields.folder : TestDataFolder() + fields.folder;
    if (fields.born.isValid())
        user.UBirthDate = DayNumber::FromDate(fields.born);
    user.UHeight = fields.height;
    user.USex = fields.sex;
    return user;
}

// The account with its folder made and its login file written; nobody is logged in.
inline TUser SavedUser(const UserFields& fields = {})
{
    TUser user = TestUser(fields);
    QDir().mkpath(user.UDir);
    user.SaveLogFile();
    return user;
}
