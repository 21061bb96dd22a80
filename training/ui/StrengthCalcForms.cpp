/*
 * Holds three calculator dialogs and the function that shows one shared non-modal Prilepin window.
 * TFRMCalc fills a reps and percentage profile when it is built. On Calculate it estimates a
 * one-rep max from the weight and the chosen rep count, then writes the weight column in the
 * configured unit. TFPrilepin copies PrilepinTable into a read-only grid, using the first row as
 * headers. TFMuscleGainCalcForm reads the gain and then each lift in order, stops with a warning
 * at the first unusable field, and writes goals from StrengthGoalWeight into disabled fields. The
 * helpers at the top serve all three.
 */
#include "StrengthCalcForms.h"

#include "training/StrengthCalc.h"
#include "training/TrainUtils.h"

#include "shell/Configurator.h"
#include "shell/NumberText.h"
#include "shell/Units.h"
#include "shell/ui/DialogButtonRow.h"
#include "shell/ui/Prompt.h"
#include "shell/ui/WeightEdit.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Any setting other than msMetric counts as imperial. The value is read on each call, so a changed
// option applies at the next Calculate.
bool Imperial() { return AppConfigurator().MetricSystem() != msMetric; }

QLabel* Heading(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

QPushButton* CalculateButton(QWidget* parent)
{
    auto* b = new QPushButton(QStringLiteral("Calculate"), parent);
    b->setObjectName(QStringLiteral("calculateButton"));
    // Off so that focusing Calculate does not make it the default button in place of OK.
    b->setAutoDefault(false);
    return b;
}

} // namespace

// ---- maximal strength ----------------------------------------------------------------------

TFRMCalc::TFRMCalc(QWidget* parent)
    : QDialog(parent), m_weight(new TWeightEdit(this)), m_reps(new QComboBox(this)), m_profile(new QTableWidget(20, 3, this))
{
    setWindowTitle(QStringLiteral("Calculate Maximal Strength"));
    m_weight->setObjectName(QStringLiteral("weightEdit"));
    m_weight->SetMaxWeight(1000);
    m_reps->setObjectName(QStringLiteral("repsBox"));
    for (int r = 1; r <= kMaxTableReps; ++r)
        m_reps->addItem(QString::number(r));
    // Starts with no rep count chosen (index -1), so Calculate warns until one is picked.
    m_reps->setCurrentIndex(-1);
    m_profile->setObjectName(QStringLiteral("profileGrid"));
    m_profile->setHorizontalHeaderLabels({QStringLiteral("Weight"), QStringLiteral("Reps to failure"), QStringLiteral("%1RM")});
    m_profile->verticalHeader()->hide();
    m_profile->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (int r = 1; r <= kMaxTableReps; ++r) {
        m_profile->setItem(r - 1, 0, new QTableWidgetItem);
        m_profile->setItem(r - 1, 1, new QTableWidgetItem(QString::number(r)));
        // The percentage column is fixed: RepMaxFormula(r) is shown times 100 with two decimals,
        // so a value of 0.95 reads 95.00%.
        m_profile->setItem(r - 1, 2, new QTableWidgetItem(FormatNumber(2, RepMaxFormula(r) * 100) + QLatin1Char('%')));
    }

    auto* inputs = new QGroupBox(QStringLiteral("    Input weight and repetitions to failure    "), this);
    auto* grid = new QGridLayout(inputs);
    grid->addWidget(new QLabel(QStringLiteral("Weight Lifted to Failure:"), inputs), 0, 0);
    grid->addWidget(m_weight, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Repetitions:"), inputs), 1, 0);
    grid->addWidget(m_reps, 1, 1);
    auto* calculate = CalculateButton(inputs);
    grid->addWidget(calculate, 2, 1);
    connect(calculate, &QPushButton::clicked, this, &TFRMCalc::Calculate);

    const TDialogButtonRow row = MakeDialogButtonRow(this, QStringLiteral("OK"), "okButton", THelpButton::Without);
    // The row keeps only OK; these dialogs have nothing to cancel.
    row.Cancel->hide();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(inputs);
    layout->addWidget(new QLabel(QStringLiteral("Strength profile of that exercise"), this));
    layout->addWidget(m_profile, 1);
    layout->addWidget(row.Box);
    resize(420, 560);
}

void TFRMCalc::ClearWeights()
{
    for (int r = 0; r < kMaxTableReps; ++r)
        m_profile->item(r, 0)->setText(QString());
}

void TFRMCalc::Calculate()
{
    m_weight->CheckWeight(nullptr);
    // A weight of -1 means the field holds no usable weight; the weight column is cleared so stale
    // figures do not stay beside the new input.
    if (m_weight->Weight() == -1) {
        ClearWeights();
        return;
    }
    if (m_reps->currentIndex() < 0) {
        Prompt::Warning(this, QStringLiteral("Please, provide the number of repetitions"));
        ClearWeights();
        m_reps->setFocus();
        return;
    }
    // Index 0 stands for 1 repetition, hence the +1. The one-rep max is treated as kilograms: the
    // imperial display multiplies it by Units::LbPerKg.
    const double oneRM = OneRMFromReps(m_weight->Weight(), m_reps->currentIndex() + 1);
    const double factor = Imperial() ? Units::LbPerKg : 1.0;
    const QString unit = Imperial() ? QStringLiteral(" lbs") : QStringLiteral(" kg");
    for (int r = 1; r <= kMaxTableReps; ++r)
        m_profile->item(r - 1, 0)->setText(FormatNumber(2, oneRM * RepMaxFormula(r) * factor) + unit);
}

// ---- Prilepin's table ----------------------------------------------------------------------

TFPrilepin::TFPrilepin(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Prilepin's Table"));
    // Not modal; it is shown with show() through ShowPrilepin, not with exec.
    setModal(false);
    const auto& table = PrilepinTable();
    // Row 0 of the table holds the headers, so the grid has one row fewer than the table. Every
    // row is read as four cells.
    auto* grid = new QTableWidget(int(table.size()) - 1, 4, this);
    grid->setObjectName(QStringLiteral("prilepinGrid"));
    grid->verticalHeader()->hide();
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (int c = 0; c < 4; ++c) {
        grid->setHorizontalHeaderItem(c, new QTableWidgetItem(QString::fromUtf8(table[0][c])));
        for (int r = 1; r < int(table.size()); ++r)
            grid->setItem(r - 1, c, new QTableWidgetItem(QString::fromUtf8(table[r][c])));
    }
    grid->resizeColumnsToContents();
    const TDialogButtonRow row = MakeDialogButtonRow(this, QStringLiteral("OK"), "okButton", THelpButton::Without);
    row.Cancel->hide();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid, 1);
    layout->addWidget(row.Box);
    resize(480, 220);
}

