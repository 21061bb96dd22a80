#include "SettingsLink.h"

#include "shell/Configurator.h"
#include "storage/Exceptions.h"

namespace SettingsLink {
namespace {

// Constant-initialised, so it still reads correctly while statics are destroyed.
bool g_settingsGone = false;

// Made right after the settings object and therefore destroyed just before it.
struct GoneMarker {
    GoneMarker() = default;
    GoneMarker(const GoneMarker&) = delete;
    GoneMarker& operator=(const GoneMarker&) = delete;
    ~GoneMarker() { g_settingsGone = true; }
};

} // namespace

TConfigurator& Running()
{
    if (g_settingsGone)
        throw EInternalError(QStringLiteral("Configurator is not running!"));
    TConfigurator& settings = AppConfigurator();
    static GoneMarker marker;
    return settings;
}

bool IsRunning() { return !g_settingsGone; }

} // namespace SettingsLink
