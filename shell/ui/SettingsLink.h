#pragma once

class TConfigurator;

// The settings object as the controls that follow it see it. AppConfigurator() makes it on
// first use, so a control can never be made before it; it can outlive it, though: a control
// made or destroyed while static objects are torn down at exit would reach a destroyed
// object. Making a labelled field then throws EInternalError "Configurator is not running!",
// and a field destroyed then skips its unsubscription.
namespace SettingsLink {

// AppConfigurator(); throws EInternalError "Configurator is not running!" once it is gone.
TConfigurator& Running();
// False once the settings object has been destroyed at exit.
bool IsRunning();

} // namespace SettingsLink
