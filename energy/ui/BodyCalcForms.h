#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class THeightEntry;
class TWeightEdit;

// "Daily Energy Expenditure Calculations": RMR, thermic effect of food, physical activity and
// total daily energy expenditure of any person.
class TFTDEEForm : public QDialog {
    Q_OBJECT
public:
    explicit TFTDEEForm(QWidget* parent = nullptr);
    void Calculate();

    static const QString DontKnow; // "I don't know"

private:
    TWeightEdit* m_weight;
    THeightEntry* m_height;
    QLineEdit* m_age;
    QComboBox* m_sex;
    QComboBox* m_activity;
    QComboBox* m_bodyFat;
    QLineEdit* m_rmr;
    QLineEdit* m_tef;
    QLineEdit* m_pal;
    QLineEdit* m_tdee;
};

// "Body Mass Index Calculations".
class TFBMIForm : public QDialog {
    Q_OBJECT
public:
    explicit TFBMIForm(QWidget* parent = nullptr);
    void Calculate();

private:
    TWeightEdit* m_weight;
    THeightEntry* m_height;
    QLabel* m_bmi;
};

// "Lean Body Mass and Fat Mass Calculator".
class TFLBMForm : public QDialog {
    Q_OBJECT
public:
    explicit TFLBMForm(QWidget* parent = nullptr);
    void Calculate();

private:
    TWeightEdit* m_weight;
    QLineEdit* m_bodyFat;
    TWeightEdit* m_lean;
    TWeightEdit* m_fat;
};
