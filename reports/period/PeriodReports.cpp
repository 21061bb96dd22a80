/*
 * Resolves a report request into a TReportContext and builds the page from it. The tab names give
 * the kinds by ordinal, and each kind has a fixed column list whose captions follow the energy and
 * unit settings. BuildPeriodReport checks the period, fills or checks the column flags and sets
 * the unit factors. It then writes the title and date headings, calls the builder for the kind and
 * closes the table. The shared row helpers write a "Date" or period cell followed by the cells of
 * checked columns only, so a builder's cells must keep the column-list order.
 */
#include "PeriodReports.h"

#include "PeriodReportParts.h"
#include "shell/MyReports.h"
#include "shell/Configurator.h"
#include "shell/DateText.h"
#include "shell/Units.h"
#include "storage/DayNumber.h"
#include "storage/Exceptions.h"
#include "storage/PData.h"
#include "training/DrillDB.h"

#include <algorithm>

using namespace PeriodReportParts;

const QStringList& PeriodReportTabNames()
{
    // The order must equal the TPeriodReportKind ordinals, because PeriodReportKindNamed turns the
    // matching index straight into a kind.
    static const QStringList names{QStringLiteral("Nutrition"), QStringLiteral("Bodyweight"),
                                   QStringLiteral("Training"), QStringLiteral("Recovery"),
                                   QStringLiteral("Measurements")};
    return names;
}

std::optional<TPeriodReportKind> PeriodReportKindNamed(const QString& name)
{
    const QStringList& names = PeriodReportTabNames();
    for (int i = 0; i < names.size(); ++i) {
        // The name is trimmed and compared without case, so " nutrition " finds Nutrition; the
        // first match wins.
        if (names[i].compare(name.trimmed(), Qt::CaseInsensitive) == 0)
            return TPeriodReportKind(i);
    }
    return std::nullopt;
}

