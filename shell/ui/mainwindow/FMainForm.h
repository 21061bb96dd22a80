#pragma once

#include "CalendarMarkers.h"

#include <QIcon>
#include <QList>
#include <QMainWindow>

class QLabel;
class QScrollArea;
class TMyBigCalendar;
struct TMainAction;

// The main window: a month calendar with day markers, the status panel area, the menu bar and
// the tool bar from which every other screen opens. When first shown, and again after log off,
// it brings a user in through the new-user and login screens; with nobody logged in after
// them it closes, which ends the program.
class TFMainForm : public QMainWindow {
    Q_OBJECT
public:
    explicit TFMainForm(QWidget* parent = nullptr);

    // Version line, new-user and login screens, then today's day for the user logged in.
    void Activate();
    void LogOff();

    QDate SelectedDay() const;
    TMyBigCalendar* Calendar() const { return m_calendar; }
    // Where the daily status panels go; shown only while a user is logged in.
    QWidget* StatusPanelArea() const { return m_statusPanels; }
    // Forgets the markers read and redraws the calendar.
    void RepaintMarkers();

signals:
    // The status panels are to show this day: the selection or the shown month changed, a
    // user logged in or a screen that changes the day's figures closed.
    void StatusPanelsRefresh(const QDate& day);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildMenus();
    void BuildToolBar();
    QAction* MakeAction(const TMainAction& action);
    void RunAction(const TMainAction& action);
    void DrawMarkers(const QDate& day, const QRect& cell);
    void RefreshPanels();

    TMyBigCalendar* m_calendar;
    QWidget* m_statusPanels;
    QScrollArea* m_statusScroller;
    QLabel* m_versionLine;
    TCalendarMarkers m_markers;
    QList<QIcon> m_markerIcons;
    bool m_activated = false;
};
