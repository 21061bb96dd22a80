/*
 * Builds the weight goal screen's chart as one arrow series without a legend, running from today
 * at the current weight to the goal's end day and weight, both scaled from kg by the settings'
 * unit factor.
 */
#include "energy/WeightGoalChart.h"

#include "shell/Configurator.h"
#include "shell/Units.h"
#include "storage/DayNumber.h"

TChartData WeightGoalChart(const QString& title, double currentWeight, double endDay, double endWeight)
{
    const double toShown = AppConfigurator().MetricSystem() == msMetric ? 1 : Units::LbPerKg;
    TChartData chart;
    chart.Title = title;
    chart.ValueSuffix = u' ' + WeightUnitText();
    chart.ShowLegend = false;
    TChartSeries& arrow = chart.AddSeries(TChartSeriesKind::Arrow, QStringLiteral("Goal Weight"), ChartColors::Blue);
    arrow.AddArrow(DayNumber::Today(), currentWeight * toShown, endDay, endWeight * toShown);
    return chart;
}

// QDate::addMonths clamps to the last day of a shorter month, so 31 Jan leads to the end of
// February.
double MaintainArrowEnd() { return DayNumber::FromDate(DayNumber::TodayDate().addMonths(1)); }
