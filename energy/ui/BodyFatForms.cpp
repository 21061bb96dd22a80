/*
 * Body-fat dialogs: one compares the make-up of two bodyweights, one estimates body fat from
 * weight and waist, and one adds up three or seven skinfolds. Each constructor lays out its fields
 * and connects a button to Compare or Calculate. That method validates the inputs in order,
 * refuses the first bad one and returns, and only then computes and shows the result. The skinfold
 * form keeps its site labels and fields in matching vectors, renamed by NameSites whenever the
 * chosen sex changes.
 */
#include "BodyFatForms.h"

#include "CalcFields.h"
#include "shell/ChartData.h"
#include "shell/Configurator.h"
#include "shell/NumberText.h"
#include "shell/Units.h"
#include "shell/ui/DistEdit.h"
#include "shell/ui/Prompt.h"
#include "shell/ui/WeightEdit.h"
#include "shell/ui/chart/ChartView.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The trailing stretch keeps the field at its own width instead of filling the row.
QHBoxLayout* WithUnit(QWidget* field, const QString& unit, QWidget* parent)
{
    auto* row = new QHBoxLayout;
    row->addWidget(field);
    row->addWidget(new QLabel(unit, parent));
    row->addStretch();
    return row;
}

} // namespace

// ---- TFBodyComp ------------------------------------------------------------------------------

TFBodyComp::TFBodyComp(QWidget* parent)
    : QDialog(parent), m_weight1(CalcWeightField("weight1Edit", this)),
      m_weight2(CalcWeightField("weight2Edit", this, false)), m_bodyFat1(NumberField("bodyFat1Edit", this)),
      m_bodyFat2(NumberField("bodyFat2Edit", this)), m_chart(new TChartView(this)), m_result(new QLabel(this))
{
    setWindowTitle(QStringLiteral("Body Composition Analysis"));
    const auto body = [&](const QString& title, TWeightEdit* weight, QLineEdit* bodyFat) {
        auto* box = new QGroupBox(title, this);
        auto* rows = new QFormLayout(box);
        rows->addRow(QStringLiteral("Weight:"), weight);
        rows->addRow(QStringLiteral("Body Fat:"), WithUnit(bodyFat, QStringLiteral("%"), box));
        return box;
    };
    auto* bodies = new QHBoxLayout;
    bodies->addWidget(body(QStringLiteral("Bodyweight #1"), m_weight1, m_bodyFat1));
    bodies->addWidget(body(QStringLiteral("Bodyweight #2"), m_weight2, m_bodyFat2));
    m_chart->setObjectName(QStringLiteral("compositionChart"));
    // The chart stays hidden until the first successful comparison fills it.
    m_chart->hide();
    m_result->setObjectName(QStringLiteral("resultLabel"));
    m_result->setWordWrap(true);

    QPushButton* compare = CalcButton(QStringLiteral("Compare"), "compareButton", this);
    connect(compare, &QPushButton::clicked, this, &TFBodyComp::Compare);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(CalcHeading(QStringLiteral("Compare the composition of two bodyweights"), this));
    layout->addLayout(bodies);
    layout->addWidget(m_chart, 1);
    layout->addWidget(m_result);
    layout->addWidget(CalcButtonRow(this, compare));
}

void TFBodyComp::Compare()
{
    double weight1 = 0;
    double weight2 = 0;
    // Both weights are read before any body fat, so a bad weight is reported first.
    if (!ReadWeight(m_weight1, weight1) || !ReadWeight(m_weight2, weight2))
        return;
    double bodyFat[2] = {0, 0};
    QLineEdit* fields[2] = {m_bodyFat1, m_bodyFat2};
    // The loop stops at the first unreadable or out-of-range percentage, naming that field in the
    // refusal.
    for (int i = 0; i < 2; ++i) {
        if (!ReadNumber(fields[i]->text(), bodyFat[i]) || !CalculatorBodyFat(bodyFat[i])) {
            Refuse(this, fields[i], QStringLiteral("Please, enter a valid body fat percentage"));
            return;
        }
    }
    const bool metric = AppConfigurator().MetricSystem() == msMetric;
    // The factor is 1 in metric and Units::LbPerKg otherwise, so the lean and fat masses, the
    // chart and the text all use the unit named here.
    const double factor = metric ? 1 : Units::LbPerKg;
    const QString unit = metric ? QStringLiteral("kg") : QStringLiteral("lbs");
    const double lean1 = LeanMass(weight1 * factor, bodyFat[0]);
    const double fat1 = FatMass(weight1 * factor, bodyFat[0]);
    const double lean2 = LeanMass(weight2 * factor, bodyFat[1]);
    const double fat2 = FatMass(weight2 * factor, bodyFat[1]);
    // The chart labels get the unit with a leading space; the comparison text gets it without one.
    m_chart->SetData(CompositionChart(lean1, fat1, lean2, fat2, u' ' + unit));
    m_chart->show();
    m_result->setText(CompositionComparisonText(lean1, fat1, lean2, fat2, unit));
}

