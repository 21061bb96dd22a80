/*
 * Builds the training graphs from the stored workout logs. ForEachWorkoutDay walks the stored day
 * containers in a date range and loads each one. TrainGraph folds each day's workouts into one
 * TDaySums through AddDay, then DayValue turns those sums into at most one point.
 * EstimatedOneRMGraph instead collects, per exercise, the day bests and the personal-record 1RMs
 * into a line and a mark series. Every workout goes through Checked first, so the stored record is
 * never altered by the graphs.
 */
#include "reports/graphs/TrainGraphs.h"

#include "shell/Configurator.h"
#include "training/DrillDB.h"
#include "training/LiftedBests.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>

namespace {

// What the rows of one day add up to.
struct TDaySums {
    // K is the lift count a row stands for (reps × section repeats × sets); the average is
    // Intensity / IntensityWeight, a lift-weighted mean.
    double IntensityWeight = 0; // sum of K for %1RM
    double Intensity = 0;       // sum of %1RM x K
    // The same lift-weighted mean for %NRM, fed only by rows of 1 to 20 reps.
    double NRMWeight = 0;
    double NRM = 0;
    // Weight × K in the chart's kg or lbs, warm-up rows left out.
    double Volume = 0;
    // Every lift, warm-ups included.
    double Lifts = 0;
    double Minutes = 0;  // workout durations of the workouts that lifted
    double Distance = 0; // in the chosen unit
    // Seconds of timed rows, times repeats and sets.
    double Seconds = 0;
};

// Calls f(whole day, record) for each stored day container with IDDate in [from, to], loading it
// first and skipping data that is not a TWWrapper. lower_bound needs the list sorted by IDDate.
template <class F>
void ForEachWorkoutDay(double from, double to, F f)
{
    const auto& list = StatLists(TWWrapper::Kind);
    auto it = std::lower_bound(list.begin(), list.end(), from,
                               [](const std::unique_ptr<TDBC>& c, double day) { return c->IDDate < day; });
    for (; it != list.end() && (*it)->IDDate <= to; ++it) {
        TDBC& container = **it;
        container.Load();
        const auto* day = dynamic_cast<const TWWrapper*>(container.DBData.get());
        if (day)
            f(std::trunc(container.IDDate), *day);
    }
}

// The workout as the graphs see it: rows of exercises the dictionary lost become empty rows.
// A copy, so the loaded record stays as stored.
TWorkout Checked(const TWorkout& stored)
{
    TWorkout workout(stored);
    FixMissingDrills(workout);
    return workout;
}

// Converts between kg and lbs with a factor of 2.2: 100 kg is 220 lbs, and 110 lbs is 50 kg.
double ToUnit(double weight, TWeightType from, TWeightType to)
{
    if (from == to)
        return weight;
    return to == tdtKG ? weight / 2.2 : weight * 2.2;
}

// Adds one workout's rows into sums, counting only rows of considered exercises that FindDrill
// still finds. A section row sets the repeat count used for every row after it until the next
// section.
void AddDay(TDaySums& sums, const TWorkout& workout, const std::set<qint32>& considered, TWeightType unit,
            TDistType distanceUnit)
{
    double multiplier = 1; // a section repeats the rows below it
    bool lifted = false;
    for (const auto& row : workout.WSets) {
        if (const auto* section = dynamic_cast<const TWSection*>(row.get())) {
            // Reps of 0 or less count as a single pass.
            multiplier = section->Reps > 0 ? section->Reps : 1;
            continue;
        }
        const auto* set = dynamic_cast<const TDrillSet*>(row.get());
        if (!set || set->WDrillID == -1 || !considered.count(set->WDrillID))
            continue;
        const TDrill* drill = FindDrill(set->WDrillID);
        if (!drill)
            continue;
        // A set count of 0 or less counts as one set.
        const double sets = set->WSets > 0 ? set->WSets : 1;
        if (drill->DrillTDM == tdmWeight) {
            const int reps = set->CalculateReps(nullptr);
            // A weight row whose reps cannot be worked out is dropped entirely, lifts included.
            if (reps == -1)
                continue;
            // Example: 5 reps in 3 sets under a section repeated twice give k = 5 × 2 × 3 = 30.
            const double k = reps * multiplier * sets;
            const TDrillPR* pr = FindDrillPR(set->WDrillID, set->WLimb, workout.WDate);
            sums.Lifts += k;
            if (set->WWarmUp)
                continue; // lifted, but no part of the working volume or intensity
            // p is -1 when the percentage cannot be worked out; such a row then adds nothing to
            // that average.
            if (const double p = set->CalculatePNRM(1, pr); p != -1) {
                sums.IntensityWeight += k;
                sums.Intensity += p * k;
            }
            if (reps >= 1 && reps <= 20) {
                if (const double p = set->CalculatePNRM(reps, pr); p != -1) {
                    sums.NRMWeight += k;
                    sums.NRM += p * k;
                }
            }
            // Only a row with a known weight marks the workout as lifted, which decides whether
            // its duration counts toward density.
            if (const double w = set->CalculateWeight(pr); w != -1) {
                sums.Volume += k * ToUnit(w, set->WWeight.WMetric, unit);
                lifted = true;
            }
            continue;
        }
        // A distance-and-time row adds to both Distance and Seconds.
        if ((drill->DrillTDM == tdmDistanceTime || drill->DrillTDM == tdmDistance) && set->WDist.Quant > 0)
            sums.Distance += set->WDist.GetQuantIn(distanceUnit) * multiplier * sets;
        if ((drill->DrillTDM == tdmTime || drill->DrillTDM == tdmDistanceTime) && set->WDuration > 0)
            sums.Seconds += double(set->WDuration) * multiplier * sets;
    }
    // Density spreads the volume over the time of the workouts that lifted it.
    if (lifted && workout.Duration > 0)
        sums.Minutes += workout.Duration;
}

// Turns a day's sums into the plotted value, or nullopt for no point that day. Averages divide by
// their lift weights, density is volume per lifting minute, pace is whole seconds per distance
// unit and speed is distance per hour.
std::optional<double> DayValue(TTrainGraph graph, const TDaySums& s)
{
    auto positive = [](double v) -> std::optional<double> {
        if (v > 0 && std::isfinite(v))
            return v;
        return std::nullopt;
    };
    switch (graph) {
    case TTrainGraph::AvgP1RM:
        if (s.Intensity > 0 && s.IntensityWeight > 0)
            return s.Intensity / s.IntensityWeight;
        return std::nullopt;
    case TTrainGraph::AvgPNRM:
        if (s.NRM > 0 && s.NRMWeight > 0)
            return s.NRM / s.NRMWeight;
        return std::nullopt;
    case TTrainGraph::Volume:
        return positive(s.Volume);
    case TTrainGraph::TotalLifts:
        return positive(s.Lifts);
    case TTrainGraph::Density:
        if (s.Volume > 0 && s.Minutes > 0)
            return s.Volume / s.Minutes;
        return std::nullopt;
    case TTrainGraph::Distance:
        return positive(s.Distance);
    case TTrainGraph::Time:
        if (s.Seconds > 0)
            return MinutesAndSeconds(s.Seconds);
        return std::nullopt;
    case TTrainGraph::AvgPace:
        if (s.Seconds > 0 && s.Distance > 0)
            return MinutesAndSeconds(std::trunc(s.Seconds / s.Distance));
        return std::nullopt;
    case TTrainGraph::AvgSpeed:
        // Seconds / 3600 gives hours: 3 km in 900 s is 12 per hour.
        if (s.Seconds > 0 && s.Distance > 0)
            return positive(s.Distance / (s.Seconds / 3600));
        return std::nullopt;
    case TTrainGraph::EstimatedOneRM:
        return std::nullopt; // a chart of its own
    }
    // Reached by no listed enumerator; it gives the function a return on every path.
    return std::nullopt;
}

// Any unit not listed, tdtKM included, reads as "km"; GraphDistanceUnitText spells out
// "kilometers" instead.
QString UnitText(TDistType unit)
{
    switch (unit) {
    case tdtMiles: return QStringLiteral("miles");
    case tdtFeet: return QStringLiteral("feet");
    case tdtYards: return QStringLiteral("yards");
    case tdtMeters: return QStringLiteral("meters");
    default: return QStringLiteral("km");
    }
}

} // namespace

