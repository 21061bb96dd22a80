// brelvane-data status (--user NAME | --folder DIR) [--date YYYY-MM-DD] [--password P]: prints
// the main window's five status panels of a day (today unless given) as plain text, in the units
// of the user's settings. The user is opened as a login opens it: settings applied, statistics
// store opened, the energy model prepared and recalculated, and everything committed when done.
#include "Accounts.h"
#include "Command.h"

#include "energy/EnergyModel.h"
#include "energy/EnergyStatKinds.h"
#include "energy/StatusPanels.h"
#include "nutrition/DietGoalStat.h"
#include "shell/UserSession.h"
#include "shell/UsersData.h"
#include "storage/DayNumber.h"
#include "storage/Exceptions.h"
#include "storage/PData.h"

#include <QDate>

#include <algorithm>

namespace {

// The bar holds kGaugeWidth + 1 characters, so both 0 and kGaugeWidth are positions on it.
constexpr int kGaugeWidth = 40; // characters between the gauge's ends

// The same text serves the usage message and the registration.
const QString kArguments = QStringLiteral("(--user NAME | --folder DIR) [--date YYYY-MM-DD] [--password P]");

// Each mark is padded to nine characters so that the goal texts after it line up. Any mark other
// than Met or Missed prints as n/a.
QString MarkText(TGoalMark mark)
{
    switch (mark) {
    case TGoalMark::Met:
        return QStringLiteral("[met]    ");
    case TGoalMark::Missed:
        return QStringLiteral("[missed] ");
    default:
        return QStringLiteral("[n/a]    ");
    }
}

// Trailing spaces are removed, because left-justified padding leaves them behind when a value or
// column is empty.
QString RightTrimmed(QString text)
{
    while (text.endsWith(u' '))
        text.chop(1);
    return text;
}

// The output is a blank line, then "title subtitle - date", with each of the last two parts left
// out when it is empty.
void PrintHeader(QTextStream& out, const QString& title, const QString& date, const QString& subtitle = {})
{
    out << '\n' << title;
    if (!subtitle.isEmpty())
        out << ' ' << subtitle;
    if (!date.isEmpty())
        out << " - " << date;
    out << '\n';
}

// Caption and value lines, the values lined up after the longest caption.
void PrintLines(QTextStream& out, std::initializer_list<std::pair<const TStatusLine*, QString>> lines)
{
    // The width is the longest caption. For example, captions "Eaten" and "Balance" give 7, so
    // every caption is padded to 9 and every value starts at the same column after the two-space
    // indent.
    qsizetype width = 0;
    for (const auto& [line, unit] : lines)
        width = std::max(width, line->Caption.size());
    for (const auto& [line, unit] : lines) {
        // A unit follows the value after one space; among the lines printed, only Balance passes
        // one.
        QString text = QStringLiteral("  ") + line->Caption.leftJustified(width + 2) + line->Value;
        if (!unit.isEmpty())
            text += QLatin1Char(' ') + unit;
        out << RightTrimmed(text) << '\n';
    }
}

void PrintPlan(QTextStream& out, const TNutritionPlanPanel& plan)
{
    PrintHeader(out, plan.Title, {}, plan.Subtitle);
    for (const TPlanGoalLine& goal : plan.Goals)
        out << "  " << MarkText(goal.Mark) << goal.Text << '\n';
    // The three target lines appear only when TargetShown is set. The figure's colour is written
    // out as "(red)" when the target is below zero and "(blue)" otherwise.
    if (!plan.TargetShown)
        return;
    out << "  " << plan.TargetCaption << '\n';
    out << "  " << plan.TargetFigure << (plan.TargetBelowZero ? " (red)" : " (blue)") << '\n';
    out << "  " << MarkText(plan.TargetMark) << plan.TargetAdvice << '\n';
}

void PrintComposition(QTextStream& out, const TCompositionPanel& panel)
{
    PrintHeader(out, panel.Title, panel.DateText);
    // First the widest cell of each of the four columns is found over all rows. Then captions are
    // left-aligned with two extra spaces, and the three number columns are right-aligned with two
    // spaces between them.
    qsizetype widths[4] = {};
    for (const TCompositionRow& row : panel.Rows) {
        const QString* cells[] = {&row.Caption, &row.Grams, &row.Percent, &row.PerWeight};
        for (int i = 0; i < 4; ++i)
            widths[i] = std::max(widths[i], cells[i]->size());
    }
    for (const TCompositionRow& row : panel.Rows) {
        const QString line = QStringLiteral("  ") + row.Caption.leftJustified(widths[0] + 2)
                             + row.Grams.rightJustified(widths[1]) + QStringLiteral("  ")
                             + row.Percent.rightJustified(widths[2]) + QStringLiteral("  ")
                             + row.PerWeight.rightJustified(widths[3]);
        out << RightTrimmed(line) << '\n';
    }
}

// The gauge as a bar: ":" where the active zone starts, "^" at the pointer.
QString GaugeText(const TActivityProfilePanel& panel)
{
    // Index kGaugeWidth / 2, which is 20, marks where the active zone starts.
    QString bar(kGaugeWidth + 1, QLatin1Char('.'));
    bar[kGaugeWidth / 2] = u':';
    // A negative position shows no pointer. Otherwise the position is scaled from kGaugeUnits to
    // kGaugeWidth, so half of kGaugeUnits lands on index 20 and replaces the ':'.
    if (panel.GaugePosition >= 0)
        bar[qRound(double(panel.GaugePosition) * kGaugeWidth / TActivityProfilePanel::kGaugeUnits)] = u'^';
    return panel.InactiveCaption + QStringLiteral(" [") + bar + QStringLiteral("] ") + panel.ActiveCaption;
}

void PrintActivity(QTextStream& out, const TActivityProfilePanel& panel)
{
    PrintHeader(out, panel.Title, panel.DateText);
    out << "  " << panel.Zone << '\n';
    out << "  " << GaugeText(panel) << '\n';
    // The zone and burn lines are printed only when they are non-empty.
    for (const QString& line : {panel.ZoneLine, panel.BurnLine}) {
        if (!line.isEmpty())
            out << "  " << line << '\n';
    }
}

// The panels are printed in this order: user name, plan, balance, composition, weight and
// activity.
void PrintPanels(QTextStream& out, const TStatusPanels& panels)
{
    out << panels.UserName << '\n';
    PrintPlan(out, panels.Plan);
    const TBalancePanel& balance = panels.Balance;
    PrintHeader(out, balance.Title, balance.DateText);
    PrintLines(out, {{&balance.Eaten, {}},
                     {&balance.ThermicEffect, {}},
                     {&balance.RestingRate, {}},
                     {&balance.DailyActivity, {}},
                     {&balance.Exercise, {}},
                     {&balance.TotalExpenditure, {}},
                     {&balance.Balance, balance.BalanceUnit}});
    PrintComposition(out, panels.Composition);
    const TWeightProfilePanel& weight = panels.Weight;
    PrintHeader(out, weight.Title, weight.DateText);
    PrintLines(out, {{&weight.LastWeighIn, {}},
                     {&weight.Projected, {}},
                     {&weight.Target, {}},
                     {&weight.TargetDate, {}},
                     {&weight.Remaining, {}}});
    PrintActivity(out, panels.Activity);
}

// What a login does for the energy model, then the panels of the day, then what log off does.
int PrintStatus(TUser& user, double day, QTextStream& out)
{
    // Login happens before the try block, so a failure here leaves nothing to close or log off.
    LogInUser(user);
    try {
        OpenStatStore(user.UDir);
        // Both weigh-in flags are cleared before the model runs, so any prompt that
        // TakeWeighInPrompt returns was raised by the steps below.
        WeighInPromptPending = false;
        WeighInPromptShown = false;
        PrepareEnergyModel();
        // CalendarChange recalculates the model for the day and returns the panels as values,
        // which stay valid after the store is closed.
        const TStatusPanels panels = CalendarChange(day);
        const bool askWeighIn = TakeWeighInPrompt();
        // The store is closed and the user logged off before anything is printed, matching what
        // log off does.
        CloseStatStore();
        LogOffUser();
        PrintPanels(out, panels);
        if (askWeighIn)
            out << "\nWeigh-in question (Yes/No):\n  " << WeighInQuestion << '\n';
        return 0;
    } catch (...) {
        // CloseStatStore is called even when OpenStatStore was the step that failed. Its own error
        // is swallowed so that the rethrow carries the first one.
        try {
            CloseStatStore();
        } catch (const EBrelvaneError&) {
            // The error being reported is the one that matters.
        }
        LogOffUser();
        throw;
    }
}

int Run(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    QStringList args = arguments;
    bool ok = true;
    const QString name = TakeOption(args, QStringLiteral("--user"), {}, ok);
    const QString folder = TakeOption(args, QStringLiteral("--folder"), {}, ok);
    const QString dateText = TakeOption(args, QStringLiteral("--date"), {}, ok);
    const QString password = TakeOption(args, QStringLiteral("--password"), {}, ok);
    // Comparing the two isNull results rejects both "both given" and "neither given", so exactly
    // one of --user and --folder must be present. Any leftover word is also rejected.
    if (!ok || name.isNull() == folder.isNull() || !args.isEmpty()) {
        err << "usage: brelvane-data status " << kArguments << '\n';
        return kExitUsage;
    }
    // An empty --date= is treated like a missing one and means today.
    double day = DayNumber::Today();
    if (!dateText.isEmpty()) {
        // Only the strict YYYY-MM-DD form is accepted, and an impossible day such as a 30th of
        // February is refused with kExitUsage.
        const QDate date = QDate::fromString(dateText, Qt::ISODate);
        if (!date.isValid()) {
            err << "brelvane-data status: \"" << dateText << "\" is not a date of the form YYYY-MM-DD\n";
            return kExitUsage;
        }
        day = DayNumber::FromDate(date);
    }

    // The stat kinds are registered before the account is opened, and before the store that holds
    // those kinds is opened.
    RegisterEnergyStatKinds();
    RegisterDietGoalStatKind();
    std::unique_ptr<TUser> user;
    try {
        user = FindAccount(name, folder);
    } catch (const EBrelvaneError& e) {
        err << "brelvane-data status: " << e.Message() << '\n';
        return kExitFailed;
    }
    if (const QString refusal = PasswordRefusal(*user, password); !refusal.isEmpty()) {
        err << "brelvane-data status: " << refusal << '\n';
        return kExitFailed;
    }
    try {
        return PrintStatus(*user, day, out);
    } catch (const EBrelvaneError& e) {
        err << "brelvane-data status: the data of \"" << user->UName << "\" cannot be read: " << e.Message() << '\n';
        return kExitFailed;
    }
}

const CommandRegistration registration({
    QStringLiteral("status"),
    kArguments,
    QStringLiteral("prints the main window's status panels of a user's day"),
    Run,
});

} // namespace
