#pragma once

#include "training/TrainDB.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QRadioButton;

// "Plate Calculator": a weight typed in either unit and the plates per side that make it with
// the bar and plates of the training options; the answer follows every key.
class TFPlateCalc : public QDialog {
    Q_OBJECT
public:
    // Starts with `weight` in `unit` (nothing typed when it is not above 0).
    TFPlateCalc(double weight, TWeightType unit, QWidget* parent = nullptr);

    QString Answer() const;

private:
    void Calculate();

    QLineEdit* m_weight;
    QRadioButton *m_kilograms, *m_pounds;
    QLabel *m_set, *m_answer;
};
