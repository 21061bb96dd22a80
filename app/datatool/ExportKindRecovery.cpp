// Export kind "recovery": every day's recovery answers with the recovery score. Read only.
#include "ExportKinds.h"

#include "energy/EnergyStatKinds.h"
#include "energy/RecoveryStat.h"
#include "storage/PData.h"

namespace {

// The answer's text, empty when not answered (or out of range in a damaged record).
QString Answer(std::size_t question, qint32 index)
{
    // question is 0 to 5 in the order Rows passes them. An index of -1 (unanswered), or any index
    // past the list, gives an empty cell rather than an out-of-range lookup.
    const QStringList& answers = RecoveryQuestions()[question].Answers;
    return index >= 0 && index < answers.size() ? Csv::Text(answers[index]) : QString();
}

QString Rows(TExportSource& source, TCsvTable& table)
{
    RegisterEnergyStatKinds();
    source.OpenStatistics();
    for (const auto& record : StatLists(TRecoveryStat::Kind)) {
        record->Load();
        const auto& r = dynamic_cast<const TRecoveryStat&>(*record->DBData);
        // GetRecScore yields -1 when the score cannot be given, and that becomes an empty cell.
        const double score = GetRecScore(r);
        // -1 marks unset hours slept or wake-up time. Hours are written with one decimal.
        table.Add({Csv::Date(record->IDDate), r.HoursSlept == -1 ? QString() : Csv::Number(r.HoursSlept, 1),
                   r.RWakeUpTime == -1 ? QString() : Csv::Time(r.RWakeUpTime),
                   r.RColds == TRecoveryStat::Colds ? QStringLiteral("yes") : QStringLiteral("no"), Answer(0, r.RSleep),
                   Answer(1, r.RApetite), Answer(2, r.RPulse), Answer(3, r.REnergy), Answer(4, r.RPerformance),
                   Answer(5, r.RDesire), score == -1 ? QString() : Csv::Number(score)});
    }
    return QStringLiteral("%1 days of recovery").arg(table.Rows());
}

const ExportKindRegistration registration({
    QStringLiteral("recovery"),
    QStringLiteral("one row per day of recovery: date, hours slept, wake-up time, colds, the six answers and the "
                   "recovery score (empty when an answer is missing)"),
    {QStringLiteral("Date"), QStringLiteral("Hours slept"), QStringLiteral("Wake-up time"), QStringLiteral("Colds"),
     QStringLiteral("Sleep"), QStringLiteral("Appetite"), QStringLiteral("Waking pulse"), QStringLiteral("Energy"),
     QStringLiteral("Performance"), QStringLiteral("Desire to train"), QStringLiteral("Recovery score")},
    Rows,
});

} // namespace
