#pragma once

#include <QString>
#include <vector>

class TUser;

// Every activity a user logged, read from the open statistics store without changing it: the
// extra activities of the activity log and the entries the workouts generate.
struct TLoggedActivity {
    double Day = 0;
    double Time = 0; // time of day, a fraction of a day
    QString Name;
    double MET = 0;
    int Minutes = 0;
    double Burned = 0; // kcal, at the day's resting rate (1 kcal a minute when the day has no projection)
    double Added = 0;  // kcal above everyday activity, as the day's expenditure counts it
    bool FromWorkout = false;
};

// Oldest day first, each day's entries in their logging order. The user gives age, sex and
// height; nothing needs to be logged in.
std::vector<TLoggedActivity> LoggedActivities(const TUser& user);
