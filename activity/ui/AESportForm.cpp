/*
 * A modal editor for one shared activity entry, held by reference. The three entry fields start
 * from the entry, or empty with a placeholder name for a new one. Each change to duration or MET
 * reruns ShowFigures with the caller's resting rate, and the calculator turns a known burn and
 * minutes into a MET that is only shown. accept checks name, duration and MET in that order and
 * writes the entry only when all three pass.
 */
#include "AESportForm.h"

#include "ActivityWidgets.h"

#include "activity/ActivityEnergy.h"
#include "activity/SportsDB.h"
#include "shell/NumberText.h"
#include "shell/ui/DialogButtonRow.h"
#include "shell/ui/Prompt.h"
#include "shell/ui/ScreenParts.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace ActivityWidgets;

namespace {

QLineEdit* Field(const QString& objectName, QWidget* parent)
{
    auto* field = new QLineEdit(parent);
    field->setObjectName(objectName);
    return field;
}

// A field with its unit word after it.
QWidget* WithUnit(QWidget* field, const QString& unit, QWidget* parent)
{
    auto* box = new QWidget(parent);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(field, 1);
    auto* label = new QLabel(unit, box);
    label->setObjectName(field->objectName() + QStringLiteral("Unit"));
    row->addWidget(label);
    return box;
}

} // namespace

// The entry must outlive the dialog; it is changed only in accept.
TAESportForm::TAESportForm(TSport& entry, bool isNew, double rmr, QWidget* parent)
    : TEditorDialog(parent),
      m_entry(entry),
      m_rmr(rmr),
      m_name(Field(QStringLiteral("nameEdit"), this)),
      m_duration(Field(QStringLiteral("durationEdit"), this)),
      m_met(Field(QStringLiteral("metEdit"), this)),
      m_burned(FigureField(QStringLiteral("burnedEdit"), this)),
      m_added(FigureField(QStringLiteral("addedEdit"), this)),
      m_calcBurned(Field(QStringLiteral("calcBurnedEdit"), this)),
      m_calcMinutes(Field(QStringLiteral("calcMinutesEdit"), this)),
      m_resultingMET(FigureField(QStringLiteral("resultingMetEdit"), this))
{
    setObjectName(QStringLiteral("sportEditor"));
    setWindowTitle(isNew ? QStringLiteral("New Physical Activity") : QStringLiteral("Edit Physical Activity "));
    // Only the minute fields are limited to digits; the MET and burn texts are free and are judged
    // when read.
    AcceptDigitsOnly(m_duration);
    AcceptDigitsOnly(m_calcMinutes);
    m_resultingMET->setFocusPolicy(Qt::ClickFocus); // read-only, but its text can be copied
    // A new entry gets a placeholder name, selected below so the first keystroke replaces it, and
    // empty duration and MET fields.
    if (isNew) {
        m_name->setText(QStringLiteral("New Activity..."));
    } else {
        // Set only for edits, so it stays a null string for a new entry.
        m_shownName = DisplayedName(entry);
        m_name->setText(m_shownName);
        m_duration->setText(QString::number(entry.DefaultPeriod));
        m_met->setText(FormatNumber(2, entry.METValue));
    }
    m_name->selectAll();

    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Activity"), m_name);
    fields->addRow(QStringLiteral("Default Duration"), WithUnit(m_duration, QStringLiteral("minutes"), this));
    fields->addRow(QStringLiteral("MET Value"), m_met);

    const QString unit = EnergyUnitWord();
    auto* contribution = new QGroupBox(QStringLiteral("How does this activity contribute to your Total Daily Energy Expenditure?"), this);
    contribution->setObjectName(QStringLiteral("contributionBox"));
    auto* contributionFields = new QFormLayout(contribution);
    contributionFields->addRow(QStringLiteral("Burned"), WithUnit(m_burned, unit, this));
    contributionFields->addRow(QStringLiteral("Added to TDEE"), WithUnit(m_added, unit, this));

    auto* calculator = new QGroupBox(QStringLiteral("Calculate MET?   (assuming an average person)"), this);
    calculator->setObjectName(QStringLiteral("calculatorBox"));
    auto* calculateButton = MakeButton(QStringLiteral("Calculate"), QStringLiteral("calculateButton"), this);
    auto* calculatorFields = new QFormLayout(calculator);
    calculatorFields->addRow(QStringLiteral("Burned"), WithUnit(m_calcBurned, unit, this));
    calculatorFields->addRow(QStringLiteral("For a duration of"), WithUnit(m_calcMinutes, QStringLiteral("minutes"), this));
    calculatorFields->addRow(QString(), calculateButton);
    calculatorFields->addRow(QStringLiteral("Resulting MET"), m_resultingMET);

    const TDialogButtonRow buttons = MakeOkCancelRow(this);
    // Enter in any field presses OK and runs the checks in accept.
    buttons.Accept->setDefault(true);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(contribution);
    layout->addWidget(calculator);
    layout->addWidget(buttons.Box);

    connect(m_duration, &QLineEdit::textChanged, this, &TAESportForm::ShowFigures);
    connect(m_met, &QLineEdit::textChanged, this, &TAESportForm::ShowFigures);
    connect(calculateButton, &QPushButton::clicked, this, &TAESportForm::CalculateMET);
    // Run once by hand because the texts were set before the connections, so the figures match the
    // starting texts.
    ShowFigures();
}

