// Export kind "activities": every activity a user logged, one row each, from the daily energy
// records: the activity log's entries and those the workouts generate. Read only.
#include "ExportKinds.h"

#include "activity/ActivityExport.h"
#include "energy/EnergyStatKinds.h"

namespace {

QString Rows(TExportSource& source, TCsvTable& table)
{
    RegisterEnergyStatKinds();
    source.OpenStatistics();
    for (const TLoggedActivity& activity : LoggedActivities(source.User())) {
        table.Add({Csv::Date(activity.Day), Csv::Time(activity.Time), Csv::Text(activity.Name), Csv::Number(activity.MET),
                   Csv::Number(activity.Minutes, 0), Csv::Number(activity.Burned), Csv::Number(activity.Added),
                   activity.FromWorkout ? QStringLiteral("yes") : QStringLiteral("no")});
    }
    return QStringLiteral("%1 activities").arg(table.Rows());
}

const ExportKindRegistration registration({
    QStringLiteral("activities"),
    QStringLiteral("one row per logged activity: date, time, name, MET, minutes, energy burned and added in kcal, "
                   "and whether a workout made it"),
    {QStringLiteral("Date"), QStringLiteral("Time"), QStringLiteral("Activity"), QStringLiteral("MET"),
     QStringLiteral("Minutes"), QStringLiteral("Burned (kcal)"), QStringLiteral("Added (kcal)"),
     QStringLiteral("From workout")},
    Rows,
});

} // namespace
