/*
 * Logs one day's planned exercise into the activity log and returns the energy it burned. The plan
 * comes from a table indexed by weekday. The exercise is looked up by name in the activity list,
 * and that entry's MET value sets both the logged entry and the returned energy.
 */
#include "SampleActivities.h"

#include "SampleRandom.h"

#include "activity/ActivityLog.h"
#include "activity/SportsDB.h"
#include "storage/DayNumber.h"

namespace {

struct TExercise {
    const char* activity;
    int minutes;
    int hour;
};
// By weekday, Monday first; the lifting days have a morning walk.
const TExercise kWeek[7] = {
    {"Walking, 3.5 mph, brisk", 45, 7}, {"Running, 5 mph (12 min/mile)", 30, 18}, {"Walking, 3.5 mph, brisk", 45, 7},
    {nullptr, 0, 0},                    {"Walking, 3.5 mph, brisk", 45, 7},       {"Cycling, general", 60, 10},
    {nullptr, 0, 0},
};

const TSport* FindActivity(const QString& name)
{
    for (const auto& sport : ActivityList()) {
        if (sport->Activity == name)
            return sport.get();
    }
    return nullptr;
}

} // namespace

double LogSampleActivities(double day, bool always, double restingRate, TSampleRandom& random)
{
    const int weekday = DayNumber::ToDate(day).dayOfWeek() - 1;
    // A rest day that must still have exercise borrows Monday's entry at index 0.
    const TExercise& planned = kWeek[always && !kWeek[weekday].activity ? 0 : weekday];
    // The chance is drawn before any check, so every call uses exactly one draw, whether or not
    // the day is a rest day.
    const bool skipped = random.Chance(0.05);
    if (!planned.activity || (skipped && !always))
        return 0;
    const TSport* sport = FindActivity(QString::fromUtf8(planned.activity));
    if (!sport)
        return 0;
    TActivityLog activities;
    // The hour becomes a fraction of the day, so 18 gives 0.75.
    activities.Log(day, sport->Activity, sport->METValue, planned.minutes, planned.hour / 24.0);
    activities.Save();
    // This is the energy above a baseline of 1.2 MET, with the resting rate spread over 1440
    // minutes. For example, a MET of 3.5 for 45 minutes at 1600 kcal a day gives (3.5 - 1.2) * 45
    // * 1600 / 1440 = 115 kcal.
    return (sport->METValue - 1.2) * planned.minutes * restingRate / 1440;
}