namespace {

TReportColumn Single(const QString& caption, const QString& title, bool checked = true)
{
    // Key and the single title are both the short title, so the report command names a column as
    // its header shows it, while the longer caption appears only beside the check box.
    return {title, caption, {title}, checked, {}};
}

TReportColumn Pair(const QString& site)
{
    // A pair is one check box that adds two cells, "(L)" then "(R)", keyed by the bare site name.
    return {site, site, {site + QStringLiteral("(L)"), site + QStringLiteral("(R)")}, true, {}};
}

// The energy model's view of each weigh-in (what it expected, what it learned): off unless
// asked for, as the model replay costs a pass over the whole diary.
std::vector<TReportColumn> EnergyModelColumns()
{
    // The captions read the settings on each call, so the lists must be rebuilt after the energy
    // or unit system changes.
    const bool kj = AppConfigurator().EnergySystem() == eKJ;
    const QString weight = AppConfigurator().MetricSystem() == msMetric ? QStringLiteral("kg") : QStringLiteral("lbs");
    const QString energy = kj ? QStringLiteral("Kilojoules") : QStringLiteral("Calories");
    const QString perWeight = energy + QStringLiteral(" per ") + weight + QStringLiteral(" Gained or Lost, ");
    std::vector<TReportColumn> columns{
        Single(QStringLiteral("Projected Bodyweight before the Weigh-in"), QStringLiteral("Model Projected"), false),
        Single(QStringLiteral("Weighed minus Projected"), QStringLiteral("Model Difference"), false),
        Single(QStringLiteral("Activity Factor before the Weigh-in"), QStringLiteral("Factor Before"), false),
        Single(QStringLiteral("Activity Factor after the Weigh-in"), QStringLiteral("Factor After"), false),
        Single(perWeight + QStringLiteral("before the Weigh-in"), QStringLiteral("Energy per Weight Before"), false),
        Single(perWeight + QStringLiteral("after the Weigh-in"), QStringLiteral("Energy per Weight After"), false),
        Single(QStringLiteral("Total Daily Energy Expenditure (TDEE) Learned"), QStringLiteral("Model TDEE"), false),
    };
    // A non-empty Group puts these boxes in their own group box rather than in the tab's list.
    for (TReportColumn& column : columns)
        column.Group = QStringLiteral("Energy Model, on Weigh-in Days");
    return columns;
}

std::vector<TReportColumn> NutritionColumns()
{
    const bool kj = AppConfigurator().EnergySystem() == eKJ;
    const QString perWeight = AppConfigurator().MetricSystem() == msMetric ? QStringLiteral("kg") : QStringLiteral("lbs");
    // Picks the calorie or the kilojoule wording by the energy setting read above.
    auto energy = [kj](const char* calories, const char* kilojoules) {
        return QString::fromLatin1(kj ? kilojoules : calories);
    };
    // This order must match the Column enum of the nutrition report, whose rows give their cells
    // by these positions.
    return {
        Single(energy("Calories Eaten", "Kilojoules Eaten"), QStringLiteral("Eaten")),
        Single(QStringLiteral("Resting Metabolic Rate (RMR)"), QStringLiteral("RMR")),
        Single(energy("Calories Burned by Physical Activity (PAL)", "Kj Burned by Physical Activity (PAL)"),
               QStringLiteral("PAL")),
        Single(QStringLiteral("Total Daily Energy Expenditure (TDEE)"), QStringLiteral("TDEE")),
        Single(energy("Daily Net Calorie Balance", "Daily Net Kilojoule Balance"), QStringLiteral("Balance")),
        Single(energy("Protein Grams, Calories and % of the Calories", "Protein Grams, Kilojoules and % of the Kilojoules"),
               QStringLiteral("Protein")),
        Single(energy("Fat Grams, Calories and % of the Calories", "Fat Grams, Kilojoules and % of the Kilojoules"),
               QStringLiteral("Fat")),
        Single(energy("Carb Grams, Calories and % of the Calories", "Carb Grams, Kilojoules and % of the Kilojoules"),
               QStringLiteral("Carbs")),
        Single(QStringLiteral("Protein Grams per ") + perWeight, QStringLiteral("Protein per BW")),
        Single(QStringLiteral("Fat Grams per ") + perWeight, QStringLiteral("Fat per BW")),
        Single(QStringLiteral("Carb Grams per ") + perWeight, QStringLiteral("Carbs per BW")),
    };
}

} // namespace

std::vector<TReportColumn> ReportColumns(TPeriodReportKind kind)
{
    switch (kind) {
    case TPeriodReportKind::Nutrition:
        return NutritionColumns();
    case TPeriodReportKind::Bodyweight: {
        std::vector<TReportColumn> columns{
            Single(QStringLiteral("Reported Bodyweight"), QStringLiteral("Reported")),
            Single(QStringLiteral("Goal Bodyweight"), QStringLiteral("Goal")),
            Single(QStringLiteral("Projected Bodyweight"), QStringLiteral("Projected")),
            Single(QStringLiteral("Body Fat %"), QStringLiteral("BF%")),
            Single(QStringLiteral("Lean Body Mass"), QStringLiteral("Lean Body Mass")),
            Single(QStringLiteral("Fat Mass"), QStringLiteral("Fat Mass")),
            // The smoothed weight is an addition of ours: off unless asked for.
            Single(QStringLiteral("Trend Bodyweight"), QStringLiteral("Trend"), false),
        };
        // The model columns come after Trend, so a Bodyweight flag list holds the seven own
        // columns first and then these seven.
        const std::vector<TReportColumn> model = EnergyModelColumns();
        columns.insert(columns.end(), model.begin(), model.end());
        return columns;
    }
    case TPeriodReportKind::Training:
        // This order must match the cells TrainingCells returns.
        return {
            Single(QStringLiteral("Avg. %1RM"), QStringLiteral("Avg. %1RM")),
            Single(QStringLiteral("Avg. %NRM"), QStringLiteral("Avg. %NRM")),
            Single(QStringLiteral("Volume"), QStringLiteral("Volume")),
            Single(QStringLiteral("Total Lifts"), QStringLiteral("Total Lifts")),
            Single(QStringLiteral("Density"), QStringLiteral("Density")),
            Single(QStringLiteral("Distance"), QStringLiteral("Distance")),
            Single(QStringLiteral("Time/Duration"), QStringLiteral("Time")),
            Single(QStringLiteral("Avg. Pace"), QStringLiteral("Avg. Pace")),
            Single(QStringLiteral("Avg. Speed"), QStringLiteral("Avg. Speed")),
        };
    case TPeriodReportKind::Recovery:
        return {
            Single(QStringLiteral("Wake Up Time"), QStringLiteral("Wake Up Time")),
            Single(QStringLiteral("Hours of Sleep"), QStringLiteral("Hours of Sleep")),
            Single(QStringLiteral("Recovery Score"), QStringLiteral("Recovery Score")),
        };
    case TPeriodReportKind::Measurements:
        return {
            Single(QStringLiteral("Neck"), QStringLiteral("Neck")),
            Single(QStringLiteral("Chest"), QStringLiteral("Chest")),
            Single(QStringLiteral("Shoulders"), QStringLiteral("Shoulders")),
            Single(QStringLiteral("Waist"), QStringLiteral("Waist")),
            Single(QStringLiteral("Hips"), QStringLiteral("Hips")),
            Pair(QStringLiteral("Biceps")),
            Pair(QStringLiteral("Forearms")),
            Pair(QStringLiteral("Thighs")),
            Pair(QStringLiteral("Calves")),
        };
    }
    // Reached only for a kind value outside the enum.
    return {};
}

