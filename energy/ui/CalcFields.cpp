/*
 * Builds the widgets and readers that the body calculator screens share. The factory functions
 * parent each new widget to the given one. When there is a current user, they preset the widget
 * from that user's record or latest weigh-in. The Read functions turn a field's text into a
 * number. The age and height readers call Refuse on bad input, which warns and focuses the field,
 * so a screen can stop its calculation at the first false. THeightEntry picks metric or imperial
 * fields once, from the configuration, and ReadHeight turns feet and inches into one height before
 * the shared validity check.
 */
#include "CalcFields.h"

#include "energy/BodyCalculators.h"
#include "energy/EnergyQueries.h"
#include "shell/Configurator.h"
#include "shell/ConvertError.h"
#include "shell/NumberText.h"
#include "shell/ui/HelpForm.h"
#include "shell/ui/Prompt.h"
#include "shell/ui/WeightEdit.h"
#include "storage/PData.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <cmath>

namespace {

// Bounds handed to each field that CalcWeightField makes.
constexpr double kMinWeight = 30;
constexpr double kMaxWeight = 600;

// Null when there is no current user; every preset below checks it before touching the user's
// record.
const TUser* User() { return CurrentUser(); }

} // namespace

QPushButton* CalcButton(const QString& text, const char* name, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    // With auto-default off, focusing this button does not make it the Enter target; CalcButtonRow
    // makes the calculate button the default instead.
    button->setAutoDefault(false);
    return button;
}

QLabel* CalcHeading(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    label->setWordWrap(true);
    return label;
}

// Only OK and Help are connected here: the calculate button's click is left for the screen to
// connect to its own Calculate or Compare.
QDialogButtonBox* CalcButtonRow(QDialog* screen, QPushButton* calculate)
{
    auto* box = new QDialogButtonBox(screen);
    box->addButton(calculate, QDialogButtonBox::ActionRole);
    QPushButton* ok = box->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("okButton"));
    ok->setAutoDefault(false);
    QPushButton* help = box->addButton(QStringLiteral("Help"), QDialogButtonBox::HelpRole);
    help->setObjectName(QStringLiteral("helpButton"));
    help->setAutoDefault(false);
    QObject::connect(box, &QDialogButtonBox::accepted, screen, &QDialog::accept);
    QObject::connect(box, &QDialogButtonBox::helpRequested, screen, [screen] { ShowScreenHelp(screen); });
    // Enter anywhere in the dialog now presses the calculate button, because the OK and Help
    // buttons had auto-default turned off above.
    calculate->setDefault(true);
    return box;
}

TWeightEdit* CalcWeightField(const char* name, QWidget* parent, bool preset)
{
    auto* field = new TWeightEdit(parent);
    field->setObjectName(QString::fromLatin1(name));
    field->SetMinWeight(kMinWeight);
    field->SetMaxWeight(kMaxWeight);
    // LatestWeighInWeight reads the stat store, so the preset needs both a user and an open store;
    // otherwise the field is left as TWeightEdit made it.
    if (preset && User() && IsStatStoreOpen())
        field->SetWeight(LatestWeighInWeight());
    return field;
}

QComboBox* SexCombo(QWidget* parent)
{
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QStringLiteral("sexCombo"));
    combo->addItems({QStringLiteral("Male"), QStringLiteral("Female")});
    // Index 1 means Female here and in ChosenSex, so the order given to addItems must stay Male,
    // Female.
    combo->setCurrentIndex(User() && User()->USex == sexFemale ? 1 : 0);
    return combo;
}

TSex ChosenSex(const QComboBox* combo) { return combo->currentIndex() == 1 ? sexFemale : sexMale; }

QLineEdit* NumberField(const char* name, QWidget* parent)
{
    auto* field = new QLineEdit(parent);
    field->setObjectName(QString::fromLatin1(name));
    return field;
}

QLineEdit* AgeField(QWidget* parent)
{
    QLineEdit* field = NumberField("ageEdit", parent);
    if (User())
        field->setText(QString::number(User()->GetUserAge()));
    return field;
}

QLineEdit* ResultField(const char* name, QWidget* parent)
{
    QLineEdit* field = NumberField(name, parent);
    field->setReadOnly(true);
    field->setFocusPolicy(Qt::NoFocus);
    return field;
}

