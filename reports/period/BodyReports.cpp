// The bodyweight, recovery and measurements reports.

#include "PeriodReportParts.h"
#include "ReportEnergy.h"
#include "energy/CalorieStat.h"
#include "energy/EnergyModelTable.h"
#include "energy/EnergyRecalc.h"
#include "energy/EnergyRecords.h"
#include "energy/MeasureStat.h"
#include "energy/RecoveryStat.h"
#include "energy/WeightStat.h"
#include "shell/MyReports.h"
#include "shell/DateText.h"
#include "shell/NumberText.h"
#include "shell/TimeText.h"
#include "shell/Units.h"
#include "storage/Exceptions.h"
#include "storage/PData.h"

#include <map>

namespace PeriodReportParts {

namespace {

// Shown when the projected weight is missing and when no day in the period gave a value to
// average.
const QString kNA = QStringLiteral("N/A");

// Loads a record container's payload and returns it as the expected class. A null container gives
// null, which callers treat as no record for the day; a payload of another class throws
// EInternalError naming the kind.
template <class Payload>
Payload* LoadedPayload(TDBC* container)
{
    if (!container)
        return nullptr;
    container->Load();
    auto* payload = dynamic_cast<Payload*>(container->DBData.get());
    if (!payload)
        throw EInternalError(QStringLiteral("Period report: record kind %1 has a foreign payload class").arg(Payload::Kind));
    return payload;
}

// ---- bodyweight ----

enum BodyColumn {
    // Column indexes into each row's cells and into context.IsChecked. ModelProjected through
    // ModelTDEE must stay contiguous for AnyModelColumn's loop, and BodyColumnCount sizes each
    // row.
    Reported,
    Goal,
    Projected,
    BodyFat,
    LeanMass,
    FatMass,
    Trend,
    ModelProjected,
    ModelDifference,
    FactorBefore,
    FactorAfter,
    EnergyBefore,
    EnergyAfter,
    ModelTDEE,
    BodyColumnCount
};

QString WeightText(const TReportContext& context, double kg, int decimals)
{
    // Weights are stored in kilograms and scaled by context.WF into the report's unit.
    return FormatNumber(decimals, kg * context.WF) + QLatin1Char(' ') + context.WeightUnit();
}

QString GoalText(const TReportContext& context, const std::vector<const TWeightGoalStat*>& goals, double day)
{
    // The newest goal adopted on or before the day that still applies to it.
    for (auto it = goals.rbegin(); it != goals.rend(); ++it) {
        const TWeightGoalStat& goal = **it;
        if (!goal.GoalActiveDate(day))
            continue;
        // The text is picked by the goal's WeightGoal, in the order lose, maintain, gain.
        static const char* const kinds[] = {"(lose weight to) ", "(maintain weight) ", "(gain weight to) "};
        return QString::fromLatin1(kinds[goal.WeightGoal]) + WeightText(context, goal.TargetWeight, 1);
    }
    // Shown when no goal applies to the day, including when there are no goals at all.
    return QStringLiteral("Not Set");
}

bool AnyModelColumn(const TReportContext& context)
{
    // This relies on the model columns being contiguous in BodyColumn.
    for (int column = ModelProjected; column <= ModelTDEE; ++column) {
        if (context.IsChecked(column))
            return true;
    }
    return false;
}

// The energy model's rows of the period's weigh-ins by day. The model is replayed from the
// oldest weigh-in, so a period that starts later shows the values learned before it.
std::map<double, TEnergyModelRow> ModelRows(const TReportContext& context)
{
    std::map<double, TEnergyModelRow> rows;
    // When no model column is checked, the model is not replayed and the map stays empty.
    if (!AnyModelColumn(context))
        return rows;
    const TReportPeriod& period = context.Request.Period;
    for (const TEnergyModelRow& row : BuildEnergyModelTable(CurrentEnergyLearning(), period.FromDay(), period.ToDay()))
        rows[row.Date] = row;
    return rows;
}

// Energy per kg of weight change, or per pound.
QString EnergyPerWeightText(const TReportContext& context, double kcalPerKg)
{
    // Kilocalories per kilogram are multiplied by EF and divided by WF. For example, with EF 1 and
    // WF 2, 7000 kcal per kg shows as 3500, rounded to a whole number.
    return FormatNumber(0, kcalPerKg * context.EF / context.WF) + QLatin1Char(' ') + context.EnergyUnit() +
           QStringLiteral(" per ") + context.WeightUnit();
}

void AddModelCells(const TReportContext& context, const TEnergyModelRow& row, TCells& cells)
{
    // The weigh-in the model started from had nothing projected before it.
    if (row.Projected != -1) {
        // -1 marks no value, so these two cells stay empty.
        cells[ModelProjected] = QStringList{WeightText(context, row.Projected, 2)};
        cells[ModelDifference] =
            QStringList{SignedText(FormatNumber(2, row.Difference * context.WF)) + QLatin1Char(' ') + context.WeightUnit()};
    }
    cells[FactorBefore] = QStringList{FormatNumber(3, row.FactorBefore)};
    cells[FactorAfter] = QStringList{FormatNumber(3, row.FactorAfter)};
    cells[EnergyBefore] = QStringList{EnergyPerWeightText(context, row.EnergyPerKgBefore)};
    cells[EnergyAfter] = QStringList{EnergyPerWeightText(context, row.EnergyPerKgAfter)};
    // A TDEE of -1 leaves its cell empty.
    if (row.TDEE != -1)
        cells[ModelTDEE] = QStringList{FormatNumber(0, row.TDEE * context.EF) + QLatin1Char(' ') + context.EnergyUnit()};
}

std::vector<const TWeightGoalStat*> WeightGoals()
{
    std::vector<const TWeightGoalStat*> goals;
    // GoalText scans this list from its end, so the order StatLists returns decides which
    // applicable goal is shown.
    for (const auto& container : StatLists(TWeightGoalStat::Kind)) {
        const TWeightGoalStat* goal = LoadedPayload<TWeightGoalStat>(container.get());
        // Goals whose WeightGoal falls outside the lose-to-gain range are dropped and never shown.
        if (goal->WeightGoal >= TWeightGoalStat::LoseWeight && goal->WeightGoal <= TWeightGoalStat::GainWeight)
            goals.push_back(goal);
    }
    return goals;
}

// ---- measurements ----

// The report's column order of the sites; a pair lists left then right.
const std::vector<std::vector<int>>& MeasurementSites()
{
    // Each inner list becomes one cell; a pair's cell holds two texts.
    static const std::vector<std::vector<int>> sites{
        {TMeasureStat::Neck},
        {TMeasureStat::Chest},
        {TMeasureStat::Shoulders},
        {TMeasureStat::Waist},
        {TMeasureStat::Hips},
        {TMeasureStat::LBiceps, TMeasureStat::RBiceps},
        {TMeasureStat::LForeArm, TMeasureStat::RForeArm},
        {TMeasureStat::LThigh, TMeasureStat::RThigh},
        {TMeasureStat::LCalf, TMeasureStat::RCalf},
    };
    return sites;
}

QString LengthText(const TReportContext& context, double cm)
{
    // -1 marks an unmeasured site, which gives an empty text.
    if (cm == -1)
        return {};
    // Imperial lengths divide by centimetres per inch; for example, 91.44 cm shows as 36.00
    // inches.
    return context.Metric ? FormatNumber(2, cm) + QStringLiteral(" cm")
                          : FormatNumber(2, cm / Units::CmPerInch) + QStringLiteral(" inches");
}

} // namespace

void BuildBodyweightReport(TMyReport& report, const TReportContext& context)
{
    // The model's columns depend on how it learns; the page says which choice it ran with.
    if (AnyModelColumn(context))
        report.AddH2(QStringLiteral("Energy model: %1 learning").arg(EnergyLearningName(CurrentEnergyLearning())));
    report.StartTable();
    AddHeaderRow(report, context);
    const TReportPeriod& period = context.Request.Period;
    const std::vector<const TWeightGoalStat*> goals = WeightGoals();
    // trend is indexed by the same i as days, so its values line up with the days by position.
    const std::vector<double> trend =
        context.IsChecked(Trend) ? TrendWeights(period.FromDay(), period.ToDay()) : std::vector<double>();
    const std::map<double, TEnergyModelRow> model = ModelRows(context);
    const std::vector<double> days = PeriodDays(period);
    for (std::size_t i = 0; i < days.size(); ++i) {
        const double day = days[i];
        // Every row starts with all columns empty, one text each; only cells that have data are
        // filled.
        TCells cells(BodyColumnCount, QStringList{QString()});
        // With no weigh-in that day, LoadedPayload returns null and the weight and body-fat cells
        // stay empty.
        const TWeightStat* weighIn = LoadedPayload<TWeightStat>(FindStat(TWeightStat::Kind, day));
        if (weighIn) {
            cells[Reported] = QStringList{WeightText(context, weighIn->Weight, 1)};
            // -1 means no body fat was recorded. Otherwise lean is weight × (100 − bf) / 100; for
            // example, 80 kg at 20% gives 64 kg lean and 16 kg fat.
            if (weighIn->BodyFatPerc != -1) {
                const double bf = weighIn->BodyFatPerc;
                cells[BodyFat] = QStringList{FormatNumber(2, bf) + QLatin1Char('%')};
                cells[LeanMass] = QStringList{WeightText(context, weighIn->Weight * (100 - bf) / 100, 2)};
                cells[FatMass] = QStringList{WeightText(context, weighIn->Weight * bf / 100, 2)};
            }
        }
        cells[Goal] = QStringList{GoalText(context, goals, day)};
        const TCalStat* record = FindCalStat(day);
        // The cell shows N/A when there is no calorie record for the day or its projected weight
        // is -1.
        cells[Projected] =
            QStringList{record && record->PW != -1 ? WeightText(context, record->PW, 2) : kNA};
        if (!trend.empty() && trend[i] != -1)
            cells[Trend] = QStringList{WeightText(context, trend[i], 1)};
        // Model cells fill only the days the model has a row for.
        if (const auto row = model.find(day); row != model.end())
            AddModelCells(context, row->second, cells);
        AddCellsRow(report, context, LongDateText(day), cells);
    }
}

void BuildRecoveryReport(TMyReport& report, const TReportContext& context)
{
    report.StartTable();
    AddHeaderRow(report, context);
    // Sums and counts are kept apart for hours and score, so each average divides only by the days
    // that had that value.
    double hoursSum = 0;
    int hoursDays = 0;
    double scoreSum = 0;
    int scoreDays = 0;
    for (const double day : PeriodDays(context.Request.Period)) {
        const TRecoveryStat* recovery = LoadedPayload<TRecoveryStat>(FindStat(TRecoveryStat::Kind, day));
        if (!recovery)
            continue;
        // A record without a wake-up time leaves its cell empty rather than showing midnight.
        const QString wakeUp = recovery->RWakeUpTime < 0 ? QString() : TimeOfDayText(recovery->RWakeUpTime);
        QString hours;
        if (recovery->HoursSlept != -1) {
            hours = FormatNumber(1, recovery->HoursSlept) + QStringLiteral(" hours");
            // For example, nights of 7 and 8 hours over three records, one without hours, average
            // 7.5 hours.
            hoursSum += recovery->HoursSlept;
            ++hoursDays;
        }
        QString score;
        // A score of -1 means none, so the cell stays empty and the day is not averaged.
        const double value = GetRecScore(*recovery);
        if (value != -1) {
            score = FormatNumber(2, value);
            scoreSum += value;
            ++scoreDays;
        }
        AddCellsRow(report, context, LongDateText(day), {{wakeUp}, {hours}, {score}});
    }
    AddPeriodTitleRow(report, context);
    // The summary row shows N/A when no day in the period gave hours or a score.
    const QString hours = hoursDays > 0 ? FormatNumber(1, hoursSum / hoursDays) + QStringLiteral(" hours") : kNA;
    const QString score = scoreDays > 0 ? FormatNumber(2, scoreSum / scoreDays) : kNA;
    AddCellsRow(report, context, PeriodText(context.Request.Period), {{QString()}, {hours}, {score}});
}

void BuildMeasurementsReport(TMyReport& report, const TReportContext& context)
{
    report.StartTable();
    AddHeaderRow(report, context);
    for (const double day : PeriodDays(context.Request.Period)) {
        const TMeasureStat* measure = LoadedPayload<TMeasureStat>(FindStat(TMeasureStat::Kind, day));
        if (!measure)
            continue;
        // Cells follow MeasurementSites order, one per site group.
        TCells cells;
        for (const std::vector<int>& sites : MeasurementSites()) {
            QStringList texts;
            for (const int site : sites)
                texts << LengthText(context, measure->Site(site));
            cells.push_back(texts);
        }
        AddCellsRow(report, context, LongDateText(day), cells);
    }
}

} // namespace PeriodReportParts
