// brelvane-data sample --user NAME [--weeks N] [--seed N] [--password P]: a new account with a
// diary of the last N weeks (12 unless given, up to ten years) kept by the sample person of
// app/sample. The same seed makes the same diary; without one a fixed seed is used.
#include "Command.h"

#include "app/sample/SampleDiary.h"
#include "shell/DateText.h"
#include "shell/ShippedData.h"
#include "shell/UsersData.h"
#include "storage/DayNumber.h"
#include "storage/Exceptions.h"
#include "storage/XMLUtil.h"

#include <QCoreApplication>
#include <QDir>

#include <limits>

namespace {

// Printed on standard error for a missing or blank --user, an option without its value, or a
// leftover argument.
const char* const kUsage = "usage: brelvane-data sample --user NAME [--weeks N] [--seed N] [--password P]\n";
constexpr int kDefaultWeeks = 12;

int Run(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    QStringList args = arguments;
    bool ok = true;
    const QString name = TakeOption(args, QStringLiteral("--user"), QString(), ok);
    // The defaults go in as text, so a given value and the default pass through the same parsing
    // and range check below.
    const QString weeksText = TakeOption(args, QStringLiteral("--weeks"), QString::number(kDefaultWeeks), ok);
    const QString seedText = TakeOption(args, QStringLiteral("--seed"), QString::number(kDefaultSampleSeed), ok);
    const QString password = TakeOption(args, QStringLiteral("--password"), QString(), ok);
    if (!ok || !args.isEmpty() || name.trimmed().isEmpty()) {
        err << kUsage;
        return kExitUsage;
    }
    bool number = false;
    const int weeks = weeksText.toInt(&number);
    // Zero weeks is allowed and makes a one-day diary of today alone.
    if (!number || weeks < 0 || weeks > kMaxSampleWeeks) {
        err << "brelvane-data sample: --weeks takes a whole number from 0 to " << kMaxSampleWeeks << " (ten years)\n";
        return kExitUsage;
    }
    // toUInt refuses negatives and anything above 4294967295, so the message can name the exact
    // range.
    const quint32 seed = seedText.toUInt(&number);
    if (!number) {
        err << "brelvane-data sample: --seed takes a whole number from 0 to " << std::numeric_limits<quint32>::max()
            << '\n';
        return kExitUsage;
    }

    const QString dataFolder = GetDataFolder();
    try {
        // The users are loaded first so the comparison sees every account. The match is exact and
        // case-sensitive: "Ann" does not clash with "ann".
        LoadUsers();
        for (int i = 0; i < UserList().Count(); ++i) {
            if (UserList().At(i)->UName == name) {
                err << "brelvane-data sample: there is already a user named \"" << name << "\"; choose another name\n";
                return kExitFailed;
            }
        }
        // The shipped data folder is looked for from the executable's directory; a failure here
        // ends the command before any account is made.
        PrepareSampleDictionaries(FindShippedDataFolder(QCoreApplication::applicationDirPath()), dataFolder);
    } catch (const EBrelvaneError& e) {
        err << "brelvane-data sample: " << e.Message() << '\n';
        return kExitFailed;
    }

    try {
        // Years of days, each committed as the screens commit it: the disk is waited for once.
        TDeferredSync sync;
        const double today = DayNumber::Today();
        // Seven days per week back from today: 12 weeks start 84 days earlier.
        const double firstDay = today - 7 * weeks;
        const TUser& user = MakeSampleUser(name, password, weeks, seed);
        sync.Finish();
        // The count includes today, so 12 weeks report 85 days, and zero weeks say "1 day".
        out << "Made the user \"" << name << "\" in " << QDir::toNativeSeparators(user.UDir) << " with a diary of "
            << 7 * weeks + 1 << (weeks == 0 ? " day (" : " days (") << ShortDateText(firstDay) << " to "
            << ShortDateText(today) << ").\n";
        return kExitDone;
    } catch (const EBrelvaneError& e) {
        err << "brelvane-data sample: the sample diary could not be made: " << e.Message() << '\n';
        return kExitFailed;
    }
}

// Built at program start, it hands this command's name, synopsis, help text and handler to
// CommandRegistration.
const CommandRegistration registration({
    QStringLiteral("sample"),
    QStringLiteral("--user NAME [--weeks N] [--seed N] [--password P]"),
    QStringLiteral("make a new user with a sample diary of the last N weeks (12 unless given, at most 520): phases of "
                   "losing, keeping and gaining weight with their goals, meals from the food database, weekly "
                   "weigh-ins, strength workouts, activities, measurements and recovery; the same seed (a fixed one "
                   "unless given) makes the same diary"),
    Run,
});

} // namespace
