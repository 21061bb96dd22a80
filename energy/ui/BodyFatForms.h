#pragma once

#include "energy/BodyCalculators.h"

#include <QDialog>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class TDistEdit;
class TChartView;
class TWeightEdit;

// "Body Composition Analysis": lean and fat mass of two bodyweights side by side.
class TFBodyComp : public QDialog {
    Q_OBJECT
public:
    explicit TFBodyComp(QWidget* parent = nullptr);
    void Compare();

private:
    TWeightEdit* m_weight1;
    TWeightEdit* m_weight2;
    QLineEdit* m_bodyFat1;
    QLineEdit* m_bodyFat2;
    TChartView* m_chart;
    QLabel* m_result;
};

// "Estimate Body Fat %" from weight and waist.
class TBFSimple : public QDialog {
    Q_OBJECT
public:
    explicit TBFSimple(QWidget* parent = nullptr);
    void Calculate();

    // Shown under the result when the formula gives less than 0 %.
    static const QString BelowZeroNote;

private:
    TWeightEdit* m_weight;
    TDistEdit* m_waist;
    QComboBox* m_sex;
    QLineEdit* m_bodyFat;
    QLabel* m_note;
};

// The skinfold calculators: age, sex and the sites in mm.
class TSkinFoldForm : public QDialog {
    Q_OBJECT
public:
    void Calculate();

    static const QString NegativeWarning;

protected:
    TSkinFoldForm(TSkinfoldSites sites, QWidget* parent);

private:
    void NameSites();

    TSkinfoldSites m_sites;
    QLineEdit* m_age;
    QComboBox* m_sex;
    std::vector<QLabel*> m_siteLabels;
    std::vector<QLineEdit*> m_siteFields;
    QLineEdit* m_bodyFat;
};

class TSkinFold3BF : public TSkinFoldForm {
    Q_OBJECT
public:
    explicit TSkinFold3BF(QWidget* parent = nullptr) : TSkinFoldForm(TSkinfoldSites::Three, parent) {}
};

class TSkinFold7BF : public TSkinFoldForm {
    Q_OBJECT
public:
    explicit TSkinFold7BF(QWidget* parent = nullptr) : TSkinFoldForm(TSkinfoldSites::Seven, parent) {}
};
