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
    RegisterScreenOpener(QStringLiteral("piAction"), ModalScreen<TFPI>());
    RegisterScreenOpener(QStringLiteral("internalizationAction"), ModalScreen<TFInternationalOptions>());
    RegisterScreenOpener(QStringLiteral("askQuest"), ModalScreen<TFAskForHelp>());
    RegisterScreenOpener(QStringLiteral("aboutAction"), ModalScreen<TFAbout>());
}

TScreenOpener ScreenOpenerFor(const QString& actionName) { return Openers().value(actionName); }
