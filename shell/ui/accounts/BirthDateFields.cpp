/*
 * A row of a day list, a month list and a year spin box, where list index plus one is the day or
 * month number. SetDate fills the row from a day number, and Check passes the three values to
 * CheckBirthDate.
 */
#include "BirthDateFields.h"

#include "AccountInput.h"
#include "shell/DateText.h"
#include "storage/DayNumber.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QSpinBox>

TBirthDateFields::TBirthDateFields(int firstYear, int lastYear, QWidget* parent)
    : QWidget(parent), m_day(new QComboBox(this)), m_month(new QComboBox(this)), m_year(new QSpinBox(this))
{
    m_day->setObjectName(QStringLiteral("birthDayList"));
    m_month->setObjectName(QStringLiteral("birthMonthList"));
    m_year->setObjectName(QStringLiteral("birthYearField"));
    for (int day = 1; day <= 31; ++day)
        m_day->addItem(QString::number(day));
    for (int month = 1; month <= 12; ++month)
        m_month->addItem(LongMonthName(month));
    m_year->setRange(firstYear, lastYear);
    // Starts at 1980 when the range allows and is clamped otherwise: a range of 1900 to 1975
    // starts at 1975.
    m_year->setValue(qBound(firstYear, 1980, lastYear));

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_day);
    row->addWidget(m_month);
    row->addWidget(m_year);
    row->addStretch();
}

void TBirthDateFields::SetDate(double dayNumber)
{
    const QDate date = DayNumber::ToDate(dayNumber);
    m_day->setCurrentIndex(date.day() - 1);
    m_month->setCurrentIndex(date.month() - 1);
    m_year->setValue(date.year());
}

QString TBirthDateFields::Check(double& birthDate) const
{
    // cleanText gives the year as typed, without any prefix or suffix of the spin box.
    return CheckBirthDate(m_day->currentIndex() + 1, m_month->currentIndex() + 1, m_year->cleanText(), birthDate);
}
