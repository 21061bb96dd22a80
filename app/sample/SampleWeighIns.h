#pragma once

// The person's weigh-in: the scale's weight and, when the scale gives one, body fat (-1
// when not). Stored like a weigh-in confirmed in the weight log, after which the energy
// estimates are recalculated as the weight log does.
void WriteSampleWeighIn(double day, double weight, double bodyFat);