TFPrilepin* ShowPrilepin(QWidget* parent)
{
    // A QPointer becomes null once the window is deleted. WA_DeleteOnClose deletes it on close, so
    // the next call builds a new one; parent matters only when the window is built.
    static QPointer<TFPrilepin> window;
    if (!window) {
        window = new TFPrilepin(parent);
        window->setAttribute(Qt::WA_DeleteOnClose);
    }
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

// ---- strength goals ------------------------------------------------------------------------

namespace {

// These four arrays are indexed by lift, 0 to 2, in the same order as the TGoalLift list in
// Calculate.
const char* const kLiftNames[3] = {"squat", "bench", "deadlift"};
const QString kLiftCaptions[3] = {QStringLiteral("Barbell Squat"), QStringLiteral("Bench Press"), QStringLiteral("Deadlift")};
const QString kWeightMessages[3] = {QStringLiteral("Please, enter squat weight"), QStringLiteral("Please, enter bench weight"),
                                    QStringLiteral("Please, enter deadlift weight")};
const QString kRepsMessages[3] = {QStringLiteral("Please, provide a valid number of Squat repetitions (1 to 20)"),
                                  QStringLiteral("Please, provide a valid number of Bench repetitions (1 to 20)"),
                                  QStringLiteral("Please, provide a valid number of Deadlift repetitions (1 to 20)")};

// The field's value when it holds one; an empty field gives -1 without a warning of its own.
double FieldWeight(TWeightEdit* field)
{
    field->CheckWeight(field);
    return field->Weight();
}

} // namespace

TFMuscleGainCalcForm::TFMuscleGainCalcForm(QWidget* parent) : QDialog(parent), m_gain(new TWeightEdit(this))
{
    setWindowTitle(QStringLiteral("Calculate Strength Goals"));
    m_gain->setObjectName(QStringLiteral("gainEdit"));
    m_gain->SetMaxWeight(200);
    auto* current = new QGroupBox(QStringLiteral("   Current Strength Level   "), this);
    auto* goals = new QGroupBox(QStringLiteral("   Strength Goals   "), this);
    auto* currentGrid = new QGridLayout(current);
    auto* goalGrid = new QGridLayout(goals);
    for (int i = 0; i < 3; ++i) {
        const QString name = QString::fromLatin1(kLiftNames[i]);
        m_weights[i] = new TWeightEdit(current);
        m_weights[i]->setObjectName(name + QStringLiteral("WeightEdit"));
        // Current lifts accept 1 to 1200, goals up to 600 and the gain up to 200, in each field's
        // own checks.
        m_weights[i]->SetMinWeight(1);
        m_weights[i]->SetMaxWeight(1200);
        m_reps[i] = new QLineEdit(current);
        m_reps[i]->setObjectName(name + QStringLiteral("RepsEdit"));
        currentGrid->addWidget(new QLabel(kLiftCaptions[i], current), i, 0);
        currentGrid->addWidget(m_weights[i], i, 1);
        currentGrid->addWidget(m_reps[i], i, 2);
        currentGrid->addWidget(new QLabel(QStringLiteral("reps"), current), i, 3);
        m_goals[i] = new TWeightEdit(goals);
        m_goals[i]->setObjectName(name + QStringLiteral("GoalEdit"));
        m_goals[i]->SetMaxWeight(600);
        // Goal fields are output only; Calculate fills them through SetWeight.
        m_goals[i]->setEnabled(false);
        m_goalReps[i] = new QLabel(goals);
        m_goalReps[i]->setObjectName(name + QStringLiteral("GoalReps"));
        goalGrid->addWidget(new QLabel(kLiftCaptions[i], goals), i, 0);
        goalGrid->addWidget(m_goals[i], i, 1);
        goalGrid->addWidget(m_goalReps[i], i, 2);
        goalGrid->addWidget(new QLabel(QStringLiteral("reps"), goals), i, 3);
    }
    auto* gainRow = new QGridLayout;
    gainRow->addWidget(new QLabel(QStringLiteral("How much muscle would you like to gain?"), this), 0, 0);
    gainRow->addWidget(m_gain, 0, 1);
    auto* calculate = CalculateButton(this);
    connect(calculate, &QPushButton::clicked, this, &TFMuscleGainCalcForm::Calculate);
    const TDialogButtonRow row = MakeDialogButtonRow(this, QStringLiteral("OK"), "okButton", THelpButton::Without);
    row.Cancel->hide();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Heading(QStringLiteral("Calculate Strength Goals For Gaining X Amount of Muscle"), this));
    layout->addLayout(gainRow);
    layout->addWidget(current);
    layout->addWidget(calculate);
    layout->addWidget(goals);
    layout->addWidget(row.Box);
}