bool ReadWeight(TWeightEdit* field, double& weight)
{
    // The result is false exactly when Weight() gives -1 after the check.
    field->CheckWeight(nullptr);
    weight = field->Weight();
    return weight != -1;
}

void Refuse(QWidget* screen, QWidget* field, const QString& message)
{
    Prompt::Warning(screen, message);
    field->setFocus();
}

bool ReadAge(QWidget* screen, QLineEdit* field, int& age)
{
    bool ok = false;
    // toInt rejects an empty text or a fraction such as "30.5"; " 45 " trims to 45 and passes,
    // while 9 or 101 is refused.
    age = field->text().trimmed().toInt(&ok);
    if (!ok || age < 10 || age > 100) {
        Refuse(screen, field, QStringLiteral("Please, enter a valid age(10-100)"));
        return false;
    }
    return true;
}

bool ReadNumber(const QString& text, double& value)
{
    // ParseNumber signals unparsable text by throwing EConvertError, and isfinite also turns
    // infinity or NaN into false, though value has already been written by then.
    try {
        value = ParseNumber(text);
        return std::isfinite(value);
    } catch (const EConvertError&) {
        return false;
    }
}

THeightEntry::THeightEntry(QWidget* parent)
    : QWidget(parent), m_metric(AppConfigurator().MetricSystem() == msMetric)
{
    setObjectName(QStringLiteral("heightEntry"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    const auto add = [&](const char* name, const QString& caption) {
        QLineEdit* field = NumberField(name, this);
        field->setMaximumWidth(70);
        row->addWidget(field);
        row->addWidget(new QLabel(caption, this));
        return field;
    };
    if (m_metric) {
        m_cm = add("heightEdit", QStringLiteral("cm"));
    } else {
        m_feet = add("feetEdit", QStringLiteral("ft"));
        m_inches = add("inchesEdit", QStringLiteral("in"));
    }
    row->addStretch();
    // The stored height goes through SetHeight, so in imperial mode it is split into feet and
    // inches before it is shown.
    if (User())
        SetHeight(User()->UHeight);
}

void THeightEntry::SetHeight(double height)
{
    if (m_metric) {
        // Metric shows the height through FormatNumber(0, …); imperial shows WholeFeetOf as a
        // whole number and the remaining inches through FormatNumber(2, …).
        m_cm->setText(FormatNumber(0, height));
    } else {
        m_feet->setText(QString::number(WholeFeetOf(height)));
        m_inches->setText(FormatNumber(2, InchesBeyondFeet(height)));
    }
}

// Checks run in field order, with the empty check before the parse so each gets its own message;
// the first failure warns, takes the focus and stops.
bool THeightEntry::ReadHeight(QWidget* screen, double& height)
{
    if (m_metric) {
        if (m_cm->text().trimmed().isEmpty()) {
            Refuse(screen, m_cm, QStringLiteral("Please, enter height"));
            return false;
        }
        if (!ReadNumber(m_cm->text(), height)) {
            Refuse(screen, m_cm, QStringLiteral("You have entered an invalid height"));
            return false;
        }
    } else {
        double feet = 0;
        double inches = 0;
        if (m_feet->text().trimmed().isEmpty()) {
            Refuse(screen, m_feet, QStringLiteral("Please, enter the height in feet and inches"));
            return false;
        }
        if (!ReadNumber(m_feet->text(), feet)) {
            Refuse(screen, m_feet, QStringLiteral("You have entered an invalid height in the feet field"));
            return false;
        }
        // Both parts are required: a height typed as "5" feet with an empty inches field is
        // refused, so whole feet need an explicit 0 inches.
        if (m_inches->text().trimmed().isEmpty()) {
            Refuse(screen, m_inches, QStringLiteral("Please, enter the height in feet and inches"));
            return false;
        }
        if (!ReadNumber(m_inches->text(), inches)) {
            Refuse(screen, m_inches, QStringLiteral("You have entered an invalid height in the inches field"));
            return false;
        }
        height = HeightFromFeetInches(feet, inches);
    }
    // The range check runs on the combined height in both modes; in imperial mode the focus goes
    // back to the feet field.
    if (!ValidHeight(height)) {
        Refuse(screen, m_metric ? m_cm : m_feet, QStringLiteral("Please, enter a valid height"));
        return false;
    }
    return true;
}
