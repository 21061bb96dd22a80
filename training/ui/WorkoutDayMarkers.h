#pragma once

#include "shell/ui/mainwindow/CalendarMarkers.h"

// The calendar's workout icon: a day whose workout record (kind 120) holds a workout. Read from
// the stored tree, so it shows whichever screen wrote it; remembered per day until forgotten.
TMarkerSource WorkoutMarkerSource();
