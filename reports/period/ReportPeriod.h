#pragma once

// The period a report or a graph covers: the presets of the period lists ("This week" ...
// "Last 6 months"), two dates, or the days of one of the user's phases. Shared by the
// reports screen, the report command and the graph screens.

#include "shell/Configurator.h"

#include <QDate>
#include <QStringList>
#include <optional>

// The presets in the order the period lists show them; ThisWeek is chosen on opening.
enum class TReportPreset { ThisWeek = 0, LastWeek, LastTwoWeeks, ThisMonth, LastMonth, LastThreeMonths, LastSixMonths };

// "This week", "Last week", "Last 2 weeks", "This month", "Last month", "Last 3 months",
// "Last 6 months": index = the preset's ordinal.
const QStringList& ReportPresetNames();

// Whole days, both ends included. Empty (From after To) is allowed; callers check it.
struct TReportPeriod {
    QDate From;
    QDate To;

    bool IsOrdered() const { return From.isValid() && To.isValid() && From <= To; }
    // Day numbers of the ends, as the stores key their records.
    double FromDay() const;
    double ToDay() const;
    // Days from From to To inclusive; 0 when not ordered.
    int DayCount() const;
    bool operator==(const TReportPeriod&) const = default;
};

// The first day of the week holding `day`. Weeks start on Monday when the setting is Monday and
// on Sunday with any other setting (the period lists know only those two kinds of week).
QDate WeekStart(const QDate& day, TWeekDays firstDOW);

// The preset's period seen from `today`.
TReportPeriod PresetPeriod(TReportPreset preset, const QDate& today, TWeekDays firstDOW);
// Same, seen from today's date with the user's first day of the week.
TReportPeriod PresetPeriod(TReportPreset preset);

// The period of a phase given by its start and end day numbers (fractions ignored).
TReportPeriod PhaseReportPeriod(double startDay, double endDay);

// Whether the logged-in user has at least one phase to choose from (the phase button is
// disabled otherwise); false while no statistics store is open. Changes nothing.
bool UserHasPhases();
