/*
 * Shows either a centimetre field or a pair of feet and inches fields, following the settings'
 * unit system, which is read into m_metric at construction. SetHeight turns a centimetre value
 * into texts for all three fields, and Check reads the texts back through CheckHeight and puts the
 * focus on the field it blames. The constructor subscribes to unit changes and the destructor
 * unsubscribes. On a switch, a height that reads without a warning is rewritten in the new units;
 * anything else stays as typed.
 */
#include "HeightFields.h"

#include "shell/Configurator.h"
#include "shell/ui/SettingsLink.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace {

QLineEdit* NumberField(const QString& name, QWidget* parent)
{
    auto* field = new QLineEdit(parent);
    field->setObjectName(name);
    // Wide enough for eight zeros in the field's own font, so the field stays narrow.
    field->setMaximumWidth(field->fontMetrics().horizontalAdvance(QStringLiteral("00000000")));
    return field;
}

bool IsMetric() { return AppConfigurator().MetricSystem() == msMetric; }

} // namespace

THeightFields::THeightFields(QWidget* parent)
    : QWidget(parent),
      m_metric(IsMetric()),
      m_cm(NumberField(QStringLiteral("heightCmField"), this)),
      m_feet(NumberField(QStringLiteral("heightFeetField"), this)),
      m_inches(NumberField(QStringLiteral("heightInchesField"), this)),
      m_cmLabel(new QLabel(QStringLiteral("cm"), this)),
      m_feetLabel(new QLabel(QStringLiteral("ft"), this)),
      m_inchesLabel(new QLabel(QStringLiteral("inches"), this))
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_cm);
    row->addWidget(m_cmLabel);
    row->addWidget(m_feet);
    row->addWidget(m_feetLabel);
    row->addWidget(m_inches);
    row->addWidget(m_inchesLabel);
    row->addStretch();
    ShowUnitFields();
    AppConfigurator().SubscribeMetric(TConfigEvent::Bind<&THeightFields::OnMetricChange>(this));
}

THeightFields::~THeightFields()
{
    // The subscription is only dropped while SettingsLink reports itself running.
    if (SettingsLink::IsRunning())
        AppConfigurator().UnsubscribeMetric(TConfigEvent::Bind<&THeightFields::OnMetricChange>(this));
}

void THeightFields::SetHeight(double heightCm)
{
    // HeightTexts fills all three texts, so the hidden unit's fields are rewritten too.
    const THeightText text = HeightTexts(heightCm, m_metric);
    m_cm->setText(text.Centimetres);
    m_feet->setText(text.Feet);
    m_inches->setText(text.Inches);
}

THeightCheck THeightFields::Check(double& heightCm) const
{
    const THeightCheck check = CheckHeight(Texts(), heightCm);
    QLineEdit* field = nullptr;
    switch (check.Field) {
    case THeightField::None: break;
    case THeightField::Centimetres: field = m_cm; break;
    case THeightField::Feet: field = m_feet; break;
    case THeightField::Inches: field = m_inches; break;
    }
    if (field)
        field->setFocus();
    return check;
}

void THeightFields::OnMetricChange()
{
    double height = 0;
    // Read before m_metric changes, because Texts tags the texts with the old unit. For example,
    // "180" in centimetres reads as 180 cm, and SetHeight(180) then fills the feet and inches
    // fields.
    const bool readable = CheckHeight(Texts(), height).Warning.isEmpty();
    m_metric = IsMetric();
    if (readable)
        SetHeight(height);
    ShowUnitFields();
}

THeightText THeightFields::Texts() const
{
    THeightText text;
    text.Metric = m_metric;
    text.Centimetres = m_cm->text();
    text.Feet = m_feet->text();
    text.Inches = m_inches->text();
    return text;
}

void THeightFields::ShowUnitFields()
{
    m_cm->setVisible(m_metric);
    m_cmLabel->setVisible(m_metric);
    m_feet->setVisible(!m_metric);
    m_feetLabel->setVisible(!m_metric);
    m_inches->setVisible(!m_metric);
    m_inchesLabel->setVisible(!m_metric);
}
