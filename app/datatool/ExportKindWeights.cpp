// Export kind "weights": every weigh-in with its body fat and the lean and fat mass that follow
// from it. Read only.
#include "ExportKinds.h"

#include "energy/EnergyStatKinds.h"
#include "energy/WeightStat.h"
#include "storage/PData.h"

namespace {

QString Rows(TExportSource& source, TCsvTable& table)
{
    RegisterEnergyStatKinds();
    source.OpenStatistics();
    for (const auto& record : StatLists(TWeightStat::Kind)) {
        record->Load();
        const auto& w = dynamic_cast<const TWeightStat&>(*record->DBData);
        // -1 marks a weigh-in without a body fat percentage. Such a row leaves the body fat, lean
        // mass and fat mass cells empty.
        const bool known = w.BodyFatPerc != -1.0f;
        // Fat mass is weight times body fat over 100. At 80 kg and 20 % that is 16 kg fat and 64
        // kg lean.
        const double fat = known ? w.Weight * w.BodyFatPerc / 100 : 0;
        // The last cell says whether the calorie estimations restart at this weigh-in.
        table.Add({Csv::Date(record->IDDate), Csv::Number(w.Weight), known ? Csv::Number(w.BodyFatPerc) : QString(),
                   known ? Csv::Number(w.Weight - fat) : QString(), known ? Csv::Number(fat) : QString(),
                   w.RestartCalorieEstimations ? QStringLiteral("yes") : QStringLiteral("no")});
    }
    return QStringLiteral("%1 weigh-ins").arg(table.Rows());
}

const ExportKindRegistration registration({
    QStringLiteral("weights"),
    QStringLiteral("one row per weigh-in: date, weight, body fat %, lean and fat mass in kg (empty without a body "
                   "fat), and whether the estimates restart there"),
    {QStringLiteral("Date"), QStringLiteral("Weight (kg)"), QStringLiteral("Body fat (%)"),
     QStringLiteral("Lean mass (kg)"), QStringLiteral("Fat mass (kg)"), QStringLiteral("Restart estimates")},
    Rows,
});

} // namespace
