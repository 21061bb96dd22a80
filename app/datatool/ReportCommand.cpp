// brelvane-data report (--user NAME | --folder DIR) [--password P] --kind KIND --from YYYY-MM-DD
// --to YYYY-MM-DD [--columns A,B,...] [--distance UNIT] [--output FILE]: one period report as
// the HTML page the reports screen shows (built by the same code, with the user's own unit,
// energy and number settings), for scripts. The user's files are only read.
#include "Accounts.h"
#include "Command.h"
#include "ExportKinds.h"

#include "energy/EnergyStatKinds.h"
#include "shell/MyReports.h"
#include "reports/period/PeriodReports.h"
#include "shell/ConfData.h"
#include "shell/UsersData.h"
#include "storage/DayNumber.h"
#include "storage/Exceptions.h"
#include "training/DrillDB.h"
#include "training/TrainDB.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>

namespace {

// Printed on standard error for missing required options, leftover arguments, both or neither of
// --user and --folder, or an empty --output.
const char* const kUsage =
    "usage: brelvane-data report (--user NAME | --folder DIR) [--password P] --kind KIND --from YYYY-MM-DD "
    "--to YYYY-MM-DD [--columns A,B,...] [--distance UNIT] [--output FILE]\n";

// Used in the message for an unknown --kind; the tab names are lowercased, so they read as the
// same words the user types.
QString KindNames()
{
    return PeriodReportTabNames().join(QStringLiteral(", ")).toLower();
}

// The kind's column names; with `marked`, those left out by default in [brackets].
QString ColumnNames(TPeriodReportKind kind, bool marked = false)
{
    // With marked set, a column not checked at start is wrapped, so a key "Fiber" that starts
    // unchecked shows as "[Fiber]".
    QStringList keys;
    for (const TReportColumn& column : ReportColumns(kind))
        keys << (marked && !column.CheckedAtStart ? u'[' + column.Key + u']' : column.Key);
    return keys.join(QStringLiteral(", "));
}

QString Details()
{
    QString text = QStringLiteral("kinds and their --columns (default: all but those in [brackets]; the energy "
                                  "model's columns are filled on weigh-in days):\n");
    // The tab names are indexed by the kind's number, so their order has to follow the
    // TPeriodReportKind values from 0 up to kPeriodReportKindCount - 1.
    for (int kind = 0; kind < kPeriodReportKindCount; ++kind) {
        text += QStringLiteral("  %1: %2\n")
                    .arg(PeriodReportTabNames()[kind].toLower(), ColumnNames(TPeriodReportKind(kind), true));
    }
    text += QStringLiteral("--distance (training): miles, feet, yards, meters or kilometers; by default kilometers "
                           "under the metric setting, else miles\n");
    return text;
}

// Whether the file lies in the folder or below it, links resolved as far as they exist.
bool IsInside(const QString& file, const QString& folder)
{
    // The output file usually does not exist yet, so its folder is resolved rather than the file.
    // When the folder does not exist either, its canonical path is empty and the cleaned absolute
    // path is used instead.
    const QFileInfo info(file);
    const QString parent = info.absoluteDir().canonicalPath();
    const QString path = parent.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : parent + u'/' + info.fileName();
    const QString root = QFileInfo(folder).canonicalFilePath();
    // A folder that does not exist has no canonical path, and nothing lies inside it. The added
    // '/' keeps /data/ann from matching /data/anna/x.
    return !root.isEmpty() && (path == root || path.startsWith(root + u'/'));
}

// The check box flags a --columns list asks for; an error message for a name the kind lacks.
std::vector<bool> ChosenColumns(TPeriodReportKind kind, const QString& list, QString& error)
{
    const std::vector<TReportColumn> columns = ReportColumns(kind);
    // Every flag starts cleared and only the named columns are set. Naming a column twice just
    // sets its flag again.
    std::vector<bool> checked(columns.size(), false);
    // Empty parts are skipped and each name is trimmed, so "Date, Weight," names two columns.
    for (const QString& part : list.split(u',', Qt::SkipEmptyParts)) {
        const QString name = part.trimmed();
        auto it = std::find_if(columns.begin(), columns.end(), [&name](const TReportColumn& column) {
            return column.Key.compare(name, Qt::CaseInsensitive) == 0;
        });
        if (it == columns.end()) {
            error = QStringLiteral("the %1 report has no column \"%2\"; its columns are: %3")
                        .arg(PeriodReportTabNames()[int(kind)].toLower(), name, ColumnNames(kind));
            // The empty vector goes back together with the message; the caller checks the message,
            // not the vector's size.
            return {};
        }
        // The flag's index is the matched column's position in ReportColumns, the order the flags
        // are read in.
        checked[std::size_t(it - columns.begin())] = true;
    }
    return checked;
}

// The page as WriteReportFile writes it, for standard output.
QString PageText(const TMyReport& report)
{
    QString page = report.Page();
    // The insertion point is the length of "<html>", 6 characters, so this relies on Page()
    // beginning with exactly that tag.
    page.insert(QStringLiteral("<html>").size(),
                QStringLiteral("\r\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">"));
    return page;
}

// Every option is checked before any account is opened, so usage mistakes return kExitUsage
// without touching data. Account, password, output and column faults come later and, apart from an
// unknown column, end in kExitFailed.
int Report(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    QStringList args = arguments;
    bool ok = true;
    const QString name = TakeOption(args, QStringLiteral("--user"), QString(), ok);
    const QString folder = TakeOption(args, QStringLiteral("--folder"), QString(), ok);
    const QString password = TakeOption(args, QStringLiteral("--password"), QString(), ok);
    const QString kindName = TakeOption(args, QStringLiteral("--kind"), QString(), ok);
    const QString fromText = TakeOption(args, QStringLiteral("--from"), QString(), ok);
    const QString toText = TakeOption(args, QStringLiteral("--to"), QString(), ok);
    const QString columnList = TakeOption(args, QStringLiteral("--columns"), QString(), ok);
    const QString distanceName = TakeOption(args, QStringLiteral("--distance"), QString(), ok);
    const QString output = TakeOption(args, QStringLiteral("--output"), QString(), ok);
    // An --output given with an empty value is treated as a usage error, unlike an absent one,
    // which means standard output.
    if (!ok || !args.isEmpty() || name.isNull() == folder.isNull() || kindName.isNull() || fromText.isNull() ||
        toText.isNull() || (!output.isNull() && output.isEmpty())) {
        err << kUsage;
        return kExitUsage;
    }
    const std::optional<TPeriodReportKind> kind = PeriodReportKindNamed(kindName);
    if (!kind) {
        err << "brelvane-data report: there is no kind \"" << kindName << "\"; the kinds are: " << KindNames() << '\n';
        return kExitUsage;
    }
    TPeriodReportRequest request;
    request.Kind = *kind;
    request.Period = {QDate::fromString(fromText, Qt::ISODate), QDate::fromString(toText, Qt::ISODate)};
    // Both dates are parsed before they are checked; an invalid one is reported by its text, the
    // start date first.
    for (const auto& [text, date] : {std::pair{fromText, request.Period.From}, std::pair{toText, request.Period.To}}) {
        if (!date.isValid()) {
            err << "brelvane-data report: \"" << text << "\" is not a date of the form YYYY-MM-DD\n";
            return kExitUsage;
        }
    }
    if (!request.Period.IsOrdered()) {
        err << "brelvane-data report: --from " << fromText << " lies after --to " << toText << '\n';
        return kExitUsage;
    }
    std::optional<TDistType> distance;
    if (!distanceName.isNull()) {
        // Each unit's name is compared with the trimmed text regardless of case, so " Miles "
        // selects miles.
        for (const TDistType unit : ReportDistanceUnits()) {
            if (ReportDistanceUnitName(unit).compare(distanceName.trimmed(), Qt::CaseInsensitive) == 0)
                distance = unit;
        }
        if (!distance) {
            err << "brelvane-data report: there is no distance unit \"" << distanceName
                << "\"; the units are: miles, feet, yards, meters, kilometers\n";
            return kExitUsage;
        }
    }
    RegisterEnergyStatKinds();
    RegisterTrainStatKinds();
    try {
        const auto user = FindAccount(name, folder);
        if (const QString refusal = PasswordRefusal(*user, password); !refusal.isEmpty()) {
            err << "brelvane-data report: " << refusal << '\n';
            return kExitFailed;
        }
        if (!output.isNull()) {
            // The output is checked against both the data folder and the user's own folder, which
            // may lie elsewhere. The throw lands in the catch below, and nothing has been built by
            // then.
            for (const QString& guarded : {GetDataFolder(), user->UDir}) {
                if (IsInside(output, guarded))
                    throw EBrelvaneError(QStringLiteral("%1 is inside %2: the report would be written among the data "
                                                        "files; choose a file outside it")
                                             .arg(output, QDir::toNativeSeparators(guarded)));
            }
        }
        // The page follows the user's settings, as on the screen; reading them writes nothing.
        std::unique_ptr<TConfigData> settings;
        // Without a settings file in the user's folder the pointer stays empty; one that exists is
        // opened only for reading.
        if (QFileInfo::exists(user->UDir + u'/' + kConfigFileName))
            settings = std::make_unique<TConfigData>(user->UDir, kConfigFileName);
        // Without --columns, request.Checked keeps its default. An unknown name is a usage error,
        // though it is found only after the account has passed.
        if (!columnList.isNull()) {
            QString error;
            request.Checked = ChosenColumns(*kind, columnList, error);
            if (!error.isEmpty()) {
                err << "brelvane-data report: " << error << '\n';
                return kExitUsage;
            }
        }
        // An explicit --distance wins; otherwise the unit comes from DefaultReportDistanceUnit.
        request.DistanceUnit = distance.value_or(DefaultReportDistanceUnit());
        // The drill dictionary is read only for the training report.
        if (request.Kind == TPeriodReportKind::Training)
            ReadDrillDictionary(GetDataFolder());

        TMyReport report;
        {
            // The energy figures read the logged-in user (age, sex, height, activity level).
            user->Login();
            // Its destructor clears the current user on every way out of the block, a throw from
            // BuildPeriodReport included.
            struct LogOff {
                ~LogOff() { ClearCurrentUser(); }
            } logOff;
            TExportSource source(*user);
            source.OpenStatistics();
            BuildPeriodReport(request, report);
            source.Finish();
        }
        // Without --output the page goes to standard output; with it, the file is written and only
        // its path and the report title are printed.
        if (output.isNull()) {
            out << PageText(report);
            return kExitDone;
        }
        WriteReportFile(report, output);
        out << output << ": " << report.ReportTitle << '\n';
        return kExitDone;
    } catch (const EBrelvaneError& e) {
        err << "brelvane-data report: " << e.Message() << '\n';
        return kExitFailed;
    }
}

// The fifth field, Details, supplies the per-kind column list shown with this command's help.
const CommandRegistration registration({
    QStringLiteral("report"),
    QStringLiteral("(--user NAME | --folder DIR) [--password P] --kind KIND --from YYYY-MM-DD --to YYYY-MM-DD "
                   "[--columns A,B,...] [--distance UNIT] [--output FILE]"),
    QStringLiteral("write a period report (nutrition, bodyweight, training, recovery or measurements) as the HTML "
                   "page the reports screen shows, to standard output or FILE; the data files are only read; an "
                   "account with a password needs --password"),
    Report,
    Details,
});

} // namespace
