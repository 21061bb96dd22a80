#pragma once

#include <QString>

// An activity name as the settings' measurement system shows it. Metric units turn speeds
// in mph into km/h (and a pace in min/mile, given beside a speed, into min/km) and loads in
// pounds or lb into kg: "running, 6 mph (10 min/mile)" -> "running, 9.7 km/h (6:13 min/km)".
// US/Imperial units, and a text with a number that does not read, are left as they are.
QString MetricActivityText(const QString& text);
