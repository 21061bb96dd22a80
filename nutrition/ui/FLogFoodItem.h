#pragma once

#include "ServingDialog.h"

class QComboBox;
class TTimeOfDay;

// The log-food dialog ("Log " + the food's name): the serving of a food and the meal of the
// target document it goes into. Meal times changed and meals added here go into the document
// at once and stay even when the dialog is cancelled; MealsChanged() tells the caller.
class TFLogFoodItem : public TServingDialog {
    Q_OBJECT
public:
    // mealIndex: the meal preselected (the screen's default meal); an index outside the
    // document's meals preselects the first.
    TFLogFoodItem(std::unique_ptr<TWFoodItem> food, TDaysMeals& target, int mealIndex, QWidget* parent = nullptr);

    // The meal chosen last (where OK put the food).
    int MealIndex() const { return m_mealIndex; }
    bool MealsChanged() const { return m_mealsChanged; }

protected:
    void Refreshed() override;
    void Finish() override;

private:
    void FillMeals();
    void MealChosen(int index);
    void MealTimeChanged();
    void NewMeal();
    // Sorts the meals by time and selects the meal of this name again.
    void SortAndSelect(const QString& mealName);

    TDaysMeals& m_target;
    int m_mealIndex;
    bool m_mealsChanged = false;
    QComboBox* m_mealCombo;
    TTimeOfDay* m_mealTimeEdit;
};
