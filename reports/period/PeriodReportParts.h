#pragma once

// What the five period reports share: the settings' factors and the rows of checked columns.

#include "reports/period/PeriodReports.h"

#include <vector>

class TMyReport;

namespace PeriodReportParts {

// Each check box's cells of one row: one text, or two for a left/right pair.
using TCells = std::vector<QStringList>;

struct TReportContext {
    TPeriodReportRequest Request;
    std::vector<TReportColumn> Columns;
    std::vector<bool> Checked; // one per column, resolved
    bool Metric = true;
    bool Kilojoules = false;
    double EF = 1; // energy factor
    double WF = 1; // weight factor

    bool IsChecked(int column) const { return Checked[std::size_t(column)]; }
    QString WeightUnit() const; // "kg" or "lbs"
    QString EnergyUnit() const; // "(cal)" or "(kj)"
};

// The header row: "Date" and the checked titles.
void AddHeaderRow(TMyReport& report, const TReportContext& context);
// A row of a day or of the period: the first cell (class "trl") then the checked cells
// (class "trc").
void AddCellsRow(TMyReport& report, const TReportContext& context, const QString& first, const TCells& cells,
                 const QString& rowClass = {});
// The "For The Whole Period" row with the checked titles.
void AddPeriodTitleRow(TMyReport& report, const TReportContext& context);
// Short date of From + " to " + short date of To.
QString PeriodText(const TReportPeriod& period);

// Every day of the period as a day number, From first.
std::vector<double> PeriodDays(const TReportPeriod& period);

// The exercises of the days' workouts, each once, in order of first appearance.
std::vector<qint32> ExercisesOfPeriodDays(const std::vector<double>& days);

void BuildNutritionReport(TMyReport& report, const TReportContext& context);
void BuildBodyweightReport(TMyReport& report, const TReportContext& context);
void BuildTrainingReport(TMyReport& report, const TReportContext& context);
void BuildRecoveryReport(TMyReport& report, const TReportContext& context);
void BuildMeasurementsReport(TMyReport& report, const TReportContext& context);

} // namespace PeriodReportParts
