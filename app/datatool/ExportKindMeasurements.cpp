// Export kind "measurements": the body measurements of every day, in cm. Read only.
#include "ExportKinds.h"

#include "energy/EnergyStatKinds.h"
#include "energy/MeasureStat.h"
#include "storage/PData.h"

namespace {

// Makes one row per stored measurement record: its date, then each stored value.
QString Rows(TExportSource& source, TCsvTable& table)
{
    // The energy statistic kinds are registered before the statistics are opened, as in every kind
    // here that reads them.
    RegisterEnergyStatKinds();
    source.OpenStatistics();
    for (const auto& record : StatLists(TMeasureStat::Kind)) {
        // Load fills DBData before the cast. The reference dynamic_cast throws std::bad_cast if
        // the record holds some other type.
        record->Load();
        const auto& m = dynamic_cast<const TMeasureStat&>(*record->DBData);
        QStringList cells{Csv::Date(record->IDDate)};
        // -1 marks a circumference not measured and becomes an empty cell. The values follow the
        // stored order, which the thirteen header columns repeat.
        for (const double cm : m.Values)
            cells << (cm == -1 ? QString() : Csv::Number(cm));
        table.Add(cells);
    }
    return QStringLiteral("%1 days of measurements").arg(table.Rows());
}

// In the order of the stored fields.
const ExportKindRegistration registration({
    QStringLiteral("measurements"),
    QStringLiteral("one row per day of body measurements: date and thirteen circumferences in cm (empty when not "
                   "measured)"),
    {QStringLiteral("Date"), QStringLiteral("Neck (cm)"), QStringLiteral("Shoulders (cm)"), QStringLiteral("Chest (cm)"),
     QStringLiteral("Left biceps (cm)"), QStringLiteral("Right biceps (cm)"), QStringLiteral("Left forearm (cm)"),
     QStringLiteral("Right forearm (cm)"), QStringLiteral("Waist (cm)"), QStringLiteral("Hips (cm)"),
     QStringLiteral("Left thigh (cm)"), QStringLiteral("Right thigh (cm)"), QStringLiteral("Left calf (cm)"),
     QStringLiteral("Right calf (cm)")},
    Rows,
});

} // namespace
