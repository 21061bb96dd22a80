#pragma once

// Weights in memory hold the decimal character the user types, so that they show and edit as
// typed; stored, they always hold ".". When the character changes, every weight already in
// memory follows it at once: the loaded workout logs and personal records, the templates and
// the copied rows. Otherwise they would neither show nor compute until read again.

// Rewrites those weights with the settings' decimal character.
void ApplyDecimalCharToWeights();
// Makes every change of the decimal character call ApplyDecimalCharToWeights (program start;
// calling it again subscribes nothing more).
void FollowDecimalCharInWeights();
