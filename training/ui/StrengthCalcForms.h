#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QTableWidget;
class TWeightEdit;

// "Calculate Maximal Strength": the weights liftable for 1 to 20 repetitions, from one set
// taken to failure.
class TFRMCalc : public QDialog {
    Q_OBJECT
public:
    explicit TFRMCalc(QWidget* parent = nullptr);
    void Calculate();

private:
    void ClearWeights();

    TWeightEdit* m_weight;
    QComboBox* m_reps;
    QTableWidget* m_profile;
};

// "Prilepin's Table": the fixed table; one window at a time, not modal.
class TFPrilepin : public QDialog {
    Q_OBJECT
public:
    explicit TFPrilepin(QWidget* parent = nullptr);
};
// Shows the one Prilepin window (made on first use), brought to the front when it is open.
TFPrilepin* ShowPrilepin(QWidget* parent);

// "Calculate Strength Goals": what squat, bench press and deadlift should reach after gaining
// a given amount of muscle.
class TFMuscleGainCalcForm : public QDialog {
    Q_OBJECT
public:
    explicit TFMuscleGainCalcForm(QWidget* parent = nullptr);
    void Calculate();

private:
    bool ReadLift(int lift, double& weight, int& reps);

    TWeightEdit* m_gain;
    TWeightEdit* m_weights[3];
    QLineEdit* m_reps[3];
    TWeightEdit* m_goals[3];
    QLabel* m_goalReps[3];
};
