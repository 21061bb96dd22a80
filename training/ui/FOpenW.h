#pragma once

#include <QDialog>

class QPushButton;
class QTabBar;
class QTreeWidget;
class TWorkoutCalendar;

// "Open a workout": a month calendar, the workouts logged on its day and the workout
// templates, one tab each. After Open, Date() is the chosen day (-1 for a template) and
// Index() the workout's place in the day's list or in the template list.
class TFOpenW : public QDialog {
    Q_OBJECT
public:
    explicit TFOpenW(double date, QWidget* parent = nullptr);

    double Date() const { return m_date; }
    int Index() const { return m_index; }
    TWorkoutCalendar* Calendar() const { return m_calendar; }
    QTabBar* Tabs() const { return m_tabs; }
    QTreeWidget* List() const { return m_list; }
    void accept() override;

private:
    void DayChosen();
    void Fill();

    TWorkoutCalendar* m_calendar;
    QTabBar* m_tabs;
    QTreeWidget* m_list;
    QPushButton* m_open;
    double m_date = -1.0;
    int m_index = -1;
};