void TAESportForm::ShowFigures()
{
    // The raw texts go to ActivityFigures, which does the reading; its Burned and Added texts are
    // shown as they come.
    const TActivityFigures figures = ActivityFigures(m_met->text(), m_duration->text(), m_rmr);
    m_burned->setText(figures.Burned);
    m_added->setText(figures.Added);
}

void TAESportForm::CalculateMET()
{
    // The free function, qualified because this member has the same name.
    const TMETCalculation result = ::CalculateMET(m_calcBurned->text(), m_calcMinutes->text());
    if (!result.Warning.isEmpty()) {
        // The old result is cleared so a MET from earlier inputs is not taken for this one; the
        // focus goes to the field the calculation names, or stays where it is.
        m_resultingMET->clear();
        Prompt::Warning(this, result.Warning);
        if (result.Focus == TMETCalculation::Field::Burned)
            m_calcBurned->setFocus();
        else if (result.Focus == TMETCalculation::Field::Minutes)
            m_calcMinutes->setFocus();
        return;
    }
    // The result is only shown; the person copies it into the MET field if wanted.
    m_resultingMET->setText(FormatNumber(2, result.MET));
}

bool TAESportForm::HasUnsavedWork() const
{
    // The MET calculator's fields are a side calculation, not the entry.
    return m_name->isModified() || m_duration->isModified() || m_met->isModified();
}

void TAESportForm::accept()
{
    const QString name = m_name->text().trimmed();
    // The first failed check warns, focuses its field and returns with the dialog still open and
    // the entry untouched.
    if (name.isEmpty()) {
        Prompt::Warning(this, QStringLiteral("Please, provide a Name for the acitivity!"));
        m_name->setFocus();
        return;
    }
    const std::optional<int> minutes = ReadDuration(m_duration->text());
    if (!minutes) {
        Prompt::Warning(this, QStringLiteral("Invalid duration!"));
        m_duration->setFocus();
        return;
    }
    const std::optional<double> met = ReadMET(m_met->text());
    if (!met) {
        Prompt::Warning(this, QStringLiteral("Invalid MET value!"));
        m_met->setFocus();
        return;
    }
    // The dictionary is shared: a name converted for this person's display stays as it is stored.
    if (m_shownName.isNull() || m_name->text() != m_shownName)
        m_entry.Activity = name;
    m_entry.DefaultPeriod = *minutes;
    m_entry.METValue = *met;
    QDialog::accept();
}
