#pragma once

#include "reports/graphs/TrainGraphs.h"

#include <QDialog>
#include <vector>

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class TChartView;
class TPeriodPicker;

// "Training Graphs": one training measure per day over a period, for every exercise done in it
// or for the exercises chosen from the period's list. It only reads the workout logs.
class TFTrainGraphs : public QDialog {
    Q_OBJECT
public:
    explicit TFTrainGraphs(QWidget* parent = nullptr);

    TPeriodPicker* Period() const { return m_period; }
    TChartView* Chart() const { return m_chart; }
    // Under the chart, for a graph of several lines: each line's colour and exercise, and what
    // the square marks are; hidden otherwise.
    QLabel* Key() const { return m_key; }
    void SelectGraph(TTrainGraph graph);
    void SetDistanceUnit(TDistType unit);
    // "Specify which exercises to account for" with the listed exercises of these rows chosen.
    void SpecifyExercises(const std::vector<int>& rows);
    // The exercises of the period, as listed.
    const std::vector<qint32>& ListedExercises() const { return m_exercises; }
    // Draws the chosen graph; false (with its warning shown) when the dates are out of order or
    // no exercise is to be considered.
    bool DrawGraph();

    static const QString DateOrderWarning;
    static const QString NoExercisesWarning;

private:
    void FillExerciseList();
    void ShowKey();
    std::vector<qint32> ConsideredExercises() const;

    std::vector<qint32> m_exercises;
    TPeriodPicker* m_period;
    QRadioButton* m_allExercises;
    QRadioButton* m_someExercises;
    QLabel* m_listCaption;
    QListWidget* m_exerciseList;
    QListWidget* m_graphList;
    QComboBox* m_distanceUnit;
    QPushButton* m_graphButton;
    TChartView* m_chart;
    QLabel* m_key;
};
