#pragma once

#include "MeasureEdit.h"

// A height or distance field: centimetres inside, cm or inches on screen by the settings'
// unit system; empty is -1. Range 0 to 250 cm unless set otherwise. DistString names the
// quantity in the messages ("Height" unless set otherwise).
class TDistEdit : public TMeasureEdit {
    Q_OBJECT
public:
    explicit TDistEdit(QWidget* parent = nullptr);

    double Dist() const { return Value(); }
    void SetDist(double centimetres) { SetValue(centimetres); }
    double MinDist() const { return MinValue(); }
    double MaxDist() const { return MaxValue(); }
    void SetMinDist(double centimetres) { SetMinValue(centimetres); }
    void SetMaxDist(double centimetres) { SetMaxValue(centimetres); }
    QString DistString() const { return m_distString; }
    void SetDistString(const QString& name) { m_distString = name; }

    // As TWeightEdit::CheckWeight, with "Please enter a <DistString>" and
    // "<DistString> field requires values between <min> and <max> <cm|inches>".
    void CheckDist(const QObject* sender) { Check(sender); }

protected:
    QString EmptyMessage() const override;
    QString RangeMessage(const QString& low, const QString& high, const QString& unit) const override;

private:
    QString m_distString = QStringLiteral("Height");
};
