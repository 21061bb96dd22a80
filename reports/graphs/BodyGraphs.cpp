/*
 * Builds the chart data for the body graphs. BodyGraph truncates the period to whole days, takes
 * the unit factors from the settings, titles the chart and hands it to one filler per graph. It
 * then adds the optional trend and chooses the value baseline. Each filler adds its series first
 * and keeps references to them, so the reserve in BodyGraph must cover them. It fills them through
 * ForEachRecord, which binary-searches the stat list of one kind and relies on that list being
 * sorted by IDDate. Values go through Add, which drops non-finite ones, after scaling by WF for
 * weights and EF for energies.
 */
#include "reports/graphs/BodyGraphs.h"

#include "energy/CalorieStat.h"
#include "energy/RecoveryStat.h"
#include "energy/WeightStat.h"
#include "reports/period/ReportEnergy.h"
#include "reports/graphs/WeightTrend.h"
#include "shell/Configurator.h"
#include "storage/PData.h"

#include <algorithm>
#include <cmath>

namespace {

using namespace ChartColors;

// WF turns kg into the shown weight unit (2.2 for lbs), and EF turns kcal into the shown energy
// unit (4.184 for kJ).
struct TFactors {
    bool Metric = true;
    bool Kilojoules = false;
    double WF = 1; // kg -> shown weight unit
    double EF = 1; // kcal -> shown energy unit
};

// Read on each call, so every chart follows the units in force when it is built.
TFactors SettingsFactors()
{
    TFactors f;
    f.Metric = AppConfigurator().MetricSystem() == msMetric;
    f.Kilojoules = AppConfigurator().EnergySystem() == eKJ;
    f.WF = f.Metric ? 1 : 2.2;
    f.EF = f.Kilojoules ? 4.184 : 1;
    return f;
}

// Negative values become 0; the -1 used for an unknown figure, for example, draws at 0.
double Max0(double x) { return x < 0 ? 0 : x; }

// A point only for a finite value: a day whose figures cannot be divided out gives none.
void Add(TChartSeries& series, double day, double value)
{
    if (std::isfinite(value))
        series.AddPoint(day, value);
}

// Calls f(day, payload) for every record of the kind whose day lies in from..to, in day order.
template <class Payload, class F>
void ForEachRecord(double from, double to, F f)
{
    // The lower_bound below skips every record dated before from without visiting it.
    const auto& list = StatLists(Payload::Kind);
    auto it = std::lower_bound(list.begin(), list.end(), from,
                               [](const std::unique_ptr<TDBC>& c, double day) { return c->IDDate < day; });
    for (; it != list.end() && (*it)->IDDate <= to; ++it) {
        TDBC& container = **it;
        container.Load();
        // Containers whose loaded payload is not of the expected type, or is empty, are skipped.
        const auto* payload = dynamic_cast<const Payload*>(container.DBData.get());
        if (payload)
            f(std::trunc(container.IDDate), *payload);
    }
}

QString EnergyCaption(const TFactors& f)
{
    return f.Kilojoules ? QStringLiteral("Kilojoules") : QStringLiteral("Calories");
}

QString WeightCaption(const TFactors& f)
{
    return f.Metric ? QStringLiteral("Weight in KG") : QStringLiteral("Weight in LBS");
}

// Protein and carbohydrate count 4 kcal per gram and fat 9. For example, 100 g of protein gives
// 400 kcal, or 1673.6 in kilojoules. Total comes from GetCalsIn, not from the sum of the three.
void NutrientEnergy(TChartData& chart, double from, double to, const TFactors& f)
{
    chart.ValueCaption = EnergyCaption(f);
    TChartSeries& protein = chart.AddSeries(TChartSeriesKind::Line, QStringLiteral("Protein Calories"), Green);
    TChartSeries& fat = chart.AddSeries(TChartSeriesKind::Line, QStringLiteral("Fat Calories"), Blue);
    TChartSeries& carbs = chart.AddSeries(TChartSeriesKind::Line, QStringLiteral("Carb Calories"), Yellow);
    TChartSeries& total = chart.AddSeries(TChartSeriesKind::Line, QStringLiteral("Total Calories"), Silver);
    ForEachRecord<TCalStat>(from, to, [&](double day, const TCalStat& r) {
        Add(protein, day, 4 * r.P * f.EF);
        Add(fat, day, 9 * r.F * f.EF);
        Add(carbs, day, 4 * r.C * f.EF);
        Add(total, day, r.GetCalsIn() * f.EF);
    });
}

// Grams need no unit factor.
void NutrientGrams(TChartData& chart, double from, double to)
{
    chart.ValueCaption = QStringLiteral("Grams of Ingredient");
    TChartSeries& protein = chart.AddSeries(TChartSeriesKind::Line, QStringLiteral("Protein Grams"), Green);
    TChartSeries& fat = chart.AddSeries(TChartSeriesKind::Line, QStringLiteral("Fat Grams"), Blue);
    TChartSeries& carbs = chart.AddSeries(TChartSeriesKind::Line, QStringLiteral("Carb Grams"), Red);
    ForEachRecord<TCalStat>(from, to, [&](double day, const TCalStat& r) {
        Add(protein, day, r.P);
        Add(fat, day, r.F);
        Add(carbs, day, r.C);
    });
}

void Expenditure(TChartData& chart, double from, double to, const TFactors& f)
{
    chart.ValueCaption = EnergyCaption(f);
    TChartSeries& tdee = chart.AddSeries(TChartSeriesKind::Line, QStringLiteral("TDEE"), Fuchsia);
    TChartSeries& exercise = chart.AddSeries(TChartSeriesKind::Line, QStringLiteral("Burned by Exercise"), Silver);
    TChartSeries& eaten = chart.AddSeries(TChartSeriesKind::Line, QStringLiteral("Eaten"), Red);
    ForEachRecord<TCalStat>(from, to, [&](double day, const TCalStat& r) {
        // An unknown expenditure (-1) is drawn at 0.
        Add(tdee, day, Max0(ViewTDEE(r) * f.EF));
        // Exercise energy comes from GetSECE, unfloored.
        Add(exercise, day, r.GetSECE() * f.EF);
        Add(eaten, day, r.GetCalsIn() * f.EF);
    });
}

// Both series are floored at 0, so an unknown TDEE or RMR draws on the axis.
void RestingRate(TChartData& chart, double from, double to, const TFactors& f)
{
    chart.ValueCaption = EnergyCaption(f);
    TChartSeries& tdee = chart.AddSeries(TChartSeriesKind::Line, QStringLiteral("TDEE"), Fuchsia);
    TChartSeries& rmr = chart.AddSeries(TChartSeriesKind::Line, QStringLiteral("Resting Metabolic Rate"), Red);
    ForEachRecord<TCalStat>(from, to, [&](double day, const TCalStat& r) {
        Add(tdee, day, Max0(ViewTDEE(r) * f.EF));
        Add(rmr, day, Max0(r.GetRMR() * f.EF));
    });
}

// A day without a projected weight above 0 gives no point to any of the three series. For example,
// 150 g of protein at a projected weight of 75 kg gives 2 g per kg; in lbs the weight becomes 165
// and the value about 0.91.
void GramsPerBodyweight(TChartData& chart, double from, double to, const TFactors& f)
{
    const QString unit = f.Metric ? QStringLiteral(" kg") : QStringLiteral(" lbs");
    chart.ValueCaption = QStringLiteral("Nutrient grams per") + unit;
    TChartSeries& protein = chart.AddSeries(TChartSeriesKind::Line, QStringLiteral("Protein grams per") + unit, Green);
    TChartSeries& fat = chart.AddSeries(TChartSeriesKind::Line, QStringLiteral("Fat grams per") + unit, Blue);
    TChartSeries& carbs = chart.AddSeries(TChartSeriesKind::Line, QStringLiteral("Carb grams per") + unit, Red);
    ForEachRecord<TCalStat>(from, to, [&](double day, const TCalStat& r) {
        if (r.PW <= 0)
            return;
        const double weight = r.PW * f.WF;
        Add(protein, day, r.P / weight);
        Add(fat, day, r.F / weight);
        Add(carbs, day, r.C / weight);
    });
}

// Every weigh-in in the period, scaled to the shown unit, plotted in day order.
TChartSeries& WeighIns(TChartData& chart, double from, double to, const TFactors& f)
{
    TChartSeries& weighIns =
        chart.AddSeries(TChartSeriesKind::Line, QStringLiteral("Reported Bodyweight"), BodySeries::WeighInColor);
    ForEachRecord<TWeightStat>(from, to, [&](double day, const TWeightStat& w) { Add(weighIns, day, w.Weight * f.WF); });
    return weighIns;
}

// The smoothed weight is drawn as a line without point markers. Its points are already in days and
// kg, so only the weight is scaled.
void AddTrend(TChartData& chart, double from, double to, const TFactors& f)
{
    TChartSeries& trend = chart.AddSeries(TChartSeriesKind::Line, BodySeries::Trend, BodySeries::TrendColor);
    trend.ShowPoints = false;
    for (const TChartPoint& p : StoredWeightTrend(from, to))
        Add(trend, p.X, p.Y * f.WF);
}

void BodyComposition(TChartData& chart, double from, double to, const TFactors& f)
{
    chart.ValueCaption = WeightCaption(f);
    WeighIns(chart, from, to, f);
    TChartSeries& lean = chart.AddSeries(TChartSeriesKind::Line, QStringLiteral("Lean Body Mass"), Silver);
    TChartSeries& fat = chart.AddSeries(TChartSeriesKind::Line, QStringLiteral("Fat Mass"), BodySeries::FatMassColor);
    ForEachRecord<TWeightStat>(from, to, [&](double day, const TWeightStat& w) {
        // A body-fat value of -1 is taken as none, so that day gives no lean or fat point.
        // Otherwise weight is split by the percentage; for example, 80 kg at 25 % gives 60 kg lean
        // and 20 kg fat.
        if (w.BodyFatPerc == -1.0f)
            return;
        lean.AddPoint(day, (100 - w.BodyFatPerc) * w.Weight * f.WF / 100);
        fat.AddPoint(day, w.BodyFatPerc * w.Weight * f.WF / 100);
    });
}

void WeightHistory(TChartData& chart, double from, double to, const TFactors& f)
{
    chart.ValueCaption = WeightCaption(f);
    WeighIns(chart, from, to, f);
    TChartSeries& projected =
        chart.AddSeries(TChartSeriesKind::Line, QStringLiteral("Projected Weight"), BodySeries::FatMassColor);
    // Projected weight is PW from the energy record of each day, floored at 0.
    ForEachRecord<TCalStat>(from, to, [&](double day, const TCalStat& r) { Add(projected, day, Max0(r.PW * f.WF)); });
    TChartSeries& goals = chart.AddSeries(TChartSeriesKind::Arrow, QStringLiteral("Goal Weight"), Silver);
    // Goals are scanned over the whole list rather than the period, because a goal set before from
    // can still reach into it.
    for (const auto& container : StatLists(TWeightGoalStat::Kind)) {
        container->Load();
        const auto* goal = dynamic_cast<const TWeightGoalStat*>(container->DBData.get());
        if (!goal)
            continue;
        // A maintain goal has no target day: there is nowhere for its arrow to go.
        if (goal->WeightGoal == TWeightGoalStat::MaintainWeight || goal->TargetDate <= 0)
            continue;
        const double day = std::trunc(container->IDDate);
        const double target = std::trunc(goal->TargetDate);
        // A goal in force across the whole period has neither end inside it, yet applies there.
        if (day > to || target < from)
            continue;
        // The arrow starts at the projected weight on the day the goal was set, so a goal day with
        // no energy record gives no arrow.
        TDBC* energy = FindStat(TCalStat::Kind, day);
        if (!energy)
            continue;
        energy->Load();
        const auto* record = dynamic_cast<const TCalStat*>(energy->DBData.get());
        if (!record)
            continue;
        // Each arrow runs from (goal day, projected weight) to (target day, target weight), both
        // scaled to the shown unit.
        goals.AddArrow(day, Max0(record->PW) * f.WF, target, goal->TargetWeight * f.WF);
    }
}

void Recovery(TChartData& chart, double from, double to)
{
    chart.ValueCaption = QStringLiteral("Score (0-5)");
    TChartSeries& bars = chart.AddSeries(TChartSeriesKind::Bar, QStringLiteral("Recovery Score"), Green);
    ForEachRecord<TRecoveryStat>(from, to, [&](double day, const TRecoveryStat& r) {
        const double score = GetRecScore(r);
        // A score of -1, or a non-finite one, gives no bar.
        if (score != -1 && std::isfinite(score))
            bars.AddBar(day, score, RecoveryColor(score));
    });
}

} // namespace

