#pragma once

#include "MyCoolLEdit.h"

class QLabel;

// What TWeightEdit and TDistEdit share: a quantity kept in an internal unit (kg, cm), shown
// and typed in the unit of the settings' measurement system, with a unit label 3 design
// pixels to the right of the field. -1 means empty. The field follows changes of the unit
// system and of the decimal character from the moment it is made until it is destroyed.
class TMeasureEdit : public TMyCoolLEdit {
    Q_OBJECT
public:
    ~TMeasureEdit() override;

    // Subscribed to the settings: relabel and show the value in the new unit / rewrite the
    // text with the new decimal character. An empty field stays empty.
    void OnMetricChange();
    void OnFloatingChange();

    QLabel* UnitLabel() const { return m_unitLabel; }

protected:
    // How the imperial unit relates to the internal one: display = internal x toDisplay,
    // internal = typed x fromDisplay. The metric unit is the internal one.
    struct TUnits {
        QString metricLabel;
        QString imperialLabel;
        double toDisplay;
        double fromDisplay;
    };
    TMeasureEdit(const TUnits& units, double minValue, double maxValue, QWidget* parent);

    double Value() const { return m_value; }
    // Stores the value, shows it in the current unit with 2 decimals (empty for -1) and
    // starts a new edit: the text counts as typed only after the user changes it.
    void SetValue(double value);
    double MinValue() const { return m_min; }
    double MaxValue() const { return m_max; }
    void SetMinValue(double value) { m_min = value; }
    void SetMaxValue(double value) { m_max = value; }

    // On leaving the field (sender = the field) and when a screen validates (sender = null):
    // an empty text makes the value -1, and without a sender warns EmptyMessage(); a changed
    // text is read in the current unit and must lie in the range (a value that shows as a
    // bound with 2 decimals counts as that bound); what cannot be read or lies outside warns
    // RangeMessage(), makes the value -1 and keeps the text for correction. Every warning
    // puts the focus back into the field.
    void Check(const QObject* sender);

    virtual QString EmptyMessage() const = 0;
    virtual QString RangeMessage(const QString& low, const QString& high, const QString& unit) const = 0;

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool IsMetric() const;
    double ToDisplay() const;
    QString CurrentUnitLabel() const;
    void ShowValue();
    void Refuse(const QString& message);

    TUnits m_units;
    double m_value = -1;
    double m_min;
    double m_max;
    QLabel* m_unitLabel;
};
