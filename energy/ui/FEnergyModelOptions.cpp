/*
 * Shows a modal choice between the Standard and Steady ways of learning energy estimates, and
 * applies it on OK. The constructor checks the radio button that matches the stored setting,
 * falling back to Standard when no settings are loaded. On accept, the new choice is written to
 * the configuration file and the diary is then learned again. A failed save restores the previous
 * choice and keeps the dialog open. A failed relearn still closes the dialog, with the new choice
 * kept.
 */
#include "FEnergyModelOptions.h"

#include "energy/EnergyRecalc.h"
#include "shell/ConfData.h"
#include "shell/ui/DialogButtonRow.h"
#include "shell/ui/Prompt.h"
#include "storage/Exceptions.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Wide enough for the explanations to read as sentences, narrow enough for small screens.
constexpr int kTextWidth = 440;

QLabel* Explanation(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setFixedWidth(kTextWidth);
    // The indent sets each explanation under its radio button, so it reads as belonging to that
    // option.
    label->setIndent(20);
    return label;
}

} // namespace

TFEnergyModelOptions::TFEnergyModelOptions(QWidget* parent)
    : TFieldEditorDialog(parent), m_learning(new QButtonGroup(this))
{
    setWindowTitle(QStringLiteral("Energy Model Settings"));
    setObjectName(QStringLiteral("energyModelOptions"));

    auto* box = new QGroupBox(QStringLiteral("  Learning  "), this);
    auto* boxLayout = new QVBoxLayout(box);
    auto* standard = new QRadioButton(QStringLiteral("Standard"), box);
    standard->setObjectName(QStringLiteral("standardRadio"));
    auto* steady = new QRadioButton(QStringLiteral("Steady"), box);
    steady->setObjectName(QStringLiteral("steadyRadio"));
    // The enum values serve as button ids, so checkedId converts straight back to the setting and
    // button() finds the one to check.
    m_learning->addButton(standard, elStandard);
    m_learning->addButton(steady, elSteady);
    boxLayout->addWidget(standard);
    boxLayout->addWidget(Explanation(QStringLiteral("Learns at every weigh-in that follows six days of food "
                                                    "reports. It answers a change within a week, but the water "
                                                    "of a single morning's reading moves it too."),
                                     box));
    boxLayout->addWidget(steady);
    boxLayout->addWidget(Explanation(QStringLiteral("Learns from the smoothed weight once three weeks of food "
                                                    "reports are in. Your expenditure moves far less from week to "
                                                    "week; a real change of activity shows after about three "
                                                    "weeks."),
                                     box));

    auto* note = new QLabel(QStringLiteral("The Energy model graph shows what both would learn from your diary. "
                                           "A new choice learns your whole diary again."),
                            this);
    note->setWordWrap(true);
    note->setFixedWidth(kTextWidth);

    const TConfigData* settings = AppConfigData();
    // Without loaded settings Standard is shown checked, and accept then closes without changing
    // anything.
    m_learning->button(settings ? settings->Learning : elStandard)->setChecked(true);

    const TDialogButtonRow buttons = MakeOkCancelRow(this, THelpButton::Without);
    buttons.Accept->setDefault(true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(box);
    layout->addWidget(note);
    layout->addStretch();
    layout->addWidget(buttons.Box);
    // A fixed size makes the dialog take the height of its wrapped texts and stops the user from
    // resizing it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    KeepFieldsAsStart();
}

void TFEnergyModelOptions::accept()
{
    TConfigData* settings = AppConfigData();
    const auto chosen = TEnergyLearning(m_learning->checkedId());
    // An unchanged choice, or no settings at all, closes the dialog without saving or relearning.
    if (!settings || settings->Learning == chosen) {
        QDialog::accept();
        return;
    }
    const TEnergyLearning before = settings->Learning;
    // The setting is changed in memory before saving so SaveToXML writes the new choice; restoring
    // it on failure keeps memory agreeing with the file.
    settings->Learning = chosen;
    try {
        settings->SaveToXML(kConfigFileName);
    } catch (const EXMLIOError& e) {
        settings->Learning = before;
        Prompt::Error(this, QStringLiteral("The choice could not be saved, so the energy model goes on learning as "
                                           "before.\n\n%1")
                                .arg(e.Message()));
        // The dialog stays open, so the user can try again or cancel.
        return;
    }
    try {
        // Relearning runs only after a successful save, so the file already holds the new choice
        // when the estimates are rebuilt.
        RelearnEnergyEstimates();
    } catch (const EBrelvaneError& e) {
        Prompt::Error(this, QStringLiteral("The choice is saved, but the diary could not be learned again: %1\n\n"
                                           "It will be learned the new way from your next weigh-ins.")
                                .arg(e.Message()));
    }
    // This is also reached after a relearn failure: the saved choice stands and the dialog closes.
    QDialog::accept();
}
