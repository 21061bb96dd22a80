#pragma once

#include "energy/EnergyFluctuations.h"

#include <QDate>
#include <QDialog>
#include <vector>

class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;
class TChartView;
class TMyDate;
class TMyGrid;
class TTimeOfDay;

// "Analyze Daily Energy Balance Fluctuations": the running energy balance of a day, minute by
// minute, from its meals, its energy record and the wake-up time. Opens on a day of the main
// calendar with the food log files open; closing commits the statistics store.
class TFTNA : public QDialog {
    Q_OBJECT
public:
    // Throws EXMLIOError when the food log files cannot be opened.
    explicit TFTNA(const QDate& day, QWidget* parent = nullptr);
    ~TFTNA() override;

    // Checks the digestion times and draws the day; false when something was refused.
    bool Calculate();
    void SetAllDigestionTimes();
    const std::vector<double>& Balances() const { return m_balances; }

    void done(int result) override;

    static const QString InvalidDigestion;
    static const QString LateWakeUp;

private:
    void LoadDay();
    void StoreWakeUpTime();
    void CloseFiles();
    double Day() const;

    double m_day = 0;
    std::vector<TMealRow> m_meals;
    bool m_wakeUpChanged = false;
    bool m_filling = false;
    bool m_filesOpen = false;
    std::vector<double> m_balances;
    TMyDate* m_date;
    TTimeOfDay* m_wakeUp;
    TMyGrid* m_table;
    QSpinBox* m_hours;
    QPushButton* m_setAll;
    QComboBox* m_start;
    QPushButton* m_calculate;
    TChartView* m_chart;
    QLabel* m_highest;
    QLabel* m_lowest;
};
