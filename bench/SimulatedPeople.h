#pragma once

#include "shell/UsersData.h"

#include <vector>

// People whose true expenditure the simulation knows, for measuring how well the energy model
// learns it. Each eats to a plan with day-to-day scatter, logs what they eat (or part of it,
// or not every day), and steps on a scale whose readings carry the water of the day. Their
// weight moves with the true balance at their true energy per kilogram.
enum class TPersonKind {
    SteadyLoser,     // eats a fifth below maintenance
    Maintainer,      // eats at maintenance
    SlowGainer,      // a tenth above
    UnderReporter,   // a tenth below, but logs only 85 % of what is eaten
    WeekendEater,    // below maintenance on weekdays, well above at weekends
    IrregularLogger, // below maintenance; a quarter of the days and a few longer gaps unlogged
    ActivityRise,    // maintains, until the activity rises from week 13 and they lose
    DailyWeigher,    // below maintenance, weighs every morning with a kilogram of water scatter
};
inline constexpr TPersonKind kPersonKinds[] = {
    TPersonKind::SteadyLoser,  TPersonKind::Maintainer,      TPersonKind::SlowGainer,   TPersonKind::UnderReporter,
    TPersonKind::WeekendEater, TPersonKind::IrregularLogger, TPersonKind::ActivityRise, TPersonKind::DailyWeigher,
};
const char* PersonKindName(TPersonKind kind);

// The week from which an ActivityRise person is more active (0-based: the 13th week).
constexpr int kActivityRiseWeek = 12;

struct TPersonDay {
    double Expenditure = 0; // true total expenditure, kcal
    double Logged = 0;      // the energy the food log reports; 0 when nothing was logged
    double Weighed = -1;    // the scale's reading, kg; -1 on days without a weigh-in
};

struct TSimulatedPerson {
    TPersonKind Kind = TPersonKind::Maintainer;
    TSex Sex = sexMale;
    double BirthDate = 0; // day number
    double Height = 0;    // cm
    int ActivityLevel = 0; // what they declared
    std::vector<TPersonDay> Days; // from the first day on
};

// One person of the kind, the same for the same seed, over `days` days from `firstDay`.
TSimulatedPerson SimulatePerson(TPersonKind kind, unsigned seed, double firstDay, int days);