bool TFMuscleGainCalcForm::ReadLift(int lift, double& weight, int& reps)
{
    // Whether text was typed is read before the field checks it, so the form warns only about an
    // empty field.
    const bool typed = !m_weights[lift]->Edit()->text().trimmed().isEmpty();
    weight = FieldWeight(m_weights[lift]);
    if (weight == -1) {
        if (!typed) { // a refused text has already been reported by the field
            Prompt::Warning(this, kWeightMessages[lift]);
            m_weights[lift]->setFocus();
        }
        return false;
    }
    bool ok = false;
    // Text that is not an integer fails the ok flag and is reported the same way as an
    // out-of-range count.
    reps = m_reps[lift]->text().trimmed().toInt(&ok);
    if (!ok || reps < 1 || reps > kMaxTableReps) {
        Prompt::Warning(this, kRepsMessages[lift]);
        m_reps[lift]->setFocus();
        return false;
    }
    return true;
}

void TFMuscleGainCalcForm::Calculate()
{
    // Same rule as ReadLift: only an empty gain field gets this form's warning.
    const bool typed = !m_gain->Edit()->text().trimmed().isEmpty();
    const double gain = FieldWeight(m_gain);
    if (gain == -1) {
        if (!typed) {
            Prompt::Warning(this, QStringLiteral("Please, enter the amount of muscle you would like to gain"));
            m_gain->setFocus();
        }
        return;
    }
    double weights[3];
    int reps[3];
    // Lifts are read in order and the first failure stops the loop, so later lifts go unchecked
    // and all goal fields keep their earlier values.
    for (int i = 0; i < 3; ++i) {
        if (!ReadLift(i, weights[i], reps[i]))
            return;
    }
    const TGoalLift lifts[3] = {TGoalLift::Squat, TGoalLift::Bench, TGoalLift::Deadlift};
    for (int i = 0; i < 3; ++i) {
        // The goal keeps the rep count of the current set; only the weight is computed.
        m_goals[i]->SetWeight(StrengthGoalWeight(lifts[i], weights[i], reps[i], gain));
        m_goalReps[i]->setText(QString::number(reps[i]));
    }
}
