/*
 * Recognises and reads MyFitnessPal's per-meal export. The header must have Date, Meal and a
 * calories column; each later record becomes one meal-totals row named after its meal, or a
 * problem naming why it was not read.
 */
#include "nutrition/import/MyFitnessPalFoodFile.h"

#include "nutrition/import/FoodDiaryCells.h"

namespace {

const QStringList kEnergyNames{QStringLiteral("Calories"), QStringLiteral("Calories (kcal)")};

} // namespace

bool IsMyFitnessPalHeader(const QStringList& captions)
{
    return CsvFirstColumnNamed(captions, {QStringLiteral("Date")}) >= 0 &&
           CsvFirstColumnNamed(captions, {QStringLiteral("Meal")}) >= 0 &&
           CsvFirstColumnNamed(captions, kEnergyNames) >= 0;
}

QString MealTotalName(const QString& meal) { return QStringLiteral("%1 (MyFitnessPal)").arg(meal); }

void ReadMyFitnessPalFile(const TCsvRecords& csv, TFoodDiaryFile& file)
{
    const QStringList& captions = csv.Records.front().Cells;
    const int date = CsvFirstColumnNamed(captions, {QStringLiteral("Date")}),
              meal = CsvFirstColumnNamed(captions, {QStringLiteral("Meal")}),
              time = CsvFirstColumnNamed(captions, {QStringLiteral("Time")});
    // The energy column is looked for under both captions in kEnergyNames.
    const TNutrientColumns nutrients(captions, kEnergyNames);
    for (std::size_t i = 1; i < csv.Records.size(); ++i) {
        const TCsvRecord& record = csv.Records[i];
        TFoodDiaryRow row;
        // Every row is a meal's totals, so no row of this format becomes a user food.
        row.MealTotals = true;
        row.Line = record.Line;
        // The checks run date, time, meal, nutrients; the first that fails is the record's only
        // problem and the record is skipped.
        if (!ReadFoodDay(record.Cell(date), row.Day)) {
            AddFoodProblem(file, record, QStringLiteral("\"%1\" is not a date").arg(record.Cell(date)));
            continue;
        }
        if (!ReadFoodTimeOfDay(record.Cell(time), row.TimeOfDay)) {
            AddFoodProblem(file, record, QStringLiteral("\"%1\" is not a time of day").arg(record.Cell(time)));
            continue;
        }
        row.Meal = record.Cell(meal);
        if (row.Meal.isEmpty()) {
            AddFoodProblem(file, record, QStringLiteral("the row names no meal"));
            continue;
        }
        if (const QString reason = nutrients.Read(record, row.Values); !reason.isEmpty()) {
            AddFoodProblem(file, record, reason);
            continue;
        }
        row.Food = MealTotalName(row.Meal);
        // With Amount left at 1 and InGrams false, LoggedFoodOf logs one "meal" measure holding
        // exactly the row's totals.
        row.Unit = QStringLiteral("meal");
        file.Rows.push_back(row);
    }
}
