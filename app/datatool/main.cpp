// brelvane-data: looks inside and builds Brelvane's data files from the command line.
#include "Command.h"

#include "storage/Exceptions.h"

#include <QCoreApplication>

#include <algorithm>
#include <exception>

namespace {

std::vector<Command>& Registry()
{
    static std::vector<Command> commands;
    return commands;
}

void PrintUsage(QTextStream& out)
{
    out << "usage: brelvane-data COMMAND [ARGS]\n\ncommands:\n";
    for (const Command& c : Commands())
        out << "  " << c.name << ' ' << c.usage << "\n      " << c.summary << '\n';
}

} // namespace

const std::vector<Command>& Commands() { return Registry(); }

CommandRegistration::CommandRegistration(Command command)
{
    auto& r = Registry();
    r.push_back(std::move(command));
    std::sort(r.begin(), r.end(), [](const Command& a, const Command& b) { return a.name < b.name; });
}

QString TakeOption(QStringList& args, const QString& name, const QString& fallback, bool& ok)
{
    const qsizetype i = args.indexOf(name);
    if (i < 0)
        return fallback;
    if (i + 1 >= args.size()) {
        ok = false;
        args.removeAt(i);
        return fallback;
    }
    const QString value = args.at(i + 1);
    args.remove(i, 2);
    return value;
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    QStringList args = QCoreApplication::arguments().mid(1);
    // A lone "help" asks for this list; "help FOLDER OUTPUT" is the help file command.
    if (args.isEmpty() || args.first() == QLatin1String("--help") || args == QStringList{QStringLiteral("help")}) {
        PrintUsage(args.isEmpty() ? err : out);
        return args.isEmpty() ? 2 : 0;
    }
    const QString name = args.takeFirst();
    for (const Command& c : Commands()) {
        if (c.name != name)
            continue;
        try {
            return c.run(args, out, err);
        } catch (const EInvalidXMLFile&) {
            err << "brelvane-data " << name << ": the file is damaged or the password is wrong\n";
            return 1;
        } catch (const EBrelvaneError& e) {
            err << "brelvane-data " << name << ": " << e.Message() << '\n';
            return 1;
        } catch (const std::exception& e) {
            err << "brelvane-data " << name << ": " << QString::fromUtf8(e.what()) << '\n';
            return 1;
        }
    }
    err << "brelvane-data: unknown command \"" << name << "\"\n";
    PrintUsage(err);
    return 2;
}
