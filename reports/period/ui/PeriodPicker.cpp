/*
 * Combines a preset list, From and To date fields and a phase button into one group that yields a
 * TReportPeriod. Presets and phases both write the two dates through SetPeriod. User actions emit
 * PeriodChanged, while the programmatic SetPeriod and ChoosePreset emit nothing themselves.
 */
#include "PeriodPicker.h"

#include "energy/ui/FFitnessPhases.h"
#include "shell/ui/MyDate.h"
#include "shell/ui/ScreenParts.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

TPeriodPicker::TPeriodPicker(const QString& title, QWidget* parent)
    : QGroupBox(title, parent),
      m_presets(new QComboBox(this)),
      m_from(new TMyDate(this)),
      m_to(new TMyDate(this)),
      m_phaseButton(MakeButton(QStringLiteral("Select From Phases...>>"), QStringLiteral("phaseButton"), this))
{
    setObjectName(QStringLiteral("periodPicker"));
    m_presets->setObjectName(QStringLiteral("presetList"));
    m_from->setObjectName(QStringLiteral("fromDate"));
    m_to->setObjectName(QStringLiteral("toDate"));
    // Preset rows must follow TReportPreset's order, since an index is cast straight to the enum
    // both ways.
    m_presets->addItems(ReportPresetNames());

    auto* layout = new QGridLayout(this);
    layout->addWidget(m_presets, 0, 0, 1, 2);
    layout->addWidget(new QLabel(QStringLiteral("From Date"), this), 1, 0);
    layout->addWidget(m_from, 1, 1);
    layout->addWidget(new QLabel(QStringLiteral("To Date"), this), 2, 0);
    layout->addWidget(m_to, 2, 1);
    layout->addWidget(m_phaseButton, 3, 0, 1, 2);
    layout->setColumnStretch(1, 1);

    // QComboBox::activated fires only on user choice, not on setCurrentIndex, so ChoosePreset in
    // the constructor emits no PeriodChanged.
    connect(m_presets, &QComboBox::activated, this, [this] {
        ApplyPreset();
        emit PeriodChanged();
    });
    // The date fields' signal is forwarded unchanged as PeriodChanged.
    connect(m_from, &TMyDate::UserOnDateChange, this, &TPeriodPicker::PeriodChanged);
    connect(m_to, &TMyDate::UserOnDateChange, this, &TPeriodPicker::PeriodChanged);
    connect(m_phaseButton, &QPushButton::clicked, this, &TPeriodPicker::ChooseFromPhases);

    ChoosePreset(TReportPreset::ThisWeek);
    RefreshPhaseButton();
}

TReportPeriod TPeriodPicker::Period() const
{
    return {m_from->Date(), m_to->Date()};
}

void TPeriodPicker::SetPeriod(const TReportPeriod& period)
{
    m_from->SetDate(period.From);
    m_to->SetDate(period.To);
}

void TPeriodPicker::ChoosePreset(TReportPreset preset)
{
    m_presets->setCurrentIndex(int(preset));
    ApplyPreset();
}

void TPeriodPicker::RefreshPhaseButton()
{
    m_phaseButton->setEnabled(UserHasPhases());
}

void TPeriodPicker::ApplyPreset()
{
    const int index = m_presets->currentIndex();
    // currentIndex is -1 when the list has no items; the dates are then left as they are.
    if (index < 0)
        return;
    SetPeriod(PresetPeriod(TReportPreset(index)));
}

void TPeriodPicker::ChooseFromPhases()
{
    const std::optional<TPhasePeriod> phase = SelectPhase(this);
    // A cancelled phase choice (nullopt) changes no dates and emits nothing.
    if (!phase)
        return;
    SetPeriod(PhaseReportPeriod(phase->Start, phase->End));
    emit PeriodChanged();
}
