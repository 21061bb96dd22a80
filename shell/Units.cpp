/*
 * Picks the unit words from the settings; anything other than metric gives "lbs" and "inches".
 */
#include "Units.h"

#include "Configurator.h"

QString WeightUnitText()
{
    return AppConfigurator().MetricSystem() == msMetric ? QStringLiteral("kg") : QStringLiteral("lbs");
}

QString LengthUnitText()
{
    return AppConfigurator().MetricSystem() == msMetric ? QStringLiteral("cm") : QStringLiteral("inches");
}
