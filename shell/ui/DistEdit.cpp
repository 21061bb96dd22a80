/*
 * Specialises the measure field for distances, shown in centimetres or inches with a 0 to 250 cm
 * range, and words both messages with DistString.
 */
#include "DistEdit.h"

#include "shell/Units.h"

TDistEdit::TDistEdit(QWidget* parent)
    : TMeasureEdit({QStringLiteral("cm"), QStringLiteral("inches"), Units::InchPerCm, Units::CmPerInch}, 0, 250, parent)
{
}

QString TDistEdit::EmptyMessage() const { return QStringLiteral("Please enter a ") + m_distString; }

QString TDistEdit::RangeMessage(const QString& low, const QString& high, const QString& unit) const
{
    return QStringLiteral("%1 field requires values between %2 and %3 %4").arg(m_distString, low, high, unit);
}