QStringList TrainGraphNames()
{
    // The order follows TTrainGraph's enumerators, so a list index can be cast to the enum.
    return {QStringLiteral("Avg. %1RM"), QStringLiteral("Avg. %NRM"),  QStringLiteral("Volume"),
            QStringLiteral("Total Lifts"), QStringLiteral("Density"),  QStringLiteral("Distance"),
            QStringLiteral("Time"),        QStringLiteral("Avg. Pace"), QStringLiteral("Avg. Speed"),
            QStringLiteral("Estimated 1RM")};
}

std::vector<qint32> PeriodExercises(double from, double to)
{
    std::vector<qint32> exercises;
    // seen holds each id once, while exercises keeps first-seen order.
    std::set<qint32> seen;
    ForEachWorkoutDay(std::trunc(from), std::trunc(to), [&](double, const TWWrapper& day) {
        for (const auto& stored : day.WList) {
            const TWorkout workout = Checked(*stored);
            for (const auto& row : workout.WSets) {
                const auto* set = dynamic_cast<const TDrillSet*>(row.get());
                // -1 marks a row without an exercise.
                if (set && set->WDrillID != -1 && seen.insert(set->WDrillID).second)
                    exercises.push_back(set->WDrillID);
            }
        }
    });
    return exercises;
}

