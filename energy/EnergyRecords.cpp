/*
 * Gives the energy code the logged-in user and typed access to one day's records in the statistics
 * store. Each lookup asks the store for the container of a kind and day, loads it, and checks that
 * its payload is the expected class before handing it out.
 */
#include "energy/EnergyRecords.h"

#include "energy/EnergyFormulas.h"
#include "shell/UsersData.h"
#include "storage/Exceptions.h"

const TUser& EnergyUser()
{
    // Throwing here rather than returning null means that age, activity factor and the record
    // lookups all fail the same way when no user is logged in.
    const TUser* user = CurrentUser();
    if (!user)
        throw EInternalError(QStringLiteral("Energy model: nobody is logged in"));
    return *user;
}

int UserAgeAt(double day) { return AgeAtDay(EnergyUser().UBirthDate, day); }

float UserBaseActivityFactor()
{
    const TUser& user = EnergyUser();
    return BaseActivityFactor(user.USex, user.UActivityLevel);
}

namespace {

// Loads before casting because the payload may not be in memory yet. A payload of another class
// throws rather than returning null, so the Find functions return null only when the day has no
// container.
template <class Payload>
Payload& PayloadOf(TDBC& container)
{
    container.Load();
    auto* payload = dynamic_cast<Payload*>(container.DBData.get());
    if (!payload) {
        throw EInternalError(
            QStringLiteral("Energy model: record kind %1 has a foreign payload class").arg(container.ID));
    }
    return *payload;
}

} // namespace

TCalStat* FindCalStat(double day)
{
    TDBC* container = FindStat(TCalStat::Kind, day);
    return container ? &PayloadOf<TCalStat>(*container) : nullptr;
}

TCalStat& GetCalStat(double day) { return PayloadOf<TCalStat>(*GetStat(TCalStat::Kind, day)); }

TWeightStat& WeighInOf(TDBC& container) { return PayloadOf<TWeightStat>(container); }

TWeightStat* FindWeighIn(double day)
{
    TDBC* container = FindStat(TWeightStat::Kind, day);
    return container ? &WeighInOf(*container) : nullptr;
}
