#pragma once

#include <QStringList>
#include <QTextStream>
#include <functional>

// One sub-command of brelvane-data. Each command file registers itself with a static
// CommandRegistration, so adding a command touches only its own file and the build list.
struct Command {
    QString name;
    QString usage;   // one line: arguments and options
    QString summary; // one line: what it does
    // Arguments after the command name. Returns the process exit code.
    std::function<int(const QStringList& args, QTextStream& out, QTextStream& err)> run;
    // Optional further lines of the command's help, made when help is asked for (for lists
    // that are filled while the program starts, such as the export kinds).
    std::function<QString()> details = {};
};

const std::vector<Command>& Commands();

struct CommandRegistration {
    explicit CommandRegistration(Command command);
};

// The exit codes of every command.
enum ExitCode : int {
    kExitDone = 0,
    kExitFailed = 1, // refused or failed: no such user, a missing or wrong password, a file that
                     // cannot be read or written; nothing was changed
    kExitUsage = 2,  // the command line is wrong: unknown command, option or kind, missing value
};

// Takes "--name VALUE" (also written "--name=VALUE", and "-o VALUE" for --output) out of args;
// returns the value, or `fallback` when the option is absent. Sets ok to false when the option
// is present without a value.
QString TakeOption(QStringList& args, const QString& name, const QString& fallback, bool& ok);
