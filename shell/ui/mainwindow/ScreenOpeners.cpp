#include "ScreenOpeners.h"

#include "FAskForHelp.h"
#include "shell/ui/FInternationalOptions.h"
#include "shell/ui/accounts/FPI.h"

namespace {

template <class Screen>
void Open(QWidget* parent, const QDate&)
{
    Screen screen(parent);
    screen.exec();
}

struct TOpenerEntry {
    const char* Action;
    void (*Opener)(QWidget*, const QDate&);
};

constexpr TOpenerEntry kOpeners[] = {
    {"PIAction", Open<TFPI>},
    {"InternalizationAction", Open<TFInternationalOptions>},
    {"AskQuest", Open<TFAskForHelp>},
    {"AboutAction", Open<TFAbout>},
};

} // namespace

TScreenOpener ScreenOpenerFor(const QString& actionName)
{
    for (const TOpenerEntry& entry : kOpeners) {
        if (actionName == QLatin1StringView(entry.Action))
            return entry.Opener;
    }
    return {};
}
