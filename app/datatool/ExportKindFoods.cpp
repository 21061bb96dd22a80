// Export kind "foods": the food diary, one row per logged food, from the current food log file
// and its archive. Reads the food log files without changing them.
#include "ExportKinds.h"

#include "nutrition/FoodLogs.h"

namespace {

// Makes one row per food of every meal of every log the user's folder holds. Each row's cells
// follow the header's order.
QString Rows(TExportSource& source, TCsvTable& table)
{
    // The logs are listed in the order ReadAllFoodLogs returns them, and their meals and foods in
    // their stored order.
    const auto logs = ReadAllFoodLogs(source.UserFolder());
    for (const auto& log : logs) {
        // The date is formatted once per log and shared by every food in it.
        const QString date = Csv::Date(log->ForDate);
        for (const auto& meal : log->Meals) {
            for (const auto& food : meal->WFL) {
                // G, Calories, P, F, C, A and Fi fill the Grams through Fibre columns in that
                // order.
                const TDietComp d = food->GetDietComp();
                QStringList cells{date,
                                  Csv::Text(meal->MealName),
                                  Csv::Time(meal->TOD),
                                  Csv::Text(food->Name),
                                  Csv::Text(food->GetWeightString()),
                                  Csv::Number(d.G),
                                  Csv::Number(d.Calories),
                                  Csv::Number(d.P),
                                  Csv::Number(d.F),
                                  Csv::Number(d.C),
                                  Csv::Number(d.A),
                                  Csv::Number(d.Fi)};
                // The extended nutrients are appended in their stored order to fill the six
                // columns from Sugars to Cholesterol. The row lines up with the header only when
                // EN holds exactly six values.
                for (const double value : d.EN)
                    cells << Csv::Number(value);
                // The barcode comes last, after the nutrients, as in the header.
                cells << Csv::Text(food->Barcode.Text());
                table.Add(cells);
            }
        }
    }
    // For example, "3 food logs, 17 foods".
    return QStringLiteral("%1 food logs, %2 foods").arg(logs.size()).arg(table.Rows());
}

const ExportKindRegistration registration({
    QStringLiteral("foods"),
    QStringLiteral("one row per logged food: date, meal, time, food, quantity, grams, energy in kcal, "
                   "macronutrients, fibre, the six extended nutrients and the product's barcode (empty for none)"),
    {
        QStringLiteral("Date"),           QStringLiteral("Meal"),           QStringLiteral("Time"),
        QStringLiteral("Food"),           QStringLiteral("Quantity"),       QStringLiteral("Grams"),
        QStringLiteral("Energy (kcal)"),  QStringLiteral("Protein (g)"),    QStringLiteral("Fat (g)"),
        QStringLiteral("Carbohydrate (g)"), QStringLiteral("Alcohol (g)"),  QStringLiteral("Fibre (g)"),
        QStringLiteral("Sugars (g)"),     QStringLiteral("Calcium (mg)"),   QStringLiteral("Potassium (mg)"),
        QStringLiteral("Sodium (mg)"),    QStringLiteral("Saturated fat (g)"), QStringLiteral("Cholesterol (mg)"),
        QStringLiteral("Barcode"),
    },
    Rows,
});

} // namespace
