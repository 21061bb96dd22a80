/*
 * Turns the goal setting screen's text rows into diet constraints and back, and saves them.
 * DietGoalEntryFrom fills the rows from stored goals, converting each quantity into the units of
 * the settings. CheckDietGoals parses the rows, converts them back to storage units (kcal, grams
 * per kg) and returns either the goals or the first refusal with the field to focus.
 * AdoptDietGoals writes accepted goals into today's goals record. The two conversions undo each
 * other, so a goal shown and checked unchanged keeps its quantity, up to the rounding of the shown
 * text.
 */
#include "nutrition/DietGoalEntry.h"

#include "shell/Configurator.h"
#include "shell/ConvertError.h"
#include "shell/NumberText.h"
#include "shell/Units.h"
#include "storage/DayNumber.h"

namespace {

constexpr double kMaxAllowance = 10;
constexpr double kWholeEnergy = 100; // percent

// Both lists are indexed by the nutrient number, so their order must follow Protein, Fats, Carbs.
const char* const kNutrientWords[] = {"protein", "fats", "carbs"};
const char* const kNutrientCaptions[] = {"Protein", "Fats", "Carbs"};

bool Kilojoules() { return AppConfigurator().EnergySystem() == eKJ; }
bool Imperial() { return AppConfigurator().MetricSystem() == msUS_Imperial; }

// The quantity as typed, in the units of the settings; false when it is not a number >= 0.
bool ReadQuantity(const QString& text, double& value)
{
    try {
        // ParseNumber reports text that is not a number by throwing EConvertError, which becomes
        // false here; a negative number is refused by the check below.
        value = ParseNumber(text);
    } catch (const EConvertError&) {
        return false;
    }
    return value >= 0;
}

double ToStorageUnits(double shown, int measurement)
{
    // A quantity typed per lb is multiplied by the pounds in a kilogram to give grams per kg, and
    // kJ are divided down to kcal; ToShownUnits does the reverse.
    if (measurement == TDietConstraint::GramsPerKg && Imperial())
        return shown * Units::LbPerKg;
    if (measurement == TDietConstraint::Energy && Kilojoules())
        return shown / Units::KJPerKcal;
    return shown;
}

double ToShownUnits(double stored, int measurement)
{
    if (measurement == TDietConstraint::GramsPerKg && Imperial())
        return stored / Units::LbPerKg;
    if (measurement == TDietConstraint::Energy && Kilojoules())
        return stored * Units::KJPerKcal;
    return stored;
}

TDietGoalCheck Refuse(QString text, int field)
{
    TDietGoalCheck check;
    check.Refusal = std::move(text);
    check.Field = field;
    return check;
}

} // namespace

TDietGoalEntry DefaultDietGoalEntry()
{
    TDietGoalEntry entry;
    entry.Rows[TDietConstraint::Protein].Measurement = TDietConstraint::GramsPerKg;
    entry.Rows[TDietConstraint::Fats].Measurement = TDietConstraint::PercentEnergy;
    entry.Rows[TDietConstraint::Carbs].Measurement = TDietConstraint::PercentEnergy;
    entry.Allowance = QStringLiteral("5");
    return entry;
}

TDietGoalEntry DietGoalEntryFrom(const TDietConstraintList& goals)
{
    // Starting from the defaults means rows with no goal stay off with their default measurement.
    // Each goal overwrites its own nutrient's row, and every goal overwrites the allowance, so the
    // last goal's allowance is the one shown.
    TDietGoalEntry entry = DefaultDietGoalEntry();
    for (const TDietConstraint& goal : goals) {
        TDietGoalRow& row = entry.Rows[std::size_t(goal.Nutrient)];
        row.On = true;
        row.Qualifier = goal.Qualifier;
        row.Measurement = goal.Measurement;
        // The quantity is shown with one decimal and the allowance with two.
        row.Quantity = FormatNumber(1, ToShownUnits(goal.Quantity, goal.Measurement));
        entry.Allowance = FormatNumber(2, goal.ErrorAllowance);
    }
    return entry;
}

TDietGoalCheck CheckDietGoals(const TDietGoalEntry& entry)
{
    TDietGoalCheck check;
    double percentSum = 0;
    // Rows are checked in index order, and the first failure returns at once with no goals, so the
    // screen focuses the first bad row.
    for (int nutrient = 0; nutrient < int(entry.Rows.size()); ++nutrient) {
        const TDietGoalRow& row = entry.Rows[std::size_t(nutrient)];
        if (!row.On)
            continue;
        double quantity = 0;
        if (!ReadQuantity(row.Quantity, quantity))
            return Refuse(QStringLiteral("Please enter a valid %1 quantity")
                              .arg(QString::fromLatin1(kNutrientWords[nutrient])),
                          nutrient);
        quantity = ToStorageUnits(quantity, row.Measurement);
        // Only percent-of-energy goals are added up. With fats at 40 and carbs at 60 the sum is
        // exactly 100 and passes, but carbs at 61 make 101 and refuse the carbs row, not the fats
        // row.
        if (row.Measurement == TDietConstraint::PercentEnergy) {
            if (quantity > kWholeEnergy)
                return Refuse(QStringLiteral("%1 percentage must be less than 100")
                                  .arg(QString::fromLatin1(kNutrientCaptions[nutrient])),
                              nutrient);
            percentSum += quantity;
            if (percentSum > kWholeEnergy)
                return Refuse(QStringLiteral("The total sum of the percentages must be less than 100"), nutrient);
        }
        TDietConstraint goal;
        goal.Nutrient = nutrient;
        goal.Qualifier = row.Qualifier;
        goal.Quantity = quantity;
        goal.Measurement = row.Measurement;
        check.Goals.push_back(goal);
    }
    double allowance = 0;
    // The allowance is checked only after all the rows, even when no row is on. It is then copied
    // into every goal, since each constraint carries its own allowance.
    if (!ReadQuantity(entry.Allowance, allowance) || allowance > kMaxAllowance)
        return Refuse(QStringLiteral("Please provide a goal deviation allowance between 0% and 10%"),
                      TDietGoalCheck::AllowanceField);
    for (TDietConstraint& goal : check.Goals)
        goal.ErrorAllowance = allowance;
    return check;
}

void AdoptDietGoals(const TDietConstraintList& goals)
{
    // The record is loaded before its goal list is replaced, then saved and committed in that
    // order.
    TDBC* record = GetStat(TDietCompStat::Kind, DayNumber::Today());
    record->Load();
    static_cast<TDietCompStat&>(*record->DBData).DietCompList = goals;
    record->Save();
    record->Commit();
}
