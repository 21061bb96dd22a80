// brelvane-data dump FILE [--password P]: prints a scrambled file's tree as indented text.
#include "Command.h"

#include "storage/XMLData.h"
#include "storage/XMLUtil.h"

namespace {

void PrintNode(const XMLNode& node, int depth, QTextStream& out)
{
    const QString indent(depth * 2, QLatin1Char(' '));
    if (node.Binary) {
        out << indent << "(binary: " << node.Buffers.size() << " buffers)\n";
        for (const QByteArray& b : node.Buffers)
            out << indent << "  " << b.size() << " bytes: " << QString::fromLatin1(b.left(32).toHex(' ')) << '\n';
        return;
    }
    out << indent << node.Name;
    for (const XMLAttr& a : node.Attrs)
        out << ' ' << a.Key << "=\"" << a.Value << '"';
    out << '\n';
    if (!node.Value.isEmpty()) {
        const QStringList lines = node.Value.split(QLatin1Char('\n'));
        for (const QString& line : lines)
            out << indent << "  | " << QString(line).remove(QLatin1Char('\r')) << '\n';
    }
    for (const auto& child : node.Children)
        PrintNode(*child, depth + 1, out);
}

int Dump(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    QStringList args = arguments;
    bool ok = true;
    const QString password = TakeOption(args, QStringLiteral("--password"), GetDataPassword(), ok);
    if (!ok || args.size() != 1) {
        err << "usage: brelvane-data dump FILE [--password P]\n";
        return 2;
    }
    const auto tree = LoadXMLFromFile(args.first(), password);
    if (!tree) {
        err << "brelvane-data dump: " << args.first() << " is damaged (its text does not parse)\n";
        return 1;
    }
    PrintNode(*tree, 0, out);
    return 0;
}

const CommandRegistration registration({QStringLiteral("dump"), QStringLiteral("FILE [--password P]"),
                                        QStringLiteral("print the tree of a scrambled data file"), Dump});

} // namespace
