#pragma once

#include "shell/ui/mainwindow/CalendarMarkers.h"

// The calendar markers read from the body and energy records: fitness phases (kind 116), weigh-ins
// (kind 111), measurements (kind 115) and logged activities (kind 112 with exercise expenditure
// from an activity entry above 1.2 MET, type 0 and a duration). Phases are read from their
// stored trees, so they show whichever screen wrote them.
TMarkerSource PhaseMarkerSource();
TMarkerSource WeighInMarkerSource();
TMarkerSource MeasurementMarkerSource();
TMarkerSource ActivityMarkerSource();

// A phase colour as stored ("PColor": 0x00BBGGRR); invalid for "no colour" (536870911).
QColor StoredPhaseColour(qint32 stored);
