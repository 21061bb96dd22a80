#pragma once

#include <QIcon>
#include <QList>

// The program's small pictures, drawn in code: the tool bar's buttons, the calendar's day
// markers and the application icon.

enum class TPictogram {
    Food, Recipes, Training, Activity, Records, Goal, Scale, Tape, Phases, Graphs, Reports, Person,
    Exchange, Help,
};

QIcon PictogramIcon(TPictogram pictogram);
// The tool bar picture of a main-window action; a null icon for one without a tool bar button.
QIcon ActionIcon(const QString& actionName);

// The calendar's marker icons, in marker order: weigh-in, measurement, workout, activity.
QList<QIcon> DayMarkerIcons();

// The application icon: a diary page with a weight line and a leaf on a green tile.
QIcon ApplicationIcon();
