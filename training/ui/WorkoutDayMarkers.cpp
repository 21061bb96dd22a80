/*
 * Builds a marker source whose marking function looks up the day's workout record, reads its
 * stored tree, and reports a workout when the tree has children. Each day's answer is cached in a
 * hash shared with the source's clearing function, which empties the hash.
 */
#include "WorkoutDayMarkers.h"

#include "storage/Exceptions.h"
#include "storage/PData.h"
#include "storage/XMLData.h"
#include "storage/XMLUtil.h"

#include <QHash>

#include <memory>

namespace {

constexpr int kWorkoutKind = 120;

bool HoldsWorkout(int day)
{
    // No record of this kind for the day means no workout.
    const TDBC* record = FindStat(kWorkoutKind, day);
    if (!record)
        return false;
    try {
        const XMLNode* workouts = record->File().Load(record->ID, record->IDDate, GetDataPassword());
        // A record whose tree is missing or has no children also marks nothing.
        return workouts && !workouts->Children.empty();
    } catch (const EInvalidXMLFile&) {
        return false; // a damaged day marks nothing; the editor reports it
    }
}

} // namespace

TMarkerSource WorkoutMarkerSource()
{
    // The cache is held through a shared_ptr so that the marking and clearing lambdas share one
    // hash.
    auto known = std::make_shared<QHash<int, bool>>();
    return {[known](int day, TDayMarkers& markers) {
                auto found = known->constFind(day);
                // Each day is read from storage at most once until the cache is cleared.
                if (found == known->cend())
                    found = known->insert(day, HoldsWorkout(day));
                if (*found)
                    markers.Icons.push_back(TDayIcon::Workout);
            },
            [known] { known->clear(); }};
}
