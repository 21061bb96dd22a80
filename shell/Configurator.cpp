#include "Configurator.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

bool IsEnglishUserInterface(const QLocale& locale)
{
    const QStringList languages = locale.uiLanguages();
    const QLocale primary = languages.isEmpty() ? locale : QLocale(languages.first());
    return primary.language() == QLocale::English;
}

// Locales of the 24-hour clock still name an AM text, so the clock is read from whether the
// locale's own time format shows the designator.
bool ShowsAmPm(const QLocale& locale)
{
    QString format = locale.timeFormat(QLocale::ShortFormat);
    format.remove(QRegularExpression(QStringLiteral("'[^']*'"))); // quoted literal text
    return format.contains(u'a', Qt::CaseInsensitive);
}

} // namespace

TConfigurator::TConfigurator(const QLocale& locale)
    : fMetricSystem(IsEnglishUserInterface(locale) ? msUS_Imperial : msMetric),
      fTimeFormat(ShowsAmPm(locale) ? hr12 : hr24),
      fFirstDOW(TWeekDays(int(locale.firstDayOfWeek()) - int(Qt::Monday)))
{
}

void TConfigurator::SetMetricSystem(TMetricSystem value)
{
    if (value == fMetricSystem)
        return;
    fMetricSystem = value;
    Notify(&fMetricList);
}

void TConfigurator::SetFloatingChar(QChar value)
{
    if (value == fFloatingChar)
        return;
    fFloatingChar = value;
    Notify(&fFloatingList);
}

void TConfigurator::SetTimeFormat(TTimeFormat value)
{
    if (value == fTimeFormat)
        return;
    fTimeFormat = value;
    Notify(&fTimeList);
}

void TConfigurator::SetFirstDOW(TWeekDays value)
{
    if (value == fFirstDOW)
        return;
    fFirstDOW = value;
    Notify(nullptr);
}

void TConfigurator::SetEnergySystem(TEnergySystem value)
{
    if (value == fEnergySystem)
        return;
    fEnergySystem = value;
    Notify(nullptr);
}

void TConfigurator::Subscribe(EventList& list, const TConfigEvent& event)
{
    if (event.HasCode())
        list.push_back(event);
}

void TConfigurator::Unsubscribe(EventList& list, const TConfigEvent& event)
{
    const auto found = std::find(list.begin(), list.end(), event);
    if (found != list.end())
        list.erase(found);
}

void TConfigurator::Notify(const EventList* ownList)
{
    // A handler may close a window whose fields unsubscribe; call only the entries that are
    // still subscribed when their turn comes.
    const auto callEach = [](const EventList& list) {
        const EventList snapshot = list;
        for (const TConfigEvent& event : snapshot)
            if (std::find(list.begin(), list.end(), event) != list.end())
                event();
    };
    if (ownList)
        callEach(*ownList);
    callEach(fAllList);
}

TConfigurator& AppConfigurator()
{
    static TConfigurator instance;
    return instance;
}
