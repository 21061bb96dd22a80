// brelvane-data dump FILE [--password P | --id-password]: prints a data file as indented text.
// A scrambled file prints as its tree; a record database prints its directory, each record's
// line followed by its tree.
#include "Command.h"

#include "storage/DayNumber.h"
#include "storage/Exceptions.h"
#include "storage/RecordFiles.h"
#include "storage/XMLData.h"
#include "storage/XMLDatabase.h"
#include "storage/XMLUtil.h"

#include <QFile>
#include <QtEndian>

#include <cmath>

namespace {

// A binary node prints its buffer count and the first 32 bytes of each buffer in hex. A text node
// prints its attributes, each line of its value without carriage returns, then its children two
// spaces deeper.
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

// False when the file cannot be opened or is shorter than four bytes, so such a file goes on to
// LoadXMLFromFile.
bool IsRecordDatabase(const QString& fileName)
{
    QFile file(fileName);
    char magic[4];
    return file.open(QIODevice::ReadOnly) && file.read(magic, 4) == 4 && qFromLittleEndian<qint32>(magic) == kXMLDBMagic;
}

// The calendar date with the day number behind it; a damaged date prints as the bare number.
QString DateText(double date)
{
    constexpr double kLastDay = 2958465; // 9999-12-31
    const QString number = QString::number(date, 'g', 17);
    // Non-finite values and values outside the supported range print only the bare number.
    if (!std::isfinite(date) || std::fabs(date) > kLastDay)
        return number;
    QString text = DayNumber::ToDate(date).toString(Qt::ISODate);
    // A fractional day number also prints its time of day; a whole one prints the date and the
    // number only.
    if (date != std::trunc(date))
        text += QLatin1Char(' ') + DayNumber::ToTime(date).toString(QStringLiteral("HH:mm:ss"));
    return text + QStringLiteral(" (") + number + QLatin1Char(')');
}

// The table entry for the file: by name, else the only one with its sub-signature. `kinds`
// receives the names of every entry with the sub-signature.
const TRecordFileInfo* KnownFile(const QString& fileName, qint32 subSignature, QStringList& kinds)
{
    // Every entry with the sub-signature adds its name to kinds; bySubSignature keeps the last one
    // seen.
    const TRecordFileInfo* bySubSignature = nullptr;
    for (const TRecordFileInfo& file : RecordFiles()) {
        if (file.SubSignature == subSignature) {
            kinds << file.Name.toString();
            bySubSignature = &file;
        }
    }
    // A match by name wins only when its sub-signature agrees. Otherwise the sub-signature must be
    // unique: two entries sharing it and no name match give null, with both names in kinds.
    const TRecordFileInfo* byName = RecordFileByName(fileName);
    if (byName && byName->SubSignature == subSignature)
        return byName;
    return kinds.size() == 1 ? bySubSignature : nullptr;
}

// Table takes each record's password from the record-file table, Given uses --password, and
// Identifier uses the record's identifier.
enum class PasswordRule { Table, Given, Identifier };

int DumpRecords(const QString& fileName, PasswordRule rule, const QString& given, QTextStream& out,
                QTextStream& err)
{
    const TRecordDirectory directory = ReadRecordDirectory(fileName);
    QStringList kinds;
    const TRecordFileInfo* known = KnownFile(fileName, directory.SubSignature, kinds);
    out << fileName << ": record database, sub-signature " << directory.SubSignature << " ("
        << (kinds.isEmpty() ? QStringLiteral("no known kind") : kinds.join(QStringLiteral(", "))) << "), "
        << directory.Entries.size() << " records\n";

    int unreadable = 0;
    for (const XMLHandle& entry : directory.Entries) {
        out << "record " << entry.hXMLID << "  " << DateText(entry.hXMLDate) << "  " << entry.hXMLSize
            << " bytes at " << entry.hFilePosition << '\n';
        // The password is chosen for each record, because the Table and Identifier rules depend on
        // the record's identifier.
        QString password = given;
        if (rule == PasswordRule::Identifier)
            password = QString::number(entry.hXMLID);
        else if (rule == PasswordRule::Table)
            password = known ? RecordPassword(*known, entry.hXMLID) : GetDataPassword();
        std::unique_ptr<XMLNode> tree;
        try {
            // A record that throws or does not parse is counted and skipped, so one bad record
            // does not stop the listing.
            tree = LoadXMLFromFileAt(fileName, password, entry.hFilePosition, entry.hXMLSize);
        } catch (const EInvalidXMLFile&) {
            out << "  (cannot be read: the record is damaged or uses another password)\n";
            ++unreadable;
            continue;
        }
        if (!tree) {
            out << "  (its text does not parse)\n";
            ++unreadable;
            continue;
        }
        PrintNode(*tree, 1, out);
    }
    // Damage is reported after every readable record is printed, and ahead of the unreadable
    // count, which it replaces in the message.
    if (directory.DamageOffset >= 0) {
        err << "brelvane-data dump: " << fileName << " is damaged: the record at offset " << directory.DamageOffset
            << " does not fit the file (" << directory.FileSize << " bytes)\n";
        return 1;
    }
    if (unreadable > 0) {
        err << "brelvane-data dump: " << unreadable << " record(s) of " << fileName << " cannot be read\n";
        return 1;
    }
    return 0;
}

int Dump(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    QStringList args = arguments;
    bool ok = true;
    // --id-password may appear anywhere on the line; every copy is removed.
    const bool identifierPassword = args.removeAll(QStringLiteral("--id-password")) > 0;
    const QString password = TakeOption(args, QStringLiteral("--password"), QString(), ok);
    // --id-password together with --password is a usage error, as is anything other than one
    // remaining file argument.
    if (!ok || args.size() != 1 || (identifierPassword && !password.isNull())) {
        err << "usage: brelvane-data dump FILE [--password P | --id-password]\n";
        return 2;
    }
    const QString fileName = args.first();
    if (IsRecordDatabase(fileName)) {
        // --id-password wins; otherwise a given password means Given and an absent one means
        // Table.
        const PasswordRule rule = identifierPassword ? PasswordRule::Identifier
                                  : password.isNull() ? PasswordRule::Table
                                                      : PasswordRule::Given;
        return DumpRecords(fileName, rule, password, out, err);
    }
    // A plain scrambled file uses the given password, or the data password when none was given.
    const auto tree = LoadXMLFromFile(fileName, password.isNull() ? GetDataPassword() : password);
    if (!tree) {
        err << "brelvane-data dump: " << fileName << " is damaged (its text does not parse)\n";
        return 1;
    }
    PrintNode(*tree, 0, out);
    return 0;
}

const CommandRegistration registration(
    {QStringLiteral("dump"), QStringLiteral("FILE [--password P | --id-password]"),
     QStringLiteral("print a data file as text: a scrambled file's tree, or a record database's directory "
                    "and records (--id-password: each record's password is its identifier, as in rs.dat, "
                    "which is recognised by name)"),
     Dump});

} // namespace
