#pragma once

#include <QDate>
#include <QWidget>
#include <functional>

// A panel of the main window's status area beside the calendar. The subsystems register the
// panels they show; the main window makes them when it is built and asks them to show the
// selected day whenever the day, the month shown or a day's figures change.
class TDayPanel : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
    virtual void ShowDay(const QDate& day) = 0;
};

using TDayPanelFactory = std::function<TDayPanel*(QWidget* parent)>;
void RegisterDayPanel(TDayPanelFactory factory);
const std::vector<TDayPanelFactory>& DayPanelFactories();