const std::vector<TDistType>& GraphDistanceUnits()
{
    static const std::vector<TDistType> units{tdtMiles, tdtFeet, tdtYards, tdtMeters, tdtKM};
    return units;
}

QString GraphDistanceUnitText(TDistType unit)
{
    return unit == tdtKM ? QStringLiteral("kilometers") : UnitText(unit);
}

// Whole minutes plus leftover seconds as hundredths: 750 s is 12 min 30 s, giving 12 + 30/100 =
// 12.30. Fractions of a second are dropped.
double MinutesAndSeconds(double seconds)
{
    const qint64 whole = qint64(std::trunc(seconds));
    return double(whole / 60) + double(whole % 60) / 100;
}

TChartData TrainGraph(TTrainGraph graph, double from, double to, const std::vector<qint32>& exercises,
                      TDistType distanceUnit)
{
    // Estimated 1RM has a line per exercise, so it is built by its own function.
    if (graph == TTrainGraph::EstimatedOneRM)
        return EstimatedOneRMGraph(from, to, exercises);
    // Whole days, so a time of day on either end does not move the range.
    from = std::trunc(from);
    to = std::trunc(to);
    const bool metric = AppConfigurator().MetricSystem() == msMetric;
    const TWeightType unit = metric ? tdtKG : tdtLBS;
    const QString weightText = metric ? QStringLiteral("kg") : QStringLiteral("lbs");
    const QString distanceText = QLatin1Char(' ') + UnitText(distanceUnit);

    TChartData chart;
    chart.XAxis = TChartXAxis::Date;
    chart.ValuesFromZero = true;
    chart.ShowLegend = false; // one series: the title names it
    // With from after to, no x extent is set.
    if (from <= to)
        chart.XExtent = TChartRange{from, to};
    // Totals are drawn as bars; the averages and rates below switch to lines.
    TChartSeriesKind kind = TChartSeriesKind::Bar;
    switch (graph) {
    case TTrainGraph::AvgP1RM:
        chart.Title = QStringLiteral("Average %1RM Graph");
        chart.ValueCaption = QStringLiteral("%1RM");
        kind = TChartSeriesKind::Line;
        break;
    case TTrainGraph::AvgPNRM:
        chart.Title = QStringLiteral("Average %NRM Graph");
        chart.ValueCaption = QStringLiteral("%NRM");
        kind = TChartSeriesKind::Line;
        break;
    case TTrainGraph::Volume:
        chart.Title = QStringLiteral("Volume Graph");
        chart.ValueCaption = weightText;
        break;
    case TTrainGraph::TotalLifts:
        chart.Title = QStringLiteral("Total Lifts Graph");
        chart.ValueCaption = QStringLiteral("Number of Lifts");
        break;
    case TTrainGraph::Density:
        chart.Title = QStringLiteral("Density Graph");
        chart.ValueCaption = weightText + QStringLiteral(" per min");
        break;
    case TTrainGraph::Distance:
        chart.Title = QStringLiteral("Distance Graph");
        chart.ValueCaption = QStringLiteral("Distance in") + distanceText;
        break;
    case TTrainGraph::Time:
        chart.Title = QStringLiteral("Time/Duration Graph");
        chart.ValueCaption = QStringLiteral("Time/Duration in minutes");
        break;
    case TTrainGraph::AvgPace:
        chart.Title = QStringLiteral("Average Pace Graph");
        chart.ValueCaption = QStringLiteral("Minutes per") + distanceText;
        kind = TChartSeriesKind::Line;
        break;
    case TTrainGraph::AvgSpeed:
        chart.Title = QStringLiteral("Average Speed Graph");
        chart.ValueCaption = UnitText(distanceUnit) + QStringLiteral(" per hour");
        kind = TChartSeriesKind::Line;
        break;
    case TTrainGraph::EstimatedOneRM: break; // drawn above
    }
    QString seriesTitle = chart.Title;
    // Every title above ends in " Graph" (6 characters), so chopping leaves the series name, such
    // as "Volume".
    seriesTitle.chop(6); // " Graph"
    TChartSeries& series = chart.AddSeries(kind, seriesTitle, ChartColors::Blue);

    const std::set<qint32> considered(exercises.begin(), exercises.end());
    ForEachWorkoutDay(from, to, [&](double day, const TWWrapper& workouts) {
        // One TDaySums per day, so every workout of that day adds into the same point.
        TDaySums sums;
        for (const auto& stored : workouts.WList)
            AddDay(sums, Checked(*stored), considered, unit, distanceUnit);
        if (const std::optional<double> value = DayValue(graph, sums))
            series.AddPoint(day, *value);
    });
    return chart;
}