// ---- TBFSimple -------------------------------------------------------------------------------

const QString TBFSimple::BelowZeroNote =
    QStringLiteral("The formula gives less than 0 % for these measurements, so 0 is shown. Please, check the weight "
                   "and the waist measurement.");

TBFSimple::TBFSimple(QWidget* parent)
    : QDialog(parent), m_weight(CalcWeightField("weightEdit", this)), m_waist(new TDistEdit(this)),
      m_sex(SexCombo(this)), m_bodyFat(ResultField("bodyFatEdit", this)), m_note(new QLabel(this))
{
    setWindowTitle(QStringLiteral("Estimate Body Fat %"));
    m_waist->setObjectName(QStringLiteral("waistEdit"));
    // The waist field accepts values from 30 to 250.
    m_waist->SetMinDist(30);
    m_waist->SetMaxDist(250);
    m_waist->SetDistString(QStringLiteral("Waist measurement"));
    m_note->setObjectName(QStringLiteral("noteLabel"));
    m_note->setWordWrap(true);
    m_note->hide();
    auto* inputs = new QFormLayout;
    inputs->addRow(QStringLiteral("Weight:"), m_weight);
    inputs->addRow(QStringLiteral("Waist:"), m_waist);
    inputs->addRow(QStringLiteral("Sex:"), m_sex);
    inputs->addRow(QStringLiteral("Body Fat:"), WithUnit(m_bodyFat, QStringLiteral("%"), this));

    QPushButton* calculate = CalcButton(QStringLiteral("Calculate"), "calculateButton", this);
    connect(calculate, &QPushButton::clicked, this, &TBFSimple::Calculate);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(CalcHeading(QStringLiteral("Estimate body fat % using weight and waist measurements"), this));
    layout->addWidget(
        new QLabel(QStringLiteral("This formula is very imprecise. Use it only as a general reference."), this));
    layout->addLayout(inputs);
    layout->addWidget(m_note);
    layout->addWidget(CalcButtonRow(this, calculate));
}

void TBFSimple::Calculate()
{
    double weight = 0;
    if (!ReadWeight(m_weight, weight))
        return;
    // CheckDist checks the entered text; Dist then returns -1 when the waist was not accepted, and
    // the calculation stops there.
    m_waist->CheckDist(nullptr);
    const double waist = m_waist->Dist();
    if (waist == -1)
        return;
    const double bodyFat = WaistBodyFat(weight, waist, ChosenSex(m_sex));
    // A percentage below 0 means no body; the reading is bounded and said to be so.
    m_bodyFat->setText(FormatNumber(1, std::max(bodyFat, 0.0)));
    m_note->setText(BelowZeroNote);
    m_note->setVisible(bodyFat < 0);
}

// ---- skinfolds -------------------------------------------------------------------------------

const QString TSkinFoldForm::NegativeWarning =
    QStringLiteral("The formula calculated a negative body fat %. There is something wrong with your measurements. "
                   "Please, measure again and check the numbers!");

