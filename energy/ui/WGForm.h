#pragma once

#include "energy/WeightPlan.h"

#include <QDialog>

class QButtonGroup;
class QPlainTextEdit;
class TChartView;
class TMyDate;
class TWeightEdit;

// "Setting Weight Goals": a goal (lose, maintain or gain weight) with its target weight and
// day, the diet plan towards it as a text and an arrow chart from today's projected weight to
// the target. "Adopt Weight Goals" stores the goal from today on and closes.
class TWGForm : public QDialog {
    Q_OBJECT
public:
    explicit TWGForm(QWidget* parent = nullptr);
    ~TWGForm() override;

    // Today's projected weight, kg, taken when the screen opened.
    double CurrentWeight() const { return m_currentWeight; }
    // The goal chosen: TWeightGoalStat::LoseWeight, MaintainWeight or GainWeight.
    int Goal() const;
    // The last plan calculated; empty before the first.
    const TWeightPlan& Plan() const { return m_plan; }

private:
    void SelectGoal(int goal);
    // As when the target weight field is left: its text is read and, when it holds a weight,
    // losing or gaining is chosen by it. False when the text was refused.
    bool TargetWeightLeft();
    // The target day when it lies after today; otherwise warns (unless quiet), shows tomorrow
    // and returns 0.
    double FutureTargetDay(bool quiet);
    // False, with a warning and the focus on the target weight, when the target weight does
    // not lie the way the chosen goal goes.
    bool TargetSuitsGoal(double targetWeight);
    void Calculate();
    void Adopt();
    void ShowPlan(const TWeightPlan& plan, double endDay, double endWeight);

    double m_currentWeight;
    bool m_opening = true;
    TWeightPlan m_plan;
    QButtonGroup* m_goal;
    TWeightEdit* m_targetWeightEdit;
    TMyDate* m_targetDateEdit;
    QPlainTextEdit* m_planText;
    TChartView* m_goalChart;
    // Focus moves while the children are destroyed, after this class's part of the object is
    // gone: the watch must end first.
    QMetaObject::Connection m_focusWatch;
};
