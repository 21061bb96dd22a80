#include "energy/EnergyStatKinds.h"

#include "energy/CalorieStat.h"
#include "energy/MeasureStat.h"
#include "energy/PhasesStat.h"
#include "energy/RecoveryStat.h"
#include "energy/WeightStat.h"

namespace {

// The payload keeps the container it belongs to as its parent.
template <class Payload>
std::unique_ptr<TDBD> NewPayload(TDBC* parent)
{
    return std::make_unique<Payload>(parent);
}

} // namespace

// Registers one factory per energy record kind, so that whenever the statistics store builds a
// payload of a kind, it gets this subsystem's class for it.
void RegisterEnergyStatKinds()
{
    RegisterStatKind(TWeightStat::Kind, NewPayload<TWeightStat>);
    RegisterStatKind(TCalStat::Kind, NewPayload<TCalStat>);
    RegisterStatKind(TWeightGoalStat::Kind, NewPayload<TWeightGoalStat>);
    RegisterStatKind(TMeasureStat::Kind, NewPayload<TMeasureStat>);
    RegisterStatKind(TPhaseStat::Kind, NewPayload<TPhaseStat>);
    RegisterStatKind(TRecoveryStat::Kind, NewPayload<TRecoveryStat>);
}
