/*
 * Keeps one process-wide table that maps an action's name to the function opening its screen.
 * RegisterShellScreens fills in the shell's four screens, and ScreenOpenerFor looks one up.
 */
#include "ScreenOpeners.h"

#include "FAskForHelp.h"
#include "shell/ui/FInternationalOptions.h"
#include "shell/ui/accounts/FPI.h"

#include <QHash>

namespace {

QHash<QString, TScreenOpener>& Openers()
{
    static QHash<QString, TScreenOpener> openers;
    return openers;
}

} // namespace

void RegisterScreenOpener(const QString& actionName, TScreenOpener opener)
{
    Openers().insert(actionName, std::move(opener));
}

void RegisterShellScreens()
{
    RegisterScreenOpener(QStringLiteral("PIAction"), ModalScreen<TFPI>());
    RegisterScreenOpener(QStringLiteral("InternalizationAction"), ModalScreen<TFInternationalOptions>());
    RegisterScreenOpener(QStringLiteral("AskQuest"), ModalScreen<TFAskForHelp>());
    RegisterScreenOpener(QStringLiteral("AboutAction"), ModalScreen<TFAbout>());
}

// QHash::value returns a default-constructed, empty std::function for a name that was never
// registered.
TScreenOpener ScreenOpenerFor(const QString& actionName) { return Openers().value(actionName); }
