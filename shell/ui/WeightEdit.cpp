/*
 * Specializes the generic measure field for body weight: unit names kg and lbs with LbPerKg and
 * its inverse as the two conversion factors, a 0 to 600 range, and weight-specific warning texts.
 */
#include "WeightEdit.h"

#include "shell/Units.h"

TWeightEdit::TWeightEdit(QWidget* parent)
    : TMeasureEdit({QStringLiteral("kg"), QStringLiteral("lbs"), Units::LbPerKg, 1 / Units::LbPerKg}, 0, 600, parent)
{
}

QString TWeightEdit::EmptyMessage() const { return QStringLiteral("Please enter a weight"); }

QString TWeightEdit::RangeMessage(const QString& low, const QString& high, const QString& unit) const
{
    return QStringLiteral("This Weight field requires values between %1 and %2 %3").arg(low, high, unit);
}
