#include "energy/EnergyStatKinds.h"

#include "energy/CalorieStat.h"
#include "energy/WeightStat.h"

namespace {

template <class Payload>
std::unique_ptr<TDBD> NewPayload(TDBC* parent)
{
    return std::make_unique<Payload>(parent);
}

} // namespace

void RegisterEnergyStatKinds()
{
    RegisterStatKind(TWeightStat::Kind, NewPayload<TWeightStat>);
    RegisterStatKind(TCalStat::Kind, NewPayload<TCalStat>);
    RegisterStatKind(TWeightGoalStat::Kind, NewPayload<TWeightGoalStat>);
}
