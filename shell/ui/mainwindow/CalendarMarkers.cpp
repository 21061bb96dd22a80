#include "CalendarMarkers.h"

#include "energy/CalorieStat.h"
#include "storage/Exceptions.h"
#include "storage/PData.h"
#include "storage/XMLData.h"
#include "storage/XMLUtil.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kWeighInKind = 111;
constexpr int kMeasurementKind = 115;
constexpr int kPhaseKind = 116;
constexpr int kWorkoutKind = 120;
constexpr qint32 kNoColour = 0x1FFFFFFF;
constexpr float kRestingMET = 1.2f;

// The stored tree of a record, whether or not its kind's payload class is in the program.
const XMLNode* StoredTree(const TDBC& record)
{
    return record.File().Load(record.ID, record.IDDate, GetDataPassword());
}

bool HasLoggedActivity(TDBC& record)
{
    record.Load();
    auto& day = static_cast<TCalStat&>(*record.DBData);
    const bool anyActivity = std::any_of(day.SECE.begin(), day.SECE.end(), [](const TSECERec& entry) {
        return entry.secMET > kRestingMET && entry.secType == 0 && entry.secDUR > 0;
    });
    return anyActivity && day.GetSECE() > 0;
}

} // namespace

QColor StoredPhaseColour(qint32 stored)
{
    if (stored == kNoColour)
        return {};
    return QColor(stored & 0xFF, (stored >> 8) & 0xFF, (stored >> 16) & 0xFF);
}

void TCalendarMarkers::Clear()
{
    m_phasesRead = false;
    m_phases.clear();
    m_workoutDays.clear();
}

void TCalendarMarkers::ReadPhases()
{
    m_phasesRead = true;
    for (const auto& record : StatLists(kPhaseKind)) {
        try {
            const XMLNode* phase = StoredTree(*record);
            if (!phase)
                continue;
            const QColor colour = StoredPhaseColour(phase->GetAttrI(u"PColor"));
            if (colour.isValid())
                m_phases.push_back({int(std::trunc(record->IDDate)), int(std::trunc(phase->GetAttrF(u"PEndDate"))),
                                    colour});
        } catch (const EInvalidXMLFile&) {
        }
    }
}

bool TCalendarMarkers::HasWorkout(int day)
{
    if (auto known = m_workoutDays.constFind(day); known != m_workoutDays.cend())
        return *known;
    bool any = false;
    if (const TDBC* record = FindStat(kWorkoutKind, day)) {
        try {
            const XMLNode* workouts = StoredTree(*record);
            any = workouts && !workouts->Children.empty();
        } catch (const EInvalidXMLFile&) {
        }
    }
    m_workoutDays.insert(day, any);
    return any;
}

TDayMarkers TCalendarMarkers::MarkersOf(double date)
{
    TDayMarkers markers;
    if (!IsStatStoreOpen())
        return markers;
    const int day = int(std::trunc(date));
    if (!m_phasesRead)
        ReadPhases();
    for (const TPhase& phase : m_phases) {
        if (phase.Start <= day && day <= phase.End)
            markers.PhaseColours.push_back(phase.Colour);
    }
    if (FindStat(kWeighInKind, day))
        markers.Icons.push_back(TDayIcon::WeighIn);
    if (FindStat(kMeasurementKind, day))
        markers.Icons.push_back(TDayIcon::Measurement);
    if (HasWorkout(day))
        markers.Icons.push_back(TDayIcon::Workout);
    if (TDBC* energy = FindStat(TCalStat::Kind, day)) {
        try {
            if (HasLoggedActivity(*energy))
                markers.Icons.push_back(TDayIcon::Activity);
        } catch (const EInvalidXMLFile&) {
        }
    }
    return markers;
}
