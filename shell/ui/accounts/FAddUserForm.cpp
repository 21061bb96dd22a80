/*
 * Builds the new-user dialog and turns its input into a TNewUserData for RunNewUserSequence. The
 * unit and energy radio groups write to the configurator as soon as they are clicked, so the
 * settings already hold the chosen systems when the account is created. accept runs CheckInput,
 * which focuses the failing field and returns the first warning in a fixed order, and only then
 * re-reads the validated birth date and height into the account data. The dialog closes only when
 * the new-user sequence returns a user.
 */
#include "FAddUserForm.h"

#include "AccountInput.h"
#include "AccountSession.h"
#include "BirthDateFields.h"
#include "HeightFields.h"
#include "PasswordField.h"
#include "shell/Configurator.h"
#include "shell/Units.h"
#include "shell/ui/DialogButtonRow.h"
#include "shell/ui/Prompt.h"
#include "shell/ui/WeightEdit.h"
#include "storage/DayNumber.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Together with kYoungestAge, bounds the year field: from 1900 up to ten years before the current
// year.
constexpr int kFirstBirthYear = 1900;
// The youngest allowed age's year, so that anyone of 10 or more can be entered in any year.
constexpr int kYoungestAge = 10;

// Creates a named radio button and registers it in the group under id, so checkedId() and
// idClicked report that value; then adds it to the layout.
QRadioButton* AddChoice(QButtonGroup* group, QLayout* layout, const QString& text, const QString& name, int id)
{
    auto* button = new QRadioButton(text);
    button->setObjectName(name);
    group->addButton(button, id);
    layout->addWidget(button);
    return button;
}

} // namespace

TFAddUserForm::TFAddUserForm(QWidget* parent)
    : QDialog(parent),
      m_name(new QLineEdit(this)),
      m_birthDate(new TBirthDateFields(kFirstBirthYear, DayNumber::TodayDate().year() - kYoungestAge, this)),
      m_weight(new TWeightEdit(this)),
      m_height(new THeightFields(this)),
      m_activity(new QButtonGroup(this)),
      m_sex(new QButtonGroup(this)),
      m_metricSystem(new QButtonGroup(this)),
      m_energySystem(new QButtonGroup(this)),
      m_protect(new QCheckBox(QStringLiteral(" I want to protect my information with a password "), this)),
      m_password(PasswordField(QStringLiteral("passwordEdit"), this)),
      m_confirmPassword(PasswordField(QStringLiteral("confirmPasswordEdit"), this))
{
    setObjectName(QStringLiteral("addUserForm"));
    setWindowTitle(QStringLiteral("Quick User Setup"));

    auto* heading = new QLabel(QStringLiteral("Tell Brelvane about yourself"), this);
    QFont headingFont = heading->font();
    headingFont.setBold(true);
    headingFont.setPointSizeF(headingFont.pointSizeF() * 1.2);
    heading->setFont(headingFont);

    m_name->setObjectName(QStringLiteral("nameEdit"));
    m_weight->setObjectName(QStringLiteral("weightEdit"));
    m_weight->SetLabelText(QString());
    // The first weigh-in is one like any other: a weight of 0 would start the model from nothing.
    m_weight->SetMinWeight(Units::MinBodyweight);
    m_weight->SetMaxWeight(Units::MaxBodyweight);
    // Caps the edit at the width of eight zero digits in the widget's font.
    m_weight->Edit()->setMaximumWidth(m_weight->fontMetrics().horizontalAdvance(QStringLiteral("00000000")));
    auto* weightRow = new QHBoxLayout;
    weightRow->addWidget(m_weight);
    weightRow->addStretch();

    auto* activityRow = new QHBoxLayout;
    // Light activity is checked from the start, so the exclusive activity group always yields an
    // id of 0 to 2.
    AddChoice(m_activity, activityRow, QStringLiteral("Light Activity"), QStringLiteral("lightRadio"), 0)
        ->setChecked(true);
    AddChoice(m_activity, activityRow, QStringLiteral("Moderate Activity"), QStringLiteral("moderateRadio"), 1);
    AddChoice(m_activity, activityRow, QStringLiteral("Heavy Activity"), QStringLiteral("heavyRadio"), 2);
    activityRow->addStretch();
    auto* sexRow = new QHBoxLayout;
    // The sex buttons start unchecked; CheckInput refuses the form until one is chosen.
    AddChoice(m_sex, sexRow, QStringLiteral("Male"), QStringLiteral("maleRadio"), sexMale);
    AddChoice(m_sex, sexRow, QStringLiteral("Female"), QStringLiteral("femaleRadio"), sexFemale);
    sexRow->addStretch();

    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("My name is:"), m_name);
    fields->addRow(QStringLiteral("I was born:"), m_birthDate);
    fields->addRow(QStringLiteral("My weight is:"), weightRow);
    fields->addRow(QStringLiteral("My height is:"), m_height);
    fields->addRow(QStringLiteral("My daily activity is:"), activityRow);
    fields->addRow(QStringLiteral("I am:"), sexRow);

    auto* unitBox = new QGroupBox(QStringLiteral(" My preferred measurement system is: "), this);
    auto* unitLayout = new QVBoxLayout(unitBox);
    AddChoice(m_metricSystem, unitLayout, QStringLiteral("US/Imperial (inch/lbs)"), QStringLiteral("imperialRadio"),
              msUS_Imperial);
    AddChoice(m_metricSystem, unitLayout, QStringLiteral("Metric (cm/kg)"), QStringLiteral("metricRadio"), msMetric);
    auto* energyBox = new QGroupBox(QStringLiteral(" I want to measure energy in: "), this);
    auto* energyLayout = new QVBoxLayout(energyBox);
    AddChoice(m_energySystem, energyLayout, QStringLiteral("Calories (kcal)"), QStringLiteral("caloriesRadio"),
              eCalories);
    AddChoice(m_energySystem, energyLayout, QStringLiteral("Kilojoules (kj)"), QStringLiteral("kilojoulesRadio"), eKJ);
    const TConfigurator& config = AppConfigurator();
    // Starts from the current settings, which needs a button for each value the configurator can
    // return, or button() yields null.
    m_metricSystem->button(config.MetricSystem())->setChecked(true);
    m_energySystem->button(config.EnergySystem())->setChecked(true);
    // The casts rely on the button ids being the enum values, as the AddChoice calls above set
    // them.
    connect(m_metricSystem, &QButtonGroup::idClicked, this,
            [](int id) { AppConfigurator().SetMetricSystem(TMetricSystem(id)); });
    connect(m_energySystem, &QButtonGroup::idClicked, this,
            [](int id) { AppConfigurator().SetEnergySystem(TEnergySystem(id)); });
    auto* choices = new QHBoxLayout;
    choices->addWidget(unitBox);
    choices->addWidget(energyBox);

    m_protect->setObjectName(QStringLiteral("protectCheck"));
    // Enables or disables both password fields together whenever the check box toggles.
    connect(m_protect, &QCheckBox::toggled, m_password, &QWidget::setEnabled);
    connect(m_protect, &QCheckBox::toggled, m_confirmPassword, &QWidget::setEnabled);
    auto* passwords = new QFormLayout;
    passwords->addRow(QStringLiteral("Password:"), m_password);
    passwords->addRow(QStringLiteral("I confirm my password:"), m_confirmPassword);

    const TDialogButtonRow buttons = MakeOkCancelRow(this, THelpButton::Without);
    buttons.Accept->setDefault(true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addLayout(fields);
    layout->addLayout(choices);
    layout->addWidget(m_protect);
    layout->addLayout(passwords);
    layout->addWidget(buttons.Box);
    // SetFixedSize keeps the dialog at its layout's size hint.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    m_name->setFocus();
}