std::vector<TBodyGraph> TabGraphs(TGraphTab tab)
{
    switch (tab) {
    case TGraphTab::Nutrition:
        return {TBodyGraph::NutrientEnergy, TBodyGraph::NutrientGrams, TBodyGraph::Expenditure,
                TBodyGraph::RestingRate, TBodyGraph::GramsPerBodyweight};
    case TGraphTab::Bodyweight:
        return {TBodyGraph::BodyComposition, TBodyGraph::WeightHistory};
    case TGraphTab::Recovery:
        return {TBodyGraph::Recovery};
    }
    // Reached only for a value outside the enum.
    return {};
}

QString BodyGraphName(TBodyGraph graph)
{
    const bool kj = AppConfigurator().EnergySystem() == eKJ;
    switch (graph) {
    case TBodyGraph::NutrientEnergy:
        return kj ? QStringLiteral("Protein/Fats/Carbs/Total KJ") : QStringLiteral("Protein/Fats/Carbs/Total Calories");
    case TBodyGraph::NutrientGrams:
        return QStringLiteral("Protein/Fats/Carbs grams");
    case TBodyGraph::Expenditure:
        return kj ? QStringLiteral("TDEE/KJ Burned by Exercise/KJ Eaten")
                  : QStringLiteral("TDEE/Calories Burned by Exercise/Calories Eaten");
    case TBodyGraph::RestingRate:
        return QStringLiteral("Resting Metabolic Rate/TDEE");
    case TBodyGraph::GramsPerBodyweight:
        return QStringLiteral("Protein/Fats/Carbs grams per bodyweight");
    case TBodyGraph::BodyComposition:
        return QStringLiteral("Body Composition");
    case TBodyGraph::WeightHistory:
        return QStringLiteral("Reported vs Projected vs Goal Weight");
    case TBodyGraph::Recovery:
        return QStringLiteral("Recovery");
    }
    return {};
}