const std::vector<TDistType>& ReportDistanceUnits()
{
    static const std::vector<TDistType> units{tdtMiles, tdtFeet, tdtYards, tdtMeters, tdtKM};
    return units;
}

QString ReportDistanceUnitName(TDistType unit)
{
    // Kilometers get their spelled-out word here; every other unit takes its word from
    // DistUnitWord.
    return unit == tdtKM ? QStringLiteral("kilometers") : DistUnitWord(unit, false);
}

TDistType DefaultReportDistanceUnit()
{
    return AppConfigurator().MetricSystem() == msMetric ? tdtKM : tdtMiles;
}

QString ReportDateOrderWarning()
{
    return QStringLiteral("Please, select a \"From Date\" that is before \"To Date\"");
}

void BuildPeriodReport(const TPeriodReportRequest& request, TMyReport& report)
{
    // Checked before anything is written, so an unordered period leaves the report empty.
    if (!request.Period.IsOrdered())
        throw EInternalError(ReportDateOrderWarning());
    TReportContext context{request, ReportColumns(request.Kind), request.Checked};
    // An empty flag list means every column as it starts, so callers may send no flags at all.
    if (context.Checked.empty()) {
        for (const TReportColumn& column : context.Columns)
            context.Checked.push_back(column.CheckedAtStart);
    }
    // A flag list that does not match the kind's columns is refused; three flags for the nutrition
    // report give "3 column flags for 11 columns".
    if (context.Checked.size() != context.Columns.size())
        throw EInternalError(QStringLiteral("Period report: %1 column flags for %2 columns")
                                 .arg(context.Checked.size())
                                 .arg(context.Columns.size()));
    context.Metric = AppConfigurator().MetricSystem() == msMetric;
    context.Kilojoules = AppConfigurator().EnergySystem() == eKJ;
    // EF converts the stored calories for display and WF converts kilograms to pounds. Under the
    // metric and calorie settings both are 1.
    context.EF = context.Kilojoules ? Units::KJPerKcal : 1;
    context.WF = context.Metric ? 1 : Units::LbPerKg;

    // Indexed by int(Kind), so the order must follow the enum and kPeriodReportKindCount.
    static const char* const titles[kPeriodReportKindCount] = {"Nutrition Report", "Bodyweight Report",
                                                               "Training Report", "Recovery Report",
                                                               "Measurements Report"};
    report.ReportTitle = QString::fromLatin1(titles[int(request.Kind)]);
    report.AddH1(report.ReportTitle);
    report.AddH2(QStringLiteral("From: ") + LongDateText(request.Period.FromDay()));
    report.AddH2(QStringLiteral("To: ") + LongDateText(request.Period.ToDay()));
    // Each builder starts its own table, and EndTable below closes it even when a builder returns
    // early, as the training report does when there are no exercises.
    switch (request.Kind) {
    case TPeriodReportKind::Nutrition:
        BuildNutritionReport(report, context);
        break;
    case TPeriodReportKind::Bodyweight:
        BuildBodyweightReport(report, context);
        break;
    case TPeriodReportKind::Training:
        BuildTrainingReport(report, context);
        break;
    case TPeriodReportKind::Recovery:
        BuildRecoveryReport(report, context);
        break;
    case TPeriodReportKind::Measurements:
        BuildMeasurementsReport(report, context);
        break;
    }
    report.EndTable();
    report.Finish();
}

