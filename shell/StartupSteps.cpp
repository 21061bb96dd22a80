/*
 * Keeps the three start-up registries as process-wide vectors that grow in registration order and
 * are handed out by const reference.
 */
#include "StartupSteps.h"

namespace {

// One static list per element type, so each registry needs its own distinct type; two registries
// using the same std::function type would share a single list.
template <class T>
std::vector<T>& List()
{
    static std::vector<T> list;
    return list;
}

} // namespace

void RegisterStartupCheck(TStartupCheck check) { List<TStartupCheck>().push_back(std::move(check)); }
const std::vector<TStartupCheck>& StartupChecks() { return List<TStartupCheck>(); }

void RegisterModuleStart(std::function<void()> start) { List<std::function<void()>>().push_back(std::move(start)); }
const std::vector<std::function<void()>>& ModuleStarts() { return List<std::function<void()>>(); }

void RegisterDictionaryLoader(TDictionaryLoader loader) { List<TDictionaryLoader>().push_back(std::move(loader)); }
const std::vector<TDictionaryLoader>& DictionaryLoaders() { return List<TDictionaryLoader>(); }
