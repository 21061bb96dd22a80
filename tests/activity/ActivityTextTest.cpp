#include "activity/ActivityText.h"
#include "shell/Configurator.h"

#include <gtest/gtest.h>

TEST(MetricActivityText, ConvertsSpeedsPacesAndLoads)
{
    TConfigurator& config = AppConfigurator();
    config.SetMetricSystem(msMetric);
    config.SetFloatingChar(u',');
    const std::pair<const char*, const char*> cases[] = {
        {"running, 6 mph (10 min/mile)", "running, 9,7 km/h (6:13 min/km)"},
        {"running, 5.2 mph (11.5 min/mile)", "running, 8,4 km/h (7:09 min/km)"},
        {"bicycling, 12-13.9 mph", "bicycling, 19,3-22,4 km/h"},
        // each speed is converted, not only those before the first "mph"
        {"bicycling, 16-19 mph, racing or > 19 mph drafting", "bicycling, 25,7-30,6 km/h, racing or > 30,6 km/h drafting"},
        // the load's scan stops at the speed
        {"walking, 2.5 mph, carrying objects less than 25 pounds",
         "walking, 4 km/h, carrying objects less than 11,4 kgs"},
        {"aerobic dance wearing 10-15 lb weights", "aerobic dance wearing 4,5-6,8 kg weights"},
        {"moving boxes 25-49 lbs", "moving boxes 11,4-22,3 kgs"},
        {"shoveling, 10 to 15 pounds/minute", "shoveling, 4,5 to 6,8 kgs/minute"},
        // a pace alone is not converted
        {"jogging, 10 min/mile", "jogging, 10 min/mile"},
        // an unreadable number leaves the text as it is
        {"bicycling, 1.2.3 mph", "bicycling, 1.2.3 mph"},
        {"carrying 1.2.3 pounds", "carrying 1.2.3 pounds"},
        {"yoga", "yoga"},
    };
    for (const auto& [text, metric] : cases)
        EXPECT_EQ(MetricActivityText(QLatin1String(text)), QLatin1String(metric)) << text;

    config.SetMetricSystem(msUS_Imperial);
    EXPECT_EQ(MetricActivityText(QStringLiteral("running, 6 mph (10 min/mile)")),
              QStringLiteral("running, 6 mph (10 min/mile)"));
    config.SetFloatingChar(u'.');
}
