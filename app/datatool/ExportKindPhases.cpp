// Export kind "phases": the training and nutrition phases, oldest first. Read only.
#include "ExportKinds.h"

#include "energy/EnergyStatKinds.h"
#include "energy/PhasesStat.h"
#include "storage/PData.h"

namespace {

// "#RRGGBB" of a stored colour (0x00BBGGRR), empty for none.
QString Colour(qint32 stored)
{
    // A phase without a colour gets an empty cell.
    if (stored == TPhaseStat::NoColor)
        return {};
    // The stored low byte is red, so 0x00336699 gives R 0x99, G 0x66 and B 0x33, that is
    // "#996633". Each byte is padded to two hex digits and then upper-cased.
    return QStringLiteral("#%1%2%3")
        .arg(stored & 0xFF, 2, 16, QLatin1Char('0'))
        .arg((stored >> 8) & 0xFF, 2, 16, QLatin1Char('0'))
        .arg((stored >> 16) & 0xFF, 2, 16, QLatin1Char('0'))
        .toUpper();
}

QString Rows(TExportSource& source, TCsvTable& table)
{
    RegisterEnergyStatKinds();
    source.OpenStatistics();
    for (const auto& record : StatLists(TPhaseStat::Kind)) {
        record->Load();
        // The start is the record's own date, and the end is the one stored in the phase.
        const auto& p = dynamic_cast<const TPhaseStat&>(*record->DBData);
        table.Add({Csv::Date(record->IDDate), Csv::Date(p.EndDate), Csv::Text(p.PhaseName), Csv::Text(p.PhaseNotes),
                   Colour(p.PhaseColor)});
    }
    return QStringLiteral("%1 phases").arg(table.Rows());
}

const ExportKindRegistration registration({
    QStringLiteral("phases"),
    QStringLiteral("one row per training and nutrition phase: start and end date, name, notes and colour (#RRGGBB, "
                   "empty for none)"),
    {QStringLiteral("Start"), QStringLiteral("End"), QStringLiteral("Name"), QStringLiteral("Notes"),
     QStringLiteral("Colour")},
    Rows,
});

} // namespace
