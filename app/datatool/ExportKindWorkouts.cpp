// Export kinds "workouts" (one row per row of every workout log that holds anything, each with
// its workout's and its section's fields) and "records" (one row per personal record). Read
// only: the exercise dictionary is read without the fixed classifications a start-up would add.
#include "ExportKinds.h"

#include "training/TrainCalc.h"
#include "training/TrainDB.h"

#include "activity/ActivityEnergy.h"
#include "energy/CalorieStat.h"
#include "energy/EnergyStatKinds.h"

#include "shell/TimeText.h"
#include "shell/UsersData.h"
#include "storage/PData.h"

#include <algorithm>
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

// The rate the day's energy record counts exercise at, for the exported user rather than a
// logged-in one; a day without a record counts as one without a projected weight.
double DayRMR(const TUser& user, double day)
{
    TDBC* container = FindStat(TCalStat::Kind, day);
    if (!container)
        return TCalStat::RMRWithoutWeight;
    container->Load();
    const auto* record = dynamic_cast<const TCalStat*>(container->DBData.get());
    return record ? record->GetExerciseRMR(user) : TCalStat::RMRWithoutWeight;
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

// The values of the user-defined columns, one "Name: value" a line; blank values left out.
QString UserValues(const std::vector<TUDCVal>& values)
{
    QStringList lines;
    for (const TUDCVal& v : values) {
        if (!v.ColValue.isEmpty())
            lines << v.ColName + QStringLiteral(": ") + v.ColValue;
    }
    return Csv::Text(lines.join(u'\n'));
}

// Rounds, duration, rest, notes and user-defined values of a section; blank without one.
QStringList SectionCells(const TWSection* s)
{
    if (!s)
        return QStringList(5);
    return {Count(s->Reps), Count(s->Duration), Count(s->Rest), Csv::Text(s->Notes), UserValues(s->UDCValues)};
}

bool HasUserValues(const std::vector<TUDCVal>& values)
{
    return std::any_of(values.begin(), values.end(), [](const TUDCVal& v) { return !v.ColValue.isEmpty(); });
}

// Whether anything was typed into a row without a known exercise: such a row (a note between
// exercises, say) ends its section, and is a line of its own when it holds anything.
bool HoldsAnything(const TDrillSet& row)
{
    return row.WDrillID != -1 || !row.WNotes.isEmpty() || HasUserValues(row.UDCValues) || row.WSets != -1 ||
           !row.WReps.isEmpty() || !row.WWeight.Quant.isEmpty() || !row.WTempo.isEmpty() || row.WDist.Quant != -1 ||
           row.WDuration != -1 || row.WRest != -1;
}

// From the exercise to the %1RM: the row as typed and what it computes to. Without a known
// exercise only the typed fields.
QStringList RowCells(const TDrillSet& row, const TDrill* drill, double day)
{
    const TDrillPR* pr = drill ? FindDrillPR(row.WDrillID, row.WLimb, day) : nullptr;
    const int reps = drill ? row.CalculateReps(pr) : -1;
    const bool weighted = drill && drill->DrillTDM == tdmWeight;
    const bool lifts = weighted && reps != -1;
    return {Csv::Text(drill ? drill->Name : QString()), drill ? Side(row.WLimb) : QString(), Count(row.WSets),
            Csv::Text(row.WReps), WeightText(row.WWeight),
            row.WWeight.Quant.isEmpty() ? QString() : row.WWeight.GetMetricStr(), DistanceText(row.WDist),
            DistanceUnit(row.WDist), Count(row.WDuration), Count(row.WRest), Csv::Text(row.WTempo),
            drill ? Computed(row.CalculateVolume(pr)) : QString(),
            lifts ? QString::number(qint64(reps) * (row.WSets <= 0 ? 1 : row.WSets)) : QString(),
            weighted ? Computed(row.CalculatePNRM(1, pr), 1) : QString()};
}

// The lines of one workout: one per exercise row and per row holding only notes or values, one
// for a section with no exercise rows, one for a workout with no rows at all. Every line
// carries the workout's own fields and those of the section it belongs to.
void AddWorkout(TCsvTable& table, double day, const TWorkout& w, double rmr)
{
    const QStringList workoutCells = WorkoutEnergyCells(w, rmr) +
        QStringList{w.TOD < 0 ? QString() : Csv::Time(w.TOD - std::floor(w.TOD)), Csv::Text(w.METName),
                    Csv::Text(w.Notes)};
    const auto add = [&](const TWSection* section, const QStringList& row, const QStringList& own) {
        table.Add(QStringList{Csv::Date(day), Csv::Text(w.Name), Csv::Text(section ? section->Name : QString())} + row +
                  workoutCells + SectionCells(section) + own);
    };
    const int rowsBefore = table.Rows();
    const TWSection* section = nullptr;
    bool sectionHasRows = false;
    const auto closeSection = [&] {
        if (section && !sectionHasRows)
            add(section, QStringList(14), QStringList(2));
        section = nullptr;
    };
    for (const auto& r : w.WSets) {
        if (const auto* s = dynamic_cast<const TWSection*>(r.get())) {
            closeSection();
            section = s;
            sectionHasRows = false;
            continue;
        }
        const auto& row = static_cast<const TDrillSet&>(*r);
        const TDrill* drill = row.WDrillID == -1 ? nullptr : FindDrill(row.WDrillID);
        if (!drill)
            closeSection(); // a row without an exercise ends its section
        else
            sectionHasRows = true;
        if (drill || HoldsAnything(row))
            add(section, RowCells(row, drill, day), {Csv::Text(row.WNotes), UserValues(row.UDCValues)});
    }
    closeSection();
    if (table.Rows() == rowsBefore)
        add(nullptr, QStringList(14), QStringList(2)); // still listed, for its MET and energy
}

QString WorkoutRows(TExportSource& source, TCsvTable& table)
{
    Prepare(source);
    int workouts = 0;
    for (const auto& record : StatLists(TWWrapper::Kind)) {
        record->Load();
        const double day = std::floor(record->IDDate);
        const double rmr = DayRMR(source.User(), day);
        for (const auto& w : dynamic_cast<const TWWrapper&>(*record->DBData).WList) {
            ++workouts;
            AddWorkout(table, day, *w, rmr);
        }
    }
    return QStringLiteral("%1 workouts, %2 rows").arg(workouts).arg(table.Rows());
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
                   "workout's MET, minutes and the energy it burns and adds in kcal, its time of day, MET "
                   "description and notes, the section's rounds, duration and rest in seconds, notes and "
                   "user-defined values, and the row's notes and user-defined values (one \"Name: value\" a line). "
                   "A row holding only notes or values, a section without exercise rows and a workout without rows "
                   "get a row of their own"),
    {QStringLiteral("Date"), QStringLiteral("Workout"), QStringLiteral("Section"), QStringLiteral("Exercise"),
     QStringLiteral("Side"), QStringLiteral("Sets"), QStringLiteral("Reps"), QStringLiteral("Weight"),
     QStringLiteral("Weight unit"), QStringLiteral("Distance"), QStringLiteral("Distance unit"),
     QStringLiteral("Duration (s)"), QStringLiteral("Rest (s)"), QStringLiteral("Tempo"), QStringLiteral("Volume"),
     QStringLiteral("Lifts"), QStringLiteral("%1RM"), QStringLiteral("Workout MET"),
     QStringLiteral("Workout minutes"), QStringLiteral("Workout energy (kcal)"), QStringLiteral("Workout added (kcal)"),
     QStringLiteral("Workout time"), QStringLiteral("Workout MET description"), QStringLiteral("Workout notes"),
     QStringLiteral("Section rounds"), QStringLiteral("Section duration (s)"), QStringLiteral("Section rest (s)"),
     QStringLiteral("Section notes"), QStringLiteral("Section user-defined values"), QStringLiteral("Notes"),
     QStringLiteral("User-defined values")},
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