QString ExerciseListTitle(const TReportPeriod& period)
{
    // An unordered period gets the bare title, because its day dates would not make a range.
    if (!period.IsOrdered())
        return QStringLiteral("Exercises");
    return QStringLiteral("Exercises done from ") + ShortDateText(period.FromDay()) + QStringLiteral(" to ") +
           ShortDateText(period.ToDay());
}

// ---- shared parts ----------------------------------------------------------------------------

namespace PeriodReportParts {

QString TReportContext::WeightUnit() const
{
    return Metric ? QStringLiteral("kg") : QStringLiteral("lbs");
}

QString TReportContext::EnergyUnit() const
{
    return Kilojoules ? QStringLiteral("(kj)") : QStringLiteral("(cal)");
}

namespace {

TCells TitleCells(const TReportContext& context)
{
    TCells cells;
    // One entry per column, checked or not; AddCells drops the unchecked ones, so indexes stay
    // aligned with Checked.
    for (const TReportColumn& column : context.Columns)
        cells.push_back(column.Titles);
    return cells;
}

void AddCells(TMyReport& report, const TReportContext& context, const QString& first, const TCells& cells)
{
    report.AddCol(first, QStringLiteral("trl"));
    // Stops at the shorter of cells and Checked. A pair's entry writes both of its cells, each as
    // a "trc" column.
    for (std::size_t i = 0; i < cells.size() && i < context.Checked.size(); ++i) {
        if (!context.Checked[i])
            continue;
        for (const QString& cell : cells[i])
            report.AddCol(cell, QStringLiteral("trc"));
    }
}

} // namespace

void AddHeaderRow(TMyReport& report, const TReportContext& context)
{
    report.AddHeader();
    AddCells(report, context, QStringLiteral("Date"), TitleCells(context));
    report.EndRow();
}

void AddCellsRow(TMyReport& report, const TReportContext& context, const QString& first, const TCells& cells,
                 const QString& rowClass)
{
    report.StartRow(rowClass);
    AddCells(report, context, first, cells);
    report.EndRow();
}

void AddPeriodTitleRow(TMyReport& report, const TReportContext& context)
{
    AddCellsRow(report, context, QStringLiteral("For The Whole Period"), TitleCells(context),
                QStringLiteral("table_subheader"));
}

QString PeriodText(const TReportPeriod& period)
{
    return ShortDateText(period.FromDay()) + QStringLiteral(" to ") + ShortDateText(period.ToDay());
}

std::vector<double> PeriodDays(const TReportPeriod& period)
{
    std::vector<double> days;
    // DayCount is 0 for an unordered period, which gives an empty list.
    const int count = period.DayCount();
    days.reserve(std::size_t(count));
    const double from = period.FromDay();
    // Day numbers step by one from FromDay, so a three-day period gives FromDay, FromDay + 1 and
    // FromDay + 2.
    for (int i = 0; i < count; ++i)
        days.push_back(from + i);
    return days;
}

} // namespace PeriodReportParts
