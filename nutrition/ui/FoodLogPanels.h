#pragma once

#include "nutrition/FoodData.h"

#include <QWidget>
#include <array>
#include <vector>

class QGroupBox;
class QLabel;
struct TFoodLogPanelTexts;

// The food log screen's three panels, "Calorie Balance", "Calorie Composition" and "Nutrition
// Plan", for the logging target (see FoodLogPanelTexts.h). Like the main window's panels they
// ask for a weigh-in once per login when the projection has drifted; "Yes" triggers the action
// "WeightLogAction" of the window under the screen, which opens the weight log.
class TFoodLogPanels : public QWidget {
    Q_OBJECT
public:
    explicit TFoodLogPanels(QWidget* parent = nullptr);

    void Refresh(const TDaysMeals& target);

private:
    void Show(const TFoodLogPanelTexts& texts);
    void AskForWeighIn(const TDaysMeals& target);
    QLabel* Value(const char* name);

    QGroupBox* m_balancePanel;
    QLabel* m_balanceDate;
    QLabel* m_eatenCaption;
    QLabel* m_burnedCaption;
    QLabel* m_eatenValue;
    QLabel* m_burnedValue;
    QLabel* m_balanceValue;

    QGroupBox* m_compositionPanel;
    QLabel* m_compositionHeading;
    std::array<QLabel*, 4> m_grams;
    std::array<QLabel*, 3> m_shares;
    std::array<QLabel*, 3> m_perBodyweight;

    QGroupBox* m_planPanel;
    std::array<QLabel*, 3> m_goals;
    std::array<QLabel*, 3> m_goalMarks;
    QLabel* m_weightGoalLine;
    QWidget* m_targetBlock;
    QLabel* m_targetLine1;
    QLabel* m_targetLine2;
    QLabel* m_targetLine3;
    QLabel* m_targetMark;
};
