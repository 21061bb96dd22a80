#pragma once

#include "MeasureEdit.h"

// A weight field: kilograms inside, kg or lbs (x 2.2) on screen by the settings' unit system;
// empty is -1. Range 0 to 600 kg unless set otherwise.
//   weightEdit->SetWeight(70);            // shows "70" or "154"
//   weightEdit->CheckWeight(nullptr);     // before accepting a screen
//   if (weightEdit->Weight() == -1) return;   // the field has warned and taken the focus
class TWeightEdit : public TMeasureEdit {
    Q_OBJECT
public:
    explicit TWeightEdit(QWidget* parent = nullptr);

    double Weight() const { return Value(); }
    void SetWeight(double kilograms) { SetValue(kilograms); }
    double MinWeight() const { return MinValue(); }
    double MaxWeight() const { return MaxValue(); }
    void SetMinWeight(double kilograms) { SetMinValue(kilograms); }
    void SetMaxWeight(double kilograms) { SetMaxValue(kilograms); }

    // sender = the field when it is left (an empty field quietly becomes -1); null when a
    // screen validates ("Please enter a weight" for an empty field). A refused text warns
    // "This Weight field requires values between <min> and <max> <kg|lbs>".
    void CheckWeight(const QObject* sender) { Check(sender); }

protected:
    QString EmptyMessage() const override;
    QString RangeMessage(const QString& low, const QString& high, const QString& unit) const override;
};
