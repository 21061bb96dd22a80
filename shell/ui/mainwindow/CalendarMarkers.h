#pragma once

#include <QColor>
#include <functional>
#include <vector>

// What the main calendar marks on a day of the logged-in user: a coloured square per fitness
// phase covering the day, in the order of the phase list, and, each at most once and in the
// order of TDayIcon, the icons of a weigh-in, a measurement, a workout and a logged activity.
// The subsystems that own those records register a source each; the main window knows none of
// them. A record that does not load marks nothing.

enum class TDayIcon { WeighIn = 0, Measurement = 1, Workout = 2, Activity = 3 };

struct TDayMarkers {
    std::vector<QColor> PhaseColours;
    std::vector<TDayIcon> Icons;
};

struct TMarkerSource {
    // Adds the source's markers of a day (a whole day number) while the statistics store is open.
    std::function<void(int day, TDayMarkers& markers)> Mark;
    // Drops what the source cached: records may have changed. May be empty.
    std::function<void()> Forget;
};

void RegisterCalendarMarkerSource(TMarkerSource source);

class TCalendarMarkers {
public:
    // Nothing while the statistics store is closed.
    TDayMarkers MarkersOf(double day) const;
    // Forgets what the sources read; after screens that change records.
    void Clear();
};