TChartData EstimatedOneRMGraph(double from, double to, const std::vector<qint32>& exercises)
{
    from = std::trunc(from);
    to = std::trunc(to);
    const bool metric = AppConfigurator().MetricSystem() == msMetric;
    const TWeightType unit = metric ? tdtKG : tdtLBS;
    // Day bests are converted as kg values; record 1RMs below are asked for in the display unit
    // directly.
    const auto inUnit = [unit](double kg) { return ToUnit(kg, tdtKG, unit); };

    TChartData chart;
    chart.Title = QStringLiteral("Estimated 1RM Graph");
    chart.ValueCaption = metric ? QStringLiteral("kg") : QStringLiteral("lbs");
    chart.XAxis = TChartXAxis::Date;
    // Strength moves by a few percent: an axis from zero would flatten it. The screen keys the
    // lines under the chart, where long exercise names wrap instead of being cut.
    chart.ValuesFromZero = false;
    chart.ShowLegend = false;
    if (from <= to)
        chart.XExtent = TChartRange{from, to};

    // Per exercise (sides together) the day's best estimate, and the records' 1RMs.
    struct TLine {
        qint32 Drill;
        std::vector<TChartPoint> Lifted;
        std::vector<TChartPoint> Records;
    };
    std::vector<TLine> lines;
    // Only weight exercises that FindDrill knows get a line, in the order given.
    for (qint32 id : exercises) {
        const TDrill* drill = FindDrill(id);
        if (drill && drill->DrillTDM == tdmWeight)
            lines.push_back({id, {}, {}});
    }
    ForEachWorkoutDay(from, to, [&](double day, const TWWrapper& workouts) {
        TLiftedBests bests;
        for (const auto& stored : workouts.WList)
            bests.AddWorkout(Checked(*stored));
        for (TLine& line : lines) {
            // Stays -1 on a day without an estimate, which then adds no point.
            double best = -1;
            for (const TExerciseBests& e : bests.Exercises()) {
                // The maximum over every matching entry, so several entries for one exercise give
                // a single point.
                if (e.DrillID == line.Drill && e.Of(TBestKind::EstimatedOneRM))
                    best = std::max(best, e.Of(TBestKind::EstimatedOneRM)->Value);
            }
            if (best > 0)
                line.Lifted.push_back({day, inUnit(best)});
        }
    });
    const auto& records = StatLists(TPRWrapper::Kind);
    auto it = std::lower_bound(records.begin(), records.end(), from,
                               [](const std::unique_ptr<TDBC>& c, double day) { return c->IDDate < day; });
    // IDDate < to + 1 takes any time on the last day, where ForEachWorkoutDay stops at <= to.
    for (; it != records.end() && (*it)->IDDate < to + 1; ++it) {
        (*it)->Load();
        const auto* set = dynamic_cast<const TPRWrapper*>((*it)->DBData.get());
        if (!set)
            continue;
        for (const auto& pr : set->PRList) {
            // Invalid records get -1 and add no mark.
            const double oneRM = pr->IsValid() ? pr->Get1RM(unit) : -1;
            for (TLine& line : lines) {
                if (line.Drill == pr->DrillID && oneRM > 0)
                    line.Records.push_back({std::trunc((*it)->IDDate), oneRM});
            }
        }
    }

    // Eight colors taken in turn: the ninth shown exercise starts again at blue.
    static const TChartColor kColors[] = {ChartColors::Blue,  ChartColors::Red,   ChartColors::Green,
                                          ChartColors::Fuchsia, {255, 128, 0},    {0, 128, 128},
                                          ChartColors::Black, {128, 64, 0}};
    std::size_t shown = 0;
    for (const TLine& line : lines) {
        // An exercise with neither a lift nor a record in the range gets no series and uses up no
        // color.
        if (line.Lifted.empty() && line.Records.empty())
            continue;
        const TChartColor color = kColors[shown++ % std::size(kColors)];
        // FindDrill found this id when the lines were built, so the pointer is set.
        const QString name = FindDrill(line.Drill)->Name;
        TChartSeries& lifted = chart.AddSeries(TChartSeriesKind::Line, name, color);
        lifted.Points = line.Lifted;
        if (!line.Records.empty()) {
            // The record series shares the line's color, tying the marks to their exercise.
            TChartSeries& marks = chart.AddSeries(TChartSeriesKind::Line, name + QStringLiteral(" (record)"), color);
            marks.ShowLine = false;
            marks.Points = line.Records;
        }
    }
    if (chart.Series.empty()) // nothing lifted: an empty line, as the other graphs give
        chart.AddSeries(TChartSeriesKind::Line, QStringLiteral("Estimated 1RM"), ChartColors::Blue);
    return chart;
}
