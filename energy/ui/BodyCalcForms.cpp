/*
 * Three calculator dialogs: daily energy expenditure, body mass index, and lean and fat mass. Each
 * constructor builds its fields with the shared CalcFields helpers and connects a Calculate
 * button. Calculate reads the inputs in order, stops at the first one that is refused, and writes
 * the results into read-only fields or a label. The dialogs store nothing beyond their widgets, so
 * every result comes only from what is on screen.
 */
#include "BodyCalcForms.h"

#include "CalcFields.h"
#include "energy/BodyCalculators.h"
#include "shell/Configurator.h"
#include "shell/NumberText.h"
#include "shell/Units.h"
#include "shell/ui/WeightEdit.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// This text is both the body-fat combo's first item and the value Calculate compares against; both
// change together.
const QString TFTDEEForm::DontKnow = QStringLiteral("I don't know");

namespace {

// A read-only weight field for results.
TWeightEdit* ResultWeight(const char* name, QWidget* parent)
{
    TWeightEdit* field = CalcWeightField(name, parent, false);
    field->Edit()->setReadOnly(true);
    // No focus, so tabbing moves past the result fields.
    field->Edit()->setFocusPolicy(Qt::NoFocus);
    return field;
}

} // namespace

// ---- TFTDEEForm ------------------------------------------------------------------------------

TFTDEEForm::TFTDEEForm(QWidget* parent)
    : QDialog(parent),
      m_weight(CalcWeightField("weightEdit", this)),
      m_height(new THeightEntry(this)),
      m_age(AgeField(this)),
      m_sex(SexCombo(this)),
      m_activity(new QComboBox(this)),
      m_bodyFat(new QComboBox(this)),
      m_rmr(ResultField("rmrEdit", this)),
      m_tef(ResultField("tefEdit", this)),
      m_pal(ResultField("palEdit", this)),
      m_tdee(ResultField("tdeeEdit", this))
{
    setWindowTitle(QStringLiteral("Daily Energy Expenditure Calculations"));
    m_activity->setObjectName(QStringLiteral("activityCombo"));
    m_activity->addItems(
        {QStringLiteral("Light Activity"), QStringLiteral("Moderate Activity"), QStringLiteral("Heavy Activity")});
    m_bodyFat->setObjectName(QStringLiteral("bodyFatCombo"));
    m_bodyFat->setEditable(true);
    // NoInsert keeps a typed percentage out of the item list; Calculate reads the typed text
    // through currentText().
    m_bodyFat->setInsertPolicy(QComboBox::NoInsert);
    m_bodyFat->addItem(DontKnow);

    auto* inputs = new QFormLayout;
    inputs->addRow(QStringLiteral("Weight:"), m_weight);
    inputs->addRow(QStringLiteral("Height:"), m_height);
    inputs->addRow(QStringLiteral("Age: "), m_age);
    inputs->addRow(QStringLiteral("Sex:"), m_sex);
    inputs->addRow(QStringLiteral("Activity Level:"), m_activity);
    inputs->addRow(QStringLiteral("*Body Fat:"), m_bodyFat);

    // The unit label is chosen once, when the dialog is built, from the energy system in the
    // settings.
    const QString unit = AppConfigurator().EnergySystem() == eKJ ? QStringLiteral("kj") : QStringLiteral("kcals");
    auto* results = new QGroupBox(QStringLiteral("Calorie Expenditure at a Maintainance Level Diet"), this);
    auto* resultRows = new QFormLayout(results);
    // The lambda captures locals by reference; it is called only within this constructor, while
    // they still exist.
    const auto row = [&](const QString& caption, QLineEdit* field) {
        auto* line = new QHBoxLayout;
        line->addWidget(field);
        line->addWidget(new QLabel(unit, results));
        resultRows->addRow(caption, line);
    };
    row(QStringLiteral("Resting Metabolic Rate(RMR):"), m_rmr);
    row(QStringLiteral("Thermic Effect of Food(TEF):"), m_tef);
    row(QStringLiteral("Physical Activity Level(PAL):"), m_pal);
    row(QStringLiteral("Total Daily Energy Expenditure:"), m_tdee);

    QPushButton* calculate = CalcButton(QStringLiteral("Calculate"), "calculateButton", this);
    connect(calculate, &QPushButton::clicked, this, &TFTDEEForm::Calculate);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(CalcHeading(QStringLiteral("Predict the total daily calorie expenditure of a person "), this));
    layout->addLayout(inputs);
    layout->addWidget(results);
    layout->addWidget(CalcButtonRow(this, calculate));
}

