#pragma once

#include "AccountInput.h"

#include <QWidget>

class QLabel;
class QLineEdit;

// A height typed in centimetres (metric units) or in feet and inches (US/imperial units).
// It follows the settings' unit system while it lives, converting a readable height to the
// new fields.
class THeightFields : public QWidget {
    Q_OBJECT
public:
    explicit THeightFields(QWidget* parent = nullptr);
    ~THeightFields() override;

    void SetHeight(double heightCm);
    // The checks of AccountInput.h; a failing field takes the focus.
    THeightCheck Check(double& heightCm) const;

    QLineEdit* CentimetresField() const { return m_cm; }
    QLineEdit* FeetField() const { return m_feet; }
    QLineEdit* InchesField() const { return m_inches; }

    void OnMetricChange();

private:
    THeightText Texts() const;
    void ShowUnitFields();

    bool m_metric;
    QLineEdit* m_cm;
    QLineEdit* m_feet;
    QLineEdit* m_inches;
    QLabel* m_cmLabel;
    QLabel* m_feetLabel;
    QLabel* m_inchesLabel;
};
