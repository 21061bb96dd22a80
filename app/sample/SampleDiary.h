#pragma once

#include <QString>
#include <QtGlobal>

class TUser;

// The sample diary: a new account kept for weeks or years as a believable person keeps one,
// through the core code the screens use. A man of 30 at the start, 178 cm and 88 kg at 25 %
// body fat, who cuts, keeps and bulks in turn (SamplePhases.h), eats from the food database
// by a plan he corrects against the scale, lifts three times a week and walks, runs and
// rides, weighs in weekly, and keeps measurements, recovery and phase records. The same seed
// gives the same diary.
inline constexpr quint32 kDefaultSampleSeed = 20160601;
inline constexpr int kMaxSampleWeeks = 520;

// Registers the record kinds and shipped files the diary needs, copies the shipped files the
// data folder lacks from `shippedFolder` (none when it is empty) and loads the food database,
// the activities and the exercise dictionary. Throws EBrelvaneError.
void PrepareSampleDictionaries(const QString& shippedFolder, const QString& dataFolder);

// Makes the account `name` and keeps its diary from `weeks` weeks before today up to today,
// every day with that day as today so that the energy model learns as it would have, then
// logs off. Returns the new user, whose diary has 7 x weeks + 1 days. On failure nothing half
// made stays (the account goes again) and the error is thrown on.
TUser& MakeSampleUser(const QString& name, const QString& password, int weeks, quint32 seed);
