// brelvane-data export (--user NAME | --folder DIR) [--password P] [--kind KIND] [--output FILE]:
// one kind of a user's data as CSV, for a spreadsheet (the kinds: ExportKinds.h). The user's
// files are only read.
#include "Accounts.h"
#include "Command.h"
#include "ExportKinds.h"

#include "shell/UsersData.h"
#include "storage/Exceptions.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace {

const char* const kUsage =
    "usage: brelvane-data export (--user NAME | --folder DIR) [--password P] [--kind KIND] [--output FILE]\n";

// Lists the default kind first, then each kind's name with its summary indented on the line below.
QString KindList()
{
    QString text = QStringLiteral("kinds (default %1):\n").arg(kDefaultExportKind);
    for (const ExportKind& kind : ExportKinds())
        text += QStringLiteral("  %1\n      %2\n").arg(kind.name, kind.summary);
    return text;
}

// Whether the file lies in the folder or below it, links resolved as far as they exist.
bool IsInside(const QString& file, const QString& folder)
{
    // Only the parent folder is canonicalised, since the output file need not exist yet; when the
    // parent does not exist either, the absolute path is just cleaned.
    const auto resolved = [](const QString& path) {
        const QFileInfo info(path);
        const QString parent = info.absoluteDir().canonicalPath();
        return parent.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : parent + u'/' + info.fileName();
    };
    // A folder that does not exist has no canonical path, so nothing can lie inside it.
    const QString root = QFileInfo(folder).canonicalFilePath();
    if (root.isEmpty())
        return false;
    const QString path = resolved(file);
    // The trailing '/' keeps "/data" from matching "/database/out.csv".
    return path == root || path.startsWith(root + u'/');
}

int Export(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    QStringList args = arguments;
    bool ok = true;
    const QString name = TakeOption(args, QStringLiteral("--user"), QString(), ok);
    const QString folder = TakeOption(args, QStringLiteral("--folder"), QString(), ok);
    const QString password = TakeOption(args, QStringLiteral("--password"), QString(), ok);
    const QString kindName = TakeOption(args, QStringLiteral("--kind"), kDefaultExportKind, ok);
    const QString output = TakeOption(args, QStringLiteral("--output"), QString(), ok);
    // Exactly one of --user and --folder must be given, and anything still left in args is an
    // unknown argument. An --output given with an empty value is refused, while an absent one
    // (null) means standard output.
    if (!ok || !args.isEmpty() || name.isNull() == folder.isNull() || (!output.isNull() && output.isEmpty())) {
        err << kUsage;
        return kExitUsage;
    }
    // An unknown kind is a usage error, and the message lists the names to choose from.
    const ExportKind* kind = FindExportKind(kindName);
    if (!kind) {
        err << "brelvane-data export: there is no kind \"" << kindName << "\"; the kinds are: " << ExportKindNames()
            << '\n';
        return kExitUsage;
    }
    try {
        const auto user = FindAccount(name, folder);
        // A non-empty refusal means the password given does not open this account. The export
        // stops before any data is read.
        if (const QString refusal = PasswordRefusal(*user, password); !refusal.isEmpty()) {
            err << "brelvane-data export: " << refusal << '\n';
            return kExitFailed;
        }
        if (!output.isNull()) {
            // Refuses an output inside the program's data folder or the user's own folder. The
            // check runs before anything is read, so a refused export writes nothing.
            for (const QString& guarded : {GetDataFolder(), user->UDir}) {
                if (IsInside(output, guarded))
                    throw EBrelvaneError(QStringLiteral("%1 is inside %2: the export would write among the data "
                                                        "files; choose a file outside it")
                                             .arg(output, QDir::toNativeSeparators(guarded)));
            }
        }
        TCsvTable table(kind->header);
        QString what;
        {
            // The source lives only while the kind makes its rows. Finish is called after the rows
            // are made and before the source is destroyed.
            TExportSource source(*user);
            what = kind->rows(source, table);
            source.Finish();
        }
        // A kind may return its own summary. Otherwise the row count is used, as in "12 rows".
        if (what.isEmpty())
            what = QStringLiteral("%1 rows").arg(table.Rows());
        if (output.isNull()) {
            out << table.Text();
            return kExitDone;
        }
        const QByteArray bytes = table.Text().toUtf8();
        // QSaveFile writes the whole text and only replaces the target when commit succeeds, so a
        // failed write leaves any existing file as it was.
        QSaveFile file(output);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
            throw EBrelvaneError(QStringLiteral("%1 cannot be written: %2").arg(output, file.errorString()));
        out << output << ": " << what << '\n';
        return kExitDone;
    } catch (const EBrelvaneError& e) {
        // Every message names what went wrong (the user, the folder, or the day and file of a
        // damaged record); nothing has been written.
        err << "brelvane-data export: " << e.Message() << '\n';
        return kExitFailed;
    }
}

// The last entry is KindList, the text naming every kind and the default.
const CommandRegistration registration({
    QStringLiteral("export"),
    QStringLiteral("(--user NAME | --folder DIR) [--password P] [--kind KIND] [--output FILE]"),
    QStringLiteral("write one kind of a user's data as CSV to standard output or FILE; the data files are only "
                   "read; an account with a password needs --password"),
    Export,
    KindList,
});

} // namespace
