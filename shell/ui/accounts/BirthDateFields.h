#pragma once

#include <QWidget>

class QComboBox;
class QSpinBox;

// A birth date typed as a day list (1-31), a month list and a year field with a spinner.
class TBirthDateFields : public QWidget {
    Q_OBJECT
public:
    TBirthDateFields(int firstYear, int lastYear, QWidget* parent = nullptr);

    // Shows the date of a day number.
    void SetDate(double dayNumber);
    // The checks of AccountInput.h; the warning, or empty with `birthDate` set.
    QString Check(double& birthDate) const;

    QComboBox* DayList() const { return m_day; }
    QComboBox* MonthList() const { return m_month; }
    QSpinBox* YearField() const { return m_year; }

private:
    QComboBox* m_day;
    QComboBox* m_month;
    QSpinBox* m_year;
};
