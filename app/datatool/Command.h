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
};

const std::vector<Command>& Commands();

struct CommandRegistration {
    explicit CommandRegistration(Command command);
};

// Takes "--name VALUE" out of args; returns the value, or `fallback` when the option is absent.
// Sets ok to false when the option is present without a value.
QString TakeOption(QStringList& args, const QString& name, const QString& fallback, bool& ok);
