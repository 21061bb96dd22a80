// brelvane-data users: the names of the data folder's accounts, one a line, for scripts and the
// shell's completion of --user. The names are inside the scrambled login files, so only the
// program can list them. Nothing is written.
#include "Accounts.h"
#include "Command.h"

#include "shell/UsersData.h"

namespace {

int Users(const QStringList& args, QTextStream& out, QTextStream& err)
{
    if (!args.isEmpty()) {
        err << "usage: brelvane-data users\n";
        return kExitUsage;
    }
    QStringList unreadable;
    for (const auto& user : ReadAccounts(unreadable))
        out << user->UName << '\n';
    if (unreadable.isEmpty())
        return kExitDone;
    err << "brelvane-data users: these login files cannot be read: " << unreadable.join(QStringLiteral("; ")) << '\n';
    return kExitFailed;
}

const CommandRegistration registration({
    QStringLiteral("users"),
    QString(),
    QStringLiteral("list the names of the users in the data folder, one a line (passwords are not needed)"),
    Users,
});

} // namespace
