#pragma once

// Makes the statistics store load kinds 111 (weigh-ins), 112 (daily energy), 114 (weight
// goals), 115 (measurements), 116 (phases) and 117 (recovery) as this subsystem's payload
// classes. Call at start-up, before any store is opened.
void RegisterEnergyStatKinds();
