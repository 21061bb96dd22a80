#pragma once

#include <QString>
#include <QtGlobal>

class TSampleRandom;

// The person's plan: phases of losing, keeping and gaining weight, one after another, each
// chosen when the one before ends, from how lean the person then is.
enum class TSamplePhaseKind { Cut, Maintenance, Bulk };

struct TSamplePhase {
    TSamplePhaseKind Kind = TSamplePhaseKind::Maintenance;
    double Start = 0;        // whole days
    double End = 0;          // the last day planned
    double WeeklyChange = 0; // kg a week aimed at; negative in a cut
};

// The phase that follows `previous` (the first phase when null) from `start` on, for a person
// of the weight (kg) and body fat (%) they then have. Phases last whole weeks.
TSamplePhase NextSamplePhase(const TSamplePhase* previous, TSamplePhaseKind beforeLast, double start, double weight,
                             double bodyFat, TSampleRandom& random);
// A cut ends early once the person is lean, a bulk once they have put on too much fat.
bool SamplePhaseOverdone(const TSamplePhase& phase, double bodyFat);

// What the phase record shows.
QString SamplePhaseName(TSamplePhaseKind kind);
QString SamplePhaseNotes(const TSamplePhase& phase);
qint32 SamplePhaseColor(TSamplePhaseKind kind);