void TFTDEEForm::Calculate()
{
    // Figures of an earlier person must not stand beside inputs that were refused.
    for (QLineEdit* result : {m_rmr, m_tef, m_pal, m_tdee})
        result->clear();
    double weight = 0;
    double height = 0;
    int age = 0;
    // The readers short-circuit, so the first one that fails stops the calculation and later
    // inputs are not checked.
    if (!ReadWeight(m_weight, weight) || !m_height->ReadHeight(this, height) || !ReadAge(this, m_age, age))
        return;
    // -1 passes on "not known" to EnergyExpenditure, the same mark the weigh-in records use for an
    // unreported body fat.
    double bodyFat = -1;
    if (m_bodyFat->currentText() != DontKnow) {
        if (!ReadNumber(m_bodyFat->currentText(), bodyFat)) {
            Refuse(this, m_bodyFat,
                   QStringLiteral("Please, enter a valid body fat percentage or select \"I don't know\""));
            return;
        }
        // 100 % or more leaves no lean mass and a negative RMR.
        if (!UsableBodyFat(bodyFat)) {
            Refuse(this, m_bodyFat,
                   QStringLiteral("Please, enter a body fat percentage from 0 to below 100 or select \"I don't "
                                  "know\""));
            return;
        }
    }
    // The factor is 1 for kcal and Units::KJPerKcal for kJ, so the results come out in the unit
    // shown beside the fields.
    const double ef = AppConfigurator().EnergySystem() == eKJ ? Units::KJPerKcal : 1;
    const TEnergyExpenditure e = EnergyExpenditure(age, ChosenSex(m_sex), weight, height, float(bodyFat),
                                                   TCalcActivity(m_activity->currentIndex()), ef);
    m_rmr->setText(FormatNumber(0, e.RMR));
    m_tef->setText(FormatNumber(0, e.TEF));
    m_pal->setText(FormatNumber(0, e.PAL));
    m_tdee->setText(FormatNumber(0, e.TDEE));
}

// ---- TFBMIForm -------------------------------------------------------------------------------

TFBMIForm::TFBMIForm(QWidget* parent)
    : QDialog(parent), m_weight(CalcWeightField("weightEdit", this)), m_height(new THeightEntry(this)),
      m_bmi(new QLabel(QStringLiteral("BMI = "), this))
{
    setWindowTitle(QStringLiteral("Body Mass Index Calculations"));
    m_bmi->setObjectName(QStringLiteral("bmiLabel"));
    QFont font = m_bmi->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.3);
    m_bmi->setFont(font);
    auto* inputs = new QFormLayout;
    inputs->addRow(QStringLiteral("Weight:"), m_weight);
    inputs->addRow(QStringLiteral("Height:"), m_height);

    auto* legend = new QGroupBox(QStringLiteral("*BMI Values Legend"), this);
    auto* legendRows = new QFormLayout(legend);
    legendRows->addRow(QStringLiteral("Below 18"), new QLabel(QStringLiteral("Underweight"), legend));
    legendRows->addRow(QStringLiteral("18 - 25"), new QLabel(QStringLiteral("Normal Range"), legend));
    legendRows->addRow(QStringLiteral("21 - 22"), new QLabel(QStringLiteral("Optimal Range"), legend));
    legendRows->addRow(QStringLiteral("Over 30"), new QLabel(QStringLiteral("Obese"), legend));

    QPushButton* calculate = CalcButton(QStringLiteral("Calculate"), "calculateButton", this);
    connect(calculate, &QPushButton::clicked, this, &TFBMIForm::Calculate);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(CalcHeading(QStringLiteral("Calculate the Body Mass Index of a Person"), this));
    layout->addLayout(inputs);
    layout->addWidget(m_bmi);
    layout->addWidget(legend);
    layout->addWidget(CalcButtonRow(this, calculate));
}

void TFBMIForm::Calculate()
{
    double weight = 0;
    double height = 0;
    // A refused input returns before setText, so the label keeps the previous BMI.
    if (!ReadWeight(m_weight, weight) || !m_height->ReadHeight(this, height))
        return;
    m_bmi->setText(QStringLiteral("BMI = ") + FormatNumber(1, BodyMassIndex(weight, height)));
}

// ---- TFLBMForm -------------------------------------------------------------------------------

TFLBMForm::TFLBMForm(QWidget* parent)
    : QDialog(parent), m_weight(CalcWeightField("weightEdit", this)), m_bodyFat(NumberField("bodyFatEdit", this)),
      m_lean(ResultWeight("leanEdit", this)), m_fat(ResultWeight("fatEdit", this))
{
    setWindowTitle(QStringLiteral("Lean Body Mass and Fat Mass Calculator"));
    auto* inputs = new QFormLayout;
    inputs->addRow(QStringLiteral("Weight:"), m_weight);
    auto* bodyFatRow = new QHBoxLayout;
    bodyFatRow->addWidget(m_bodyFat);
    bodyFatRow->addWidget(new QLabel(QStringLiteral("%"), this));
    inputs->addRow(QStringLiteral("Body Fat:"), bodyFatRow);
    inputs->addRow(QStringLiteral("Lean Body Mass:"), m_lean);
    inputs->addRow(QStringLiteral("Fat Mass:"), m_fat);

    QPushButton* calculate = CalcButton(QStringLiteral("Calculate"), "calculateButton", this);
    connect(calculate, &QPushButton::clicked, this, &TFLBMForm::Calculate);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(CalcHeading(QStringLiteral("Calculate the Lean Body Mass and the Fat Mass of a person "), this));
    layout->addLayout(inputs);
    layout->addWidget(CalcButtonRow(this, calculate));
}

void TFLBMForm::Calculate()
{
    double weight = 0;
    if (!ReadWeight(m_weight, weight))
        return;
    double bodyFat = 0;
    // The text must both parse and fall in the range that CalculatorBodyFat accepts; either
    // failure gives the same refusal.
    if (!ReadNumber(m_bodyFat->text(), bodyFat) || !CalculatorBodyFat(bodyFat)) {
        Refuse(this, m_bodyFat, QStringLiteral("Please, enter a valid body fat percentage"));
        return;
    }
    // Both results are computed from the same weight and percentage and are shown through weight
    // fields in the weight unit of those fields.
    m_lean->SetWeight(LeanMass(weight, bodyFat));
    m_fat->SetWeight(FatMass(weight, bodyFat));
}
