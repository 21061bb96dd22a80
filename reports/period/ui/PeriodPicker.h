#pragma once

// The period group of the reports and graph screens: the preset list, "From Date", "To Date"
// and "Select From Phases...>>". Choosing a preset or a phase sets both dates; the user may
// also edit the dates. PeriodChanged is emitted after every change the user makes.

#include "reports/period/ReportPeriod.h"

#include <QGroupBox>

class QComboBox;
class QPushButton;
class TMyDate;

class TPeriodPicker : public QGroupBox {
    Q_OBJECT
public:
    // `title` is the group's caption ("Select Period" on the reports screen). On construction
    // "This week" is chosen and applied, and the phase button is enabled only when the
    // logged-in user has phases.
    explicit TPeriodPicker(const QString& title, QWidget* parent = nullptr);

    TReportPeriod Period() const;
    void SetPeriod(const TReportPeriod& period);
    // Chooses the preset in the list and sets its dates.
    void ChoosePreset(TReportPreset preset);
    // Re-reads whether the user has phases.
    void RefreshPhaseButton();

    // For screens that warn about the order of the dates and focus the field.
    TMyDate* FromField() const { return m_from; }
    TMyDate* ToField() const { return m_to; }
    QComboBox* PresetList() const { return m_presets; }
    QPushButton* PhaseButton() const { return m_phaseButton; }

signals:
    void PeriodChanged();

private:
    void ApplyPreset();
    void ChooseFromPhases();

    QComboBox* m_presets;
    TMyDate* m_from;
    TMyDate* m_to;
    QPushButton* m_phaseButton;
};