// The first warning in the screen's order, the failing field focused; empty when all is good.
// An empty text with a weight of -1 means the weight field has already warned.
QString TFAddUserForm::CheckInput()
{
    if (m_name->text().trimmed().isEmpty()) {
        m_name->setFocus();
        return AccountWarnings::EnterName;
    }
    double birthDate = 0;
    if (QString warning = m_birthDate->Check(birthDate); !warning.isEmpty()) {
        m_birthDate->DayList()->setFocus();
        return warning;
    }
    m_weight->CheckWeight(nullptr);
    if (m_weight->Weight() == -1)
        return {};
    double height = 0;
    // Unlike the checks around it, no focus is set here; the height warning is returned as is.
    if (THeightCheck check = m_height->Check(height); !check.Warning.isEmpty())
        return check.Warning;
    // Passwords are compared only when protection is on; an unprotected account ignores both
    // fields.
    if (m_protect->isChecked() && m_password->text() != m_confirmPassword->text()) {
        m_password->setFocus();
        return AccountWarnings::PasswordsDiffer;
    }
    // A checkedId of -1 means no sex button is checked.
    if (m_sex->checkedId() < 0)
        return AccountWarnings::ChooseSex;
    return {};
}

void TFAddUserForm::accept()
{
    const QString warning = CheckInput();
    if (!warning.isEmpty())
        Prompt::Warning(this, warning);
    // Stops either on a warning or when the weight field has already warned and CheckInput
    // returned an empty text.
    if (!warning.isEmpty() || m_weight->Weight() == -1)
        return;

    TNewUserData account;
    account.Name = m_name->text();
    account.Password = m_protect->isChecked() ? m_password->text() : QString();
    // These checks rerun only to fetch the values; CheckInput has just passed them, so their
    // warnings are ignored.
    m_height->Check(account.Height);
    m_birthDate->Check(account.BirthDate);
    account.Sex = TSex(m_sex->checkedId());
    // Activity is the button id, 0, 1 or 2 from light to heavy.
    account.ActivityLevel = m_activity->checkedId();
    account.Weight = m_weight->Weight();
    // On failure the sequence has already shown the error, and the dialog stays open for another
    // try.
    if (RunNewUserSequence(this, account))
        QDialog::accept();
}
