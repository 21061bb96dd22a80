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
    : QDialog(parent), m_name(new QLineEdit(QStringLiteral("A new meal"), this)), m_time(new TTimeOfDay(this))
{
    setWindowTitle(QStringLiteral("New meal"));
    m_name->setObjectName(QStringLiteral("mealNameEdit"));
    m_time->setObjectName(QStringLiteral("mealTimeEdit"));

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Meal name:"), m_name);
    form->addRow(QStringLiteral("Meal time:"), m_time);

    const TDialogButtonRow buttons = MakeOkCancelRow(this, THelpButton::Without);
    buttons.Accept->setDefault(true);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons.Box);
    m_name->selectAll();
    m_name->setFocus();
}

QString TFNewMeal::MealName() const { return m_name->text(); }

double TFNewMeal::MealTime() const { return MealTimeOf(m_time->time()); }

void TFNewMeal::accept()
{
    if (m_name->text().trimmed().isEmpty()) {
        Prompt::Warning(this, QStringLiteral("Please, specify a meal name"));
        m_name->setFocus();
        return;
    }
    QDialog::accept();
}
