/*
 * Builds the calendar marker sources for fitness phases, weigh-ins, measurements and logged
 * activity. Each source pairs a per-day callback, which appends icons or phase colours to a
 * TDayMarkers, with an optional reset callback. The phase source reads every phase span once, on
 * first use, and drops that cache in its reset. The other sources look up the day's record afresh
 * on every call. A record that fails to parse is skipped, so it never stops the marking of other
 * days or phases.
 */
#include "EnergyDayMarkers.h"

#include "energy/CalorieStat.h"
#include "storage/Exceptions.h"
#include "storage/PData.h"
#include "storage/XMLData.h"
#include "storage/XMLUtil.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

namespace {

constexpr int kWeighInKind = 111;
constexpr int kMeasurementKind = 115;
constexpr int kPhaseKind = 116;
constexpr qint32 kNoColour = 0x1FFFFFFF;
constexpr float kRestingMET = 1.2f;

// The stored tree of a record, whether or not its kind's payload class is in the program.
const XMLNode* StoredTree(const TDBC& record)
{
    // Loads the raw XML tree straight from the record's file, so no typed payload class is needed;
    // ReadPhases treats a null tree as no phase.
    return record.File().Load(record.ID, record.IDDate, GetDataPassword());
}

bool HasLoggedActivity(TDBC& record)
{
    // The payload is loaded before the cast, and the cast assumes an energy-day record, which
    // ActivityMarkerSource ensures by finding the record under TCalStat::Kind.
    record.Load();
    auto& day = static_cast<TCalStat&>(*record.DBData);
    // An entry counts only above resting MET, with type 0 and a positive duration, and the day's
    // total from GetSECE must also be positive; an entry at 3.5 MET for 30 minutes with a zero
    // total marks nothing.
    const bool anyActivity = std::any_of(day.SECE.begin(), day.SECE.end(), [](const TSECERec& entry) {
        return entry.secMET > kRestingMET && entry.secType == 0 && entry.secDUR > 0;
    });
    return anyActivity && day.GetSECE() > 0;
}

struct TPhaseSpan {
    int Start;
    int End;
    QColor Colour;
};

std::vector<TPhaseSpan> ReadPhases()
{
    std::vector<TPhaseSpan> phases;
    for (const auto& record : StatLists(kPhaseKind)) {
        // A phase whose file cannot be parsed is skipped, and the remaining phases are still read.
        try {
            const XMLNode* phase = StoredTree(*record);
            if (!phase)
                continue;
            // Phases without a colour are left off the calendar; the start comes from the record's
            // day and the end from PEndDate, both truncated to whole days.
            const QColor colour = StoredPhaseColour(phase->GetAttrI(u"PColor"));
            if (colour.isValid())
                phases.push_back({int(std::trunc(record->IDDate)), int(std::trunc(phase->GetAttrF(u"PEndDate"))),
                                  colour});
        } catch (const EInvalidXMLFile&) {
        }
    }
    return phases;
}

TMarkerSource IconWhenRecorded(int kind, TDayIcon icon)
{
    // There is no reset step because nothing is cached: each day asks FindStat again.
    return {[kind, icon](int day, TDayMarkers& markers) {
                if (FindStat(kind, day))
                    markers.Icons.push_back(icon);
            },
            {}};
}

} // namespace

QColor StoredPhaseColour(qint32 stored)
{
    if (stored == kNoColour)
        return {};
    // Red is the low byte, green the next and blue the third, so 0x00A5FF gives red 255, green 165
    // and blue 0.
    return QColor(stored & 0xFF, (stored >> 8) & 0xFF, (stored >> 16) & 0xFF);
}

TMarkerSource PhaseMarkerSource()
{
    // The phase list is read once and kept until the markers are forgotten.
    auto phases = std::make_shared<std::optional<std::vector<TPhaseSpan>>>();
    return {[phases](int day, TDayMarkers& markers) {
                // The first day asked reads all phases; the reset callback empties the optional,
                // so the next query reads them again.
                if (!*phases)
                    *phases = ReadPhases();
                for (const TPhaseSpan& phase : **phases) {
                    // Both ends are inclusive, and overlapping phases each add their own colour to
                    // the same day.
                    if (phase.Start <= day && day <= phase.End)
                        markers.PhaseColours.push_back(phase.Colour);
                }
            },
            [phases] { phases->reset(); }};
}

TMarkerSource WeighInMarkerSource() { return IconWhenRecorded(kWeighInKind, TDayIcon::WeighIn); }

TMarkerSource MeasurementMarkerSource() { return IconWhenRecorded(kMeasurementKind, TDayIcon::Measurement); }

TMarkerSource ActivityMarkerSource()
{
    return {[](int day, TDayMarkers& markers) {
                TDBC* energy = FindStat(TCalStat::Kind, day);
                if (!energy)
                    return;
                try {
                    if (HasLoggedActivity(*energy))
                        markers.Icons.push_back(TDayIcon::Activity);
                } catch (const EInvalidXMLFile&) {
                }
            },
            {}};
}
