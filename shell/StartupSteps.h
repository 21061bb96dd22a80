#pragma once

#include <QString>
#include <functional>
#include <vector>

// What each subsystem adds to the program's start-up and end. The program registers them
// once, in the order the subsystems build on each other; start-up runs them in that order and
// the end releases the dictionaries in the reverse one.

// Before anything is written into the data folder: throws EBrelvaneError, whose message is
// shown as it is, when the program cannot work (no food database, say).
using TStartupCheck = std::function<void(const QString& shippedFolder, const QString& dataFolder)>;
void RegisterStartupCheck(TStartupCheck check);
const std::vector<TStartupCheck>& StartupChecks();

// A module's own start-up: record kinds of the statistics store, tables computed once.
void RegisterModuleStart(std::function<void()> start);
const std::vector<std::function<void()>>& ModuleStarts();

// A shared dictionary, loaded behind the splash screen with its own progress line and released
// when the program ends.
struct TDictionaryLoader {
    QString What; // the splash screen's line, e.g. "Loading the activities..."
    std::function<void()> Load;
    std::function<void()> Release;
};
void RegisterDictionaryLoader(TDictionaryLoader loader);
const std::vector<TDictionaryLoader>& DictionaryLoaders();
