#pragma once

#include "shell/MyReports.h"

class TDrill;

// The printable page of one exercise: its name, what it is classified as with its
// instructions, and its image. useShortNames shows the short name when it has one.
TMyReport DrillPreviewReport(const TDrill& drill, bool useShortNames);
