/*
 * Turns a typed bar weight and a chosen unit into a plate-loading answer, and recomputes it on
 * every edit. The constructor builds the weight field, two unit radio buttons, a label for the bar
 * and plate set, and a selectable answer label. It connects text edits and the kilogram toggle to
 * Calculate, then calls Calculate once so both labels are filled before the dialog appears.
 * Calculate reads the unit from the radio buttons each time, so the plate set and the unit word
 * always follow the checked button. Answer returns whatever text Calculate last wrote.
 */
#include "PlateCalculatorForm.h"

#include "training/PlateLoading.h"
#include "training/TrainCalc.h"
#include "training/TrainUtils.h"

#include "shell/NumberText.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The heaviest weight a grid cell takes.
constexpr double kMaxWeight = 2000;

} // namespace

TFPlateCalc::TFPlateCalc(double weight, TWeightType unit, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Plate Calculator"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    m_weight = new QLineEdit(this);
    m_weight->setObjectName(QStringLiteral("plateWeight"));
    // A weight of 0 or less leaves the field empty, so the first Calculate shows the typing prompt
    // rather than the range message.
    if (weight > 0)
        m_weight->setText(FormatNumber(3, weight));
    auto* units = new QHBoxLayout;
    m_kilograms = new QRadioButton(QStringLiteral("kilogram(s)"), this);
    m_kilograms->setObjectName(QStringLiteral("kilograms"));
    m_pounds = new QRadioButton(QStringLiteral("pound(s)"), this);
    m_pounds->setObjectName(QStringLiteral("pounds"));
    (unit == tdtKG ? m_kilograms : m_pounds)->setChecked(true);
    units->addWidget(m_kilograms);
    units->addWidget(m_pounds);
    units->addStretch();
    form->addRow(QStringLiteral("Weight on the bar:"), m_weight);
    form->addRow(QStringLiteral("Unit:"), units);
    layout->addLayout(form);

    m_set = new QLabel(this);
    m_set->setObjectName(QStringLiteral("plateSet"));
    m_set->setWordWrap(true);
    layout->addWidget(m_set);
    m_answer = new QLabel(this);
    m_answer->setObjectName(QStringLiteral("plateAnswer"));
    m_answer->setWordWrap(true);
    m_answer->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // The minimum width is sixty widths of 'x' in the label's font, so a long answer wraps only
    // beyond that width.
    m_answer->setMinimumWidth(m_answer->fontMetrics().horizontalAdvance(QLatin1Char('x')) * 60);
    m_answer->setFrameShape(QFrame::StyledPanel);
    m_answer->setMargin(6);
    layout->addWidget(m_answer);
    layout->addStretch();

    auto* box = new QDialogButtonBox(QDialogButtonBox::Close, this);
    box->button(QDialogButtonBox::Close)->setObjectName(QStringLiteral("closeButton"));
    connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(box);

    connect(m_weight, &QLineEdit::textChanged, this, &TFPlateCalc::Calculate);
    // Only the kilogram button is connected. The two buttons are auto-exclusive, so switching
    // either way emits toggled on it once; connecting pounds too would run Calculate twice per
    // switch.
    connect(m_kilograms, &QRadioButton::toggled, this, &TFPlateCalc::Calculate);
    // Fills the set and answer labels before the dialog is first shown.
    Calculate();
}

QString TFPlateCalc::Answer() const { return m_answer->text(); }

void TFPlateCalc::Calculate()
{
    // The unit comes from the buttons, not from the constructor argument, so a later switch picks
    // the other unit's bar and plates.
    const TWeightType unit = m_kilograms->isChecked() ? tdtKG : tdtLBS;
    const TBarPlates& set = TrainOptions().BarPlates(unit);
    const QString word = WeightUnitWord(unit);
    m_set->setText(QStringLiteral("Bar %1 %2; plates %3 (Tools, Options...)")
                       .arg(FormatNumber(3, set.Bar), word,
                            set.Plates.empty() ? QStringLiteral("none") : PlateSizesText(set.Plates) + QLatin1Char(' ') + word));
    // Sums are taken as in a weight cell: 100+20 is 120.
    const double weight = EvalWeight(m_weight->text().trimmed(), 0, -1);
    // Empty text is tested first, so a blank field gets the prompt. Any other text valued at 0 or
    // less, or above kMaxWeight (e.g. 2500), gets the range message, which prints the limit with
    // no decimals as 2000.
    if (m_weight->text().trimmed().isEmpty())
        m_answer->setText(QStringLiteral("Type the weight of the loaded bar."));
    else if (weight <= 0 || weight > kMaxWeight)
        m_answer->setText(QStringLiteral("Type a weight above 0 and up to %1 %2.").arg(FormatNumber(0, kMaxWeight), word));
    else
        m_answer->setText(PlateLoadingText(weight, unit, set));
}
