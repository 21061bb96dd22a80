#pragma once

#include "activity/ActivityLog.h"

#include <QDate>
#include <QDialog>
#include <vector>

class QAction;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class TMyCalendar;
class TTimeOfDay;

// "Log Physical Activities": logs and unlogs the extra activities of the days picked in its
// own calendar. Edits stay in per-day working copies until "Save Changes" or "OK" stores
// them; other ways of closing ask whether to save logged activities, with a way back.
class TFSportsLog : public QDialog {
    Q_OBJECT
public:
    explicit TFSportsLog(const QDate& day, QWidget* parent = nullptr);

    TActivityLog& Log() { return m_log; }
    double Day() const;
    double CurRMR() const { return m_rmr; }
    // The ActivityList indexes the dictionary list shows, in row order.
    const std::vector<int>& Shown() const { return m_shown; }

    void accept() override;
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void DayChanged();
    void ShowLogged();
    void Filter();
    void DictionaryRowChosen();
    void LoggedRowChosen();
    void ShowFigures();
    void LogActivity();
    void DeleteActivity();
    // Stores the working copies; false (after saying why) when that failed.
    bool Save();
    void SetDeleteEnabled(bool enabled);

    TActivityLog m_log;
    double m_rmr = 0;
    std::vector<int> m_shown;
    std::vector<int> m_loggedPositions; // the day's list position of each logged row
    TMyCalendar* m_calendar;
    QTableWidget* m_logged;
    QLineEdit* m_filter;
    QTableWidget* m_dictionary;
    QLineEdit* m_activity;
    QLineEdit* m_met;
    QLineEdit* m_duration;
    TTimeOfDay* m_time;
    QLineEdit* m_burned;
    QLineEdit* m_additional;
    QPushButton* m_logButton;
    QPushButton* m_deleteButton;
    QPushButton* m_saveButton;
    QAction* m_deleteAction = nullptr;
};
