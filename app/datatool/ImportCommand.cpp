// brelvane-data import (--user NAME | --folder DIR) --kind weights FILE [--unit kg|lb]
// [--existing keep|replace] [--password P]: weigh-ins from another program's CSV export, as the
// weight log's "Import from file..." takes them. Rows that cannot be read are listed and left
// out; days that already have a weigh-in are kept or replaced only as --existing says.
#include "Accounts.h"
#include "Command.h"

#include "energy/EnergyStatKinds.h"
#include "energy/WeightImport.h"
#include "shell/DateText.h"
#include "shell/UsersData.h"
#include "storage/Exceptions.h"
#include "storage/PData.h"

#include <QFile>

namespace {

const char* const kUsage = "usage: brelvane-data import (--user NAME | --folder DIR) --kind weights FILE "
                           "[--unit kg|lb] [--existing keep|replace] [--password P]\n";

void ListProblems(const TWeightFile& file, QTextStream& out)
{
    for (const TWeightFileProblem& problem : file.Problems)
        out << "  line " << problem.Line << ": " << problem.Reason << '\n';
}

// Logged in with the statistics store open; returns the exit code.
int Import(const QString& path, const QString& text, TWeightUnit unit, const QString& existing, QTextStream& out,
           QTextStream& err)
{
    if (FinishInterruptedWeighInChange())
        out << "A change of the weigh-ins that had been interrupted was completed first.\n";
    const TWeightFile file = ReadWeightFile(text, unit);
    if (!file.Error.isEmpty()) {
        err << "brelvane-data import: " << path << ": " << file.Error << '\n';
        return file.Error.contains(QLatin1String("kg or lb")) ? kExitUsage : kExitFailed;
    }
    if (file.Rows.empty()) {
        err << "brelvane-data import: " << path << ": no row could be read:\n";
        ListProblems(file, err);
        return kExitFailed;
    }
    if (const int stored = file.StoredDays(); stored > 0 && existing.isNull()) {
        const auto first = std::find_if(file.Rows.begin(), file.Rows.end(), [](const auto& r) { return r.DayStored; });
        err << "brelvane-data import: " << stored << " day(s) of the file already have a weigh-in (the first: "
            << ShortDateText(first->Day) << "); give --existing keep or --existing replace. Nothing was imported.\n";
        return kExitFailed;
    }
    const TWeightImportResult result =
        ImportWeighIns(file, existing == QLatin1String("replace") ? TStoredDay::Replace : TStoredDay::Keep);
    out << path << ": " << result.Added << " weigh-ins added, " << result.Replaced << " replaced, " << result.Kept
        << " kept as they were";
    if (file.Problems.empty()) {
        out << ".\n";
    } else {
        out << "; " << file.Problems.size() << " row(s) not read:\n";
        ListProblems(file, out);
    }
    return kExitDone;
}

int Run(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    QStringList args = arguments;
    bool ok = true;
    const QString name = TakeOption(args, QStringLiteral("--user"), QString(), ok);
    const QString folder = TakeOption(args, QStringLiteral("--folder"), QString(), ok);
    const QString password = TakeOption(args, QStringLiteral("--password"), QString(), ok);
    const QString kind = TakeOption(args, QStringLiteral("--kind"), QString(), ok);
    const QString unitText = TakeOption(args, QStringLiteral("--unit"), QString(), ok);
    const QString existing = TakeOption(args, QStringLiteral("--existing"), QString(), ok);
    if (!ok || args.size() != 1 || args.front().startsWith(QLatin1String("--")) || name.isNull() == folder.isNull()
        || (!unitText.isNull() && unitText != QLatin1String("kg") && unitText != QLatin1String("lb"))
        || (!existing.isNull() && existing != QLatin1String("keep") && existing != QLatin1String("replace"))) {
        err << kUsage;
        return kExitUsage;
    }
    if (kind != QLatin1String("weights")) {
        err << "brelvane-data import: there is no kind \"" << kind << "\"; the kinds are: weights\n";
        return kExitUsage;
    }
    const TWeightUnit unit = unitText.isNull()                ? TWeightUnit::Unknown
                             : unitText == QLatin1String("kg") ? TWeightUnit::Kilograms
                                                               : TWeightUnit::Pounds;
    const QString path = args.front();
    QFile input(path);
    if (!input.open(QIODevice::ReadOnly)) {
        err << "brelvane-data import: " << path << " cannot be read: " << input.errorString() << '\n';
        return kExitFailed;
    }
    const QString text = WeightFileText(input.readAll());

    RegisterEnergyStatKinds();
    try {
        auto user = FindAccount(name, folder);
        if (const QString refusal = PasswordRefusal(*user, password); !refusal.isEmpty()) {
            err << "brelvane-data import: " << refusal << '\n';
            return kExitFailed;
        }
        // The energy model reads the logged-in user; the display settings play no part.
        user->Login();
        struct LogOff {
            ~LogOff() { ClearCurrentUser(); }
        } logOff;
        OpenStatStore(user->UDir);
        // On a failure the store is left open: its pending changes are dropped, never half-written.
        const int code = Import(path, text, unit, existing, out, err);
        CloseStatStore();
        return code;
    } catch (const EBrelvaneError& e) {
        err << "brelvane-data import: " << e.Message() << '\n';
        return kExitFailed;
    }
}

const CommandRegistration registration({
    QStringLiteral("import"),
    QStringLiteral("(--user NAME | --folder DIR) --kind weights FILE [--unit kg|lb] [--existing keep|replace] "
                   "[--password P]"),
    QStringLiteral("add weigh-ins from another program's CSV file (date, weight, optional body fat columns); rows that "
                   "cannot be read are listed and left out"),
    Run,
});

} // namespace
