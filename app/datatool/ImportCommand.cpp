// brelvane-data import (--user NAME | --folder DIR) --kind weights|workouts|foods FILE [--unit kg|lb]
// [--existing keep|replace] [--format strong|hevy|fitnotes|cronometer|myfitnesspal] [--map FILE]
// [--password P]: another program's CSV export into the user's diary (each kind in its
// ImportKind<Name>.cpp).
#include "Accounts.h"
#include "Command.h"
#include "ImportKinds.h"

#include "training/TrainDB.h"

#include "energy/EnergyStatKinds.h"
#include "shell/CsvRecords.h"
#include "shell/UsersData.h"
#include "storage/Exceptions.h"
#include "storage/PData.h"

#include <QFile>

namespace {

// The usage, one form per kind; any argument error prints all of it. The foods form offers no
// --unit, --existing or --map, which the check in Run enforces.
const char* const kUsage = "usage: brelvane-data import (--user NAME | --folder DIR) --kind weights FILE "
                           "[--unit kg|lb] [--existing keep|replace] [--password P]\n"
                           "       brelvane-data import (--user NAME | --folder DIR) --kind workouts FILE "
                           "[--format strong|hevy|fitnotes] [--unit kg|lb] [--map FILE] [--password P]\n"
                           "       brelvane-data import (--user NAME | --folder DIR) --kind foods FILE "
                           "[--format cronometer|myfitnesspal] [--password P]\n";

// Reads the whole file and passes its bytes through CsvFileText into `text`. If the file cannot be
// opened, it prints the path with Qt's error string, leaves `text` as it was and returns false so
// that Run ends with kExitFailed.
bool ReadText(const QString& path, QString& text, QTextStream& err)
{
    QFile input(path);
    if (!input.open(QIODevice::ReadOnly)) {
        err << "brelvane-data import: " << path << " cannot be read: " << input.errorString() << '\n';
        return false;
    }
    text = CsvFileText(input.readAll());
    return true;
}

// The longer help handed to the registration below: for each kind, what a file holds and which
// options apply.
QString KindList()
{
    return QStringLiteral(
        "kinds:\n"
        "  weights\n"
        "      a date and a weight column, optionally body fat; --unit gives the weights' unit (it wins over the "
        "header), --existing what becomes of days that already have a weigh-in\n"
        "  workouts\n"
        "      a Strong, Hevy or FitNotes export, recognised by its header unless --format names it; each workout "
        "a new log on its day, one already in the diary (same day, name and start) not added again; --unit "
        "gives the weights' unit of a file that does not name it; exercise names go to the exercise --map names "
        "(CSV: source name, dictionary name), else to the one chosen for the program in an earlier import in the "
        "workout editor, else to the dictionary's exercise of that name, even without case, "
        "punctuation and equipment words; the rest are added as new exercises and listed\n"
        "  foods\n"
        "      a Cronometer (one row per food) or MyFitnessPal (one row per meal) export, recognised by its header "
        "unless --format names it; each row a logged food, with its energy and nutrients, in the meal of its name "
        "on its day (a new meal when the day has none of that name), a meal's totals one food, not kept as a "
        "user food; a food the meal already holds with the same quantity and values is not added again\n");
}

// A null value means the option was not given and passes. So each allowed list is checked only
// against options actually given: a null unit passes, while "stone" fails.
bool OneOf(const QString& value, const QStringList& allowed) { return value.isNull() || allowed.contains(value); }

int Run(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    QStringList args = arguments;
    bool ok = true;
    const QString name = TakeOption(args, QStringLiteral("--user"), QString(), ok);
    const QString folder = TakeOption(args, QStringLiteral("--folder"), QString(), ok);
    const QString password = TakeOption(args, QStringLiteral("--password"), QString(), ok);
    const QString kind = TakeOption(args, QStringLiteral("--kind"), QString(), ok);
    const QString unit = TakeOption(args, QStringLiteral("--unit"), QString(), ok);
    const QString existing = TakeOption(args, QStringLiteral("--existing"), QString(), ok);
    const QString format = TakeOption(args, QStringLiteral("--format"), QString(), ok);
    const QString mapPath = TakeOption(args, QStringLiteral("--map"), QString(), ok);
    const bool workouts = kind == QLatin1String("workouts");
    const bool foods = kind == QLatin1String("foods");
    // The allowed --format values follow the kind: foods takes the food-diary formats, and every
    // other kind takes the workout formats. For weights, any --format is refused by the last
    // clause of the check below anyway.
    const QStringList formats = foods ? QStringList{QStringLiteral("cronometer"), QStringLiteral("myfitnesspal")}
                                      : QStringList{QStringLiteral("strong"), QStringLiteral("hevy"),
                                                    QStringLiteral("fitnotes")};
    // Exactly one positional argument (the FILE), not starting with "--". Exactly one of --user
    // and --folder: equal nullness means both or neither was given. --existing is refused for
    // workouts, foods refuses --unit, --existing and --map, and other kinds refuse --format and
    // --map. An unknown kind without those options gets past this check and is caught next.
    if (!ok || args.size() != 1 || args.front().startsWith(QLatin1String("--")) || name.isNull() == folder.isNull() ||
        !OneOf(unit, {QStringLiteral("kg"), QStringLiteral("lb")}) ||
        !OneOf(existing, {QStringLiteral("keep"), QStringLiteral("replace")}) ||
        !OneOf(format, formats) || (workouts && !existing.isNull()) ||
        (foods && (!unit.isNull() || !existing.isNull() || !mapPath.isNull())) ||
        (!workouts && !foods && (!format.isNull() || !mapPath.isNull()))) {
        err << kUsage;
        return kExitUsage;
    }
    // An unknown or missing --kind still exits with kExitUsage, but names the kinds instead of
    // printing the whole usage.
    if (kind != QLatin1String("weights") && !workouts && !foods) {
        err << "brelvane-data import: there is no kind \"" << kind
            << "\"; the kinds are: weights, workouts, foods\n";
        return kExitUsage;
    }
    const QString path = args.front();
    QString text, mapText;
    // Both files are read before any account is touched, so an unreadable path fails with nothing
    // opened. The map is read only when --map was given.
    if (!ReadText(path, text, err) || (!mapPath.isNull() && !ReadText(mapPath, mapText, err)))
        return kExitFailed;

    // Both subsystems' stat kinds are registered whichever kind runs, before the store is opened
    // below.
    RegisterEnergyStatKinds();
    RegisterTrainStatKinds();
    try {
        // Any EBrelvaneError thrown from here on, by the account lookup, the store or a kind, is
        // printed and gives kExitFailed.
        auto user = FindAccount(name, folder);
        // A refused password ends the command before the login, so no user is made current and no
        // store is opened.
        if (const QString refusal = PasswordRefusal(*user, password); !refusal.isEmpty()) {
            err << "brelvane-data import: " << refusal << '\n';
            return kExitFailed;
        }
        // The energy model reads the logged-in user; the display settings play no part.
        user->Login();
        // The destructor runs on every way out of the try block (the return below, an exception),
        // so the current user is cleared after every path that logged one in.
        struct LogOff {
            ~LogOff() { ClearCurrentUser(); }
        } logOff;
        OpenStatStore(user->UDir);
        // On a failure the store is left open: its pending changes are dropped, never half-written.
        const int code = workouts ? ImportWorkouts(path, text, {unit, format, mapPath, mapText}, out, err)
                         : foods  ? ImportFoods(path, text, {format}, out, err)
                                  : ImportWeights(path, text, {unit, existing}, out, err);
        // Reached whenever the kind returns, even with a failure code; only an exception skips the
        // close.
        CloseStatStore();
        return code;
    } catch (const EBrelvaneError& e) {
        err << "brelvane-data import: " << e.Message() << '\n';
        return kExitFailed;
    }
}

// Registers the command as "import" with its synopsis, its one-line summary, Run as the handler
// and KindList as the longer help.
const CommandRegistration registration({
    QStringLiteral("import"),
    QStringLiteral("(--user NAME | --folder DIR) --kind weights|workouts|foods FILE [--unit kg|lb] "
                   "[--existing keep|replace] [--format strong|hevy|fitnotes|cronometer|myfitnesspal] [--map FILE] "
                   "[--password P]"),
    QStringLiteral("add weigh-ins (date, weight, optional body fat columns), the workouts of a Strong, Hevy or "
                   "FitNotes export or the food diary of a Cronometer or MyFitnessPal export from another "
                   "program's CSV file; rows that cannot be read are listed and left out"),
    Run,
    KindList,
});

} // namespace
