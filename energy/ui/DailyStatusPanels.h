#pragma once

#include "energy/StatusPanels.h"
#include "shell/ui/mainwindow/DayPanels.h"

#include <QDate>
#include <QWidget>
#include <array>

class QGridLayout;
class QLabel;
class TActivityGauge;

// The main window's five daily status panels beside the calendar: the nutrition plan, the
// energy balance, the energy composition, the weight profile and the activity profile of the
// selected day, with the user's name on top. The texts come from CalendarChange (core); this
// widget lays them out and asks the weigh-in question when it is due.
class TDailyStatusPanels : public TDayPanel {
    Q_OBJECT
public:
    explicit TDailyStatusPanels(QWidget* parent = nullptr);

    // Recomputes and shows the day's panels, then asks the weigh-in question when the energy
    // model wants one and it has not been asked since login; "Yes" opens the weight log
    // through the main window's "WeightLogAction". A record that cannot be read leaves the
    // panels empty with the reason shown in their place.
    void CalendarChange(const QDate& day);
    void ShowDay(const QDate& day) override { CalendarChange(day); }

    void Show(const TStatusPanels& panels);

private:
    struct TLine {
        QLabel* Caption;
        QLabel* Value;
    };
    struct TMarkedLine {
        QLabel* Mark;
        QLabel* Text;
    };

    QWidget* BuildPlanPanel();
    QWidget* BuildBalancePanel();
    QWidget* BuildCompositionPanel();
    QWidget* BuildWeightPanel();
    QWidget* BuildActivityPanel();

    QLabel* NewLabel(const QString& name, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter);
    TLine AddLine(QGridLayout* grid, int row, const QString& name);
    TMarkedLine NewMarkedLine(const QString& name);
    void ShowMark(QLabel* mark, TGoalMark value);

    QLabel* m_userName;
    QLabel* m_error;
    QWidget* m_panels;

    // nutrition plan
    QLabel* m_planTitle;
    QLabel* m_planSubtitle;
    std::array<TMarkedLine, 3> m_goals;
    QLabel* m_noGoals;
    QLabel* m_targetCaption;
    QLabel* m_targetFigure;
    TMarkedLine m_targetAdvice;

    // balance
    QLabel* m_balanceTitle;
    QLabel* m_balanceDate;
    TLine m_eaten, m_thermicEffect, m_restingRate, m_dailyActivity, m_exercise, m_totalExpenditure, m_balance;
    QLabel* m_balanceUnit;

    // composition
    QLabel* m_compositionTitle;
    QLabel* m_compositionDate;
    struct TCompositionLabels {
        QLabel* Caption;
        QLabel* Grams;
        QLabel* Percent;
        QLabel* PerWeight;
    };
    std::array<TCompositionLabels, 4> m_composition;

    // weight profile
    QLabel* m_weightTitle;
    QLabel* m_weightDate;
    TLine m_lastWeighIn, m_projected, m_target, m_targetDate, m_remaining;

    // activity profile
    QLabel* m_activityTitle;
    QLabel* m_activityDate;
    QLabel* m_zone;
    QLabel* m_inactiveCaption;
    QLabel* m_activeCaption;
    TActivityGauge* m_gauge;
    QLabel* m_zoneLine;
    QLabel* m_burnLine;
};
