/*
 * Builds the localisation dialog with one exclusive radio group per two-way setting and a combo
 * for the week's first day, each preselected from the application configurator. Each radio
 * button's group id is the setting value itself: an enum value, or kPoint/kComma for the decimal
 * character. Reading and writing therefore need nothing beyond a cast. The combo's index is
 * likewise the stored weekday. On OK, accept() writes all five settings back in a fixed order,
 * then tries to save the configuration file.
 */
#include "FInternationalOptions.h"

#include "DialogButtonRow.h"
#include "Prompt.h"
#include "shell/ConfData.h"
#include "shell/Configurator.h"
#include "storage/Exceptions.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Ids of the decimal character choices.
constexpr int kPoint = 0;
constexpr int kComma = 1;

// A titled frame with an empty vertical layout. AddChoice and the first-day combo fill it through
// box->layout().
QGroupBox* ChoiceBox(const QString& title, QWidget* parent)
{
    auto* box = new QGroupBox(title, parent);
    new QVBoxLayout(box);
    return box;
}

} // namespace

// The button groups are parented to the dialog, not to the boxes. Each group keeps its radios
// mutually exclusive and maps them to ids.
TFInternationalOptions::TFInternationalOptions(QWidget* parent)
    : QDialog(parent),
      m_timeFormat(new QButtonGroup(this)),
      m_metricSystem(new QButtonGroup(this)),
      m_floatingChar(new QButtonGroup(this)),
      m_energySystem(new QButtonGroup(this)),
      m_firstDay(new QComboBox(this))
{
    setWindowTitle(QStringLiteral("Localization options"));
    setObjectName(QStringLiteral("internationalOptions"));

    auto* heading = new QLabel(QStringLiteral("Localization Options"), this);
    QFont headingFont = heading->font();
    headingFont.setBold(true);
    // The heading is 30% larger than the dialog's font, so 9 pt becomes 11.7 pt.
    headingFont.setPointSizeF(headingFont.pointSizeF() * 1.3);
    heading->setFont(headingFont);

    QGroupBox* timeBox = ChoiceBox(QStringLiteral("  Time format  "), this);
    AddChoice(timeBox, m_timeFormat, QStringLiteral("12 hour format  (example: 08:34 PM)"), QStringLiteral("hour12Radio"), hr12);
    AddChoice(timeBox, m_timeFormat, QStringLiteral("24 hour format  (example: 20:34)"), QStringLiteral("hour24Radio"), hr24);
    QGroupBox* unitBox = ChoiceBox(QStringLiteral("  Measurement system  "), this);
    AddChoice(unitBox, m_metricSystem, QStringLiteral("US/Imperial (inch/lbs)"), QStringLiteral("imperialRadio"), msUS_Imperial);
    AddChoice(unitBox, m_metricSystem, QStringLiteral("Metric (cm/kg)"), QStringLiteral("metricRadio"), msMetric);
    QGroupBox* floatingBox = ChoiceBox(QStringLiteral("  Floating point character  "), this);
    AddChoice(floatingBox, m_floatingChar, QStringLiteral("Point  (example: 3.14)"), QStringLiteral("pointRadio"), kPoint);
    AddChoice(floatingBox, m_floatingChar, QStringLiteral("Comma  (example: 3,14)"), QStringLiteral("commaRadio"), kComma);
    QGroupBox* energyBox = ChoiceBox(QStringLiteral(" I want to measure energy in: "), this);
    AddChoice(energyBox, m_energySystem, QStringLiteral("Calories (kcal)"), QStringLiteral("caloriesRadio"), eCalories);
    AddChoice(energyBox, m_energySystem, QStringLiteral("Kilojoules (kj)"), QStringLiteral("kilojoulesRadio"), eKJ);
    QGroupBox* firstDayBox = ChoiceBox(QStringLiteral("    First Day of Week    "), this);
    m_firstDay->setObjectName(QStringLiteral("firstDayCombo"));
    m_firstDay->addItems({QStringLiteral("Monday"), QStringLiteral("Tuesday"), QStringLiteral("Wednesday"),
                          QStringLiteral("Thursday"), QStringLiteral("Friday"), QStringLiteral("Saturday"),
                          QStringLiteral("Sunday")});
    firstDayBox->layout()->addWidget(m_firstDay);

    const TConfigurator& config = AppConfigurator();
    // button(id) finds only ids registered above, so each stored setting must be one of those
    // values.
    m_timeFormat->button(config.TimeFormat())->setChecked(true);
    m_metricSystem->button(config.MetricSystem())->setChecked(true);
    // Any stored character other than '.' selects Comma.
    m_floatingChar->button(config.FloatingChar() == u'.' ? kPoint : kComma)->setChecked(true);
    m_energySystem->button(config.EnergySystem())->setChecked(true);
    // Index 0 is Monday and 6 is Sunday, in the order the days were added above.
    m_firstDay->setCurrentIndex(config.FirstDOW());

    const TDialogButtonRow buttons = MakeOkCancelRow(this);
    // OK is the default button, so Enter accepts the dialog.
    buttons.Accept->setDefault(true);

    auto* grid = new QGridLayout;
    grid->addWidget(timeBox, 0, 0);
    grid->addWidget(unitBox, 0, 1);
    grid->addWidget(floatingBox, 1, 0);
    grid->addWidget(energyBox, 1, 1);
    grid->addWidget(firstDayBox, 2, 0);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addLayout(grid);
    layout->addStretch();
    layout->addWidget(buttons.Box);
    // The dialog takes its layout's size hint and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TFInternationalOptions::AddChoice(QGroupBox* box, QButtonGroup* group, const QString& text, const QString& name,
                                       int id)
{
    auto* button = new QRadioButton(text, box);
    button->setObjectName(name);
    // This id is what checkedId() returns in accept().
    group->addButton(button, id);
    box->layout()->addWidget(button);
}

void TFInternationalOptions::accept()
{
    // This order is what subscribers see: the decimal character first, the first day last.
    TConfigurator& config = AppConfigurator();
    // The constructor checked one button in each group, and an exclusive group does not let a
    // click uncheck it. checkedId() therefore gives one of the registered ids.
    config.SetFloatingChar(m_floatingChar->checkedId() == kPoint ? u'.' : u',');
    config.SetMetricSystem(TMetricSystem(m_metricSystem->checkedId()));
    config.SetTimeFormat(TTimeFormat(m_timeFormat->checkedId()));
    config.SetEnergySystem(TEnergySystem(m_energySystem->checkedId()));
    config.SetFirstDOW(TWeekDays(m_firstDay->currentIndex()));
    // With no configuration data object, the new settings take effect but nothing is written.
    if (TConfigData* settings = AppConfigData()) {
        try {
            settings->SaveToXML(kConfigFileName);
        } catch (const EXMLIOError& e) {
            Prompt::Error(this, QStringLiteral("The new settings are in use, but they could not be saved and will be "
                                               "lost when you log off.\n\n%1")
                                    .arg(e.Message()));
        }
    }
    QDialog::accept();
}
