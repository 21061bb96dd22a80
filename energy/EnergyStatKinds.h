#pragma once

// Makes the statistics store load kinds 111 (weigh-ins), 112 (daily energy) and 114 (weight
// goals) as the energy model's payload classes. Call at start-up, before any store is opened.
void RegisterEnergyStatKinds();
