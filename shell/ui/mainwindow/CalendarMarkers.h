#pragma once

#include <QColor>
#include <QHash>
#include <vector>

// What the main calendar marks on a day of the logged-in user, read from the statistics store:
// a coloured square per fitness phase covering the day (kind 116, in the order of the phase
// list) and, each at most once and in this order, the icons of a weigh-in (kind 111), a
// measurement (kind 115), a workout (kind 120 holding one) and a logged activity (kind 112 with
// exercise expenditure from an activity entry above 1.2 MET, type 0 and a duration).
//
// Phases and workouts are read from their stored trees, so they show whichever screen wrote
// them. Reading caches per day; Clear() after screens that change records. A record that
// does not load marks nothing.

enum class TDayIcon { WeighIn = 0, Measurement = 1, Workout = 2, Activity = 3 };

struct TDayMarkers {
    std::vector<QColor> PhaseColours;
    std::vector<TDayIcon> Icons;
};

class TCalendarMarkers {
public:
    // Nothing while the statistics store is closed.
    TDayMarkers MarkersOf(double day);
    void Clear();

private:
    struct TPhase {
        int Start;
        int End;
        QColor Colour;
    };
    void ReadPhases();
    bool HasWorkout(int day);

    bool m_phasesRead = false;
    std::vector<TPhase> m_phases;
    QHash<int, bool> m_workoutDays;
};

// A phase colour as stored ("PColor": 0x00BBGGRR); invalid for "no colour" (536870911).
QColor StoredPhaseColour(qint32 stored);
