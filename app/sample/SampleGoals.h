#pragma once

#include "SamplePhases.h"

// The goals the person sets at the start of each phase, through the same calls as the goal
// screens: a weight goal (lose to below the weight of the day, keep it, or gain to above it,
// by the phase's planned end) and the diet composition goals that suit the phase.
void AdoptSampleGoals(const TSamplePhase& phase, double weight);
