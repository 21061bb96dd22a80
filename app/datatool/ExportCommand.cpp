// brelvane-data export (--user NAME | --folder DIR) [--output FILE]: a user's food diary as CSV,
// one row per logged food, for a spreadsheet. Reads the food log files without changing them.
#include "Command.h"

#include "nutrition/FoodLogs.h"
#include "shell/UsersData.h"
#include "storage/DayNumber.h"
#include "storage/Exceptions.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <cmath>

namespace {

const char* const kUsage = "usage: brelvane-data export (--user NAME | --folder DIR) [--output FILE]\n";

const QStringList kHeader = {
    QStringLiteral("Date"),           QStringLiteral("Meal"),           QStringLiteral("Time"),
    QStringLiteral("Food"),           QStringLiteral("Quantity"),       QStringLiteral("Grams"),
    QStringLiteral("Energy (kcal)"),  QStringLiteral("Protein (g)"),    QStringLiteral("Fat (g)"),
    QStringLiteral("Carbohydrate (g)"), QStringLiteral("Alcohol (g)"),  QStringLiteral("Fibre (g)"),
    QStringLiteral("Sugars (g)"),     QStringLiteral("Calcium (mg)"),   QStringLiteral("Potassium (mg)"),
    QStringLiteral("Sodium (mg)"),    QStringLiteral("Saturated fat (g)"), QStringLiteral("Cholesterol (mg)"),
};

// A text cell: quoted when it holds a separator, a quote or a line break. A text a spreadsheet
// would take for a formula gets a leading apostrophe, so that a food name can never run one.
QString TextCell(QString text)
{
    static const QString formulaStarts = QStringLiteral("=+-@\t\r");
    if (!text.isEmpty() && formulaStarts.contains(text.front()))
        text.prepend(u'\'');
    if (text.contains(u',') || text.contains(u'"') || text.contains(u'\n') || text.contains(u'\r'))
        return u'"' + text.replace(u'"', QStringLiteral("\"\"")) + u'"';
    return text;
}

// At most two decimals, "." as the decimal point, no trailing zeros.
QString NumberCell(double value)
{
    QString text = QString::number(value, 'f', 2);
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(u'.'))
        text.chop(1);
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

QString TimeCell(double timeOfDay)
{
    const int minutes = std::min(int(std::lround(timeOfDay * 24 * 60)), 24 * 60 - 1);
    return QStringLiteral("%1:%2").arg(minutes / 60, 2, 10, QLatin1Char('0')).arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

QString Row(const QStringList& cells) { return cells.join(u',') + QStringLiteral("\r\n"); }

// The folder of the only account of that name in the data folder.
QString UserFolderByName(const QString& name)
{
    QStringList found;
    QStringList names;
    const QDir data(GetDataFolder());
    for (const QString& entry : data.entryList({QStringLiteral("usr*")}, QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString login = data.filePath(entry + u'/' + kLoginFileName);
        if (!QFileInfo::exists(login))
            continue;
        try {
            const auto user = TUser::CreateFromLogFile(login);
            names << user->UName;
            if (user->UName == name)
                found << QDir::toNativeSeparators(user->UDir);
        } catch (const EBrelvaneError&) {
            // Another account's damaged login file does not stand in the way.
        }
    }
    if (found.size() == 1)
        return found.first();
    if (found.isEmpty())
        throw EBrelvaneError(QStringLiteral("no user is named \"%1\"; the users are: %2")
                                 .arg(name, names.isEmpty() ? QStringLiteral("(none)") : names.join(QStringLiteral(", "))));
    throw EBrelvaneError(QStringLiteral("%1 users are named \"%2\"; choose one with --folder: %3")
                             .arg(found.size())
                             .arg(name, found.join(QStringLiteral(", "))));
}

QString DiaryCsv(const std::vector<std::unique_ptr<TDaysMeals>>& logs, int& rows)
{
    QString csv = Row(kHeader);
    rows = 0;
    for (const auto& log : logs) {
        const QString date = DayNumber::ToDate(log->ForDate).toString(Qt::ISODate);
        for (const auto& meal : log->Meals) {
            for (const auto& food : meal->WFL) {
                const TDietComp d = food->GetDietComp();
                QStringList cells{date,
                                  TextCell(meal->MealName),
                                  TimeCell(meal->TOD),
                                  TextCell(food->Name),
                                  TextCell(food->GetWeightString()),
                                  NumberCell(d.G),
                                  NumberCell(d.Calories),
                                  NumberCell(d.P),
                                  NumberCell(d.F),
                                  NumberCell(d.C),
                                  NumberCell(d.A),
                                  NumberCell(d.Fi)};
                for (const double value : d.EN)
                    cells << NumberCell(value);
                csv += Row(cells);
                ++rows;
            }
        }
    }
    return csv;
}

int Export(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    QStringList args = arguments;
    bool ok = true;
    const QString name = TakeOption(args, QStringLiteral("--user"), QString(), ok);
    const QString folder = TakeOption(args, QStringLiteral("--folder"), QString(), ok);
    const QString output = TakeOption(args, QStringLiteral("--output"), QString(), ok);
    if (!ok || !args.isEmpty() || name.isNull() == folder.isNull() || (!output.isNull() && output.isEmpty())) {
        err << kUsage;
        return 2;
    }
    try {
        const QString userFolder = name.isNull() ? folder : UserFolderByName(name);
        if (!QFileInfo(userFolder).isDir())
            throw EBrelvaneError(QStringLiteral("%1 is not a folder").arg(QDir::toNativeSeparators(userFolder)));
        int rows = 0;
        const auto logs = ReadAllFoodLogs(userFolder);
        const QString csv = DiaryCsv(logs, rows);
        if (output.isNull()) {
            out << csv;
            return 0;
        }
        const QByteArray bytes = csv.toUtf8();
        QSaveFile file(output);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
            throw EBrelvaneError(QStringLiteral("%1 cannot be written: %2").arg(output, file.errorString()));
        out << output << ": " << logs.size() << " food logs, " << rows << " foods\n";
        return 0;
    } catch (const EBrelvaneError& e) {
        // Every message names what went wrong (the user, the folder, or the day and file of a
        // damaged log); nothing has been written.
        err << "brelvane-data export: " << e.Message() << '\n';
        return 1;
    }
}

const CommandRegistration registration(
    {QStringLiteral("export"), QStringLiteral("(--user NAME | --folder DIR) [--output FILE]"),
     QStringLiteral("write a user's food logs as CSV (one row per logged food: date, meal, time, food, quantity, "
                    "grams, energy in kcal, macronutrients, fibre and the six extended nutrients) to standard output "
                    "or FILE; the data files are only read"),
     Export});

} // namespace
