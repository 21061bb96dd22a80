#pragma once

#include "shell/SessionSteps.h"

// The energy model's step of logging in: prepared and recalculated at every login; a new
// account starts it from the weight typed on the new-user screen.
TSessionStep EnergySessionStep();
