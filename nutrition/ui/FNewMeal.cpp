/*
 * Asks for a meal name and a time of day. Accept refuses a name that is blank or only spaces.
 * After exec returns Accepted, callers read MealName and MealTime.
 */
#include "FNewMeal.h"

#include "nutrition/MealTime.h"
#include "shell/ui/DialogButtonRow.h"
#include "shell/ui/Prompt.h"
#include "shell/ui/TimeOfDay.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFNewMeal::TFNewMeal(QWidget* parent)
    : QDialog(parent), m_mealNameEdit(new QLineEdit(QStringLiteral("A new meal"), this)), m_mealTimeEdit(new TTimeOfDay(this))
{
    setWindowTitle(QStringLiteral("New meal"));
    m_mealNameEdit->setObjectName(QStringLiteral("mealNameEdit"));
    m_mealTimeEdit->setObjectName(QStringLiteral("mealTimeEdit"));

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Meal name:"), m_mealNameEdit);
    form->addRow(QStringLiteral("Meal time:"), m_mealTimeEdit);

    const TDialogButtonRow buttons = MakeOkCancelRow(this, THelpButton::Without);
    buttons.Accept->setDefault(true);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons.Box);
    // The default name is selected, so typing replaces it whole.
    m_mealNameEdit->selectAll();
    m_mealNameEdit->setFocus();
}

QString TFNewMeal::MealName() const { return m_mealNameEdit->text(); }

// MealTimeOf turns the clock time into the day-fraction form that the meals store.
double TFNewMeal::MealTime() const { return MealTimeOf(m_mealTimeEdit->time()); }

void TFNewMeal::accept()
{
    if (m_mealNameEdit->text().trimmed().isEmpty()) {
        Prompt::Warning(this, QStringLiteral("Please, specify a meal name"));
        m_mealNameEdit->setFocus();
        return;
    }
    QDialog::accept();
}
