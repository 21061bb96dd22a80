/*
 * Adds a meal picker to the serving dialog so that one food can be logged into a meal of a day's
 * document. The picker is a combo of the document's meals, a time field for the chosen meal and a
 * button for a new meal. Retiming or adding a meal changes m_target at once. SortAndSelect then
 * re-sorts the meals, finds the same meal again by name and rebuilds the combo through FillMeals.
 * Finish appends the taken food to the meal at m_mealIndex.
 */
#include "FLogFoodItem.h"

#include "FNewMeal.h"
#include "nutrition/FoodLogRows.h"
#include "nutrition/FoodSort.h"
#include "nutrition/MealTime.h"
#include "shell/NumberText.h"
#include "shell/ui/TimeOfDay.h"

#include <QComboBox>
#include <QGroupBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

// An index outside the meals falls back to 0. With no meals at all it is also 0, and FillMeals
// then disables OK.
TFLogFoodItem::TFLogFoodItem(std::unique_ptr<TWFoodItem> food, TDaysMeals& target, int mealIndex, QWidget* parent)
    : TServingDialog(std::move(food), TVariant::LogFood,
                     QStringLiteral("Log foods, change serving sizes, customize meals..."), parent),
      m_target(target),
      m_mealIndex(mealIndex >= 0 && mealIndex < int(target.Meals.size()) ? mealIndex : 0),
      m_mealCombo(new QComboBox(this)),
      m_mealTimeEdit(new TTimeOfDay(this))
{
    setWindowTitle(QStringLiteral("Log ") + Food().Name);
    m_mealCombo->setObjectName(QStringLiteral("mealCombo"));
    m_mealCombo->setMinimumContentsLength(16);
    m_mealTimeEdit->setObjectName(QStringLiteral("mealTimeEdit"));
    auto* newMeal = new QPushButton(QStringLiteral("New Meal..."), this);
    newMeal->setObjectName(QStringLiteral("newMealButton"));
    newMeal->setAutoDefault(false);

    auto* mealBox = new QGroupBox(QStringLiteral("Meal"), this);
    auto* grid = new QGridLayout(mealBox);
    grid->addWidget(new QLabel(QStringLiteral("Meal:"), mealBox), 0, 0);
    grid->addWidget(m_mealCombo, 0, 1);
    grid->addWidget(newMeal, 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("Meal time:"), mealBox), 1, 0);
    grid->addWidget(m_mealTimeEdit, 1, 1);
    grid->setColumnStretch(3, 1);
    // Puts the meal box second in the serving dialog's layout.
    Layout()->insertWidget(1, mealBox);

    // Filled before the connects, so the first fill can fire none of the handlers below.
    FillMeals();
    connect(m_mealCombo, &QComboBox::activated, this, &TFLogFoodItem::MealChosen);
    connect(m_mealTimeEdit, &QTimeEdit::timeChanged, this, &TFLogFoodItem::MealTimeChanged);
    connect(newMeal, &QPushButton::clicked, this, &TFLogFoodItem::NewMeal);
    // Sets the OK caption for the food as the dialog starts.
    Refreshed();
}

void TFLogFoodItem::FillMeals()
{
    // Both widgets are blocked so that refilling the combo and setting the time do not call
    // MealChosen or MealTimeChanged. Without this, MealTimeChanged would write the time back,
    // re-sort and call FillMeals again.
    const QSignalBlocker blockMeal(m_mealCombo);
    const QSignalBlocker blockTime(m_mealTimeEdit);
    m_mealCombo->clear();
    for (const auto& meal : m_target.Meals)
        m_mealCombo->addItem(meal->MealName);
    // With no meals the selection is cleared (-1), and the time field keeps whatever it held.
    m_mealCombo->setCurrentIndex(m_target.Meals.empty() ? -1 : m_mealIndex);
    if (!m_target.Meals.empty())
        m_mealTimeEdit->setTime(TimeOfMeal(*m_target.Meals[std::size_t(m_mealIndex)]));
    OkButton()->setEnabled(!m_target.Meals.empty());
}

void TFLogFoodItem::MealChosen(int index)
{
    m_mealIndex = index;
    // Showing the chosen meal's time must not count as retiming it. Without the block,
    // MealTimeChanged would re-sort and set m_mealsChanged.
    const QSignalBlocker block(m_mealTimeEdit);
    m_mealTimeEdit->setTime(TimeOfMeal(*m_target.Meals[std::size_t(index)]));
}

void TFLogFoodItem::MealTimeChanged()
{
    if (m_target.Meals.empty())
        return;
    TMeal& meal = *m_target.Meals[std::size_t(m_mealIndex)];
    // The new time may move the meal in the time order, so the meal is looked up again by name
    // afterwards.
    meal.TOD = MealTimeOf(m_mealTimeEdit->time());
    SortAndSelect(meal.MealName);
}

void TFLogFoodItem::NewMeal()
{
    TFNewMeal dialog(this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The new meal joins the document now and stays there even if this dialog is later cancelled.
    m_target.Meals.push_back(std::make_unique<TMeal>(dialog.MealName(), dialog.MealTime()));
    SortAndSelect(dialog.MealName());
}

void TFLogFoodItem::SortAndSelect(const QString& mealName)
{
    SortMeals(m_target.Meals);
    // With two meals of the same name, the first one in the sorted order is selected. If no name
    // matches, m_mealIndex keeps its old number.
    for (std::size_t i = 0; i < m_target.Meals.size(); ++i)
        if (m_target.Meals[i]->MealName == mealName) {
            m_mealIndex = int(i);
            break;
        }
    m_mealsChanged = true;
    FillMeals();
}

void TFLogFoodItem::Refreshed()
{
    OkButton()->setText(LogButtonCaption(Food()));
}

void TFLogFoodItem::Finish()
{
    // TakeFood moves the food out of the dialog into the meal's list, so the dialog no longer
    // holds it.
    m_target.Meals[std::size_t(m_mealIndex)]->WFL.push_back(TakeFood());
}
