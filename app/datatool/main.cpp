// brelvane-data: looks inside and builds Brelvane's data files from the command line.
#include "Command.h"

#include "storage/Exceptions.h"

#include <QCoreApplication>

#include <algorithm>
#include <exception>

namespace {

// A function-local static is built on first use, so it exists before any CommandRegistration in
// another file adds to it during static initialisation.
std::vector<Command>& Registry()
{
    static std::vector<Command> commands;
    return commands;
}

// Names are matched exactly. The pointer points into the registry, and nullptr means the name is
// unknown.
const Command* FindCommand(const QString& name)
{
    for (const Command& c : Commands()) {
        if (c.name == name)
            return &c;
    }
    return nullptr;
}

bool IsHelpOption(const QString& arg) { return arg == QLatin1String("-h") || arg == QLatin1String("--help"); }

// The command's name and its arguments, if it takes any.
QString UsageLine(const Command& c) { return c.usage.isEmpty() ? c.name : c.name + u' ' + c.usage; }

// The commands are listed in registry order, which is alphabetical.
void PrintUsage(QTextStream& out)
{
    out << "usage: brelvane-data COMMAND [ARGS]\n"
           "       brelvane-data help [COMMAND]   (or COMMAND -h, COMMAND --help)\n\ncommands:\n";
    for (const Command& c : Commands())
        out << "  " << UsageLine(c) << "\n      " << c.summary << '\n';
    // The manual pages are made from this text: each heading stands alone on its line.
    out << "\noptions:\n"
           "  -o FILE is --output FILE; --name=VALUE is --name VALUE (the way to give a value that is\n"
           "  itself -h or --help)\n"
           "\nexit codes:\n"
           "  0  done\n"
           "  1  refused or failed: no such user, a missing or wrong password, a file that cannot be read or\n"
           "     written; the message says which, and nothing was changed\n"
           "  2  wrong command line: unknown command, option or kind, a missing value\n"
           "\ndata folder:\n"
           "  $XDG_DATA_HOME/Brelvane/, or ~/.local/share/Brelvane/ where XDG_DATA_HOME is not set. Each\n"
           "  user is a folder usr<number> holding the login file LI.DAT and that user's diary files. The\n"
           "  food database, activities, exercises, strings and help come with the program (in\n"
           "  share/brelvane beside its bin folder) and are copied into the data folder when Brelvane\n"
           "  starts; after an upgrade the strings and help are replaced, while a food database,\n"
           "  activity list or exercise dictionary already there is kept.\n"
           "\npasswords:\n"
           "  An account's password keeps people who share a computer out of each other's diary in\n"
           "  Brelvane and in brelvane-data (--password). The files themselves are scrambled with a fixed\n"
           "  key, not encrypted, so anyone who can read the data folder can read them. An import/export\n"
           "  package (.KVT) can carry a password too; it is stored inside the package as plain text and\n"
           "  the package is only scrambled, so that password keeps honest people out, nothing more.\n";
}

void PrintCommandHelp(const Command& c, QTextStream& out)
{
    out << "usage: brelvane-data " << UsageLine(c) << "\n  " << c.summary << '\n';
    // A command without details prints only its usage line and summary.
    if (c.details)
        out << '\n' << c.details();
}

} // namespace

const std::vector<Command>& Commands() { return Registry(); }

CommandRegistration::CommandRegistration(Command command)
{
    auto& r = Registry();
    r.push_back(std::move(command));
    // The whole registry is sorted again after each registration, so the order does not depend on
    // which file's statics run first.
    std::sort(r.begin(), r.end(), [](const Command& a, const Command& b) { return a.name < b.name; });
}

// Only the first occurrence of the option is taken, so a repeated option stays in args for the
// caller to reject. The word after the name is taken as the value even if it starts with '-'. For
// example, ["--user", "ann", "oat"] returns "ann" and leaves ["oat"]. The flag ok is only ever set
// to false, so it collects failures across several calls.
QString TakeOption(QStringList& args, const QString& name, const QString& fallback, bool& ok)
{
    const QString joined = name + u'=';
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& arg = args.at(i);
        if (arg.startsWith(joined)) {
            // "--name=" is an empty value, as "--name ''" is.
            const QString value = arg.mid(joined.size());
            args.removeAt(i);
            return value;
        }
        const bool named = arg == name || (name == QLatin1String("--output") && arg == QLatin1String("-o"));
        if (!named)
            continue;
        // A name with nothing after it is removed, ok is set to false, and the fallback is
        // returned.
        if (i + 1 >= args.size()) {
            ok = false;
            args.removeAt(i);
            return fallback;
        }
        const QString value = args.at(i + 1);
        args.remove(i, 2);
        return value;
    }
    return fallback;
}

int main(int argc, char** argv)
{
    // The application object must exist before QCoreApplication::arguments can be read.
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    // The first argument, the program's name, is dropped.
    QStringList args = QCoreApplication::arguments().mid(1);
    if (args.isEmpty()) {
        PrintUsage(err);
        return kExitUsage;
    }
    // -h or --help anywhere asks for the help of the command named on the line, or for the list.
    // So does "help" alone or followed by a command's name; "help FOLDER OUTPUT" is the help file
    // command.
    const bool helpOption = std::any_of(args.begin(), args.end(), IsHelpOption);
    // "help" is read as a request for help only when it stands alone or is followed by exactly one
    // known command name. Any other line starting with "help" goes to the ordinary dispatch below.
    const bool helpCommand = args.first() == QLatin1String("help") && args.size() <= 2
                             && (args.size() == 1 || FindCommand(args.at(1)));
    if (helpOption || helpCommand) {
        if (helpCommand)
            args.removeFirst();
        // Every -h and --help is removed, and the first word left names the command. So "search -h
        // oat" prints the help for search, while "oat -h" is reported as an unknown command.
        args.removeIf(IsHelpOption);
        if (args.isEmpty()) {
            PrintUsage(out);
            return kExitDone;
        }
        if (const Command* c = FindCommand(args.first())) {
            PrintCommandHelp(*c, out);
            return kExitDone;
        }
        err << "brelvane-data: unknown command \"" << args.first() << "\"\n";
        PrintUsage(err);
        return kExitUsage;
    }
    const QString name = args.takeFirst();
    const Command* c = FindCommand(name);
    if (!c) {
        err << "brelvane-data: unknown command \"" << name << "\"\n";
        PrintUsage(err);
        return kExitUsage;
    }
    // EInvalidXMLFile is tested first, so it gets its own message even if it is also an
    // EBrelvaneError. Every exception caught here ends with kExitFailed.
    try {
        return c->run(args, out, err);
    } catch (const EInvalidXMLFile&) {
        err << "brelvane-data " << name << ": the file is damaged or the password is wrong\n";
        return kExitFailed;
    } catch (const EBrelvaneError& e) {
        err << "brelvane-data " << name << ": " << e.Message() << '\n';
        return kExitFailed;
    } catch (const std::exception& e) {
        err << "brelvane-data " << name << ": " << QString::fromUtf8(e.what()) << '\n';
        return kExitFailed;
    }
}
