/*
 * Builds one flat row per logged activity entry across every stored day, for the given user rather
 * than the logged-in one. Each day's record is loaded, its resting rate worked out from that
 * user's age on the day, sex, height and the record's projected weight, and each entry is turned
 * into burned and added energy.
 */
#include "ActivityExport.h"

#include "ActivityEnergy.h"

#include "energy/CalorieStat.h"
#include "energy/EnergyFormulas.h"
#include "energy/EnergyQueries.h"
#include "shell/UsersData.h"
#include "storage/PData.h"

#include <cmath>

std::vector<TLoggedActivity> LoggedActivities(const TUser& user)
{
    std::vector<TLoggedActivity> rows;
    for (const auto& container : StatLists(TCalStat::Kind)) {
        container->Load();
        const auto& record = static_cast<const TCalStat&>(*container->DBData);
        if (record.SECE.empty())
            continue;
        const double day = std::trunc(container->IDDate);
        // The day's RMR as the record works it out, for this user rather than the logged-in one.
        double rmr = 1440;
        // A PW of -1 marks a day without a projected weight; such a day keeps the average 1440
        // kcal rate.
        if (record.PW != -1) {
            rmr = ComputeRMR(AgeAtDay(user.UBirthDate, day), user.USex, record.PW, user.UHeight,
                             float(ProjectedBodyFatFor(day, record.PW)));
        }
        for (const TSECERec& entry : record.SECE) {
            // secTime keeps only its fraction, the time of day; the whole day comes from the
            // container's date.
            rows.push_back({day, entry.secTime - std::floor(entry.secTime), entry.secName, entry.secMET, entry.secDUR,
                            BurnedEnergy(entry.secMET, entry.secDUR, rmr), AddedEnergy(entry.secMET, entry.secDUR, rmr),
                            entry.secType != 0});
        }
    }
    return rows;
}
