/*
 * Finds the user account a datatool command works on and checks the password given for it.
 * ReadAccounts walks the data folder's usr* subfolders, reading each login file into a TUser and
 * collecting the unreadable ones as messages. AccountByName builds on it and requires exactly one
 * account of the name. AccountInFolder reads the login file of a named folder directly.
 * FindAccount chooses between the two, and PasswordRefusal turns a mismatch into a message.
 */
#include "Accounts.h"

#include "shell/UsersData.h"
#include "storage/Exceptions.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Throws when the path is not a directory or holds no login file; otherwise the TUser comes from
// that login file.
std::unique_ptr<TUser> AccountInFolder(const QString& folder)
{
    const QString shown = QDir::toNativeSeparators(folder);
    if (!QFileInfo(folder).isDir())
        throw EBrelvaneError(QStringLiteral("%1 is not a folder").arg(shown));
    const QString login = QDir(folder).filePath(kLoginFileName);
    if (!QFileInfo::exists(login))
        throw EBrelvaneError(QStringLiteral("%1 is not a user folder: it has no %2").arg(shown, kLoginFileName));
    return TUser::CreateFromLogFile(login);
}

std::unique_ptr<TUser> AccountByName(const QString& name)
{
    std::vector<std::unique_ptr<TUser>> found;
    QStringList names;
    // Another account's damaged login file does not stand in the way, but it may be the account
    // asked for, so a failed search names it.
    QStringList unreadable;
    // Every readable account's name is collected so that a failed search can list them.
    for (auto& user : ReadAccounts(unreadable)) {
        names << user->UName;
        if (user->UName == name)
            found.push_back(std::move(user));
    }
    // Exactly one match is returned. None and several both throw, with different messages.
    if (found.size() == 1)
        return std::move(found.front());
    if (found.empty()) {
        QString why = QStringLiteral("no user is named \"%1\"; the users are: %2")
                          .arg(name, names.isEmpty() ? QStringLiteral("(none)") : names.join(QStringLiteral(", ")));
        if (!unreadable.isEmpty())
            why += QStringLiteral("; these login files cannot be read: ") + unreadable.join(QStringLiteral("; "));
        throw EBrelvaneError(why);
    }
    // For example, two accounts named "Ann" give "2 users are named "Ann"; choose one with
    // --folder:" followed by both folders.
    QStringList folders;
    for (const auto& user : found)
        folders << QDir::toNativeSeparators(user->UDir);
    throw EBrelvaneError(QStringLiteral("%1 users are named \"%2\"; choose one with --folder: %3")
                             .arg(found.size())
                             .arg(name, folders.join(QStringLiteral(", "))));
}

} // namespace

std::vector<std::unique_ptr<TUser>> ReadAccounts(QStringList& unreadable)
{
    std::vector<std::unique_ptr<TUser>> accounts;
    const QDir data(GetDataFolder());
    // Only directories whose names start with "usr" are considered.
    for (const QString& entry : data.entryList({QStringLiteral("usr*")}, QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString login = data.filePath(entry + u'/' + kLoginFileName);
        // A folder without a login file is skipped silently, not reported as unreadable.
        if (!QFileInfo::exists(login))
            continue;
        try {
            accounts.push_back(TUser::CreateFromLogFile(login));
        } catch (const EBrelvaneError& e) {
            unreadable << QStringLiteral("%1 (%2)").arg(QDir::toNativeSeparators(login), e.Message());
        }
    }
    return accounts;
}

std::unique_ptr<TUser> FindAccount(const QString& name, const QString& folder)
{
    // The test is isNull, not isEmpty, so an empty but non-null folder still goes to
    // AccountInFolder and fails as "not a folder".
    return folder.isNull() ? AccountByName(name) : AccountInFolder(folder);
}

QString PasswordRefusal(const TUser& user, const QString& password)
{
    if (user.PasswordMatches(password))
        return {};
    // A matching password, which for an account without one includes the empty one, has already
    // returned empty above.
    if (password.isEmpty())
        return QStringLiteral("\"%1\" has a password: give it with --password").arg(user.UName);
    return QStringLiteral("wrong password for \"%1\"").arg(user.UName);
}