// Scores below 2 are red, scores in 2 to 3 get a fixed RGB colour, scores in 3 to 4 are yellow,
// and 4 and up are lime. For example, 3.5 gives yellow and exactly 4 gives lime.
TChartColor RecoveryColor(double score)
{
    if (score < 2)
        return Red;
    if (score < 3)
        return {245, 199, 103};
    if (score < 4)
        return Yellow;
    return Lime;
}

TChartData BodyGraph(TBodyGraph graph, double from, double to, TBodyGraphOptions options)
{
    // Whole days from here on: the fillers compare record days with these bounds.
    from = std::trunc(from);
    to = std::trunc(to);
    const TFactors f = SettingsFactors();
    TChartData chart;
    // The graphs fill their series through references taken as each is added: no series may
    // move while the others are added (no graph has more than five).
    chart.Series.reserve(8);
    chart.Title = BodyGraphName(graph) + QStringLiteral(" Graph");
    chart.XAxis = TChartXAxis::Date;
    // When from is after to, no x extent is set.
    if (from <= to)
        chart.XExtent = TChartRange{from, to};
    switch (graph) {
    case TBodyGraph::NutrientEnergy:
        NutrientEnergy(chart, from, to, f);
        break;
    case TBodyGraph::NutrientGrams:
        NutrientGrams(chart, from, to);
        break;
    case TBodyGraph::Expenditure:
        Expenditure(chart, from, to, f);
        break;
    case TBodyGraph::RestingRate:
        RestingRate(chart, from, to, f);
        break;
    case TBodyGraph::GramsPerBodyweight:
        GramsPerBodyweight(chart, from, to, f);
        break;
    case TBodyGraph::BodyComposition:
        BodyComposition(chart, from, to, f);
        break;
    case TBodyGraph::WeightHistory:
        WeightHistory(chart, from, to, f);
        break;
    case TBodyGraph::Recovery:
        Recovery(chart, from, to);
        chart.ValuesFromZero = true;
        break;
    }
    // The trend is drawn only on the two weight graphs, and after their other series so it comes
    // last in the legend.
    if (options.Trend && (graph == TBodyGraph::BodyComposition || graph == TBodyGraph::WeightHistory))
        AddTrend(chart, from, to, f);
    // Every graph but the two weight graphs starts its value axis at 0. Recovery already asks for
    // that, so this changes nothing for it.
    const bool energy = graph != TBodyGraph::BodyComposition && graph != TBodyGraph::WeightHistory;
    chart.ValuesFromZero = chart.ValuesFromZero || energy;
    return chart;
}
