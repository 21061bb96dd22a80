// Export kinds "workouts" (one row per exercise row of every workout log, each with its
// workout's MET, duration and energy) and "records" (one row per personal record). Read only: the exercise dictionary is read without the fixed
// classifications a start-up would add.
#include "ExportKinds.h"

#include "training/TrainCalc.h"
#include "training/TrainDB.h"

#include "activity/ActivityEnergy.h"
#include "energy/CalorieStat.h"
#include "energy/EnergyFormulas.h"
#include "energy/EnergyQueries.h"
#include "energy/EnergyStatKinds.h"

#include "shell/TimeText.h"
#include "shell/UsersData.h"
#include "storage/PData.h"

#include <cmath>

namespace {

QString Side(TLimb limb)
{
    switch (limb) {
    case lLeft: return QStringLiteral("left");
    case lRight: return QStringLiteral("right");
    case lBiLateral: break;
    }
    return QStringLiteral("both");
}

QString Count(qint32 value) { return value == -1 ? QString() : QString::number(value); }

QString Computed(double value, int decimals = 2) { return value == -1 ? QString() : Csv::Number(value, decimals); }

// The weight as typed, with "." whatever the user's decimal character.
QString WeightText(const TWeightWrap& w) { return Csv::Text(QString(w.Quant).replace(u',', u'.')); }

QString DistanceText(const TDistWrap& d) { return d.Quant == -1 ? QString() : Csv::Number(d.Quant, 4); }

QString DistanceUnit(const TDistWrap& d) { return d.Quant == -1 ? QString() : DistUnitWord(d.DMetric, false); }

void Prepare(TExportSource& source)
{
    RegisterEnergyStatKinds();
    RegisterTrainStatKinds();
    ReadDrillDictionary(GetDataFolder());
    source.OpenStatistics();
}

// The day's resting rate as its energy record works it out, for the exported user rather than a
// logged-in one; an average person's 1440 kcal when the day has no projected weight.
double DayRMR(const TUser& user, double day)
{
    TDBC* container = FindStat(TCalStat::Kind, day);
    if (!container)
        return kAveragePersonRMR;
    container->Load();
    const auto* record = dynamic_cast<const TCalStat*>(container->DBData.get());
    if (!record || record->PW <= 0)
        return kAveragePersonRMR;
    return ComputeRMR(AgeAtDay(user.UBirthDate, day), user.USex, record->PW, user.UHeight,
                      float(ProjectedBodyFatFor(day, record->PW)));
}

// The workout's MET, minutes, and the energy it burns and adds in kcal; empty when unset.
QStringList WorkoutEnergyCells(const TWorkout& w, double rmr)
{
    const QString met = w.MET < 0 ? QString() : Csv::Number(w.MET, 2);
    const QString minutes = w.Duration < 0 ? QString() : QString::number(w.Duration);
    if (w.MET < 0 || w.Duration < 0)
        return {met, minutes, QString(), QString()};
    return {met, minutes, Csv::Number(BurnedEnergy(w.MET, w.Duration, rmr), 0),
            Csv::Number(AddedEnergy(w.MET, w.Duration, rmr), 0)};
}

QString WorkoutRows(TExportSource& source, TCsvTable& table)
{
    Prepare(source);
    int workouts = 0;
    for (const auto& record : StatLists(TWWrapper::Kind)) {
        record->Load();
        const double rmr = DayRMR(source.User(), std::floor(record->IDDate));
        for (const auto& w : dynamic_cast<const TWWrapper&>(*record->DBData).WList) {
            ++workouts;
            const QStringList energy = WorkoutEnergyCells(*w, rmr);
            const int rowsBefore = table.Rows();
            QString section;
            for (const auto& r : w->WSets) {
                if (const auto* s = dynamic_cast<const TWSection*>(r.get())) {
                    section = s->Name;
                    continue;
                }
                const auto& row = static_cast<const TDrillSet&>(*r);
                const TDrill* drill = row.WDrillID == -1 ? nullptr : FindDrill(row.WDrillID);
                if (!drill) {
                    section.clear(); // an empty row ends its section
                    continue;
                }
                const TDrillPR* pr = FindDrillPR(row.WDrillID, row.WLimb, record->IDDate);
                const int reps = row.CalculateReps(pr);
                const bool weighted = drill->DrillTDM == tdmWeight;
                const bool lifts = weighted && reps != -1;
                table.Add(QStringList{Csv::Date(record->IDDate), Csv::Text(w->Name), Csv::Text(section), Csv::Text(drill->Name),
                           Side(row.WLimb), Count(row.WSets), Csv::Text(row.WReps), WeightText(row.WWeight),
                           row.WWeight.Quant.isEmpty() ? QString() : row.WWeight.GetMetricStr(),
                           DistanceText(row.WDist), DistanceUnit(row.WDist), Count(row.WDuration), Count(row.WRest),
                           Csv::Text(row.WTempo), Computed(row.CalculateVolume(pr)),
                           lifts ? QString::number(qint64(reps) * (row.WSets <= 0 ? 1 : row.WSets)) : QString(),
                           weighted ? Computed(row.CalculatePNRM(1, pr), 1) : QString()} + energy);
            }
            // A workout without exercise rows still has its line, for its MET and energy.
            if (table.Rows() == rowsBefore) {
                QStringList cells{Csv::Date(record->IDDate), Csv::Text(w->Name)};
                while (cells.size() < 17)
                    cells << QString();
                table.Add(cells + energy);
            }
        }
    }
    return QStringLiteral("%1 workouts, %2 exercise rows").arg(workouts).arg(table.Rows());
}

QString RecordRows(TExportSource& source, TCsvTable& table)
{
    Prepare(source);
    for (const auto& record : StatLists(TPRWrapper::Kind)) {
        record->Load();
        for (const auto& pr : dynamic_cast<const TPRWrapper&>(*record->DBData).PRList) {
            const TDrill* drill = FindDrill(pr->DrillID);
            const double oneRM = drill && drill->DrillTDM == tdmWeight ? pr->Get1RM(tdtKG) : -1;
            table.Add({Csv::Date(record->IDDate), Csv::Text(drill ? drill->Name : QString()), Side(pr->PRLimb),
                       Csv::Text(pr->GetRecordStr()), WeightText(pr->PRWeight),
                       pr->PRWeight.Quant.isEmpty() ? QString() : pr->PRWeight.GetMetricStr(), Count(pr->PRReps),
                       pr->PRTime < 0 ? QString() : QString::number(std::lround(pr->PRTime * 86400)),
                       DistanceText(pr->PRDistance), DistanceUnit(pr->PRDistance), Csv::Text(pr->PRNotes),
                       Computed(oneRM), pr->IsValid() ? QStringLiteral("yes") : QStringLiteral("no")});
        }
    }
    return QStringLiteral("%1 personal records").arg(table.Rows());
}

const ExportKindRegistration workouts({
    QStringLiteral("workouts"),
    QStringLiteral("one row per exercise row of every workout log: date, workout, section, exercise, side, sets, "
                   "reps and weight as typed, units, distance, duration and rest in seconds, tempo, and the row's "
                   "volume (weight x reps x sets in the row's unit, or reps x sets), lifts and %1RM, then the "
                   "workout's MET, minutes and the energy it burns and adds in kcal (a workout without exercise "
                   "rows gets one row of its own)"),
    {QStringLiteral("Date"), QStringLiteral("Workout"), QStringLiteral("Section"), QStringLiteral("Exercise"),
     QStringLiteral("Side"), QStringLiteral("Sets"), QStringLiteral("Reps"), QStringLiteral("Weight"),
     QStringLiteral("Weight unit"), QStringLiteral("Distance"), QStringLiteral("Distance unit"),
     QStringLiteral("Duration (s)"), QStringLiteral("Rest (s)"), QStringLiteral("Tempo"), QStringLiteral("Volume"),
     QStringLiteral("Lifts"), QStringLiteral("%1RM"), QStringLiteral("Workout MET"),
     QStringLiteral("Workout minutes"), QStringLiteral("Workout energy (kcal)"), QStringLiteral("Workout added (kcal)")},
    WorkoutRows,
});

const ExportKindRegistration records({
    QStringLiteral("records"),
    QStringLiteral("one row per personal record: date, exercise, side, the record as the program shows it, weight "
                   "and unit, reps, time in seconds, distance and unit, notes, the 1RM in kg it gives, and whether "
                   "it is valid for its exercise"),
    {QStringLiteral("Date"), QStringLiteral("Exercise"), QStringLiteral("Side"), QStringLiteral("Record"),
     QStringLiteral("Weight"), QStringLiteral("Weight unit"), QStringLiteral("Reps"), QStringLiteral("Time (s)"),
     QStringLiteral("Distance"), QStringLiteral("Distance unit"), QStringLiteral("Notes"), QStringLiteral("1RM (kg)"),
     QStringLiteral("Valid")},
    RecordRows,
});

} // namespace
