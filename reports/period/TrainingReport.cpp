// The training report: per workout day the strength and endurance totals of the exercises
// accounted for, then the same for the whole period.

#include "PeriodReportParts.h"
#include "shell/MyReports.h"
#include "shell/DateText.h"
#include "shell/NumberText.h"
#include "shell/Units.h"
#include "storage/Exceptions.h"
#include "storage/PData.h"
#include "training/DrillDB.h"
#include "training/TrainCalc.h"

#include <algorithm>
#include <unordered_set>

namespace PeriodReportParts {

namespace {

const QString kNA = QStringLiteral("N/A");

// The workouts of a day as the reports see them: copies with unresolved exercises emptied,
// so that looking never changes the stored record.
std::vector<TWorkout> WorkoutsOfDay(double day)
{
    std::vector<TWorkout> workouts;
    // A day without a workout record gives no workouts and no row.
    TDBC* container = FindStat(TWWrapper::Kind, day);
    if (!container)
        return workouts;
    container->Load();
    const auto* wrapper = dynamic_cast<const TWWrapper*>(container->DBData.get());
    if (!wrapper)
        throw EInternalError(QStringLiteral("Period report: record kind 120 has a foreign payload class"));
    for (const auto& stored : wrapper->WList) {
        TWorkout copy(*stored);
        // The fix is applied to the copy only, so the stored workout is left unchanged.
        FixMissingDrills(copy);
        workouts.push_back(std::move(copy));
    }
    return workouts;
}

struct TTrainingSums {
    double Minutes = 0;
    double Lifts = 0;
    double OneRMSum = 0;
    double OneRMLifts = 0;
    double NRMSum = 0;
    double NRMLifts = 0;
    double VolumeKg = 0;
    double Distance = 0; // in the report's unit
    double Seconds = 0;

