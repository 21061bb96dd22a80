/*
 * A QTimeEdit that starts at the current time and follows the configurator's 12/24-hour setting
 * through a subscription held for its whole lifetime.
 */
#include "TimeOfDay.h"

#include "SettingsLink.h"
#include "shell/Configurator.h"
#include "storage/DayNumber.h"

TTimeOfDay::TTimeOfDay(QWidget* parent) : QTimeEdit(parent)
{
    TConfigurator& settings = SettingsLink::Running();
    // The AM/PM texts are English, as everywhere else in the program.
    setLocale(QLocale::c());
    setTime(DayNumber::ToTime(DayNumber::Now()));
    OnTimeFormatChange();
    settings.SubscribeTime(TConfigEvent::Bind<&TTimeOfDay::OnTimeFormatChange>(this));
}

TTimeOfDay::~TTimeOfDay()
{
    // Unsubscribes only while the settings link still runs, so a late destruction skips the
    // configurator.
    if (SettingsLink::IsRunning())
        AppConfigurator().UnsubscribeTime(TConfigEvent::Bind<&TTimeOfDay::OnTimeFormatChange>(this));
}

void TTimeOfDay::OnTimeFormatChange()
{
    setDisplayFormat(AppConfigurator().TimeFormat() == hr24 ? QStringLiteral("HH:mm") : QStringLiteral("hh:mm AP"));
}
