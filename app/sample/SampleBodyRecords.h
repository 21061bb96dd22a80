#pragma once

#include "SamplePhases.h"

class TSampleBody;
class TSampleRandom;

// The body records of the diary besides the weigh-ins: the tape measure, the morning's
// recovery questions and the phase records, each saved through its record class.

// The thirteen circumferences as the tape finds them on the body, give or take a few mm.
void WriteSampleMeasurements(double day, const TSampleBody& body, TSampleRandom& random);

// How the person feels in the morning.
struct TSampleMorning {
    double Fatigue = 0; // 0 fresh, growing with a long cut and the weeks since the last deload
    bool Sick = false;  // a cold: the colds box, poor sleep, tired
    bool Weekend = false;
};
// The day's recovery record: hours slept, wake-up time and the six ratings.
void WriteSampleRecovery(double day, const TSampleMorning& morning, TSampleRandom& random);

// The phase record, stored under its start day; written again when the phase ends early.
void WriteSamplePhase(const TSamplePhase& phase);