    void Add(const TTrainingSums& other)
    {
        Minutes += other.Minutes;
        Lifts += other.Lifts;
        OneRMSum += other.OneRMSum;
        OneRMLifts += other.OneRMLifts;
        NRMSum += other.NRMSum;
        NRMLifts += other.NRMLifts;
        VolumeKg += other.VolumeKg;
        Distance += other.Distance;
        Seconds += other.Seconds;
    }
};

void AddWorkout(const TWorkout& workout, const std::unordered_set<qint32>& accounted, TDistType unit,
                TTrainingSums& sums)
{
    if (workout.Duration != -1)
        sums.Minutes += workout.Duration;
    double multiplier = 1;
    for (const auto& row : workout.WSets) {
        if (const auto* section = dynamic_cast<const TWSection*>(row.get())) {
            // A section row sets the multiplier for every set until the next section; a section
            // without reps counts as 1.
            multiplier = section->Reps == -1 ? 1 : section->Reps;
            continue;
        }
        const auto* set = dynamic_cast<const TDrillSet*>(row.get());
        // Sets without an exercise, or with one outside the accounted list, add nothing, not even
        // distance or time.
        if (!set || set->WDrillID == -1 || !accounted.contains(set->WDrillID))
            continue;
        const TDrill* drill = FindDrill(set->WDrillID);
        if (!drill)
            continue;
        const double sets = set->WSets == -1 ? 1 : set->WSets;
        const TDM measure = drill->DrillTDM;
        if (measure == tdmWeight) {
            const TDrillPR* pr = FindDrillPR(set->WDrillID, set->WLimb, workout.WDate);
            const int reps = set->CalculateReps(nullptr);
            if (reps != -1) {
                // For example, a section of 3 around a set of 5 reps done 4 times counts 3 × 5 × 4
                // = 60 lifts.
                const double lifts = multiplier * reps * sets;
                sums.Lifts += lifts;
                // A warm-up's lifts still count toward Total Lifts but not toward intensity or
                // volume.
                if (set->WWarmUp)
                    continue; // lifted, but no part of the working volume or intensity
                // Intensities are weighted by lifts, so the averages in TrainingCells are per lift
                // rather than per set.
                const double oneRM = set->CalculatePNRM(1, pr);
                if (oneRM != -1) {
                    sums.OneRMSum += oneRM * lifts;
                    sums.OneRMLifts += lifts;
                }
                // The %NRM figure is taken only for 1 to 20 reps; other rep counts add to neither
                // sum.
                if (reps >= 1 && reps <= 20) {
                    const double nRM = set->CalculatePNRM(reps, pr);
                    if (nRM != -1) {
                        sums.NRMSum += nRM * lifts;
                        sums.NRMLifts += lifts;
                    }
                }
                double weight = set->CalculateWeight(pr);
                if (weight != -1) {
                    // Weights logged in pounds are turned into kilograms, so VolumeKg holds a
                    // single unit that TrainingCells scales by WF.
                    if (set->WWeight.WMetric == tdtLBS)
                        weight /= Units::LbPerKg;
                    sums.VolumeKg += lifts * weight;
                }
            }
        }
        // Distance is converted into the report's unit as it is summed, so the sums never mix
        // units.
        if ((measure == tdmDistanceTime || measure == tdmDistance) && set->WDist.Quant != -1)
            sums.Distance += set->WDist.GetQuantIn(unit) * multiplier * sets;
        if ((measure == tdmTime || measure == tdmDistanceTime) && set->WDuration != -1)
            sums.Seconds += multiplier * set->WDuration * sets;
    }
}

QString DistanceUnitSuffix(TDistType unit)
{
    return unit == tdtKM ? QStringLiteral(" km") : QLatin1Char(' ') + DistUnitWord(unit, false);
}

// Hours, minutes and seconds, two digits each; the hours go on past a day, as totals of a
// long period do.
QString DurationText(qint64 seconds)
{
    // For example, 90061 seconds give "25:01:01".
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
        .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

TCells TrainingCells(const TReportContext& context, const TTrainingSums& sums)
{
    // An average is N/A without a positive sum or at least one lift.
    auto average = [](double sum, double lifts) {
        return sum <= 0 || lifts < 1 ? kNA : FormatNumber(0, sum / lifts) + QLatin1Char('%');
    };
    const double volume = sums.VolumeKg * context.WF;
    const QString unit = context.WeightUnit();
    const TDistType distanceUnit = context.Request.DistanceUnit;
    const qint64 seconds = qint64(sums.Seconds);
    const TDistWrap distance(sums.Distance, distanceUnit);
    // The order must match the training column list, because AddCells pairs cells with flags by
    // index.
    return {
        {average(sums.OneRMSum, sums.OneRMLifts)},
        {average(sums.NRMSum, sums.NRMLifts)},
        {FormatNumber(0, volume) + QLatin1Char(' ') + unit},
        {FormatNumber(0, sums.Lifts) + QStringLiteral(" lifts")},
        {sums.Minutes < 1 || volume <= 0 ? kNA
                                         : FormatNumber(0, volume / sums.Minutes) + QLatin1Char(' ') + unit +
                                               QStringLiteral(" per min")},
        {sums.Distance <= 0 ? kNA : FormatNumber(3, sums.Distance) + DistanceUnitSuffix(distanceUnit)},
        {seconds <= 0 ? kNA : DurationText(seconds)},
        {GetPaceStr(distance, int(seconds))},
        {GetSpeedStr(distance, int(seconds))},
    };
}

} // namespace

std::vector<qint32> ExercisesOfPeriodDays(const std::vector<double>& days)
{
    std::vector<qint32> exercises;
    std::unordered_set<qint32> seen;
    for (const double day : days) {
        for (const TWorkout& workout : WorkoutsOfDay(day)) {
            for (const auto& row : workout.WSets) {
                const auto* set = dynamic_cast<const TDrillSet*>(row.get());
                // insert reports true only the first time an exercise appears, which keeps the
                // first-appearance order without duplicates.
                if (set && set->WDrillID != -1 && seen.insert(set->WDrillID).second)
                    exercises.push_back(set->WDrillID);
            }
        }
    }
    return exercises;
}

void BuildTrainingReport(TMyReport& report, const TReportContext& context)
{
    const std::vector<double> days = PeriodDays(context.Request.Period);
    std::vector<qint32> exercises;
    if (context.Request.Exercises) {
        exercises = *context.Request.Exercises;
        QString names;
        for (const qint32 id : exercises) {
            const TDrill* drill = FindDrill(id);
            // An exercise that is no longer found still adds its separator, with an empty name.
            names += (drill ? drill->Name : QString()) + QStringLiteral("; ");
        }
        report.AddH2(QStringLiteral("Exercises: ") + names);
    } else {
        report.AddH2(QStringLiteral("Exercises: All from the period"));
        exercises = ExercisesOfPeriodDays(days);
    }
    report.StartTable();
    AddHeaderRow(report, context);
    // With no exercises, the table has only its header and no period row; BuildPeriodReport still
    // closes the table.
    if (exercises.empty())
        return;
    const std::unordered_set<qint32> accounted(exercises.begin(), exercises.end());
    TTrainingSums period;
    for (const double day : days) {
        const std::vector<TWorkout> workouts = WorkoutsOfDay(day);
        if (workouts.empty())
            continue;
        TTrainingSums sums;
        for (const TWorkout& workout : workouts)
            AddWorkout(workout, accounted, context.Request.DistanceUnit, sums);
        AddCellsRow(report, context, LongDateText(day), TrainingCells(context, sums));
        // The period totals are sums of the day sums, so the period's averages and density come
        // from the whole period's totals, not from averaging the days.
        period.Add(sums);
    }
    AddCellsRow(report, context, QStringLiteral("For The Whole Period"), TrainingCells(context, period),
                QStringLiteral("table_subheader"));
}

} // namespace PeriodReportParts

std::vector<qint32> ExercisesOfPeriod(const TReportPeriod& period)
{
    return PeriodReportParts::ExercisesOfPeriodDays(PeriodReportParts::PeriodDays(period));
}
