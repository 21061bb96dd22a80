#include "MeasureEdit.h"

#include "ControlScale.h"
#include "Prompt.h"
#include "SettingsLink.h"
#include "shell/Configurator.h"
#include "shell/ConvertError.h"
#include "shell/NumberText.h"

#include <QFocusEvent>
#include <QHBoxLayout>
#include <QLabel>

#include <algorithm>

namespace {

// Half a unit in the last of the 2 decimals the range is shown with.
constexpr double kShownBoundSlack = 0.005;

bool IsLeavingField(const QFocusEvent& event)
{
    // A message box, a menu or a switch to another window takes the focus only for a while;
    // checking then would warn while the user cannot answer, or warn twice.
    switch (event.reason()) {
    case Qt::ActiveWindowFocusReason:
    case Qt::PopupFocusReason:
    case Qt::MenuBarFocusReason: return false;
    default: return true;
    }
}

} // namespace

TMeasureEdit::TMeasureEdit(const TUnits& units, double minValue, double maxValue, QWidget* parent)
    : TMyCoolLEdit(parent), m_units(units), m_min(minValue), m_max(maxValue), m_unitLabel(new QLabel(this))
{
    m_unitLabel->setContentsMargins(ControlScale::Px(3, ControlScale::Factor(*this)), 0, 0, 0);
    m_unitLabel->setText(CurrentUnitLabel());
    Row()->addWidget(m_unitLabel);
    Edit()->installEventFilter(this);
    Settings().SubscribeMetric(TConfigEvent::Bind<&TMeasureEdit::OnMetricChange>(this));
    Settings().SubscribeFloating(TConfigEvent::Bind<&TMeasureEdit::OnFloatingChange>(this));
}

TMeasureEdit::~TMeasureEdit()
{
    if (!SettingsLink::IsRunning())
        return;
    Settings().UnsubscribeMetric(TConfigEvent::Bind<&TMeasureEdit::OnMetricChange>(this));
    Settings().UnsubscribeFloating(TConfigEvent::Bind<&TMeasureEdit::OnFloatingChange>(this));
}

bool TMeasureEdit::IsMetric() const { return Settings().MetricSystem() == msMetric; }

double TMeasureEdit::ToDisplay() const { return IsMetric() ? 1.0 : m_units.toDisplay; }

QString TMeasureEdit::CurrentUnitLabel() const { return IsMetric() ? m_units.metricLabel : m_units.imperialLabel; }

void TMeasureEdit::SetValue(double value)
{
    m_value = value;
    ShowValue();
}

void TMeasureEdit::ShowValue()
{
    // setText also ends the edit: only what the user types afterwards is read again.
    SetText(m_value == -1 ? QString() : FormatNumber(2, m_value * ToDisplay()));
}

void TMeasureEdit::OnMetricChange()
{
    m_unitLabel->setText(CurrentUnitLabel());
    if (!Text().isEmpty())
        ShowValue();
}

void TMeasureEdit::OnFloatingChange()
{
    if (!Text().isEmpty())
        ShowValue();
}

void TMeasureEdit::Check(const QObject* sender)
{
    const QString text = Text().trimmed();
    if (text.isEmpty()) {
        m_value = -1;
        if (!sender) {
            Prompt::Warning(this, EmptyMessage());
            Edit()->setFocus();
        }
        return;
    }
    if (!Edit()->isModified())
        return;

    const double factor = ToDisplay();
    const double low = m_min * factor;
    const double high = m_max * factor;
    const QString rangeMessage = RangeMessage(FormatNumber(2, low), FormatNumber(2, high), CurrentUnitLabel());
    double typed = 0;
    try {
        typed = ParseNumber(text);
    } catch (const EConvertError&) {
        Refuse(rangeMessage);
        return;
    }
    // Written this way round so that a NaN is refused too.
    if (!(typed >= low - kShownBoundSlack && typed <= high + kShownBoundSlack)) {
        Refuse(rangeMessage);
        return;
    }
    const double internal = IsMetric() ? typed : typed * m_units.fromDisplay;
    SetValue(std::min(std::max(internal, m_min), m_max));
}

void TMeasureEdit::Refuse(const QString& message)
{
    Prompt::Warning(this, message);
    m_value = -1;
    Edit()->setFocus();
    Edit()->selectAll();
}

bool TMeasureEdit::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Edit() && event->type() == QEvent::FocusOut && IsLeavingField(*static_cast<QFocusEvent*>(event)))
        Check(this);
    return TMyCoolLEdit::eventFilter(watched, event);
}
