/*
 * Works out a day's total expenditure from its record without storing anything, picking a missing
 * activity factor locally.
 */
#include "reports/graphs/ReadOnlyEnergy.h"

#include "energy/EnergyQueries.h"
#include "energy/EnergyRecords.h"

double ReadOnlyTDEE(const TCalStat& record)
{
    if (record.PW == -1)
        return -1;
    // The factor GetTDEE would fill in, taken without storing it.
    float factor = record.AC;
    if (factor == 0) {
        if (!record.Parent || !InRecalcWindow(record.Day()))
            return -1;
        // A latest factor below 1 is replaced by the user's base factor.
        factor = LatestActivityFactor();
        if (factor < 1)
            factor = UserBaseActivityFactor();
    }
    return record.GetTEF() + record.GetRMR() * factor + record.GetSECE();
}
