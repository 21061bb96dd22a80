#pragma once

#include <QDialog>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTableWidget;
class TWeightEdit;

// "How many calories does a person burn doing..?": the energy one activity burns, for an
// average person or for given physical attributes. Reads the dictionary and the profile to
// preset its fields; stores nothing.
class TFCalBurn : public QDialog {
    Q_OBJECT
public:
    explicit TFCalBurn(QWidget* parent = nullptr);

    // The ActivityList indexes shown, in row order.
    const std::vector<int>& Shown() const { return m_shown; }

    static const QString DontKnow;

private:
    void ShowAll();
    void Search();
    void ActivityChosen();
    void PersonChosen();
    void Recompute();
    // The height in cm, or -1 after the warning (shown once for the same texts).
    double ReadHeight();

    std::vector<int> m_shown;
    QRadioButton* m_average;
    QRadioButton* m_specify;
    TWeightEdit* m_weight;
    // The first height field takes centimetres (metric) or feet (US units): both names point
    // at it. The inches field is hidden in metric.
    QLineEdit* m_heightCm;
    QLineEdit* m_feet;
    QLineEdit* m_inches;
    QLineEdit* m_age;
    QComboBox* m_sex;
    QComboBox* m_bodyFat;
    QLineEdit* m_search;
    QTableWidget* m_list;
    QLineEdit* m_met;
    QLineEdit* m_duration;
    QLabel* m_burnedCaption;
    QLabel* m_additionalCaption;
    QLineEdit* m_burned;
    QLineEdit* m_additional;
    std::vector<QWidget*> m_personWidgets;
    bool m_metric;
    bool m_recomputing = false;
    QString m_warnedHeight;  // the height texts last warned about
    QString m_checkedWeight; // the weight text last checked
};
