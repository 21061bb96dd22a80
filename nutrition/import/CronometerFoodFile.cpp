/*
 * Turns Cronometer servings rows, already split by the CSV reader, into food diary rows.
 * IsCronometerHeader knows the caption row by a Day, a Food Name and an energy column.
 * ReadCronometerFile then finds the columns by caption and needs Group for the meals. It checks
 * each data row cell by cell; at the first bad cell it notes the problem and skips the row, so
 * only whole rows reach file.Rows.
 */
#include "nutrition/import/CronometerFoodFile.h"

#include "nutrition/import/FoodDiaryCells.h"

#include <QRegularExpression>

namespace {

const QStringList kEnergyNames{QStringLiteral("Energy (kcal)"), QStringLiteral("Energy (kJ)"),
                               QStringLiteral("Energy")};

// "1.50 cup", "150.00 g", "2": the number and its unit; false when it does not start with a
// positive number.
bool ReadAmount(const QString& cell, TFoodDiaryRow& row)
{
    // A number with at most one '.' or ',' and a digit after it, then the rest as the unit: "1.50
    // cup" gives "1.50" and "cup".
    static const QRegularExpression amount(QStringLiteral("^([0-9]*[.,]?[0-9]+)\\s*(.*)$"));
    const QString text = cell.trimmed();
    // An empty cell counts as one serving.
    if (text.isEmpty()) {
        row.Amount = 1;
        row.Unit = QStringLiteral("serving");
        return true;
    }
    const QRegularExpressionMatch m = amount.match(text);
    if (!m.hasMatch())
        return false;
    bool ok = true;
    const std::optional<double> number = ReadCsvDecimal(m.captured(1), ok);
    // Zero, a missing value or one that cannot be read makes the amount invalid.
    if (!number || *number <= 0)
        return false;
    const QString unit = m.captured(2).trimmed();
    // Grams are told apart by "g" or "grams" in any case; their Unit stays empty.
    row.InGrams = unit.compare(QLatin1String("g"), Qt::CaseInsensitive) == 0 ||
                  unit.compare(QLatin1String("grams"), Qt::CaseInsensitive) == 0;
    row.Amount = *number;
    // "150.00 g" gives 150 in grams with no unit; "2" gives 2 of "serving"; "1.50 cup" gives 1.5
    // "cup".
    row.Unit = row.InGrams ? QString() : unit.isEmpty() ? QStringLiteral("serving") : unit;
    return true;
}

} // namespace

bool IsCronometerHeader(const QStringList& captions)
{
    return CsvFirstColumnNamed(captions, {QStringLiteral("Day")}) >= 0 &&
           CsvFirstColumnNamed(captions, {QStringLiteral("Food Name")}) >= 0 &&
           CsvFirstColumnNamed(captions, kEnergyNames) >= 0;
}

void ReadCronometerFile(const TCsvRecords& csv, TFoodDiaryFile& file)
{
    const QStringList& captions = csv.Records.front().Cells;
    const int day = CsvFirstColumnNamed(captions, {QStringLiteral("Day")}),
              time = CsvFirstColumnNamed(captions, {QStringLiteral("Time")}),
              group = CsvFirstColumnNamed(captions, {QStringLiteral("Group")}),
              food = CsvFirstColumnNamed(captions, {QStringLiteral("Food Name")}),
              amount = CsvFirstColumnNamed(captions, {QStringLiteral("Amount")});
    const TNutrientColumns nutrients(captions, kEnergyNames);
    // Without it no row could be given a meal, so the whole file is refused instead of every row.
    if (group < 0) {
        file.Error = QStringLiteral("The file has no Group column: the meals of its foods are not known.");
        return;
    }
    // Record 0 is the caption row.
    for (std::size_t i = 1; i < csv.Records.size(); ++i) {
        const TCsvRecord& record = csv.Records[i];
        TFoodDiaryRow row;
        row.Line = record.Line;
        if (!ReadFoodDay(record.Cell(day), row.Day)) {
            AddFoodProblem(file, record, QStringLiteral("\"%1\" is not a date").arg(record.Cell(day)));
            continue;
        }
        if (!ReadFoodTimeOfDay(record.Cell(time), row.TimeOfDay)) {
            AddFoodProblem(file, record, QStringLiteral("\"%1\" is not a time of day").arg(record.Cell(time)));
            continue;
        }
        row.Meal = record.Cell(group);
        if (row.Meal.isEmpty()) {
            AddFoodProblem(file, record, QStringLiteral("the row names no meal"));
            continue;
        }
        row.Food = record.Cell(food);
        if (row.Food.isEmpty()) {
            AddFoodProblem(file, record, QStringLiteral("the row names no food"));
            continue;
        }
        if (!ReadAmount(record.Cell(amount), row)) {
            AddFoodProblem(file, record, QStringLiteral("\"%1\" is not an amount").arg(record.Cell(amount)));
            continue;
        }
        // Nutrients come last, so a row with a bad date or amount is reported for that and not for
        // its values.
        if (const QString reason = nutrients.Read(record, row.Values); !reason.isEmpty()) {
            AddFoodProblem(file, record, reason);
            continue;
        }
        file.Rows.push_back(row);
    }
}
