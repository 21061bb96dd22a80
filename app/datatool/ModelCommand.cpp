// brelvane-data model (--user NAME | --folder DIR) [--from YYYY-MM-DD] [--to YYYY-MM-DD]
// [--learning standard|steady] [--password P]: how the energy model learned, as CSV: one row per
// weigh-in the recalculation used, from the oldest weigh-in up to today, with the user's learning
// choice unless another is asked for. The recalculation is replayed on copies: the user's files
// are only read.
#include "Accounts.h"
#include "Command.h"
#include "Csv.h"
#include "ExportKinds.h"

#include "energy/EnergyModelTable.h"
#include "energy/EnergyStatKinds.h"
#include "shell/ConfData.h"
#include "shell/UsersData.h"
#include "storage/DayNumber.h"
#include "storage/Exceptions.h"

#include <QDate>
#include <optional>

namespace {

// Printed on standard error when an option lacks its value, an unknown argument is left over, or
// both or neither of --user and --folder are given.
const char* const kUsage = "usage: brelvane-data model (--user NAME | --folder DIR) [--from YYYY-MM-DD] "
                           "[--to YYYY-MM-DD] [--learning standard|steady] [--password P]\n";

// Eleven headings, in the order in which AddRows fills each row's eleven cells; a column added
// here needs its cell there at the same place.
const QStringList kHeader = {
    QStringLiteral("Date"),
    QStringLiteral("Weighed (kg)"),
    QStringLiteral("Projected (kg)"),
    QStringLiteral("Difference (kg)"),
    QStringLiteral("Activity factor before"),
    QStringLiteral("Activity factor after"),
    QStringLiteral("Energy per kg before (kcal)"),
    QStringLiteral("Energy per kg after (kcal)"),
    QStringLiteral("TDEE (kcal)"),
    QStringLiteral("Event"),
    QStringLiteral("Learning"),
};

// A day number from YYYY-MM-DD; 0 for an absent option, -1 for a text that is not a date.
double DayOption(const QString& text)
{
    // A null text means the option was not given. Its 0 is what Model's order check reads as "no
    // bound", so only a given date is compared.
    if (text.isNull())
        return 0;
    // Qt::ISODate takes YYYY-MM-DD, and an impossible day gives an invalid date: "2024-02-30"
    // yields -1, which Model refuses as not a date.
    const QDate date = QDate::fromString(text, Qt::ISODate);
    return date.isValid() ? DayNumber::FromDate(date) : -1;
}

// Matched without regard to case, so "Steady" or "STANDARD" are accepted. Anything else, a null
// text included, gives no value, so the caller tells an absent option from a wrong one by checking
// whether the text is null.
std::optional<TEnergyLearning> LearningOption(const QString& text)
{
    if (text.compare(QLatin1StringView("standard"), Qt::CaseInsensitive) == 0)
        return elStandard;
    if (text.compare(QLatin1StringView("steady"), Qt::CaseInsensitive) == 0)
        return elSteady;
    return std::nullopt;
}

void AddRows(const std::vector<TEnergyModelRow>& rows, const QString& learning, TCsvTable& table)
{
    for (const TEnergyModelRow& row : rows) {
        // A Projected of -1 marks a weigh-in with nothing to compare against, and both its
        // Projected and Difference cells stay empty. A TDEE of -1 likewise leaves its cell empty.
        // Weights are written with 3 decimals, factors with 4, energy per kg with none and TDEE
        // with 1.
        const bool projected = row.Projected != -1;
        table.Add({Csv::Date(row.Date), Csv::Number(row.Weighed, 3),
                   projected ? Csv::Number(row.Projected, 3) : QString(),
                   projected ? Csv::Number(row.Difference, 3) : QString(), Csv::Number(row.FactorBefore, 4),
                   Csv::Number(row.FactorAfter, 4), Csv::Number(row.EnergyPerKgBefore, 0),
                   Csv::Number(row.EnergyPerKgAfter, 0), row.TDEE == -1 ? QString() : Csv::Number(row.TDEE, 1),
                   Csv::Text(row.Event), Csv::Text(learning)});
    }
}

int Model(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    QStringList args = arguments;
    bool ok = true;
    const QString name = TakeOption(args, QStringLiteral("--user"), QString(), ok);
    const QString folder = TakeOption(args, QStringLiteral("--folder"), QString(), ok);
    const QString password = TakeOption(args, QStringLiteral("--password"), QString(), ok);
    const QString fromText = TakeOption(args, QStringLiteral("--from"), QString(), ok);
    const QString toText = TakeOption(args, QStringLiteral("--to"), QString(), ok);
    const QString learningText = TakeOption(args, QStringLiteral("--learning"), QString(), ok);
    // Comparing the two null tests demands exactly one of --user and --folder: both given or both
    // absent are equally wrong.
    if (!ok || !args.isEmpty() || name.isNull() == folder.isNull()) {
        err << kUsage;
        return kExitUsage;
    }
    const std::optional<TEnergyLearning> asked = LearningOption(learningText);
    // Only a --learning that was given but matches neither name is refused; an absent one falls
    // back to the stored choice further on.
    if (!learningText.isNull() && !asked) {
        err << "brelvane-data model: --learning takes \"standard\" or \"steady\", not \"" << learningText << "\"\n";
        return kExitUsage;
    }
    const double from = DayOption(fromText);
    const double to = DayOption(toText);
    // The start date is checked before the end date, so with two bad dates only the first is
    // reported.
    for (const auto& [text, day] : {std::pair{fromText, from}, std::pair{toText, to}}) {
        if (day == -1) {
            err << "brelvane-data model: \"" << text << "\" is not a date of the form YYYY-MM-DD\n";
            return kExitUsage;
        }
    }
    // Both bounds must be given for the order to be checked: --from 2024-05-10 --to 2024-05-01 is
    // refused, while --to alone never is.
    if (from != 0 && to != 0 && from > to) {
        err << "brelvane-data model: --from " << fromText << " lies after --to " << toText << '\n';
        return kExitUsage;
    }
    RegisterEnergyStatKinds();
    try {
        const auto user = FindAccount(name, folder);
        // A non-empty refusal ends the command with kExitFailed before the user is logged in or
        // any statistics are opened.
        if (const QString refusal = PasswordRefusal(*user, password); !refusal.isEmpty()) {
            err << "brelvane-data model: " << refusal << '\n';
            return kExitFailed;
        }
        // A --learning choice wins over the choice stored in the user's folder, and its name is
        // written to every row's Learning cell.
        const TEnergyLearning learning = asked ? *asked : StoredEnergyLearning(user->UDir);
        TCsvTable table(kHeader);
        {
            // The energy model reads the logged-in user (age, sex, height, activity level).
            user->Login();
            // Its destructor clears the current user when the block is left, by a throw from the
            // build as well as normally, so the login never outlasts the block.
            struct LogOff {
                ~LogOff() { ClearCurrentUser(); }
            } logOff;
            TExportSource source(*user);
            source.OpenStatistics();
            AddRows(BuildEnergyModelTable(learning, from, to), EnergyLearningName(learning), table);
            source.Finish();
        }
        // Standard output receives the table only once the whole build has succeeded, so a failure
        // leaves it empty and puts just the message on standard error.
        out << table.Text();
        return kExitDone;
    } catch (const EBrelvaneError& e) {
        err << "brelvane-data model: " << e.Message() << '\n';
        return kExitFailed;
    }
}

// Built at program start, it hands the command's name, synopsis, help text and handler to
// CommandRegistration.
const CommandRegistration registration({
    QStringLiteral("model"),
    QStringLiteral("(--user NAME | --folder DIR) [--from YYYY-MM-DD] [--to YYYY-MM-DD] [--learning standard|steady] "
                   "[--password P]"),
    QStringLiteral("write how the energy model learned as CSV: one row per weigh-in the recalculation used (weight "
                   "projected and weighed, activity factor and energy per kg before and after, the day's TDEE, the "
                   "learning it ran with: the user's choice unless --learning names one); the data files are only "
                   "read"),
    Model,
});

} // namespace
