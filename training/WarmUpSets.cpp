/*
 * Toggles the warm-up mark on exercise rows and counts warm-up sets, multiplying each row by its
 * section's rounds. The count feeds the note shown beside volume figures.
 */
#include "training/WarmUpSets.h"

#include <algorithm>

bool ToggleWarmUp(TWorkout& W, int R)
{
    if (R < 0 || R >= int(W.WSets.size()))
        return false;
    auto* row = dynamic_cast<TDrillSet*>(W.WSets[std::size_t(R)].get());
    if (!row || row->WDrillID == -1)
        return false;
    row->WWarmUp = !row->WWarmUp;
    return true;
}

int WarmUpSetCount(const TWorkout& W)
{
    // A section row sets the rounds for the rows that follow it. Example: a section of 3 rounds
    // holding a warm-up row of 2 sets adds 6. A section with no reps counts as 1 round.
    int rounds = 1;
    qint64 count = 0;
    for (const auto& r : W.WSets) {
        if (const auto* section = dynamic_cast<const TWSection*>(r.get())) {
            rounds = section->Reps > 0 ? section->Reps : 1;
            continue;
        }
        // Every row that is not a section is taken to be an exercise row.
        const auto& row = static_cast<const TDrillSet&>(*r);
        if (row.WDrillID == -1) {
            rounds = 1; // an empty row ends the section's rounds, as in the totals
            continue;
        }
        if (row.WWarmUp)
            count += qint64(rounds) * (row.WSets > 0 ? row.WSets : 1);
    }
    // The count is summed in 64 bits and capped, so large reps and sets cannot overflow the int
    // result.
    return int(std::min<qint64>(count, INT32_MAX));
}

QString WarmUpNote(const TWorkout& W)
{
    const int sets = WarmUpSetCount(W);
    if (sets == 0)
        return {};
    // Built by joining: "%1RM" would be taken for a place marker by QString::arg.
    return QStringLiteral("Volume and Avg. %1RM: working sets only, ") + QString::number(sets) +
           (sets == 1 ? QStringLiteral(" warm-up set left out") : QStringLiteral(" warm-up sets left out"));
}
