/*
 * Keeps a process-wide list of marker sources filled by registration. A day's markers are gathered
 * by asking each source in registration order, and the icons are then sorted and deduplicated.
 */
#include "CalendarMarkers.h"

#include "storage/PData.h"

#include <algorithm>
#include <cmath>

namespace {

std::vector<TMarkerSource>& Sources()
{
    // A function-local static is constructed on first use, even when registration happens during
    // static initialisation.
    static std::vector<TMarkerSource> sources;
    return sources;
}

} // namespace

void RegisterCalendarMarkerSource(TMarkerSource source) { Sources().push_back(std::move(source)); }

void TCalendarMarkers::Clear()
{
    for (const TMarkerSource& source : Sources()) {
        if (source.Forget)
            source.Forget();
    }
}

TDayMarkers TCalendarMarkers::MarkersOf(double date) const
{
    TDayMarkers markers;
    if (!IsStatStoreOpen())
        return markers;
    // Drops the time of day; for example, 45000.75 becomes day 45000.
    const int day = int(std::trunc(date));
    for (const TMarkerSource& source : Sources())
        source.Mark(day, markers);
    // One icon of each kind, in a fixed order whichever source added it first.
    std::sort(markers.Icons.begin(), markers.Icons.end());
    // Sorting orders the icons by TDayIcon value, so unique can remove the adjacent repeats.
    markers.Icons.erase(std::unique(markers.Icons.begin(), markers.Icons.end()), markers.Icons.end());
    return markers;
}