TSkinFoldForm::TSkinFoldForm(TSkinfoldSites sites, QWidget* parent)
    : QDialog(parent), m_sites(sites), m_age(AgeField(this)), m_sex(SexCombo(this)),
      m_bodyFat(ResultField("bodyFatEdit", this))
{
    // The count of sites is fixed when the form is built: three fields for Three, otherwise seven.
    const bool three = sites == TSkinfoldSites::Three;
    setWindowTitle(three ? QStringLiteral("3 site skinfold measurement body fat % calculator")
                         : QStringLiteral("7 site skinfold measurement body fat % calculator"));
    auto* inputs = new QFormLayout;
    inputs->addRow(QStringLiteral("Age:"), m_age);
    inputs->addRow(QStringLiteral("Sex:"), m_sex);
    auto* siteBox = new QGroupBox(QStringLiteral("Skinfolds"), this);
    auto* siteRows = new QFormLayout(siteBox);
    for (int i = 0; i < (three ? 3 : 7); ++i) {
        auto* label = new QLabel(siteBox);
        // Each field gets an object name with its index, siteEdit0 up to siteEdit6.
        QLineEdit* field = NumberField(QStringLiteral("siteEdit%1").arg(i).toLatin1().constData(), siteBox);
        m_siteLabels.push_back(label);
        m_siteFields.push_back(field);
        siteRows->addRow(label, WithUnit(field, QStringLiteral("mm"), siteBox));
    }
    NameSites();
    // The three-site names depend on the chosen sex, so the labels are renamed on every change;
    // the seven-site names ignore it.
    connect(m_sex, &QComboBox::currentIndexChanged, this, &TSkinFoldForm::NameSites);
    inputs->addRow(siteBox);
    inputs->addRow(QStringLiteral("Body Fat:"), WithUnit(m_bodyFat, QStringLiteral("%"), this));

    QPushButton* calculate = CalcButton(QStringLiteral("Calculate"), "calculateButton", this);
    connect(calculate, &QPushButton::clicked, this, &TSkinFoldForm::Calculate);
    auto* notes = new QHBoxLayout;
    notes->addWidget(new QLabel(QStringLiteral("Note: 1 inch = 25.4 mm"), this));
    notes->addWidget(new QLabel(QStringLiteral("1 cm = 10 mm"), this));
    notes->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(inputs);
    layout->addLayout(notes);
    layout->addWidget(CalcButtonRow(this, calculate));
}

void TSkinFoldForm::NameSites()
{
    QStringList names;
    if (m_sites == TSkinfoldSites::Seven)
        names = {QStringLiteral("Chest"),      QStringLiteral("Midaxillary"), QStringLiteral("Triceps"),
                 QStringLiteral("Subscapula"), QStringLiteral("Abdomen"),     QStringLiteral("Suprailiac"),
                 QStringLiteral("Thigh")};
    else if (ChosenSex(m_sex) == sexMale)
        names = {QStringLiteral("Chest"), QStringLiteral("Abdomen"), QStringLiteral("Thigh")};
    else
        names = {QStringLiteral("Triceps"), QStringLiteral("Suprailiac"), QStringLiteral("Thigh")};
    // The count of labels always equals the count of names: seven for Seven, three otherwise, so
    // the index stays in range.
    for (std::size_t i = 0; i < m_siteLabels.size(); ++i)
        m_siteLabels[i]->setText(names[qsizetype(i)] + u':');
}

void TSkinFoldForm::Calculate()
{
    int age = 0;
    if (!ReadAge(this, m_age, age))
        return;
    double sum = 0;
    for (QLineEdit* field : m_siteFields) {
        double site = 0;
        // Each site must parse and lie from 0 to 1000 mm; the first bad field is refused and
        // nothing is summed further.
        if (!ReadNumber(field->text(), site) || site < 0 || site > 1000) {
            Refuse(this, field, QStringLiteral("Enter a valid skinfold measurement"));
            return;
        }
        sum += site;
    }
    const double density = SkinfoldDensity(m_sites, ChosenSex(m_sex), age, sum);
    const double bodyFat = BrozekBodyFat(density);
    // A density of 0 or a body fat of 0 or less is treated as a failed measurement; the result is
    // cleared so that no earlier figure remains.
    if (density == 0 || bodyFat <= 0) {
        Prompt::Warning(this, NegativeWarning);
        m_bodyFat->clear();
        return;
    }
    m_bodyFat->setText(FormatNumber(1, bodyFat));
}
