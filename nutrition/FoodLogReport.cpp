/*
 * Builds the printable report of a day's food log or a menu by feeding a TMyReport a fixed
 * sequence of table, header, row and column calls. An optional notes table comes first. One main
 * table follows: each meal that holds foods gets a subheader row with its own figures, then one
 * row per food, then a totals row and six nutrient rows padded to the table's seven columns.
 * AddFigures keeps the five figure columns in one order and precision for meals, foods and totals.
 * Every row opened by StartRow, AddHeader or AddTotals is closed by EndRow before the next one
 * starts, and Finish comes last.
 */
#include "nutrition/FoodLogReport.h"

#include "nutrition/FoodLogRows.h"
#include "shell/DateText.h"
#include "shell/NumberText.h"
#include "shell/TimeText.h"

namespace {

// Calories as a whole number, then protein, fat, carbohydrate and fibre with up to 2 decimals.
void AddFigures(TMyReport& report, const TDietComp& comp)
{
    report.AddCol(FormatNumber(0, comp.Calories));
    // The order P, F, C, Fi must match the Protein, Fat, Carbs and Fiber titles of the header row.
    for (double grams : {comp.P, comp.F, comp.C, comp.Fi})
        report.AddCol(FormatNumber(2, grams));
}

} // namespace

TMyReport FoodLogReport(const TDaysMeals& document)
{
    // A nonzero ForDate marks a dated log and zero marks a menu; this choice sets both the heading
    // and the notes title.
    const bool log = document.ForDate != 0;
    TMyReport report;
    report.AddH2(log ? QStringLiteral("Food Log for ") + LongDateText(document.ForDate)
                     : QStringLiteral("Menu ") + document.MenuName);

    // Notes made only of whitespace produce no notes table at all.
    if (!document.MenuNotes.trimmed().isEmpty()) {
        report.StartTable();
        report.AddHeader();
        report.AddCol(log ? QStringLiteral("Log Notes") : QStringLiteral("Menu Notes"), QStringLiteral("trl"));
        report.EndRow();
        report.StartRow();
        report.AddCol(document.MenuNotes, QStringLiteral("trl"));
        report.EndRow();
        report.EndTable();
    }

    report.StartTable();
    report.AddHeader();
    report.AddCol(QStringLiteral("Meal/Foods"), QStringLiteral("trl"));
    // Together with "Meal/Foods", these six titles give the seven columns that every later row
    // fills.
    for (const char* title : {"Quantity", "Calories", "Protein(g)", "Fat(g)", "Carbs(g)", "Fiber(g)"})
        report.AddCol(QString::fromLatin1(title), QStringLiteral("trc"));
    report.EndRow();

    for (const auto& meal : document.Meals) {
        // A meal without foods is skipped whole, including its subheader row.
        if (meal->WFL.empty())
            continue;
        report.StartRow(QStringLiteral("table_subheader"));
        report.AddCol(TimeOfDayText(meal->TOD) + u' ' + meal->MealName, QStringLiteral("trl"));
        // The quantity column stays empty on a meal row.
        report.AddECol();
        AddFigures(report, meal->GetDietComp());
        report.EndRow();
        for (const auto& food : meal->WFL) {
            report.StartRow();
            report.AddCol(food->Name, QStringLiteral("trl"));
            report.AddCol(QuantityText(*food));
            AddFigures(report, food->GetDietComp());
            report.EndRow();
        }
    }

    // The document-wide composition feeds both the totals row and the nutrient rows below it.
    const TDietComp total = document.GetDietComp();
    report.AddTotals();
    report.AddCol(QStringLiteral("Totals"), QStringLiteral("trr"));
    report.AddECol();
    AddFigures(report, total);
    report.EndRow();

    const struct {
        const char* Label;
        double Value;
        const char* Unit;
    } nutrients[] = {{"Saturated Fats", total.EN[ENSaturatedFats], " g"},
                     {"Cholesterol", total.EN[ENCholesterol], " mg"},
                     {"Total Sugars", total.EN[ENSugars], " g"},
                     {"Sodium", total.EN[ENSodium], " mg"},
                     {"Potassium", total.EN[ENPotassium], " mg"},
                     {"Calcium", total.EN[ENCalcium], " mg"}};
    for (const auto& nutrient : nutrients) {
        report.StartRow();
        report.AddCol(QString::fromLatin1(nutrient.Label));
        report.AddCol(FormatNumber(0, nutrient.Value) + QString::fromLatin1(nutrient.Unit));
        // The label and the value fill two columns, and five empty ones pad the row to the seven
        // header columns.
        for (int i = 0; i < 5; ++i)
            report.AddECol();
        report.EndRow();
    }
    report.EndTable();
    report.Finish();
    return report;
}
